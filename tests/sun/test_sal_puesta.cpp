// The rise and set table: rows of a day and of a run of days, the printed
// cells, the report forms, and a day missing from the table.
#include "carpeta_prueba.h"
#include "fixture_sol.h"
#include "foundations/estado.h"
#include "foundations/trabajo.h"
#include "platform/archivo_texto.h"
#include "platform/errores.h"
#include "sun/sal_puesta.h"

#include "foundations/entra.h"
#include "foundations/fechas.h"

#include <QDate>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

#include "qstring_gtest.h"

namespace {
// The worked day: round values at Buenos Aires (-34.6, -58.45, zone -3).
const DiaSol DIA_TRABAJADO{177.75, -2.5, 360.075, 0.395, -9.0, 0.30};

// The count of days of the request being tried.
double dias_pedidos = 0;

void preparar(double cant_dias) {
  Estado& e = estado();
  dias_pedidos = cant_dias;
  e.ANCHO_PANTALLA = 1024;
  e.ANCHO_PAGINA = 1024;
}

// The computing entry on the stored request, under the request's title.
FormaInforme calc_sal_puesta() {
  return CALC_SAL_PUESTA(CARGA_ENTRA(), dias_pedidos,
                         {.titulo = QString::fromUtf8("Cálculo de la Salida y la Puesta del Sol")});
}

void borrar_informes(const CarpetaPrueba& c) {
  for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"}) QFile::remove(c.archivo(QLatin1String(f)));
}
}  // namespace

TEST(SalPuesta, DiaTrabajadoDeUnSoloDia) {
  CarpetaPrueba c;
  crear_si_so_dbf(c.ruta(), 2026, 3, 10, 10, DIA_TRABAJADO, 15);
  guarda_pedido("15/03/2026", "00:00:00", "-34:36:00", "-058:27:00", "-03:00");
  preparar(1);
  calc_sal_puesta();
  const auto filas = lee_multiple();
  ASSERT_EQ(filas.size(), 1u);
  const FilaMultiple& f = filas[0];
  EXPECT_EQ(f.NUMERO, 1);
  EXPECT_EQ(f.FECHA, "15/03/26");
  for (const QString* d : {&f.DIA_1, &f.DIA_2, &f.DIA_3, &f.DIA_4, &f.DIA_5, &f.DIA_6, &f.DIA_7, &f.DIA_8, &f.DIA_9})
    EXPECT_EQ(*d, "15/03");
  EXPECT_EQ(f.PRI, " 652");
  EXPECT_EQ(f.SEG, "1912");
  EXPECT_EQ(f.QUI, "  626");
  EXPECT_EQ(f.SEX, " 1937");
  EXPECT_EQ(f.CUA, "  557");
  EXPECT_EQ(f.Oct, " 2007");
  EXPECT_EQ(f.TER, "  527");
  EXPECT_EQ(f.SEP, " 2037");
  EXPECT_EQ(f.NOV, " 1302");
  EXPECT_EQ(f.DEC, " 57 38 N");

  // The printed row: times under their "hh mm", the altitude kept as stored.
  const QStringList l = platform::leer_lineas(c.archivo("SALIDA_M.TXT"));
  EXPECT_EQ(estado().CANT_FILAS, 1);
  ASSERT_EQ(l.size(), 18);
  EXPECT_EQ(l.last(), "        15/03/26    05:27    05:57    06:26   06:52    13:02      57 38 N   19:12     19:37    20:07    20:37");
  EXPECT_EQ(l[10], " ");
  EXPECT_EQ(l[11].size(), 106);
  EXPECT_EQ(l[12], QString(19, ' ') + QString(24, '-') + QString(43, ' ') + QString(24, '-'));
  EXPECT_EQ(l[13].size(), 110);
  EXPECT_EQ(l[15].size(), 109);
  // Every time stands under its "hh mm".
  QList<int> unidades, horas;
  for (int p = l[15].indexOf("hh mm"); p >= 0; p = l[15].indexOf("hh mm", p + 1)) unidades << p + 2;
  for (int p = l[17].indexOf(':'); p >= 0; p = l[17].indexOf(':', p + 1)) horas << p;
  EXPECT_EQ(unidades, horas);
}

