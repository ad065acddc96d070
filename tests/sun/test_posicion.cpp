// The Sun's daily table SI_SO.MDB, its reader and the place of the Sun at an
// instant: interpolation of the distance, choice of the UT day, altitude and
// azimuth.
#include "carpeta_prueba.h"
#include "platform/errores.h"
#include "sun/celdas_sol.h"
#include "sun/posicion_sol.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "qstring_gtest.h"

using platform::ErrorDatos;

namespace {
// 1, 2 and 3 January 2026 with round numbers.
FilaSiSo fila(double dia, double distancia, double angulo = 180, double declinacion = -23) {
  return {dia, angulo, declinacion, 360.25, 0.24, distancia, -3.5};
}
TablaSiSo tres_dias() { return TablaSiSo({fila(11041.5, 0.983300), fila(11042.5, 0.983290), fila(11043.5, 0.983300)}); }
}  // namespace

TEST(LeeSiSo, DistanciaInterpoladaEnTresPuntos) {
  const TablaSiSo t = tres_dias();
  const struct {
    double hora, distancia;
  } casos[] = {{0, 0.9833}, {6, 0.983295625}, {12, 0.9832925}, {24, 0.98329}, {48, 0.9833}};
  for (const auto& c : casos) EXPECT_NEAR(t.LEE_SI_SO(c.hora, 11041.5).distancia, c.distancia, 1e-12) << c.hora;
  // Hour 0 gives the row's own value exactly; the other values are the row's whatever the hour.
  EXPECT_EQ(t.LEE_SI_SO(0, 11041.5).distancia, 0.9833);
  const ValoresSiSo v = t.LEE_SI_SO(17.5, 11041.5);
  EXPECT_EQ(v.angulo, 180);
  EXPECT_EQ(v.declinacion, -23);
  EXPECT_EQ(v.cte_angulo, 360.25);
  EXPECT_EQ(v.cte_declin, 0.24);
  EXPECT_EQ(v.eq_tiempo, -3.5);
}

TEST(LeeSiSo, UnDiaQueFaltaSeInterpolaSobreLaSeparacionVerdadera) {
  // 2 January missing: the rows stand 2 and 1 days apart.
  const TablaSiSo t({fila(11041.5, 0.983300), fila(11043.5, 0.983290), fila(11044.5, 0.983300)});
  EXPECT_NEAR(t.LEE_SI_SO(48, 11041.5).distancia, 0.98329, 1e-12);
  // Newton's form on x = 0, 2, 3: f01 = -5e-6, f12 = 1e-5, f012 = 5e-6.
  EXPECT_NEAR(t.LEE_SI_SO(24, 11041.5).distancia, 0.9833 - 5e-6 + 5e-6 * 1 * (1 - 2), 1e-12);
}

TEST(LeeSiSo, UnaFilaQueFaltaDetieneElPedido) {
  const TablaSiSo t = tres_dias();
  // The 12 h key of a date (a whole number) is no row's key; the 0 h key is.
  EXPECT_THROW(t.LEE_SI_SO(0, 11042.0), ErrorDatos);
  EXPECT_NO_THROW(t.LEE_SI_SO(0, 11041.5));
  // A day after the last row, and the rows the interpolation needs after the day.
  EXPECT_THROW(t.LEE_SI_SO(0, 11044.5), ErrorDatos);
  EXPECT_THROW(t.LEE_SI_SO(0, 11042.5), ErrorDatos);
  try {
    t.LEE_SI_SO(0, 11045.5);
  } catch (const ErrorDatos& e) {
    EXPECT_TRUE(e.texto().contains("05/01/2026")) << e.texto().toStdString();
  }
}

namespace {
void crear_si_so(const QString& ruta, const QStringList& inserciones) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "si_so");
    db.setDatabaseName(ruta);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("CREATE TABLE SI_SO (DIA REAL, ANGULO REAL, DECLINACIO REAL, cte_angulo REAL, "
                       "cte_declin REAL, DISTANCIA REAL, eq_tiempo REAL)"));
    for (const QString& i : inserciones) ASSERT_TRUE(q.exec(i));
  }
  QSqlDatabase::removeDatabase("si_so");
}
}  // namespace

