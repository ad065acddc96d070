// The daylight table and its report: the place in degrees, the 366
// days, the post-pass, the illuminated time and the remarks, the two headers,
// whole reports compared with golden files, and the requests that stop.
#include "espera_prueba.h"
#include "carpeta_prueba.h"
#include "doradas.h"
#include "fixture_sol.h"
#include "foundations/estado.h"
#include "foundations/trabajo.h"
#include "platform/archivo_texto.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "sun/iluminacion.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>

#include "qstring_gtest.h"

namespace {

const QString kTitulo = QString::fromUtf8("Tiempo de Iluminación Solar en el Día");

// The place as the request reads it from the dialog's boxes: degrees,
// minutes, seconds and a hemisphere ('+' first box, '-' second box, ' '
// none) per group.
UbicacionIlu ubicacion(const char* lat, char slat, const char* lon, char slon, const char* huso, char shuso) {
  const auto grupo = [](const char* numeros, char signo) {
    const QStringList n = QString::fromLatin1(numeros).split(QLatin1Char(' '));
    return GrupoLugarIlu{n[0].toDouble(), n[1].toDouble(), n.size() > 2 ? n[2].toDouble() : 0, signo == '+',
                         signo == '-'};
  };
  return {grupo(lat, slat), grupo(lon, slon), grupo(huso, shuso)};
}

// What the daylight dispatcher hands the computation: the header of the
// title and the place texts. The shared widths are left at a small screen's:
// the computation takes its widths as arguments.
EncabezadoInforme preparar(const QString& latitud, const QString& longitud, const QString& huso) {
  Estado& e = estado();
  e.ANCHO_PANTALLA = 640;
  e.ANCHO_PAGINA = 400;
  return {.titulo = kTitulo, .latitud = latitud, .longitud = longitud, .huso = huso};
}

// The widths of a 1024-pixel screen with the main window maximised.
constexpr int kPagina = 1024;
constexpr int kPantalla = 1024;

int filas_de(const char* tabla) {
  platform::BaseDatos db(QStringLiteral("MULTIPLE.MDB"));
  return db.valor(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabla))).toInt();
}

// Counts the report's forms shown through the viewer hook.
struct VisorEspia {
  int largos = 0, cortos = 0;
  ManejadorVisorInforme anterior;
  VisorEspia() {
    anterior = instalar_visor_informe([this](FormaInforme f) { ++(f == FormaInforme::Larga ? largos : cortos); });
  }
  ~VisorEspia() { instalar_visor_informe(anterior); }
};

}  // namespace

// ---------------------------------------------------------------------------
// The place from the boxes.

TEST(LeeLugarIlu, SignosDeLosParesYLatitudesExtremas) {
  struct Caso {
    UbicacionIlu u;
    double latitud, longitud, huso;
  };
  const Caso casos[] = {
      // Buenos Aires as the place dialog hands it over.
      {ubicacion("34 37 00", '-', "058 23 00", '-', "03 00", '-'), -(34 + 37 / 60.0), -(58 + 23 / 60.0), -3},
      // North and east.
      {ubicacion("64 12 30", '+', "015 33 00", '+', "05 30", '+'), 64 + 12 / 60.0 + 30 / 3600.0, 15.55, 5.5},
      // A pair with neither box ticked counts as north, east, an eastern zone.
      {ubicacion("10 00 00", ' ', "020 00 00", ' ', "01 00", ' '), 10, 20, 1},
      // 90 degrees north or south are taken as 89; just under 90 stays.
      {ubicacion("90 00 00", '+', "000 00 00", ' ', "00 00", ' '), 89, 0, 0},
      {ubicacion("90 00 00", '-', "000 00 00", ' ', "00 00", ' '), -89, 0, 0},
      {ubicacion("89 59 59", '+', "000 00 00", ' ', "00 00", ' '), 89 + 59 / 60.0 + 59 / 3600.0, 0, 0},
  };
  for (const Caso& k : casos) {
    const LugarSol l = LEE_LUGAR_ILU(k.u);
    EXPECT_DOUBLE_EQ(l.latitud, k.latitud) << k.u.latitud.unidades;
    EXPECT_DOUBLE_EQ(l.longitud, k.longitud) << k.u.longitud.unidades;
    EXPECT_DOUBLE_EQ(l.huso, k.huso) << k.u.huso.unidades;
  }
  // Both boxes of a pair ticked (only code can do it): the first one counts.
  UbicacionIlu ambos = ubicacion("20 00 00", '+', "000 00 00", ' ', "00 00", ' ');
  ambos.latitud.segundo = true;
  EXPECT_DOUBLE_EQ(LEE_LUGAR_ILU(ambos).latitud, 20);
}

