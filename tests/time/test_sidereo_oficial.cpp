// The civil time of a sidereal time: the one correction by a sidereal day,
// the truncated text, and a day missing from the Aries table.
#include "carpeta_prueba.h"
#include "platform/errores.h"
#include "tabla_aries.h"
#include "time/sidereo_oficial.h"

#include <gtest/gtest.h>

TEST(SidereoOficial, HoraDeCadaCaso) {
  // With ANG_SI 0, cte_ang 360 and longitude 0 the civil time is the
  // sidereal time plus the zone, before its correction.
  const FilaAries fila{0, 360};
  struct Caso {
    const char* nombre;
    double h, m, s, longitud, huso;
    const char* texto;
  };
  const Caso casos[] = {
      // The worked examples: 6.5 h, and -1.5 h moved on by one sidereal day.
      {"6,5 h", 6, 30, 0, 0, 0, "06:30:00"},
      {"-1,5 h (huso oeste)", 1, 30, 0, 0, -3, "22:26:04"},
      // Past 24 h (east zone): back by one sidereal day.
      {"26 h (huso este)", 23, 0, 0, 0, 3, "02:03:55"},
      // 0 to 24 h is kept as it is.
      {"24 h exactas", 21, 0, 0, 0, 3, "24:00:00"},
      {"23:59, dentro del último tramo del día", 23, 59, 0, 0, 0, "23:59:00"},
      {"0,05 h", 0, 3, 0, 0, 0, "00:03:00"},
      // Across civil midnight at zone -3: just before and just after.
      {"antes de medianoche", 2, 59, 0, 0, -3, "23:55:04"},
      {"después de medianoche", 3, 7, 30, 0, -3, "00:07:30"},
      // Only the whole part of each input counts.
      {"fracciones descartadas", 7.9, 30.7, 30.99, 0, 0, "07:30:30"},
      // 12 h of local sidereal time at 58.5° W is 15 h 54 min at Greenwich, 12 h 54 min at zone -3.
      {"longitud oeste", 12, 0, 0, -58.5, -3, "12:54:00"},
  };
  for (const Caso& k : casos)
    EXPECT_EQ(texto_hora_oficial(hora_oficial(fila, k.h, k.m, k.s, k.longitud, k.huso)).toStdString(), k.texto)
        << k.nombre;
  EXPECT_NEAR(kDiaSidereoHoras, 23 + 56 / 60.0 + 4.09 / 3600, 0.005 / 3600);
}

TEST(SidereoOficial, TextoTruncadoNuncaRedondeado) {
  const struct {
    double t;
    const char* texto;
  } casos[] = {{10 + 59 / 60.0 + 59.9 / 3600, "10:59:59"}, {0, "00:00:00"}, {9 + 5 / 60.0 + 7 / 3600.0 + 1e-9, "09:05:07"}};
  for (const auto& k : casos) EXPECT_EQ(texto_hora_oficial(k.t).toStdString(), k.texto) << k.t;
}

TEST(SidereoOficial, DiaQueFaltaNoDaHora) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  escribir_si_si(c.ruta(), dias_seguidos(2026, 3, 10, 5, 100, 1, 361));
  const TablaSidereo tabla = TablaSidereo::cargar();
  // The rows run ANG_SI 100, 101, 102, ... from 10/03, at 361 degrees a day.
  // 12 h at Greenwich on 12/03: Aries at 180 degrees, 78 past its 102 of
  // 0 h UT, reached 78 / 361 days = 5.1856 h later.
  EXPECT_EQ(SIDEREO_A_OFICIAL(tabla, 12, 0, 0, 20260312, 0, 0).toStdString(), "05:11:08");
  // A zone a day ahead of the place's mean time reads the row of the day
  // before, one a day behind the row of the day after.
  const double extremo = 179 + 59 / 60.0 + 59 / 3600.0;
  // At 179°59'59" W, zone +13:30: 12 h there is Aries at 359.9997 degrees
  // from Greenwich, 258.9997 past the 101 of 0 h UT on 11/03, reached
  // 17.2188 h UT on 11/03, which is 06:43:07 of 12/03 in the zone.
  EXPECT_EQ(SIDEREO_A_OFICIAL(tabla, 12, 0, 0, 20260312, -extremo, 13.5).toStdString(), "06:43:07");
  // At 179°59'59" E, zone -13:30: the zone's 12/03 begins at 13:30 UT of
  // 12/03. From the row of 13/03, Aries at 0.0003 degrees is 257.0003 past
  // its 103, 17.0859 h UT on 13/03, 27.5859 h after the zone's midnight;
  // less one sidereal day (23.9345 h), 3.6514 h: 03:39:05 of 12/03.
  EXPECT_EQ(SIDEREO_A_OFICIAL(tabla, 12, 0, 0, 20260312, extremo, -13.5).toStdString(), "03:39:05");
  // The day itself, or the neighbour those zones need, missing from the
  // table: the message names the day that is missing.
  const struct {
    double clave, longitud, huso;
    const char* falta;
  } sin_fila[] = {{20260320, 0, 0, "20/03/2026"},
                  {20260310, -extremo, 13.5, "09/03/2026"},
                  {20260314, extremo, -13.5, "15/03/2026"},
                  {20261315, -extremo, 13.5, "15/13/2026"}};
  for (const auto& k : sin_fila) try {
      SIDEREO_A_OFICIAL(tabla, 12, 0, 0, k.clave, k.longitud, k.huso);
      ADD_FAILURE() << "sin fila no hay hora: " << k.falta;
    } catch (const platform::ErrorDatos& e) {
      EXPECT_TRUE(e.texto().contains(QLatin1String(k.falta))) << e.what();
    }
}
