// The generator's own rules that the tables alone cannot show: rounding a
// phase instant to the minute, and the root search behind transits and phases.
#include "ephemeris/archivos.h"
#include "ephemeris/posicion.h"
#include "ephemeris/tablas.h"
#include "platform/errores.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace efemerides;

namespace {

struct CasoMinuto {
  Fecha fecha;
  int h, m;
  double s;          // the instant, UT
  Fecha esperada;    // date after rounding
  int eh, em;        // hour and minute after rounding
};

TEST(FaseAlMinuto, RedondeaAlMinutoMasCercanoYPasaAlDiaSiguiente) {
  const std::vector<CasoMinuto> casos{
      {{2026, 1, 3}, 10, 2, 29.9, {2026, 1, 3}, 10, 2},
      {{2026, 1, 3}, 10, 2, 30.1, {2026, 1, 3}, 10, 3},
      {{2026, 1, 3}, 0, 0, 10.0, {2026, 1, 3}, 0, 0},
      // A round-up to 24:00 is 00:00 of the next day, month and year included.
      {{2026, 3, 31}, 23, 59, 45.0, {2026, 4, 1}, 0, 0},
      {{2026, 12, 31}, 23, 59, 31.0, {2027, 1, 1}, 0, 0},
      {{2026, 2, 28}, 23, 59, 50.0, {2026, 3, 1}, 0, 0},
  };
  for (const CasoMinuto& c : casos) {
    const double t = jd_reducido(c.fecha) + (c.h * 3600 + c.m * 60 + c.s) / 86400.0;
    const Fase f = fase_al_minuto(t, "LL");
    SCOPED_TRACE(QStringLiteral("%1 %2:%3").arg(clave(c.fecha)).arg(c.h).arg(c.m).toStdString());
    EXPECT_EQ(clave(f.fecha), clave(c.esperada));
    EXPECT_EQ(f.hora, c.eh);
    EXPECT_EQ(f.minuto, c.em);
    EXPECT_EQ(f.f_jul, jd_reducido(c.esperada));
    EXPECT_EQ(f.luna, "LL");
  }
}

TEST(Claves, JdReducidoYFecha) {
  EXPECT_EQ(jd_reducido({2026, 1, 1}), 11041.5);
  EXPECT_EQ(clave(fecha_de(11041.5)), 20260101);
  EXPECT_EQ(clave(fecha_de(11041.9999)), 20260101);
  EXPECT_EQ(clave(fecha_de(11042.0)), 20260101);  // 12 h UT of the same day
  EXPECT_EQ(abreviatura_mes(1), QStringLiteral("Ene"));
  EXPECT_EQ(abreviatura_mes(8), QStringLiteral("Ago"));
  EXPECT_EQ(abreviatura_mes(12), QStringLiteral("Dic"));
  EXPECT_TRUE(abreviatura_mes(13).isEmpty());
}

TEST(Raiz, HallaLaRaizEncerradaYTerminaAunEnFuncionesMuyCurvas) {
  EXPECT_NEAR(raiz([](double x) { return x * x * x - 2; }, 0, 2, 1e-12), std::cbrt(2.0), 1e-11);
  // Very flat on one side: false position alone would creep; it still ends.
  EXPECT_NEAR(raiz([](double x) { return std::exp(20 * x) - 2; }, -1, 1, 1e-12), std::log(2.0) / 20, 1e-11);
  // An angle reduced to (-180, 180] that crosses 0, as the transit search uses it.
  EXPECT_NEAR(raiz([](double x) { return a_180(350 + 14.5 * x); }, 0, 1, 1e-12), 10 / 14.5, 1e-11);
  EXPECT_THROW(raiz([](double x) { return x * x + 1; }, -1, 1, 1e-9), platform::ErrorAlmanaque);
}

TEST(Angulos, ReduccionA360YA180) {
  EXPECT_EQ(a_360(-0.5), 359.5);
  EXPECT_EQ(a_360(720.25), 0.25);
  EXPECT_EQ(a_180(180), 180);
  EXPECT_EQ(a_180(181), -179);
  EXPECT_EQ(a_180(-180), 180);
}

}  // namespace