// ---------------------------------------------------------------------------
// The illuminated time and the remark of a row.

TEST(TiempoIluminado, CasosDeLaTablaYCombinacionesSinTiempoPropio) {
  const QString F = QStringLiteral("15/06/26"), ANTES = QStringLiteral("14/06/26"), DESPUES = QStringLiteral("16/06/26");
  const QString SH = QStringLiteral(" S/H "), BH = QStringLiteral(" B/H ");
  const QString nada = QString(27, QLatin1Char(' '));
  auto celda = [](const char* hhmm) { return QString(11, QLatin1Char(' ')) + QLatin1String(hhmm) + QString(11, QLatin1Char(' ')); };
  struct Caso {
    QString salida, puesta, fecha_salida, fecha_puesta;
    QString tiempo, observacion;
  };
  const Caso casos[] = {
      // Both on the row's date: the plain difference.
      {"05:55", "19:25", F, F, celda("13:30"), "  "},
      // Sunset after midnight: ends at 24:00 (23:59 and one minute).
      {"05:55", "00:20", F, DESPUES, celda("18:05"), "***"},
      // Sunrise on the day before: starts at 00:00.
      {"23:50", "19:25", ANTES, F, celda("19:25"), "* "},
      // The Sun does not set or rise: its substitute on the row's date.
      {SH, "20:10", " ", F, celda("20:10"), "  "},
      {SH, "00:10", " ", DESPUES, celda("24:00"), "***"},
      {"04:10", SH, F, " ", celda("19:50"), "  "},
      {"23:55", SH, ANTES, " ", celda("24:00"), "* "},
      {SH, SH, " ", " ", QString::fromUtf8("   Iluminado Todo el Día   "), ""},
      {BH, BH, "        ", " ", QString::fromUtf8("Sin Iluminación Todo el Día"), ""},
      // Up the whole day, from a sunrise the day before to a sunset the day after.
      {"23:50", "00:05", ANTES, DESPUES, celda("24:00"), ""},
      // Combinations that give no time of their own: the cells beside show
      // what the day has, the time stays blank.
      {BH, "14:00", " ", F, nada, "  "},
      {BH, SH, " ", " ", nada, ""},
      {"01:00", "19:00", DESPUES, F, nada, "* "},
      {"06:00", "23:00", F, ANTES, nada, "***"},
      {"18:00", "06:00", F, F, nada, "  "},
  };
  for (const Caso& k : casos) {
    QString r = k.fecha_salida, s = k.fecha_puesta;
    const QString t = TIEMPO_ILUMINADO(k.salida, k.puesta, F, r, s);
    EXPECT_EQ(t.size(), 27) << k.salida.toStdString() << " " << k.puesta.toStdString();
    EXPECT_EQ(t, k.tiempo) << k.salida.toStdString() << " " << k.puesta.toStdString();
    EXPECT_EQ(OBSERVACION_ILU(F, r, s), k.observacion) << k.salida.toStdString() << " " << k.puesta.toStdString();
  }
}

TEST(TiempoIluminado, LasFechasSeComparanComoFechasAunAlCambiarDeAnio) {
  // The last row, 1 January 2027, with a sunrise dated 31 December 2026.
  QString r = QStringLiteral("31/12/26"), s = QStringLiteral("01/01/27");
  EXPECT_EQ(TIEMPO_ILUMINADO("23:58", "21:00", "01/01/27", r, s).trimmed(), "21:00");
  EXPECT_EQ(OBSERVACION_ILU("01/01/27", r, s), "* ");
  // A sunset on 1 January 2027 after a day of 31 December 2026.
  r = QStringLiteral("31/12/26"), s = QStringLiteral("01/01/27");
  EXPECT_EQ(TIEMPO_ILUMINADO("03:00", "00:30", "31/12/26", r, s).trimmed(), "21:00");
  EXPECT_EQ(OBSERVACION_ILU("31/12/26", r, s), "***");
}

