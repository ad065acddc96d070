// Request checks: zone against longitude, and the end-of-year limit.
#include "foundations/verificaciones.h"

#include <gtest/gtest.h>

namespace {
struct CasoHuso {
  const char* nombre;
  const char *signo_hu, *h, *m;
  const char *signo_lo, *g, *mi, *s;
  const char* esperado;
};

QString verifica(const CasoHuso& c, bool cambiar_signos = false) {
  const QString a = QLatin1String(c.signo_hu), b = QLatin1String(c.signo_lo);
  return VERIFICA_HUSO(cambiar_signos ? b : a, QLatin1String(c.h), QLatin1String(c.m), cambiar_signos ? a : b,
                       QLatin1String(c.g), QLatin1String(c.mi), QLatin1String(c.s));
}
}  // namespace

TEST(Verificaciones, HusoContraLongitud) {
  const CasoHuso casos[] = {
      // Buenos Aires: window -6.89 to -0.89 hours.
      {"-3:00 a 58°22' O", "-", "03", "00", "-", "058", "22", "00", "1"},
      {"+3:00 a 58°22' O", "+", "03", "00", "-", "058", "22", "00", "2"},
      // Longitude 90° W (-6 h): both bounds belong to the consistent side.
      {"-9:00 en el borde", "-", "09", "00", "-", "090", "00", "00", "1"},
      {"-9:30 fuera", "-", "09", "30", "-", "090", "00", "00", "2"},
      {"-3:00 en el borde", "-", "03", "00", "-", "090", "00", "00", "1"},
      {"-2:30 fuera", "-", "02", "30", "-", "090", "00", "00", "2"},
      {"+5:30 a 77° E", "+", "05", "30", "+", "077", "00", "00", "1"},
      // Seconds count: 45°00'00" W is -3 h exactly, on the bound of zone 0.
      {"0:00 a 45° O", " ", "00", "00", "-", "045", "00", "00", "1"},
      {"0:00 a 45°00'01\" O", " ", "00", "00", "-", "045", "00", "01", "2"},
      // Negative degrees carry the sign into minutes and seconds.
      {"grados negativos", "-", "03", "00", "+", "-058", "22", "00", "1"},
      // Texts that spell no number count as 0.
      {"vacíos", "", "", "", "", "", "", "", "1"},
      {"sin números", "+", "XX", "X", "+", "X", "", "", "1"},
      // Across the date line the distance is taken the short way round.
      {"Apia +13:00 a 171°44' O", "+", "13", "00", "-", "171", "44", "00", "1"},
      {"+12:00 a 179° O", "+", "12", "00", "-", "179", "00", "00", "1"},
      {"-12:00 a 179° E", "-", "12", "00", "+", "179", "00", "00", "1"},
      {"+14:00 a 150° O", "+", "14", "00", "-", "150", "00", "00", "1"},
      {"+13:00 a 100° O", "+", "13", "00", "-", "100", "00", "00", "2"},
      {"+9:00 a 179° O", "+", "09", "00", "-", "179", "00", "00", "2"},
      // Across the date line the three-hour bounds still belong to the
      // consistent side: 135° W is -9 h, +12:00 lies 21 h east of it, 3 h
      // west of it a day round.
      {"+12:00 a 135° O, en el borde", "+", "12", "00", "-", "135", "00", "00", "1"},
      {"-12:00 a 135° E, en el borde", "-", "12", "00", "+", "135", "00", "00", "1"},
      {"+11:30 a 135° O, fuera", "+", "11", "30", "-", "135", "00", "00", "2"},
      // Exactly half a day apart, one way or the other: far off whichever
      // way round it is taken.
      {"+12:00 a 0°", "+", "12", "00", " ", "000", "00", "00", "2"},
      {"-12:00 a 0°", "-", "12", "00", " ", "000", "00", "00", "2"},
      {"0:00 a 180° E", " ", "00", "00", "+", "180", "00", "00", "2"},
      {"+6:00 a 90° O", "+", "06", "00", "-", "090", "00", "00", "2"},
  };
  for (const CasoHuso& c : casos) {
    EXPECT_EQ(verifica(c), QLatin1String(c.esperado)) << c.nombre;
    // Exchanging the two sign arguments never changes the answer.
    EXPECT_EQ(verifica(c, true), QLatin1String(c.esperado)) << c.nombre << " (signos cambiados)";
  }
}

TEST(Verificaciones, LimiteDeFinDeAnio) {
  struct Caso { const char* nombre; double fin; std::int16_t esperada; };
  // For 2026 the limit is 11407.0, noon of 1 January 2027.
  const double inicio = 11041.5;  // 1 January 2026, 0 h
  const Caso casos[] = {
      {"365 días", inicio + 1 * (1.0 * 365), 0},
      {"366 días", inicio + 1 * (1.0 * 366), 1},
      {"horas hasta las 12 del 1 de enero", inicio + 1 * ((1.0 / 24) * (365 * 24 + 12)), 0},
      {"una hora más", inicio + 1 * ((1.0 / 24) * (365 * 24 + 13)), 1},
      {"minutos hasta las 12 del 1 de enero", inicio + 1 * ((1.0 / 1440) * (365.5 * 1440)), 0},
      {"un minuto más", inicio + 1 * ((1.0 / 1440) * (365.5 * 1440 + 1)), 1},
  };
  for (const Caso& c : casos) {
    std::int16_t bandera = 0;
    VAL_CANT_DIAS(c.fin, bandera, QStringLiteral("2026"));
    EXPECT_EQ(bandera, c.esperada) << c.nombre << " " << c.fin;
  }
  // The limit follows the year entered.
  std::int16_t bandera = 0;
  VAL_CANT_DIAS(inicio + 366, bandera, QStringLiteral("2027"));
  EXPECT_EQ(bandera, 0);
  // A flag already raised stays raised, whatever the run.
  bandera = 1;
  VAL_CANT_DIAS(inicio, bandera, QStringLiteral("2026"));
  EXPECT_EQ(bandera, 1);
}
