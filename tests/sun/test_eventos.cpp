// The Sun's events of a day: the worked day of Buenos Aires, the markers of
// high latitudes, events that move to the day before or after, and the
// altitude at transit.
#include "sun/eventos_sol.h"

#include <gtest/gtest.h>

#include "qstring_gtest.h"

namespace {
QString celda(const DiaSol& d, const LugarSol& l, SucesoSol s) {
  const bool ancho2 = s == SucesoSol::Salida || s == SucesoSol::Puesta;
  return celda_evento(SolDelDia(d, l).evento(s), ancho2 ? 2 : 3);
}

DiaSol dia_fijo(double declinacion) { return {180, declinacion, 360, 0, 0, 0}; }
}  // namespace

TEST(EventosSol, DiaTrabajadoDeBuenosAires) {
  // A day with round values at latitude -34.6, longitude -58.45, zone -3;
  // each pass reads the row at its estimate's UT (3.9 h after local mean time).
  const DiaSol d{177.75, -2.5, 360.075, 0.395, -9.0, 0.30};
  const LugarSol l{-58.45, -34.6, -3};
  const struct {
    SucesoSol s;
    const char* celda;
    double hora;
  } casos[] = {
      {SucesoSol::Salida, " 652", 6.8694},           {SucesoSol::Puesta, "1912", 19.2078},
      {SucesoSol::ComienzoCivil, "  626", 6.4489},   {SucesoSol::FinCivil, " 1937", 19.6275},
      {SucesoSol::ComienzoNautico, "  557", 5.9563}, {SucesoSol::FinNautico, " 2007", 20.1191},
      {SucesoSol::ComienzoAstronomico, "  527", 5.4556}, {SucesoSol::FinAstronomico, " 2037", 20.6182},
  };
  for (const auto& c : casos) {
    const EventoSol e = SolDelDia(d, l).evento(c.s);
    EXPECT_NEAR(e.hora, c.hora, 5e-5) << c.celda;
    EXPECT_EQ(e.dia, 0) << c.celda;
    EXPECT_EQ(celda(d, l, c.s), QString::fromLatin1(c.celda));
  }
  const TransitoSol t = transito_sol(d, l);
  EXPECT_NEAR(t.evento.hora, 13.0441, 5e-5);
  EXPECT_EQ(celda_evento(t.evento, 3), " 1302");
  // The declination at the transit's UT, on the day's own row.
  const double dec = d.DECLINACIO + t.ut / 24 * d.cte_declin;
  EXPECT_EQ(texto_altura_transito(dec, l.latitud), " 57 38 N");
}

TEST(EventosSol, MarcadoresDeLatitudesAltas) {
  const SucesoSol todos[] = {SucesoSol::Salida,          SucesoSol::Puesta,     SucesoSol::ComienzoCivil,
                             SucesoSol::FinCivil,        SucesoSol::ComienzoNautico, SucesoSol::FinNautico,
                             SucesoSol::ComienzoAstronomico, SucesoSol::FinAstronomico};
  const struct {
    const char* que;
    double latitud, declinacion;
    const char* celdas[8];
  } casos[] = {
      {"sol de medianoche", 80, 20, {" S/H ", " S/H ", "c", "c", "c", "c", "c", "c"}},
      // At 80 N with the Sun 20 degrees south it climbs to -10 and sinks to -30:
      // no civil twilight, but nautical and astronomical twilight happen.
      {"noche polar", 80, -20, {" B/H ", " B/H ", "-----", "-----", nullptr, nullptr, nullptr, nullptr}},
      {"89 N en el solsticio", 89, -23.44, {" B/H ", " B/H ", "-----", "-----", "-----", "-----", "-----", "-----"}},
      // Ushuaia at the December solstice: the Sun sinks only 11.76 degrees.
      {"Ushuaia", -(54 + 48.0 / 60), -23.44, {nullptr, nullptr, nullptr, nullptr, "c", "c", "c", "c"}},
  };
  for (const auto& c : casos) {
    const LugarSol l{0, c.latitud, 0};
    for (int i = 0; i < 8; ++i) {
      const EventoSol e = SolDelDia(dia_fijo(c.declinacion), l).evento(todos[i]);
      if (c.celdas[i]) {
        EXPECT_EQ(e.marcador, QString::fromLatin1(c.celdas[i])) << c.que << " " << i;
      } else {
        EXPECT_TRUE(e.ocurre()) << c.que << " " << i;
      }
    }
  }
}