TEST(TiempoIluminado, RestaYDiferenciaDeHoras) {
  EXPECT_EQ(RESTA_HORAS("05:55", "19:25"), 13 * 60 + 30);
  EXPECT_EQ(RESTA_HORAS("19:25", "05:55"), -(13 * 60 + 30));
  EXPECT_FALSE(RESTA_HORAS("S/H", "19:25"));
  EXPECT_EQ(DIFERENCIA_HORARIA("15/06/26", "15/06/26", "15/06/26", "05:55", "19:25"), 810);
  EXPECT_EQ(DIFERENCIA_HORARIA("15/06/26", "14/06/26", "15/06/26", "23:50", "19:25"), 19 * 60 + 25);
  EXPECT_EQ(DIFERENCIA_HORARIA("15/06/26", "15/06/26", "16/06/26", "05:55", "00:20"), 23 * 60 + 59 - (5 * 60 + 55));
  EXPECT_FALSE(DIFERENCIA_HORARIA("15/06/26", "", "15/06/26", "05:55", "19:25"));
}

// ---------------------------------------------------------------------------
// The small-screen header.

TEST(EncabezadoIlu, SangriaDesdeElAnchoDePaginaYNingunaCuandoNoCabe) {
  CarpetaPrueba c;
  const EncabezadoInforme enc =
      preparar(QString::fromUtf8("Sur 34°37'00\" "), QString::fromUtf8("Oeste 058°23'00\""), "Oeste 03h00m");
  InformeSalida inf{366};
  ENCABEZADO_ILU(inf, 600, enc);
  inf.fila("x");
  inf.cerrar();
  const QStringList l = platform::leer_lineas(c.archivo("SALIDA_TIT.TXT"));
  const QStringList textos = lineas_encabezado(enc);
  ASSERT_EQ(l.size(), 10);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(l[2 * i].trimmed(), textos[i]);
    EXPECT_EQ(l[2 * i + 1], " ");
  }
  // The title, 37 characters: (600 - 296) / 7.42 / 2 = 20.5, rounded to 20.
  EXPECT_EQ(l[6], QString(20, QLatin1Char(' ')) + kTitulo);
  // The place line is wider than the page allows: no indent at all.
  EXPECT_GT(8 * textos[4].size(), 600);
  EXPECT_EQ(l[8], textos[4]);
}

// ---------------------------------------------------------------------------
// The post-pass.

TEST(PasaMultipleIlu, PuestaBajoElHorizonteEsUnDiaSinSalida) {
  std::vector<FilaMultiple> r;
  auto fila = [&](const char* fecha, const char* d1, const char* pri, const char* d2, const char* seg) {
    GRABA_RENGLON_ILU(r, {QLatin1String(fecha), QLatin1String(d1), QLatin1String(d2), QLatin1String(pri),
                          QLatin1String(seg)});
  };
  fila("01/06/26", "01/06/26", " 845", "01/06/26", "1512");
  fila("02/06/26", "02/06/26", " 901", " ", " B/H ");
  fila("03/06/26", " ", " B/H ", "03/06/26", "1430");
  fila("04/06/26", " ", " S/H ", " ", " S/H ");
  r[0].QUI = "stale";  // columns the daylight table does not use are dropped

  PASA_MULTIPLE_ILU(r);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].NUMERO, 1);
  EXPECT_EQ(r[0].FECHA, "01/06/26");
  EXPECT_EQ(r[0].PRI, "845");
  EXPECT_EQ(r[0].SEG, "1512");
  EXPECT_EQ(r[0].DIA_1, "01/06/26");
  EXPECT_EQ(r[0].QUI, "");
  // Sunset below the horizon: no sunrise either.
  EXPECT_EQ(r[1].PRI, "B/H");
  EXPECT_EQ(r[1].SEG, "B/H");
  EXPECT_EQ(r[1].DIA_1, "        ");
  EXPECT_EQ(r[1].DIA_2, " ");
  // Sunrise alone below the horizon: both kept.
  EXPECT_EQ(r[2].PRI, "B/H");
  EXPECT_EQ(r[2].SEG, "1430");
  EXPECT_EQ(r[2].DIA_2, "03/06/26");
  EXPECT_EQ(r[3].PRI, "S/H");
  EXPECT_EQ(r[3].NUMERO, 4);
}