TEST(SalPuesta, RunDeVariosDiasConCambioDeMes) {
  CarpetaPrueba c;
  crear_si_so_dbf(c.ruta(), 2026, 1, 20, 20, DIA_TRABAJADO);
  guarda_pedido("30/01/2026", "00:00:00", "-34:36:00", "-058:27:00", "-03:00");
  preparar(3);
  calc_sal_puesta();
  const auto filas = lee_multiple();
  ASSERT_EQ(filas.size(), 3u);
  const char* fechas[] = {"30/01/26", "31/01/26", "01/02/26"};
  const char* dias[] = {"30", "31", "01"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(filas[i].NUMERO, i + 1);
    EXPECT_EQ(filas[i].FECHA, QLatin1String(fechas[i]));
    EXPECT_EQ(filas[i].DIA_1, QLatin1String(dias[i]));
    EXPECT_EQ(filas[i].DIA_9, QLatin1String(dias[i]));
  }

  // A count of 0 is one day.
  BLANQUEA_MULTIPLE();
  preparar(0);
  calc_sal_puesta();
  EXPECT_EQ(lee_multiple().size(), 1u);
}

TEST(SalPuesta, EventosDelDiaAnteriorYDelSiguiente) {
  CarpetaPrueba c;
  crear_si_so_dbf(c.ruta(), 2026, 3, 10, 10, DiaSol{180, 0, 360, 0, 0, 0});
  // Zone 5:30 east at longitude 0: the astronomical twilight ends at 0:42
  // of the next day (date cell 16 for the key day 15).
  guarda_pedido("15/03/2026", "00:00:00", "+00:00:00", "+000:00:00", "+05:30");
  preparar(2);
  calc_sal_puesta();
  auto filas = lee_multiple();
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(filas[0].SEP, "  042");
  EXPECT_EQ(filas[0].DIA_6, "16");
  // Zone 5:30 west: it begins at 23:18 of the day before (date cell 14).
  BLANQUEA_MULTIPLE();
  guarda_pedido("15/03/2026", "00:00:00", "+00:00:00", "+000:00:00", "-05:30");
  preparar(2);
  calc_sal_puesta();
  filas = lee_multiple();
  EXPECT_EQ(filas[0].TER, " 2318");
  EXPECT_EQ(filas[0].DIA_7, "14");
}

TEST(SalPuesta, MarcadoresEnLatitudesAltas) {
  CarpetaPrueba c;
  crear_si_so_dbf(c.ruta(), 2026, 6, 15, 10, DiaSol{180, 23.44, 360, 0, 0, 0});
  guarda_pedido("21/06/2026", "00:00:00", "+80:00:00", "+000:00:00", "+00:00");
  preparar(1);
  calc_sal_puesta();
  const FilaMultiple f = lee_multiple().at(0);
  EXPECT_EQ(f.PRI, " S/H ");
  EXPECT_EQ(f.SEG, " S/H ");
  EXPECT_EQ(f.DIA_1, " ");
  EXPECT_EQ(f.TER, "c");
  EXPECT_EQ(f.DIA_7, " ");
  const QString l = platform::leer_lineas(c.archivo("SALIDA_M.TXT")).last();
  EXPECT_EQ(l, "        21/06/26      c        c        c      S/H     12:00      33 26 S    S/H        c        c        c  ");
}

TEST(SalPuesta, FormaPorCantidadDeDias) {
  CarpetaPrueba c;
  crear_si_so_dbf(c.ruta(), 2026, 3, 1, 60, DIA_TRABAJADO, 2);
  guarda_pedido("02/03/2026", "00:00:00", "-34:36:00", "-058:27:00", "-03:00");

  borrar_informes(c);
  preparar(33);
  EXPECT_EQ(IMPRIME_SAL_PUESTA(33, {}), FormaInforme::Corta);  // rows are not needed for the form
  EXPECT_EQ(estado().CANT_FILAS, 33);

  borrar_informes(c);
  preparar(34);
  calc_sal_puesta();
  EXPECT_EQ(estado().CANT_FILAS, 34);
  EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_M.TXT")));
  const QStringList filas = platform::leer_lineas(c.archivo("SALIDA.TXT"));
  ASSERT_EQ(filas.size(), 34);
  EXPECT_TRUE(filas[0].startsWith("        02/03/26    05:27"));
  EXPECT_EQ(platform::leer_lineas(c.archivo("SALIDA_TIT.TXT")).size(), 17);
}

