// The phase lists in UT and in a zone's time, the phase around a date and
// its picture, first on small tables that hold the edge cases, then on the
// delivered F_LUNA checked against published phase instants.
#include "carpeta_prueba.h"
#include "fases_publicadas.h"
#include "foundations/fechas.h"
#include "moon/fases.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/mensajes.h"

#include <QDate>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

// A row of F_LUNA for a UT date and time.
FaseEntregada fase(int anio, int mes, int dia, int hora, int minuto, const char* luna) {
  const QString fecha = QStringLiteral("%1/%2/%3").arg(dia, 2, 10, QChar('0')).arg(mes, 2, 10, QChar('0')).arg(anio);
  static const char* const abrev[12] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                        "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
  return {QString::fromLatin1(abrev[mes - 1]), QString::number(dia),
          QStringLiteral("%1%2").arg(hora, 2, 10, QChar('0')).arg(minuto, 2, 10, QChar('0')),
          QString::fromLatin1(luna), GREG_A_JULIANO(fecha, 0)};
}

double clave(int anio, int mes, int dia) {
  return GREG_A_JULIANO(QStringLiteral("%1/%2/%3").arg(dia, 2, 10, QChar('0')).arg(mes, 2, 10, QChar('0')).arg(anio), 0);
}

// Collects the messages of one test.
class Mensajes {
 public:
  Mensajes() {
    anterior_ = platform::instalar_manejador_mensajes(
        [this](platform::Icono, const QString& t, const QString& x) { vistos << t + QStringLiteral(": ") + x; });
  }
  ~Mensajes() { platform::instalar_manejador_mensajes(anterior_); }
  QStringList vistos;

 private:
  platform::ManejadorMensajes anterior_;
};

}  // namespace

TEST(NombresDeMeses, AbreviaturaNumeroYTextosAjenos) {
  EXPECT_EQ(MES_COMPLETO("Sep"), "Septiembre");
  EXPECT_EQ(MES_COMPLETO("Ene"), "Enero");
  EXPECT_EQ(MES_COMPLETO("Dic"), "Diciembre");
  EXPECT_EQ(MES_COMPLETO("sep"), "");
  EXPECT_EQ(MES_COMPLETO("Septiembre"), "");
  EXPECT_EQ(NOMBRE_MES("12"), "Diciembre");
  EXPECT_EQ(NOMBRE_MES("01"), "Enero");
  EXPECT_EQ(NOMBRE_MES(5), "Mayo");
  EXPECT_EQ(NOMBRE_MES(13), "");
  EXPECT_EQ(NOMBRE_MES(0), "");
  EXPECT_EQ(NOMBRE_MES("ab"), "");
  EXPECT_EQ(NOMBRE_MES("13"), "");
}

TEST(ListaLocal, HoraYFechaEnElHuso) {
  const struct {
    FaseEntregada f;
    double huso;
    const char *grego, *hora, *minu, *item;
  } casos[] = {
      // 22:30 UT at +3 is 01:30 of the next day.
      {fase(2026, 5, 10, 22, 30, "LL"), 3, "11/05/26", "01h", "30m", "May 11 01h 30m LL"},
      // 01:00 UT at -3 is 22:00 of the day before.
      {fase(2026, 5, 10, 1, 0, "CC"), -3, "09/05/26", "22h", "00m", "May 09 22h 00m CC"},
      // Exactly 24 h local is 00 h of the next day in the list.
      {fase(2026, 5, 10, 21, 0, "CM"), 3, "11/05/26", "00h", "00m", "May 11 00h 00m CM"},
      // Over the year's end and back over the end of February.
      {fase(2026, 12, 31, 23, 0, "LN"), 3, "01/01/27", "02h", "00m", "Ene 01 02h 00m LN"},
      {fase(2026, 3, 1, 0, 15, "LN"), -3, "28/02/26", "21h", "15m", "Feb 28 21h 15m LN"},
      {fase(2028, 3, 1, 0, 15, "LN"), -3, "29/02/28", "21h", "15m", "Feb 29 21h 15m LN"},
      // Zone 0: the UT hour and minute, the day in two digits.
      {fase(2026, 1, 3, 10, 3, "LL"), 0, "03/01/26", "10h", "03m", "Ene 03 10h 03m LL"},
      // Half an hour: 18:45 UT at +5:30 is 00:15 of the next day.
      {fase(2026, 9, 7, 18, 45, "CM"), 5.5, "08/09/26", "00h", "15m", "Sep 08 00h 15m CM"},
      {fase(2026, 9, 7, 2, 10, "CM"), -3.5, "06/09/26", "22h", "40m", "Sep 06 22h 40m CM"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.item);
    const FaseLocal l = fase_local(c.f, c.huso);
    EXPECT_EQ(l.GREGO, c.grego);
    EXPECT_EQ(l.HORA, c.hora);
    EXPECT_EQ(l.MINU, c.minu);
    EXPECT_EQ(l.LUNA, c.f.LUNA);
    EXPECT_EQ(item_local(l), c.item);
    // F_JUL: a value whose whole part is the local date's Julian day number.
    EXPECT_EQ(JULIANO_A_FECHA(l.F_JUL), l.GREGO);
    EXPECT_EQ(std::fmod(l.F_JUL, 1.0), 0.5);
  }
}