// ---------------------------------------------------------------------------
// Whole runs on the delivered SI_SO.DBF.

TEST(CalcIluminacion, TrescientosSesentaYSeisDiasDesdeElPrimeroDeEnero) {
  CarpetaPrueba c;
  const EncabezadoInforme enc =
      preparar(QString::fromUtf8("Sur 34°37'00\" "), QString::fromUtf8("Oeste 058°23'00\""), "Oeste 03h00m");
  VisorEspia visor;
  EXPECT_EQ(CALC_ILUMINACION(ubicacion("34 37 00", '-', "058 23 00", '-', "03 00", '-'), kPagina, kPantalla, enc),
            FormaInforme::Larga);

  const std::vector<FilaMultiple> f = lee_multiple();
  ASSERT_EQ(f.size(), 366u);
  const std::pair<int, const char*> fechas[] = {
      {1, "01/01/26"}, {59, "28/02/26"}, {60, "01/03/26"}, {365, "31/12/26"}, {366, "01/01/27"}};
  for (const auto& [n, fecha] : fechas) {
    EXPECT_EQ(f[n - 1].NUMERO, n);
    EXPECT_EQ(f[n - 1].FECHA, fecha);
  }
  for (const FilaMultiple& r : f) EXPECT_NE(r.FECHA.left(5), "29/02");
  // Buenos Aires on 1 January: declination -23.0 degrees, half arc 108.19
  // degrees (7 h 12.8 min), transit 12:56.8 in zone -3: sunrise 5:44, sunset
  // 20:09, minutes cut.
  EXPECT_EQ(f[0].PRI, "544");
  EXPECT_EQ(f[0].SEG, "2009");
  EXPECT_EQ(f[0].DIA_1, "01/01/26");
  EXPECT_EQ(f[0].DIA_2, "01/01/26");
  EXPECT_EQ(f[0].QUI, "");

  EXPECT_EQ(estado().CANT_FILAS, 366);
  EXPECT_EQ(filas_de("MULTIPLE_ILU"), 0);
  EXPECT_EQ(platform::leer_lineas(c.archivo("SALIDA.TXT")).size(), 366 + 5);
}

// Tromso (69 39 N) in May and July: the first day of the midnight sun has
// a sunrise (at 23:51 the evening before) and no sunset, the first day after
// it a sunset and no sunrise; the exact search on DE405 finds the Sun 12'
// and 11' above the horizon at the lower culminations after the transit of
// 18 May and before that of 25 July. Such a day counts from 00:00 or to
// 24:00, and the remark follows the date of the sunrise that there is.
TEST(CalcIluminacion, DiasQueEmpiezanOTerminanConElSolArriba) {
  CarpetaPrueba c;
  const EncabezadoInforme enc =
      preparar(QString::fromUtf8("Norte 69°39'00\" "), QString::fromUtf8("Este 018°57'00\""), "Este 01h00m");
  VisorEspia visor;
  CALC_ILUMINACION(ubicacion("69 39 00", '+', "018 57 00", '+', "01 00", '+'), kPagina, kPantalla, enc);
  const QString b14(14, QLatin1Char(' '));
  const QString esperadas[] = {
      // sunrise and sunset on the row's date
      "17/05/26       00:17       23:28                        23:11                           ",
      // a sunrise on the day before and no sunset: 00:00 to 24:00
      "18/05/26       23:51        S/H                         24:00                         * ",
      QString::fromUtf8("19/05/26        S/H         S/H                 Iluminado Todo el Día                 "),
      // no sunrise: from 00:00
      "25/07/26        S/H        23:37                        23:37                           ",
      "26/07/26       00:04       23:13                        23:09                           ",
  };
  const QStringList lineas = platform::leer_lineas(c.archivo("SALIDA.TXT"));
  for (const QString& e : esperadas) {
    const QString linea = b14 + e;
    const auto i = std::find_if(lineas.begin(), lineas.end(),
                                [&](const QString& l) { return l.startsWith(linea.left(22)); });
    ASSERT_NE(i, lineas.end()) << e.left(8).toStdString();
    EXPECT_EQ(*i, linea);
  }
}