TEST(LeeSiSo, LeeLaBaseDeLaCarpetaDelSistemaEnOrdenDeDia) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  crear_si_so(c.archivo("si_so.mdb"),
              {"INSERT INTO SI_SO VALUES (11043.5, 179, -22.8, 360.5, 0.1, 0.98330, -4.1),"
               "(11041.5, 178, -23.0, 360.5, 0.1, 0.98330, -3.5),(11042.5, 178.5, -22.9, 360.5, 0.1, 0.983295, -3.8)"});
  double a = 1, d = 1, ca = 1, cd = 1, r = 1, e = 1;
  LEE_SI_SO(12, 11041.5, a, d, ca, cd, r, e);
  EXPECT_EQ(a, 178);
  EXPECT_EQ(d, -23.0);
  EXPECT_EQ(e, -3.5);
  EXPECT_NEAR(r, 0.98329625, 1e-12);
}

TEST(LeeSiSo, BaseVaciaUnSoloError) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  crear_si_so(c.archivo("SI_SO.MDB"), {});
  try {
    TablaSiSo::cargar();
    FAIL() << "sin error";
  } catch (const ErrorDatos& e) {
    EXPECT_EQ(e.texto(), QString::fromUtf8("Base vacía"));
  }
}

TEST(AngHorSol, DiaUtDelInstante) {
  // Three days whose hour angle and declination tell them apart.
  const TablaSiSo t({fila(11041.5, 0.9833, 178, -23.0), fila(11042.5, 0.9833, 179, -22.0),
                     fila(11043.5, 0.9833, 181, -21.0), fila(11044.5, 0.9833, 182, -20.0)});
  // Zone -3 at 22:00: UT 25 h, the next day's row at 1/24.
  PosicionSol p = ANG_HOR_SOL(t, 22, 11042.5, -58.5, -3);
  EXPECT_DOUBLE_EQ(p.declinacion, -21.0 + 0.24 / 24);
  EXPECT_NEAR(p.lha, 181 + 360.25 / 24 - 58.5, 1e-9);
  EXPECT_EQ(p.eq_tiempo, -3.5);
  // Zone +9 at 05:00: UT -4 h, the day before's row at 20/24.
  p = ANG_HOR_SOL(t, 5, 11042.5, 135, 9);
  EXPECT_DOUBLE_EQ(p.declinacion, -23.0 + 0.24 * 20 / 24);
  EXPECT_NEAR(p.lha, 178 + 360.25 * 20 / 24 - 360 + 135, 1e-9);
  // Zone -3 at 21:00: UT exactly 24 h stays on the day's own row at fraction 1.
  p = ANG_HOR_SOL(t, 21, 11042.5, 0, -3);
  EXPECT_DOUBLE_EQ(p.declinacion, -22.0 + 0.24);
  // The next UT day's row missing stops the request.
  EXPECT_THROW(ANG_HOR_SOL(t, 23, 11042.5 + 1, 0, -3), ErrorDatos);
}

TEST(AltAziSol, AlturaYAzimut) {
  const struct {
    double lat, dec, lha;
    const char *altura, *azimut;
  } casos[] = {
      {40, 20, 300, "  35 26", " 92 49"},            // morning, a little south of east
      {40, 20, 60, "  35 26", "267 11"},             // its mirror image in the afternoon
      {40, 20, 350, "  68 15", "153 53"},            // shortly before noon
      {-(34 + 36.0 / 60), -23, 10, "  75 29", "320 23"},  // west of the meridian, southern latitude
      // On the meridian: exactly south or north, no division by zero.
      {40, 20, 0, "  70 00", "180 00"},
      {40, 20, 360, "  70 00", "180 00"},
      {-34.6, -2.236, 0, "  57 38", "  0 00"},
      {80.3, 20, 180, "  10 18", "  0 00"},
      {-34.6, 20, 180, " -75 24", "180 00"},
  };
  for (const auto& c : casos) {
    const AlturaAzimut aa = ALT_AZI_SOL(c.lha, c.lat, c.dec);
    EXPECT_EQ(texto_altura(aa.altura), QString::fromLatin1(c.altura)) << c.lat << " " << c.dec << " " << c.lha;
    EXPECT_EQ(texto_azimut(aa.azimut), QString::fromLatin1(c.azimut)) << c.lat << " " << c.dec << " " << c.lha;
  }
  // In the zenith the azimuth has no meaning, but it is a number.
  const AlturaAzimut cenit = ALT_AZI_SOL(0, 20, 20);
  EXPECT_EQ(texto_altura(cenit.altura), "  90 00");
  EXPECT_TRUE(cenit.azimut == 0 || cenit.azimut == 180) << cenit.azimut;
}
