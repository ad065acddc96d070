// The texts of the position tables and of the rise, transit and set table,
// and the altitude and azimuth of worked cases.
#include "planets/posicion_planeta.h"
#include "planets/sal_pue_planeta.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
std::string s(const QString& t) { return t.toStdString(); }
}  // namespace

TEST(TextosPlaneta, AnguloDeclinacionParalajePaso) {
  const struct {
    QString (*texto)(double);
    double valor;
    const char* esperado;
  } casos[] = {
      {texto_angulo_horario_planeta, 45.125, " 45 07,5"},
      {texto_angulo_horario_planeta, 7.5, "  7 30,0"},
      {texto_angulo_horario_planeta, 360, "360 00,0"},
      {texto_angulo_horario_planeta, 312.9999, "313 00,0"},  // 60 minutes are one more degree
      {texto_declinacion_planeta, -(5 + 59.97 / 60), " -6 00,0"},
      {texto_declinacion_planeta, -0.4, " -0 24,0"},
      {texto_declinacion_planeta, 0.4, "  0 24,0"},
      {texto_declinacion_planeta, -5.5, " -5 30,0"},
      {texto_declinacion_planeta, -23.2, "-23 12,0"},
      {texto_declinacion_planeta, 7.0, "  7 00,0"},
      {texto_paralaje_planeta, 8.794148 / 10, " 0,9"},  // Saturn at 10 AU
      {texto_paralaje_planeta, 17.6, "17,6"},
      {texto_paso_meridiano, 3 + 5.0 / 60, "  3 05"},
      {texto_paso_meridiano, 23 + 56.2 / 60, " 23 56"},
      {texto_paso_meridiano, 24 - 0.02 / 60, " 24 00"},
      {texto_paso_meridiano, 8 + 59.7 / 60, "  9 00"},
  };
  for (const auto& c : casos) EXPECT_EQ(s(c.texto(c.valor)), c.esperado) << c.valor;
}

TEST(TextosPlaneta, HoraMinutoTruncadoYFecha) {
  EXPECT_EQ(s(HORA_MIN(9.5)), "09 30");
  EXPECT_EQ(s(HORA_MIN(14 - 3.0 / 3600)), "13 59");
  EXPECT_EQ(s(HORA_MIN(0.01)), "00 00");
  EXPECT_EQ(s(HORA_MIN(24)), "24 00");
  EXPECT_EQ(s(FECHA_DMA_PLA(20261231)), "31/12/26");
  EXPECT_EQ(s(FECHA_DMA_PLA(20270101)), "01/01/27");
  EXPECT_EQ(s(FECHA_DMA_PLA(20260315)), "15/03/26");
}

namespace {
// Degrees of a "ddd mm" text.
double grados(const QString& t) {
  const QStringList p = t.simplified().split(' ');
  const double g = p[0].toDouble(), m = p[1].toDouble() / 60;
  return p[0].startsWith('-') ? g - m : g + m;
}
}  // namespace

TEST(AltAziPlaneta, CasosTrabajados) {
  // Values from the spherical triangle worked by hand (cos/sin rule).
  const struct {
    double t, lat, dec;
    double altura, azimut;  // degrees; NAN when not checked
    const char* refraccion;
  } casos[] = {
      {300, -35, -20, 35.5, 91, nullptr},
      {60, -35, -20, 35.5, 269, nullptr},
      {300, 35, 20, NAN, 89, nullptr},
      {359.9, 35, 20, NAN, 179 + 38.0 / 60, nullptr},
      {0.1, 35, 20, NAN, 180 + 22.0 / 60, nullptr},
      {300, 35, -20, 10.9, 124, "------"},
      {300, 0, -20, NAN, 113, nullptr},  // latitude 0 counts as south
  };
  for (const auto& c : casos) {
    const CeldasAltAzi r = ALT_AZI_PLANETA(c.t, c.lat, c.dec, 10, 1.5);
    if (!std::isnan(c.altura)) {
      EXPECT_NEAR(grados(r.PRI), c.altura, 0.35) << c.t << " " << c.lat;
    }
    EXPECT_NEAR(grados(r.SEG), c.azimut, 0.6) << c.t << " " << c.lat;
    if (c.refraccion) {
      EXPECT_EQ(s(r.TER), c.refraccion);
    }
  }
  // Meridian and zenith: the arcsine and arccosine stay defined.
  const CeldasAltAzi cenit = ALT_AZI_PLANETA(0, -30, -30, 10, 1.5);
  EXPECT_EQ(s(cenit.PRI), " 90 00");
  EXPECT_EQ(s(ALT_AZI_PLANETA(180, 35, 20, 10, 1.5).SEG), "  0 00");
}

TEST(AltAziPlaneta, TextosDeAlturaYRefraccion) {
  // Latitude 0, declination = altitude, on the meridian: the altitude is
  // 90 - |dec| exactly, so every threshold is reached.
  const auto en_altura = [](double a) { return ALT_AZI_PLANETA(0, 0, 90 - a, 10, 1.5); };
  EXPECT_EQ(s(ALT_AZI_PLANETA(180, 0, -89.8, 10, 1.5).PRI), " -0 12");  // -0.2 degrees
  EXPECT_EQ(s(ALT_AZI_PLANETA(180, 0, -89.8, 10, 1.5).TER), "------");
  EXPECT_EQ(s(en_altura(10 + 59.0 / 60).TER), "------");
  EXPECT_NE(s(en_altura(11 + 1.0 / 60).TER), "------");
  EXPECT_EQ(s(en_altura(11 + 1.0 / 60).TER), " 5,0");
  const CeldasAltAzi alto = en_altura(89);
  EXPECT_EQ(s(alto.TER), " 0,0");
  EXPECT_EQ(s(alto.CUA), " 0,2");
  EXPECT_EQ(s(ALT_AZI_PLANETA(0, 0, 0, 10, 1.234567890123).QUI), "1,234567890");
}