namespace {

struct Golden {
  const char* nombre;
  UbicacionIlu ubicacion;
  const char* latitud;
  const char* longitud;
  const char* huso;
};

void PrintTo(const Golden& g, std::ostream* os) { *os << g.nombre; }

class InformeIlu : public ::testing::TestWithParam<Golden> {};

}  // namespace

TEST_P(InformeIlu, IgualAlGolden) {
  const Golden& g = GetParam();
  CarpetaPrueba c;
  const EncabezadoInforme enc =
      preparar(QString::fromUtf8(g.latitud), QString::fromUtf8(g.longitud), QString::fromUtf8(g.huso));
  CALC_ILUMINACION(g.ubicacion, kPagina, kPantalla, enc);
  EXPECT_TRUE(comparar_doradas(VELDRANA_DORADAS, g.nombre, c.ruta()));
}

INSTANTIATE_TEST_SUITE_P(
    Lugares, InformeIlu,
    ::testing::Values(
        // Buenos Aires, as the Argentine place dialog hands it over.
        Golden{"ilu_buenos_aires", ubicacion("34 37 00", '-', "058 23 00", '-', "03 00", '-'), "Sur 34°37'00\" ",
               "Oeste 058°23'00\"", "Oeste 03h00m"},
        // Base Belgrano II, inside the Antarctic circle: days without sunset
        // and days without sunrise, sunrises on the day before.
        Golden{"ilu_belgrano_ii", ubicacion("77 52 00", '-', "034 38 00", '-', "03 00", '-'), "Sur 77°52'00\" ",
               "Oeste 034°38'00\"", "Oeste 03h00m"},
        // Nuuk, from the world cities: summer sunsets after midnight.
        Golden{"ilu_nuuk", ubicacion("64 12 00", '+', "051 44 00", '-', "02 00", '-'), "Norte 64°12'00\" ",
               "Oeste 051°44'00\"", "Oeste 02h00m"}),
    [](const ::testing::TestParamInfo<Golden>& i) { return std::string(i.param.nombre); });

TEST(ImprimeIluminacion, EncabezadoDePantallaChica) {
  CarpetaPrueba c;
  const EncabezadoInforme enc =
      preparar(QString::fromUtf8("Sur 34°37'00\" "), QString::fromUtf8("Oeste 058°23'00\""), "Oeste 03h00m");
  VisorEspia visor;
  EXPECT_EQ(CALC_ILUMINACION(ubicacion("34 37 00", '-', "058 23 00", '-', "03 00", '-'), kPagina, 800, enc),
            FormaInforme::Larga);
  const QStringList l = platform::leer_lineas(c.archivo("SALIDA_TIT.TXT"));
  // " ", ten lines of the small header (each followed by " "), two empty
  // lines, the title line straight above the unit line, " ".
  ASSERT_EQ(l.size(), 1 + 10 + 2 + 3);
  EXPECT_EQ(l[0], " ");
  EXPECT_EQ(l[9].trimmed(), lineas_encabezado(enc)[4]);
  EXPECT_EQ(l[10], " ");
  EXPECT_EQ(l[11], "");
  EXPECT_EQ(l[12], "");
  EXPECT_TRUE(l[13].contains("Observaciones"));
  EXPECT_EQ(l[13].size(), 107);
  EXPECT_EQ(l[14].size(), 75);
  EXPECT_TRUE(l[14].startsWith(QString(14, QLatin1Char(' ')) + "dd mm aa"));
  EXPECT_EQ(l[15], " ");
  EXPECT_EQ(estado().CANT_FILAS, 366);
}

// ---------------------------------------------------------------------------
// Requests that stop: one error, nothing written.