TEST(FaseDelDia, HoraLocalDeLaBusquedaYNombres) {
  // Local midnight belongs to the earlier date in the search.
  const FaseEntregada f = fase(2026, 5, 10, 21, 0, "CM");
  EXPECT_EQ(HORA_LOCAL_FASE(f, 3).dia, f.dia());
  EXPECT_EQ(HORA_LOCAL_FASE(f, 3).hora, 24);
  EXPECT_EQ(HORA_LOCAL_FASE(f, 3.5).dia, f.dia() + 1);
  EXPECT_EQ(HORA_LOCAL_FASE(fase(2026, 5, 10, 1, 0, "CM"), -3).dia, f.dia() - 1);
  EXPECT_NEAR(HORA_LOCAL_FASE(fase(2026, 5, 10, 1, 0, "CM"), -3).hora, 22, 1e-12);

  EXPECT_EQ(NOMBRE_FASE("LN"), "LUNA NUEVA");
  EXPECT_EQ(NOMBRE_FASE("CC"), "CUARTO CRECIENTE");
  EXPECT_EQ(NOMBRE_FASE("LL"), "LUNA LLENA");
  EXPECT_EQ(NOMBRE_FASE("CM"), "CUARTO MENGUANTE");
  EXPECT_EQ(NOMBRE_FASE("XX"), "");
  const struct {
    const char *a, *b, *estado;
  } pares[] = {{"LN", "CC", "Creciente"}, {"CC", "LL", "Creciente"}, {"LL", "CM", "Menguante"},
               {"CM", "LN", "Menguante"}, {"LN", "LL", ""},          {"CC", "CM", ""}};
  for (const auto& p : pares)
    EXPECT_EQ(CRECIENTE_MENGUANTE(NOMBRE_FASE(p.a), NOMBRE_FASE(p.b)), p.estado) << p.a << p.b;
}

namespace {

// Two lunations of a small table, a phase every seven or eight days.
std::vector<FaseEntregada> tabla_pequenia() {
  return {fase(2026, 1, 18, 19, 52, "LN"), fase(2026, 1, 26, 4, 47, "CC"), fase(2026, 2, 1, 22, 9, "LL"),
          fase(2026, 2, 9, 12, 43, "CM"),  fase(2026, 2, 17, 12, 1, "LN"), fase(2026, 2, 24, 12, 28, "CC"),
          fase(2026, 3, 3, 11, 38, "LL"),  fase(2026, 3, 11, 9, 38, "CM"), fase(2026, 3, 19, 1, 23, "LN")};
}

ResultadoFase buscar(int mes, int dia, double huso) {
  const QString d = QStringLiteral("%1").arg(dia, 2, 10, QChar('0')), m = QStringLiteral("%1").arg(mes, 2, 10, QChar('0'));
  return BUSCA_FASES(tabla_pequenia(), QStringLiteral("2026"), m, d, huso, clave(2026, mes, dia));
}

}  // namespace