TEST(SalPuesta, UnDiaQueFaltaDetieneElPedidoSinEscribir) {
  CarpetaPrueba c;
  crear_si_so_dbf(c.ruta(), 2026, 3, 10, 10, DIA_TRABAJADO);  // 10 to 19 March
  guarda_pedido("15/03/2026", "00:00:00", "-34:36:00", "-058:27:00", "-03:00");
  borrar_informes(c);
  preparar(10);
  try {
    calc_sal_puesta();
    FAIL() << "sin error";
  } catch (const platform::ErrorDatos& e) {
    EXPECT_TRUE(e.texto().contains("20/03/2026")) << e.texto().toStdString();
  }
  EXPECT_TRUE(lee_multiple().empty());
  EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_M.TXT")));
}

TEST(SalPuesta, FormatoHoraYFechas) {
  const struct {
    const char *celda, *impresa;
  } casos[] = {{"507", "05:07"}, {"1823", "18:23"}, {"007", "00:07"}, {"0000", "00:00"}, {"000", "00:00"},
               {"c", "  c  "},   {"S/H", " S/H "}, {"B/H", " B/H "}, {"-----", "-----"}, {"12", "01:2"},
               {"12a4", "12:a4"}, {"0a00", "0a00"}, {"12345", "12:34"}, {"", "0"}};
  for (const auto& c : casos) EXPECT_EQ(FORMATO_HORA(QLatin1String(c.celda)), QLatin1String(c.impresa)) << c.celda;
  EXPECT_EQ(FECHA_DMA(20261231), "31/12/2026");
  EXPECT_EQ(FECHA_DMA(20260315), "15/03/2026");
  EXPECT_EQ(FECHA_DM("05/01/26"), "05/01");
}

// Places where the zone lies more than 12 hours from the place's mean time
// (near the date line under zones of 12 to 13 h 30 min), and one where it
// does not: one day's row from the delivered table. Each event's date cell
// must be the zone's date of its instant. The second route counts on the
// calendar by Julian day numbers (QDate): the place's mean day is the mean
// date at the place at noon of the zone's day, and the event falls its own
// number of days from that mean day.
TEST(SalPuesta, FechaDeCadaEventoLejosDelMeridianoDelHuso) {
  struct Caso {
    double latitud, longitud, huso;
    int anio, mes, dia;
  };
  const Caso casos[] = {
      {69.25, -179.95, 13.5, 2026, 4, 27},  {-67.8, 179.7, -13.5, 2026, 10, 22}, {65.1, -178.3, 12.0, 2026, 8, 9},
      {-76.4, 178.6, -12.0, 2026, 3, 20},   {71.9, -166.2, 13.0, 2026, 5, 3},    {-80.6, 179.99, -13.5, 2026, 9, 10},
      {58.3, -179.99, 13.5, 2026, 12, 31},  {-34.6, -58.45, -3.0, 2026, 3, 15},
  };
  struct Celda {
    SucesoSol suceso;
    QString FilaMultiple::*fecha;
  };
  const Celda celdas[] = {
      {SucesoSol::Salida, &FilaMultiple::DIA_1},          {SucesoSol::Puesta, &FilaMultiple::DIA_2},
      {SucesoSol::ComienzoCivil, &FilaMultiple::DIA_3},   {SucesoSol::FinCivil, &FilaMultiple::DIA_4},
      {SucesoSol::ComienzoNautico, &FilaMultiple::DIA_5}, {SucesoSol::FinNautico, &FilaMultiple::DIA_8},
      {SucesoSol::ComienzoAstronomico, &FilaMultiple::DIA_7}, {SucesoSol::FinAstronomico, &FilaMultiple::DIA_6},
  };
  CarpetaPrueba c;
  const TablaSolDiaria tabla = TablaSolDiaria::cargar();
  const auto clave_de = [](const QDate& d) { return d.year() * 10000.0 + d.month() * 100 + d.day(); };
  int lejos = 0;
  for (const Caso& k : casos) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(k.latitud).arg(k.longitud).arg(k.huso).toStdString());
    const LugarSol lugar{k.longitud, k.latitud, k.huso};
    const QDate zona(k.anio, k.mes, k.dia);
    // Noon of the zone's day as a Julian date, moved to the place's mean time.
    const double mediodia_medio = double(zona.toJulianDay()) + (12 - k.huso) / 24 + k.longitud / 360;
    const QDate medio = QDate::fromJulianDay(qint64(std::floor(mediodia_medio)));
    if (medio != zona) ++lejos;

    const FilaMultiple f = SAL_PUESTA_DIA(tabla, lugar, clave_de(zona), nullptr);
    const SolDelDia sol(tabla, tabla.fila(clave_de(medio)), lugar);
    int ocurren = 0;
    for (const Celda& e : celdas) {
      const EventoSol ev = sol.evento(e.suceso);
      if (!ev.ocurre()) {
        EXPECT_EQ(f.*e.fecha, " ");
        continue;
      }
      ++ocurren;
      const QDate fecha = QDate::fromJulianDay(medio.toJulianDay() + ev.dia);
      EXPECT_EQ(f.*e.fecha, fecha.toString("dd/MM")) << int(e.suceso);
      // The zone's date of the event lies next to the day asked for.
      EXPECT_LE(std::abs(zona.daysTo(fecha)), 1) << int(e.suceso);
    }
    EXPECT_GE(ocurren, 2);
    const QDate transito = QDate::fromJulianDay(medio.toJulianDay() + sol.transito().evento.dia);
    EXPECT_EQ(f.DIA_9, transito.toString("dd/MM"));
    EXPECT_EQ(f.FECHA, transito.toString("dd/MM/yy"));
  }
  EXPECT_EQ(lejos, 7);
}

