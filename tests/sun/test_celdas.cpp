// Cell texts of the Sun tables: each row is an input and the text the
// report must show, with the rounding and carry rules of each column.
#include "sun/celdas_sol.h"

#include <gtest/gtest.h>

#include "qstring_gtest.h"

#include <functional>

namespace {
struct Caso {
  const char* que;
  std::function<QString()> texto;
  const char* esperado;
};

const Caso CASOS[] = {
    // Times: minutes halves to even, 60 carried into the hour.
    {"07:05", [] { return HORA_TEXTO_SOL(7.0833); }, "07:05"},
    {"23:59:42 sube a 24:00", [] { return HORA_TEXTO_SOL(23.995); }, "24:00"},
    {"1,5 min a par", [] { return HORA_TEXTO_SOL(90.0 / 3600); }, "00:02"},
    {"2,5 min a par", [] { return HORA_TEXTO_SOL(150.0 / 3600); }, "00:02"},
    {"12:30:29", [] { return HORA_TEXTO_SOL(12.5 + 29.0 / 3600); }, "12:30"},
    // Local hour angle: the rounded minutes carry into the degrees.
    {"LHA 5 07,3", [] { return texto_angulo_horario(5 + 7.3 / 60); }, "  5 07,3"},
    {"LHA 45", [] { return texto_angulo_horario(45); }, " 45 00,0"},
    {"LHA 123 45,6", [] { return texto_angulo_horario(123 + 45.6 / 60); }, "123 45,6"},
    {"LHA 123 59,97", [] { return texto_angulo_horario(123 + 59.97 / 60); }, "124 00,0"},
    // Declination and equation of time: no carry.
    {"dec 23 59,97", [] { return texto_declinacion(23 + 59.97 / 60); }, " 24 00,0"},
    {"dec -22 59,97", [] { return texto_declinacion(-(22 + 59.97 / 60)); }, "-23 00,0"},
    {"dec -23 26,4", [] { return texto_declinacion(-(23 + 26.4 / 60)); }, "-23 26,4"},
    {"dec 5 07,1", [] { return texto_declinacion(5 + 7.1 / 60); }, " 05 07,1"},
    {"dec -0,4", [] { return texto_declinacion(-0.4); }, "-00 24,0"},
    {"ET -0,3 min", [] { return texto_ecuacion_tiempo(-0.3); }, "-00 18,0"},
    {"ET 5 min 9,97 s", [] { return texto_ecuacion_tiempo(5 + 9.97 / 60); }, " 05 10,0"},
    {"ET -5 12,3", [] { return texto_ecuacion_tiempo(-(5 + 12.3 / 60)); }, "-05 12,3"},
    {"ET 14 05", [] { return texto_ecuacion_tiempo(14 + 5.0 / 60); }, " 14 05,0"},
    // Semidiameter 16,2739' and parallax 8,9435" at 0,9833 AU: cut, not rounded.
    {"semidiametro", [] { return texto_semidiametro(0.9833); }, "16,2"},
    {"paralaje", [] { return texto_paralaje(0.9833); }, "8,94"},
    // Altitude: "-0" between -1 and 0; minutes rounded, 60 carried into the degree.
    {"alt 45 30", [] { return texto_altura(45.5); }, "  45 30"},
    {"alt 5 07", [] { return texto_altura(5 + 7.0 / 60); }, "   5 07"},
    {"alt -5 30", [] { return texto_altura(-5.5); }, "  -5 30"},
    {"alt -45 30", [] { return texto_altura(-45.5); }, " -45 30"},
    {"alt -0,33", [] { return texto_altura(-0.33); }, "  -0 20"},
    {"alt 0,33", [] { return texto_altura(0.33); }, "   0 20"},
    {"alt 45 59,6", [] { return texto_altura(45 + 59.6 / 60); }, "  46 00"},
    {"alt -29 59,6", [] { return texto_altura(-(29 + 59.6 / 60)); }, " -30 00"},
    {"alt -0 59,6", [] { return texto_altura(-59.6 / 60); }, "  -1 00"},
    {"az 32 59,6", [] { return texto_azimut(32 + 59.6 / 60); }, " 33 00"},
    {"az 92 49", [] { return texto_azimut(92 + 49.0 / 60); }, " 92 49"},
    {"az 305 07", [] { return texto_azimut(305 + 7.0 / 60); }, "305 07"},
    {"az 7", [] { return texto_azimut(7); }, "  7 00"},
    {"distancia", [] { return texto_distancia(0.98329); }, "0,983290000"},
};
}  // namespace

TEST(CeldasSol, TextosDeCadaColumna) {
  for (const Caso& c : CASOS) EXPECT_EQ(c.texto(), QString::fromUtf8(c.esperado)) << c.que;
}

TEST(CeldasSol, HoraYMinutoPorSeparado) {
  QString h, m;
  HORA_TEXTO_SOL_2(9.25, h, m);
  EXPECT_EQ(h, "09");
  EXPECT_EQ(m, "15");
}