TEST(FaseDelDia, FasesAlrededorDeLaFechaYSuImagen) {
  const struct {
    int mes, dia;
    double huso;
    const char *l1, *l2, *l3, *l4, *l5;
    int imagen;
  } casos[] = {
      // The date of a phase: that phase is the previous one, dated that day.
      {2, 17, 0, "LUNA NUEVA", "17/02/26", "CUARTO CRECIENTE", "24/02/26", "Creciente", 0},
      // Ages 1.5, 13.5 and 14.5 days (1, 13 and 14 whole days after the new
      // moon's date) show pictures 1, 13 and 14.
      {2, 18, 0, "LUNA NUEVA", "17/02/26", "CUARTO CRECIENTE", "24/02/26", "Creciente", 1},
      {3, 2, 0, "CUARTO CRECIENTE", "24/02/26", "LUNA LLENA", "03/03/26", "Creciente", 13},
      {3, 3, 0, "LUNA LLENA", "03/03/26", "CUARTO MENGUANTE", "11/03/26", "Menguante", 14},
      // 28.5 days: picture 28; 29.5 days, the 29th day of a lunation that
      // spans 30 dates: picture 29.
      {3, 17, 0, "CUARTO MENGUANTE", "11/03/26", "LUNA NUEVA", "19/03/26", "Menguante", 28},
      {3, 18, 0, "CUARTO MENGUANTE", "11/03/26", "LUNA NUEVA", "19/03/26", "Menguante", 29},
      // 01:23 UT of the 19th is the evening of the 18th at -3: the table's
      // last phase, after which nothing is found.
      {3, 18, -3, "", "", "", "", "", 0},
      // 22:09 UT of 1 February is past midnight at +2, on the 2nd.
      {2, 1, 0, "LUNA LLENA", "01/02/26", "CUARTO MENGUANTE", "09/02/26", "Menguante", 14},
      {2, 1, 2, "CUARTO CRECIENTE", "26/01/26", "LUNA LLENA", "02/02/26", "Creciente", 14},
      // The first phase's date, then before it, and the last phase's date:
      // nothing found, picture 0.
      {1, 18, 0, "LUNA NUEVA", "18/01/26", "CUARTO CRECIENTE", "26/01/26", "Creciente", 0},
      {1, 10, 0, "", "", "", "", "", 0},
      {3, 19, 0, "", "", "", "", "", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1/%2 huso %3").arg(c.dia).arg(c.mes).arg(c.huso).toStdString());
    const ResultadoFase r = buscar(c.mes, c.dia, c.huso);
    EXPECT_EQ(r.Label1, c.l1);
    EXPECT_EQ(r.Label2, c.l2);
    EXPECT_EQ(r.Label3, c.l3);
    EXPECT_EQ(r.Label4, c.l4);
    EXPECT_EQ(r.Label5, c.l5);
    EXPECT_EQ(r.Picture1, c.imagen);
    EXPECT_EQ(r.Label6, QStringLiteral("%1/%2/26").arg(c.dia, 2, 10, QChar('0')).arg(c.mes, 2, 10, QChar('0')));
  }
}

TEST(FaseDelDia, MedianocheLocalCuentaParaElDiaAnterior) {
  // 21:00 UT at +3: local midnight. The list puts it on the next day; the
  // search on the earlier one, for that date and the next.
  std::vector<FaseEntregada> t = tabla_pequenia();
  t[2] = fase(2026, 2, 1, 21, 0, "LL");
  EXPECT_EQ(item_local(fase_local(t[2], 3)), "Feb 02 00h 00m LL");
  for (int dia : {1, 2}) {
    const ResultadoFase r = BUSCA_FASES(t, "2026", "02", QStringLiteral("0%1").arg(dia), 3, clave(2026, 2, dia));
    EXPECT_EQ(r.Label1, "LUNA LLENA") << dia;
    EXPECT_EQ(r.Label2, "01/02/26") << dia;
  }
}

TEST(FaseDelDia, EdadDesdeLaLunaNuevaDeLaLunacion) {
  const std::vector<FaseEntregada> t = tabla_pequenia();
  const double p = clave(2026, 2, 10);  // 0 h of 10 February
  // From each phase of the lunation begun on 18 January the walk finds
  // that new moon: 23.5 days.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(EDAD_LUNA(t, p, t[i].dia(), NOMBRE_FASE(t[i].LUNA)), 23.5) << i;
  // Another phase name: the walk starts at the table's first new moon.
  EXPECT_EQ(EDAD_LUNA(t, p, t[3].dia(), "OTRA"), 23.5);
  // A new moon found after the date: a negative age, picture 0.
  EXPECT_EQ(EDAD_LUNA(t, clave(2026, 1, 10), t[0].dia(), "LUNA NUEVA"), 0);
  // No new moon left after the walk's start: the walk stops at the end.
  const std::vector<FaseEntregada> sin_nueva(t.begin() + 1, t.begin() + 4);
  EXPECT_EQ(EDAD_LUNA(sin_nueva, p, t[3].dia(), "CUARTO MENGUANTE"), 0);
  EXPECT_EQ(EDAD_LUNA({}, p, t[3].dia(), "CUARTO MENGUANTE"), 0);
}

TEST(FaseDelDia, HusoDelDialogo) {
  Mensajes m;
  const struct {
    HusoFases h;
    double valor;
    const char* texto;
    bool pasa;
  } casos[] = {
      {{false, true, "03", "00"}, -3, "-03:00", true}, {{true, false, "05", "30"}, 5.5, "+05:30", true},
      {{true, true, "03", "30"}, -3.5, "-03:30", true}, {{false, false, "00", "00"}, -0.0, " 00:00", true},
      {{false, false, "05", "00"}, -5, " 05:00", false}, {{false, false, "00", "30"}, -0.5, " 00:30", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(c.h.valor(), c.valor);
    EXPECT_EQ(c.h.texto(), c.texto);
    const auto error = verifica_huso_fases(c.h);
    EXPECT_EQ(!error, c.pasa);
    if (error) {
      EXPECT_EQ(error->titulo() + QStringLiteral(": ") + error->texto(),
                QString::fromUtf8("Faltan datos para el cálculo: Debe Ingresar la Ubicación (Este/Oeste) del Huso       "));
    }
  }
  // The check shows nothing itself: the dialog shows the error it returns.
  EXPECT_TRUE(m.vistos.isEmpty());
}

// --- The delivered table -----------------------------------------------------

class FasesEntregadas : public ::testing::Test {
 protected:
  CarpetaPrueba carpeta;
  Mensajes mensajes;

  static PedidoFase pedido(const QDate& d, HusoFases h = {}) {
    return {d.toString(QStringLiteral("dd")), d.toString(QStringLiteral("MM")) + QStringLiteral("-Mes"),
            QString::number(d.year()), h};
  }
};

TEST_F(FasesEntregadas, ListaUtSoloDelAnioConLasColumnasDeMuestra) {
  const QStringList items = LLENA_FASES_UTC(2026);
  ASSERT_GE(items.size(), 49);
  ASSERT_LE(items.size(), 50);
  EXPECT_TRUE(items.front().startsWith("Ene ")) << items.front().toStdString();
  EXPECT_TRUE(items.back().startsWith("Dic ")) << items.back().toStdString();
  // The published 2026 phases are in the list at their minute (to one minute).
  for (const FasePublicada& f : fases_publicadas()) {
    if (f.anio != 2026) continue;
    bool hallada = false;
    for (const QString& item : items) {
      const QStringList p = item.split(' ');
      ASSERT_EQ(p.size(), 5) << item.toStdString();
      if (p[1].toInt() != f.dia || MES_COMPLETO(p[0]) != NOMBRE_MES(f.mes) || p[4] != f.luna) continue;
      hallada = true;
      EXPECT_NEAR(p[2].chopped(1).toInt() * 60 + p[3].chopped(1).toInt(), f.hora * 60 + f.minuto, 1) << item.toStdString();
    }
    EXPECT_TRUE(hallada) << f.dia << "/" << f.mes;
  }
  // Every row's display columns describe its delivered fields.
  platform::BaseDatos db("F_LUNA.mdb");
  for (const QSqlRecord& r : db.filas("SELECT MES, DIA, HORA, LUNA, MES_UTC, DIA_UTC, HOR_UTC, MIN_UTC, LUN_UTC FROM F_LUNA")) {
    EXPECT_EQ(r.value(4).toString(), MES_COMPLETO(r.value(0).toString()));
    EXPECT_EQ(r.value(5).toString(), r.value(1).toString());
    EXPECT_EQ(r.value(6).toString(), r.value(2).toString().left(2) + "h");
    EXPECT_EQ(r.value(7).toString(), r.value(2).toString().mid(2) + "m");
    EXPECT_EQ(r.value(8).toString(), r.value(3).toString());
  }
}

TEST_F(FasesEntregadas, ListaLocalYLunLocEnUnHusoDeMediaHora) {
  const std::vector<FaseEntregada> todas = lee_f_luna();
  for (double huso : {-3.0, 5.5, 0.0}) {
    SCOPED_TRACE(huso);
    platform::BaseDatos("F_LUNA.mdb").ejecutar("DELETE FROM LUN_LOC");
    const QStringList items = LLENA_FASES_LOCAL(huso, 2026);
    QStringList esperados;
    for (const FaseEntregada& f : todas) {
      const FaseLocal l = fase_local(f, huso);
      if (l.GREGO.endsWith("/26")) esperados << item_local(l);
      // Each phase at the UT minute shifted by the zone.
      const double ut = f.dia() + (f.hh() * 60 + f.mm()) / 1440.0;
      const double local = l.F_JUL - 2450001.5 + (l.HORA.chopped(1).toInt() * 60 + l.MINU.chopped(1).toInt()) / 1440.0;
      EXPECT_NEAR((local - ut) * 24, huso, 1e-9);
    }
    EXPECT_EQ(items, esperados);
    EXPECT_TRUE(items.front().startsWith("Ene "));
    EXPECT_TRUE(items.back().startsWith("Dic "));
    platform::BaseDatos db("F_LUNA.mdb");
    const auto filas = db.filas("SELECT F_JUL, GREGO, LUNA, HORA, MINU FROM LUN_LOC ORDER BY rowid");
    ASSERT_EQ(int(filas.size()), items.size());
    for (std::size_t i = 0; i < filas.size(); ++i) {
      FaseLocal l{filas[i].value(0).toDouble(), filas[i].value(1).toString(), filas[i].value(2).toString(),
                  filas[i].value(3).toString(), filas[i].value(4).toString()};
      EXPECT_EQ(item_local(l), items[int(i)]);
    }
  }
}

TEST_F(FasesEntregadas, FasePublicadaEnSuFechaConSuFraccion) {
  // The day of a published new or full moon (zone 0): that phase is the
  // previous one, dated that day; at 12 h UT the disc is dark or full.
  for (const FasePublicada& f : fases_publicadas()) {
    if (f.anio != 2026) continue;
    const QDate d(f.anio, f.mes, f.dia);
    SCOPED_TRACE(d.toString().toStdString());
    const ResultadoFase r = CALC_FASE_DIA(pedido(d));
    EXPECT_EQ(r.Label1, NOMBRE_FASE(f.luna));
    EXPECT_EQ(r.Label2, d.toString("dd/MM/yy"));
    EXPECT_EQ(r.Label6, d.toString("dd/MM/yy"));
    const bool llena = QString(f.luna) == "LL";
    EXPECT_EQ(r.Label3, llena ? "CUARTO MENGUANTE" : "CUARTO CRECIENTE");
    EXPECT_EQ(r.Label5, llena ? "Menguante" : "Creciente");
    EXPECT_EQ(r.Label8, llena ? "100 %" : "0 %");
    if (llena) {
      EXPECT_GE(r.Picture1, 14);
      EXPECT_LE(r.Picture1, 16);
    } else {
      EXPECT_EQ(r.Picture1, 0);
    }
  }
  EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(FasesEntregadas, CuartosCercaDeLaMitadIluminada) {
  for (const FaseEntregada& f : lee_f_luna()) {
    if (f.LUNA != "CC" && f.LUNA != "CM") continue;
    const QDate d = QDate::fromJulianDay(f.dia() + 2450001);
    if (d.year() != 2026) continue;
    SCOPED_TRACE(d.toString().toStdString());
    const ResultadoFase r = CALC_FASE_DIA(pedido(d));
    EXPECT_EQ(r.Label1, NOMBRE_FASE(f.LUNA));
    const int k = r.Label8.chopped(2).toInt();
    EXPECT_GE(k, 40);
    EXPECT_LE(k, 60);
    // A quarter is 7 or 8 days from new moon, or 22 or 23.
    EXPECT_TRUE(f.LUNA == "CC" ? (r.Picture1 >= 6 && r.Picture1 <= 8) : (r.Picture1 >= 20 && r.Picture1 <= 24))
        << r.Picture1;
  }
}

TEST_F(FasesEntregadas, PrimeraYUltimaLunacionDelAnio) {
  const HusoFases menos3{false, true, "03", "00"};
  // 1 January: the last first quarter of 2025 is the previous phase; the
  // age counts from the new moon of 20 December 2025 (USNO 01:43 UT).
  ResultadoFase r = CALC_FASE_DIA(pedido(QDate(2026, 1, 1), menos3));
  EXPECT_EQ(r.Label1, "CUARTO CRECIENTE");
  EXPECT_TRUE(r.Label2.endsWith("/12/25")) << r.Label2.toStdString();
  EXPECT_EQ(r.Label3, "LUNA LLENA");
  EXPECT_EQ(r.Label4, "03/01/26");
  EXPECT_EQ(r.Picture1, 12);  // 12.5 days from 20 December
  // 31 December: the next phase lies in January 2027.
  r = CALC_FASE_DIA(pedido(QDate(2026, 12, 31), menos3));
  EXPECT_FALSE(r.Label1.isEmpty());
  EXPECT_TRUE(r.Label4.endsWith("/01/27")) << r.Label4.toStdString();
  EXPECT_NE(r.Label8, "");
  // Past the table's last phase: nothing found, picture 0; the fraction of
  // a day the tables lack: one message, no percentage.
  r = CALC_FASE_DIA(pedido(QDate(2027, 3, 1)));
  EXPECT_EQ(r.Label1, "");
  EXPECT_EQ(r.Label5, "");
  EXPECT_EQ(r.Label6, "01/03/27");
  EXPECT_EQ(r.Picture1, 0);
  EXPECT_EQ(r.Label8, "");
  EXPECT_TRUE(r.error_iluminada.has_value());
  EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(FasesEntregadas, MesYDiaQueElDialogoNoDa) {
  for (const auto& [dia, mes] : std::vector<std::pair<QString, QString>>{
           {"05", "13-X"}, {"05", "ab"}, {"05", "00"}, {"30", "02-Febrero"}, {"00", "03-Marzo"}, {"5", "03"}}) {
    try {
      CALC_FASE_DIA({dia, mes, "2026", {}});
      ADD_FAILURE() << dia.toStdString() << " " << mes.toStdString();
    } catch (const platform::ErrorAlmanaque& e) {
      EXPECT_EQ(e.titulo(), "Error en el Ingreso de Datos");
    }
  }
  EXPECT_EQ(CALC_FASE_DIA({"29", "02-Febrero", "2028", {}}).Label6, "29/02/28");
}

TEST_F(FasesEntregadas, FilasDeLasTablasImpresas) {
  // A day of one digit stands under the units of a day of two.
  EXPECT_EQ(fila_tabla_fases("Enero", "3", "10h", "02m", "LN"), "Enero         3   10h 02m   LN");
  EXPECT_EQ(fila_tabla_fases("Enero", "13", "10h", "02m", "LN"), "Enero        13   10h 02m   LN");
  EXPECT_EQ(fila_tabla_fases("Mayo", "3", "10h", "02m", "LN").indexOf('3'), 14);
  EXPECT_EQ(fila_tabla_fases("Septiembre", "3", "10h", "02m", "LN").indexOf('3'), 14);
  EXPECT_EQ(encabezado_tabla_fases(), QString::fromUtf8("    Mes       Día   Hora    Luna"));
  EXPECT_EQ(titulo_fases_ut("2026"), QString::fromUtf8("Fases en UT Año: 2026"));
  EXPECT_EQ(titulo_fases_local("2026", "-03:00"), QString::fromUtf8("Fases en Hora Oficial Año: 2026 Huso: -03:00"));

  const QStringList ut = LLENA_FASES_UTC(2026);
  const QStringList filas = filas_fases_ut(2026);
  ASSERT_EQ(filas.size(), ut.size());
  EXPECT_TRUE(filas.front().startsWith("Enero ")) << filas.front().toStdString();
  EXPECT_TRUE(filas.back().startsWith("Diciembre ")) << filas.back().toStdString();
  // Days of one digit and of two: every row's columns in the same places.
  for (const QString& f : filas) {
    EXPECT_EQ(f.size(), filas.front().size()) << f.toStdString();
    EXPECT_EQ(f.indexOf("h "), filas.front().indexOf("h ")) << f.toStdString();
  }
  platform::BaseDatos("F_LUNA.mdb").ejecutar("DELETE FROM LUN_LOC");
  EXPECT_TRUE(filas_fases_local().isEmpty());
  const QStringList local = LLENA_FASES_LOCAL(-3, 2026);
  const QStringList impresas = filas_fases_local();
  ASSERT_EQ(impresas.size(), local.size());
  // "Ene 03 07h 03m LL" prints as "Enero   03   07h 03m   LL".
  const QStringList p = local.front().split(' ');
  EXPECT_EQ(impresas.front(), fila_tabla_fases("Enero", p[1], p[2], p[3], p[4]));
}

// Every date of 2026 (zone 0) shows the picture of the Moon's age: the whole
// days from the date of the last new moon (UT, from the delivered table) to
// the date; that is within about half a day of the age at 12 h UT (up to
// 0.55 day on the date of a new moon late in the day, when the picture is
// the new moon's, 0); all thirty pictures appear in the year.
TEST_F(FasesEntregadas, CadaFechaConLaImagenDeSuEdad) {
  const std::vector<FaseEntregada> fases = lee_f_luna();
  std::set<int> usadas;
  for (QDate d(2026, 1, 1); d.year() == 2026; d = d.addDays(1)) {
    const ResultadoFase r = BUSCA_FASES(fases, d.toString("yyyy"), d.toString("MM"), d.toString("dd"), 0,
                                        GREG_A_JULIANO(d.toString("dd/MM/yyyy"), 0));
    const double mediodia = double(d.toJulianDay());
    double nueva = NAN;
    for (const FaseEntregada& f : fases) {
      const double t = double(f.dia()) + 2450000.5 + (f.hh() + f.mm() / 60.0) / 24;
      if (f.LUNA == "LN" && t < mediodia + 0.5) nueva = t;
    }
    ASSERT_FALSE(std::isnan(nueva)) << d.toString().toStdString();
    const QDate fecha_nueva = QDate::fromJulianDay(qint64(std::floor(nueva + 0.5)));
    EXPECT_EQ(r.Picture1, fecha_nueva.daysTo(d)) << d.toString().toStdString();
    const double edad = mediodia - nueva;
    const double diferencia =
        std::min(std::fabs(r.Picture1 - edad), std::fabs(r.Picture1 + 29.530589 - edad));
    EXPECT_LE(diferencia, 0.55) << d.toString().toStdString() << ": edad " << edad;
    usadas.insert(r.Picture1);
  }
  EXPECT_EQ(usadas.size(), 30u);
}