namespace {
// A stored row of the worked day: every event on the row's date `fecha`
// (dd/mm/yy), date cells `dia` (dd, or dd/mm in a one-day run).
FilaMultiple fila_trabajada(const QString& fecha, const QString& dia) {
  FilaMultiple f;
  f.FECHA = fecha;
  for (QString* d : {&f.DIA_1, &f.DIA_2, &f.DIA_3, &f.DIA_4, &f.DIA_5, &f.DIA_6, &f.DIA_7, &f.DIA_8, &f.DIA_9}) *d = dia;
  f.PRI = " 652", f.SEG = "1912", f.QUI = "  626", f.SEX = " 1937", f.CUA = "  557", f.Oct = " 2007";
  f.TER = "  527", f.SEP = " 2037", f.NOV = " 1302", f.DEC = " 57 38 N";
  return f;
}

const char* const kPieMarcas[] = {" ", " Observaciones", " ",
                                  " *    La hora corresponde al día anterior a la Fecha",
                                  " +    La hora corresponde al día posterior a la Fecha"};
}  // namespace

// A time whose event falls on another date than its row's keeps its time and
// is marked in the blank after it ("*" the date before, "+" the date after),
// the columns where they were; the meaning of the marks closes the report,
// and only a report that has marks.
TEST(SalPuesta, HoraDeOtraFechaMarcadaSinCorrerColumnas) {
  const QString sin_marca = "        15/03/26    05:27    05:57    06:26   06:52    13:02      57 38 N   19:12     19:37    20:07    20:37";
  // The date cell changed, and the line it must give.
  const struct {
    const char* fecha;
    const char* dia;  // the date of the other cells
    QString FilaMultiple::*celda;
    const char* otro;
    const char* linea;
  } casos[] = {
      // Each column: the morning side on the day before, the evening one on the day after.
      {"15/03/26", "15", &FilaMultiple::DIA_7, "14", "        15/03/26    05:27*   05:57    06:26   06:52    13:02      57 38 N   19:12     19:37    20:07    20:37"},
      {"15/03/26", "15", &FilaMultiple::DIA_5, "14", "        15/03/26    05:27    05:57*   06:26   06:52    13:02      57 38 N   19:12     19:37    20:07    20:37"},
      {"15/03/26", "15", &FilaMultiple::DIA_3, "14", "        15/03/26    05:27    05:57    06:26*  06:52    13:02      57 38 N   19:12     19:37    20:07    20:37"},
      {"15/03/26", "15", &FilaMultiple::DIA_1, "14", "        15/03/26    05:27    05:57    06:26   06:52*   13:02      57 38 N   19:12     19:37    20:07    20:37"},
      {"15/03/26", "15", &FilaMultiple::DIA_9, "16", "        15/03/26    05:27    05:57    06:26   06:52    13:02+     57 38 N   19:12     19:37    20:07    20:37"},
      {"15/03/26", "15", &FilaMultiple::DIA_2, "16", "        15/03/26    05:27    05:57    06:26   06:52    13:02      57 38 N   19:12+    19:37    20:07    20:37"},
      {"15/03/26", "15", &FilaMultiple::DIA_4, "16", "        15/03/26    05:27    05:57    06:26   06:52    13:02      57 38 N   19:12     19:37+   20:07    20:37"},
      {"15/03/26", "15", &FilaMultiple::DIA_8, "16", "        15/03/26    05:27    05:57    06:26   06:52    13:02      57 38 N   19:12     19:37    20:07+   20:37"},
      {"15/03/26", "15", &FilaMultiple::DIA_6, "16", "        15/03/26    05:27    05:57    06:26   06:52    13:02      57 38 N   19:12     19:37    20:07    20:37+"},
      // Across the month's and the year's end, and the reverse sides.
      {"01/03/26", "01", &FilaMultiple::DIA_6, "28", "        01/03/26    05:27    05:57    06:26   06:52    13:02      57 38 N   19:12     19:37    20:07    20:37*"},
      {"31/12/26", "31", &FilaMultiple::DIA_7, "01", "        31/12/26    05:27+   05:57    06:26   06:52    13:02      57 38 N   19:12     19:37    20:07    20:37"},
      // A one-day run: date cells dd/mm.
      {"15/03/26", "15/03", &FilaMultiple::DIA_2, "16/03", "        15/03/26    05:27    05:57    06:26   06:52    13:02      57 38 N   19:12+    19:37    20:07    20:37"},
      {"01/01/26", "01/01", &FilaMultiple::DIA_1, "31/12", "        01/01/26    05:27    05:57    06:26   06:52*   13:02      57 38 N   19:12     19:37    20:07    20:37"},
  };
  CarpetaPrueba c;
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.fecha) + " " + k.otro);
    FilaMultiple igual = fila_trabajada(k.fecha, k.dia), otra = igual;
    otra.*k.celda = k.otro;
    imprime_sal_puesta({igual, otra}, 2, {});
    const QStringList l = platform::leer_lineas(c.archivo("SALIDA_M.TXT"));
    ASSERT_EQ(l.size(), 24);
    EXPECT_EQ(l[17], QString(sin_marca).replace(8, 8, k.fecha));
    EXPECT_EQ(l[18], k.linea);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(l[19 + i], QString::fromUtf8(kPieMarcas[i]));
  }

  // No mark, no closing lines; a marker has no date to mark.
  FilaMultiple f = fila_trabajada("15/03/26", "15");
  f.PRI = " S/H ", f.DIA_1 = " ";
  imprime_sal_puesta({f}, 1, {});
  const QStringList l = platform::leer_lineas(c.archivo("SALIDA_M.TXT"));
  ASSERT_EQ(l.size(), 18);
  EXPECT_EQ(l.last(), "        15/03/26    05:27    05:57    06:26    S/H     13:02      57 38 N   19:12     19:37    20:07    20:37");
}

// In the long form the marks and their meaning go with the rows, into SALIDA.TXT.
TEST(SalPuesta, MarcasEnLaFormaLarga) {
  CarpetaPrueba c;
  std::vector<FilaMultiple> filas;
  for (int d = 1; d <= 34; ++d) filas.push_back(fila_trabajada(QStringLiteral("%1/05/26").arg(d % 31 + 1, 2, 10, QChar('0')), QStringLiteral("%1").arg(d % 31 + 1, 2, 10, QChar('0'))));
  filas[20].DIA_6 = "23";  // row 22/05/26
  ASSERT_EQ(imprime_sal_puesta(filas, 34, {}), FormaInforme::Larga);
  const QStringList l = platform::leer_lineas(c.archivo("SALIDA.TXT"));
  ASSERT_EQ(l.size(), 39);
  EXPECT_TRUE(l[20].startsWith("        22/05/26")) << l[20].toStdString();
  EXPECT_TRUE(l[20].endsWith("20:37+"));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(l[34 + i], QString::fromUtf8(kPieMarcas[i]));
  EXPECT_FALSE(platform::leer_lineas(c.archivo("SALIDA_TIT.TXT")).join('\n').contains("Observaciones"));
}
