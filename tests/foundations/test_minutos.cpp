// Degrees or hours and minutes as printed: rounded minutes that reach 60 are
// one more unit, never "60"; 24 h wraps to 0 with a day when asked.
#include "foundations/minutos.h"
#include "platform/regional.h"

#include <gtest/gtest.h>

TEST(GradosMinutos, SesentaMinutosSonOtraUnidad) {
  const QString coma = platform::regional().decimal;
  const struct {
    double valor;
    int decimales;
    RedondeoMinutos redondeo;
    double vuelta;
    const char *unidades, *minutos;
    int vueltas;
  } casos[] = {
      {8 + 59.7 / 60, 0, RedondeoMinutos::mitad_arriba, 0, "9", "00", 0},     // a passage at 8 h 59.7 min
      {8 + 59.4 / 60, 0, RedondeoMinutos::mitad_arriba, 0, "8", "59", 0},
      {-(29 + 59.6 / 60), 0, RedondeoMinutos::mitad_arriba, 0, "-30", "00", 0},  // away from zero
      {-(0 + 59.6 / 60), 0, RedondeoMinutos::mitad_arriba, 0, "-1", "00", 0},
      {-0.5, 0, RedondeoMinutos::mitad_arriba, 0, "-0", "30", 0},               // above -1: "-0"
      {359 + 59.8 / 60, 0, RedondeoMinutos::mitad_arriba, 0, "360", "00", 0},   // no turn asked
      {10 + 12.5 / 60, 0, RedondeoMinutos::mitad_arriba, 0, "10", "13", 0},     // a half up
      {10 + 59.7 / 60, 0, RedondeoMinutos::mitad_par, 0, "11", "00", 0},
      {10 + 59.96 / 60, 1, RedondeoMinutos::mitad_arriba, 0, "11", "00,0", 0},  // tenths
      {10 + 59.94 / 60, 1, RedondeoMinutos::mitad_arriba, 0, "10", "59,9", 0},
      {-(5 + 59.97 / 60), 1, RedondeoMinutos::mitad_arriba, 0, "-6", "00,0", 0},
      {23 + 59.7 / 60, 0, RedondeoMinutos::mitad_par, 24, "0", "00", 1},        // the next day's 00:00
      {23 + 59.2 / 60, 0, RedondeoMinutos::mitad_par, 24, "23", "59", 0},
  };
  for (const auto& c : casos) {
    const GradosMinutos t = grados_minutos(c.valor, c.decimales, c.redondeo, c.vuelta);
    SCOPED_TRACE(c.valor);
    EXPECT_EQ(t.texto_unidades(), QLatin1String(c.unidades));
    EXPECT_EQ(t.texto_minutos(c.decimales), QString::fromLatin1(c.minutos).replace(QLatin1Char(','), coma));
    EXPECT_EQ(t.vueltas, c.vueltas);
  }
  // Minutes of whole seconds: 7 h 59 min 30 s is 8 h 00 min (even), 7 h 58
  // min 30 s stays 7 h 58 min.
  EXPECT_EQ(lleva_minutos(7, false, 59.5, 0, RedondeoMinutos::mitad_par).texto_unidades(), "8");
  EXPECT_EQ(lleva_minutos(7, false, 59.5, 0, RedondeoMinutos::mitad_par).texto_minutos(), "00");
  EXPECT_EQ(lleva_minutos(7, false, 58.5, 0, RedondeoMinutos::mitad_par).texto_minutos(), "58");
  EXPECT_EQ(lleva_minutos(7, false, 58.5).texto_minutos(), "59");
  // A half the arithmetic left a hair below still rounds up.
  EXPECT_EQ(lleva_minutos(3, false, 6.49999999999995).texto_minutos(), "07");
}