TEST(EventosSol, CadaLadoDelTransitoDecididoEnSuCulminacion) {
  // A declination changing by 4 degrees a day, at longitude 0 and zone 0:
  // transit at 12 h, lower culminations at 0 h and 24 h. Whether the Sun
  // never gets as high is decided at the transit, for both events alike;
  // whether a morning event happens, at 0 h, and an evening one, at 24 h,
  // not at the time of day of a pass. "hora": a time more than an hour from
  // midnight; "cerca": a time within 90 minutes of it, where the Sun dips
  // just below the altitude at the lower culmination. Every event is here,
  // on the side its name gives it: sunrise and the beginnings of twilight in
  // the morning, sunset and the ends of twilight in the evening.
  const struct {
    const char* que;
    SucesoSol manana, tarde;
    double latitud, declinacion, cambio;  // the declination at 0 h UT and its change over the day
    const char *primero, *segundo;        // a marker, "hora" or "cerca"
  } casos[] = {
      // -23.5 at the transit: it stays 10' below; at 6:30 (-22.6) it would rise.
      {"sin salida", SucesoSol::Salida, SucesoSol::Puesta, 67.5, -21.5, -4, " B/H ", " B/H "},
      {"sol de medianoche", SucesoSol::Salida, SucesoSol::Puesta, 66.5, 23, 0, " S/H ", " S/H "},
      // Lowest -0.5 at 0 h (above the -50' of the horizon), -4.5 at 24 h:
      // the Sun sets in the evening, but has not set the night before.
      {"ultimo dia sin puesta", SucesoSol::Salida, SucesoSol::Puesta, 66.5, 23, -4, " S/H ", "hora"},
      {"primer dia sin puesta", SucesoSol::Salida, SucesoSol::Puesta, 66.5, 19, +4, "hora", " S/H "},
      // -52' at 0 h: the Sun sets and rises again around midnight.
      {"apenas bajo el horizonte", SucesoSol::Salida, SucesoSol::Puesta, 66.5, 23 - 52.0 / 60, -4, "cerca", "hora"},
      // At 62 N the Sun is at -5 at 0 h and at -9 at 24 h: the civil
      // twilight that lasted all night ends in the evening.
      {"crepusculo civil", SucesoSol::ComienzoCivil, SucesoSol::FinCivil, 62, 23, -4, "c", "hora"},
      {"crepusculo nautico", SucesoSol::ComienzoNautico, SucesoSol::FinNautico, 62, 15, 4, "hora", "c"},
      // At 50 N the Sun is at -17 at 0 h and at -21 at 24 h, or the other
      // way round: the night's darkness begins, or ends, on one side only.
      {"noche astronomica que empieza", SucesoSol::ComienzoAstronomico, SucesoSol::FinAstronomico, 50, 23, -4, "c",
       "hora"},
      {"noche astronomica que termina", SucesoSol::ComienzoAstronomico, SucesoSol::FinAstronomico, 50, 19, 4, "hora",
       "c"},
  };
  for (const auto& c : casos) {
    const SolDelDia sol(DiaSol{180, c.declinacion, 360, c.cambio, 0, 0}, LugarSol{0, c.latitud, 0});
    const EventoSol e[2] = {sol.evento(c.manana), sol.evento(c.tarde)};
    const char* esperado[2] = {c.primero, c.segundo};
    for (int i = 0; i < 2; ++i) {
      const std::string que = std::string(c.que) + (i ? " tarde" : " manana");
      const QString x = QString::fromLatin1(esperado[i]);
      if (x != "hora" && x != "cerca") {
        EXPECT_EQ(e[i].marcador, x) << que;
        continue;
      }
      ASSERT_TRUE(e[i].ocurre()) << que;
      const double de_medianoche = std::min(e[i].hora, 24 - e[i].hora) * 60;
      if (x == "cerca")
        EXPECT_LT(de_medianoche, 90) << que;
      else
        EXPECT_GT(de_medianoche, 60) << que;
    }
  }
}

TEST(EventosSol, HorasFueraDelDiaPasanAlDiaVecino) {
  // Transit at 12 h local mean time moved by the zone: 24,5 h and -0,3 h.
  const DiaSol d{180, 0, 360, 0, 0, 0};
  TransitoSol t = transito_sol(d, LugarSol{0, 0, 12.5});
  EXPECT_EQ(t.evento.dia, 1);
  EXPECT_EQ(celda_evento(t.evento, 3), "  030");
  t = transito_sol(d, LugarSol{0, 0, -12.3});
  EXPECT_EQ(t.evento.dia, -1);
  EXPECT_EQ(celda_evento(t.evento, 3), " 2342");
}

TEST(EventosSol, AlturaEnElTransito) {
  const struct {
    double latitud, declinacion;
    const char* texto;
  } casos[] = {
      {-34.6, -2.236, " 57 38 N"},
      {60, -20, " 10 00 S"},
      {80, -15, "-05 00 S"},
      {0, -32.0001, " 57 59 S"},  // minutes are cut: 57,9999 gives 59, never 60
  };
  for (const auto& c : casos) EXPECT_EQ(texto_altura_transito(c.declinacion, c.latitud), QString::fromLatin1(c.texto));
}