TEST(CalcIluminacion, LugarQueElDialogoNoPuedeMostrarNoLlegaAlCalculo) {
  CarpetaPrueba c;
  const EncabezadoInforme enc = preparar(" ", " ", " ");
  const UbicacionIlu fuera[] = {
      ubicacion("82 00 00", '+', "000 00 00", ' ', "00 00", ' '),   // latitude above the arrow's 81
      ubicacion("95 00 00", '-', "000 00 00", ' ', "00 00", ' '),
      ubicacion("34 60 00", '-', "058 00 00", '-', "03 00", '-'),   // 60 minutes
      ubicacion("34 36 00", '-', "180 00 00", '-', "12 00", '-'),   // longitude 180
      ubicacion("34 36 00", '-', "058 00 00", '-', "03 45", '-'),   // zone minutes other than 00 or 30
      ubicacion("34 36 00", '-', "058 00 00", '-', "14 00", '+'),   // zone 14 h
      ubicacion("34.5 00 00", '-', "058 00 00", '-', "03 00", '-'),  // not a whole number
      ubicacion("-34 00 00", '-', "058 00 00", '-', "03 00", '-'),   // a sign in the box
  };
  const QByteArray salida_antes = leer_bytes(c.archivo("SALIDA.TXT"));
  for (const UbicacionIlu& k : fuera) {
    EXPECT_THROW(CALC_ILUMINACION(k, kPagina, kPantalla, enc), platform::ErrorAlmanaque) << k.latitud.unidades;
    EXPECT_EQ(filas_de("MULTIPLE"), 0);
  }
  EXPECT_EQ(leer_bytes(c.archivo("SALIDA.TXT")), salida_antes);
  EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_TIT.TXT")));
}

TEST(CalcIluminacion, DiaQueFaltaEnLaTablaDelSolDetieneElPedido) {
  CarpetaPrueba c;
  const EncabezadoInforme enc = preparar(" ", " ", " ");
  // A table of December 2026 only: the first day of the run is missing.
  crear_si_so_dbf(c.ruta(), 2026, 12, 1, 31, DiaSol{177.75, -23.0, 360.0, 0.0, 0.0, 0.0});
  VisorEspia visor;
  try {
    EXPECT_EQ(CALC_ILUMINACION(ubicacion("34 37 00", '-', "058 23 00", '-', "03 00", '-'), kPagina, kPantalla, enc),
              FormaInforme::Larga);
    FAIL() << "the request should stop";
  } catch (const platform::ErrorDatos& e) {
    EXPECT_TRUE(e.texto().contains("SI_SO.DBF")) << e.texto().toStdString();
  }
  EXPECT_EQ(filas_de("MULTIPLE"), 0);
  EXPECT_EQ(visor.largos + visor.cortos, 0);
  EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_TIT.TXT")));
}

// ---------------------------------------------------------------------------
// The headless driver: veldrana-run --kind ilu takes the place only.

TEST(VeldranaRunIlu, ElLugarSoloYElMismoInforme) {
  CarpetaPrueba c;
  auto correr = [&](const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(VELDRANA_RUN), QStringList{"--folder", c.ruta(), "--kind", "ilu"} + args);
    p.waitForFinished(kEsperaColgada);
    return std::pair<int, QString>{p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
  };
  const auto r = correr({"--lat=-77:52:00", "--lon=-034:38:00", "--zone=-03:00"});
  EXPECT_EQ(r.first, 0) << r.second.toStdString();
  EXPECT_TRUE(comparar_doradas(VELDRANA_DORADAS, "ilu_belgrano_ii", c.ruta()));
  EXPECT_EQ(filas_de("MULTIPLE"), 0);

  // Refusals: the zone against the longitude, a latitude the arrows cannot
  // show (an argument out of range, as for the general kinds), and the
  // inputs that only the general dialog has.
  QFile::remove(c.archivo("SALIDA_TIT.TXT"));
  const auto huso = correr({"--lat=-34:37:00", "--lon=+058:23:00", "--zone=-03:00"});
  EXPECT_EQ(huso.first, 1);
  EXPECT_TRUE(huso.second.contains("Existe una Inconsistencia entre el Huso y la Longitud"));
  const auto polo = correr({"--lat=+90:00:00", "--lon=0", "--zone=0"});
  EXPECT_EQ(polo.first, 2);
  EXPECT_TRUE(polo.second.contains("--lat")) << polo.second.toStdString();
  EXPECT_TRUE(polo.second.contains("81")) << polo.second.toStdString();
  EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_TIT.TXT")));
  EXPECT_EQ(correr({"--lat=+34:00:00", "--lon=0", "--zone=0", "--date", "01/01/2026"}).first, 2);
  EXPECT_EQ(correr({"--lat=+34:00", "--lon=0", "--zone=0"}).first, 2);
}
