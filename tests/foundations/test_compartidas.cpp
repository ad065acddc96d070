// The routines every body shares: the cosine of a semi-arc, the folding of a
// time into its day, the UT day of an instant, the row of a key, a month's
// length, the column gap and the two-digit text.
#include "foundations/angulos.h"
#include "foundations/columnas.h"
#include "foundations/meses.h"
#include "foundations/tablas_diarias.h"
#include "platform/texto.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Compartidas, CosenoDelSemiarco) {
  // On the equator, a body on the equator: rises 6 h before the transit
  // (cos H = cos z); at 90 deg of zenith distance cos H = 0.
  EXPECT_NEAR(coseno_semiarco(0, 0, 0), 0, 1e-15);
  EXPECT_NEAR(std::acos(coseno_semiarco(0, 0, 0)) / RAD / 15, 6, 1e-12);
  // 40 deg north, declination +20 deg, geometric horizon: cos H = -tan(phi)
  // tan(delta) = -0.305407...
  EXPECT_NEAR(coseno_semiarco(0, 40 * RAD, 20 * RAD), -std::tan(40 * RAD) * std::tan(20 * RAD), 1e-15);
  EXPECT_NEAR(coseno_semiarco(0, 40 * RAD, 20 * RAD), -0.3054073, 1e-7);
  // 70 deg north: a body at +30 never sets (below -1), at -30 never rises
  // (above 1).
  EXPECT_LT(coseno_semiarco(0, 70 * RAD, 30 * RAD), -1);
  EXPECT_GT(coseno_semiarco(0, 70 * RAD, -30 * RAD), 1);
}

TEST(Compartidas, HoraEnSuDia) {
  const struct {
    double horas, hora;
    int dia;
  } casos[] = {
      {0, 0, 0}, {23.5, 23.5, 0}, {24, 0, 1}, {25.25, 1.25, 1}, {-0.5, 23.5, -1}, {-24, 0, -1},
  };
  for (const auto& c : casos) {
    const HoraDelDia h = en_el_dia(c.horas);
    EXPECT_DOUBLE_EQ(h.hora, c.hora) << c.horas;
    EXPECT_EQ(h.dia, c.dia) << c.horas;
  }
}

TEST(Compartidas, DiaDelInstante) {
  const struct {
    double horas, hora;
    int dias;
  } casos[] = {
      {0, 0, 0}, {24, 0, 1}, {50, 2, 2}, {-1, 23, -1}, {-48, 0, -2}, {-49.5, 22.5, -3},
  };
  for (const auto& c : casos) {
    const DiaDelInstante d = dia_del_instante(c.horas);
    EXPECT_DOUBLE_EQ(d.hora, c.hora) << c.horas;
    EXPECT_EQ(d.dias, c.dias) << c.horas;
  }
}

TEST(Compartidas, FilaDeUnaClave) {
  struct Fila {
    double clave, valor;
  };
  const std::vector<Fila> filas = {{10, 1}, {11, 2}, {13, 3}};
  EXPECT_EQ(posicion_de_clave(filas, 10, &Fila::clave), 0);
  EXPECT_EQ(posicion_de_clave(filas, 13, &Fila::clave), 2);
  // A key between two rows, before the first or after the last is no row.
  EXPECT_EQ(posicion_de_clave(filas, 12, &Fila::clave), -1);
  EXPECT_EQ(posicion_de_clave(filas, 9, &Fila::clave), -1);
  EXPECT_EQ(posicion_de_clave(filas, 14, &Fila::clave), -1);
  EXPECT_EQ(posicion_de_clave(std::vector<Fila>{}, 10, &Fila::clave), -1);
  EXPECT_DOUBLE_EQ(entre_filas(10, 20, 0.25), 12.5);
  EXPECT_DOUBLE_EQ(con_cambio(10, 20, 0.25), 15);
}

TEST(Compartidas, LargoDelMes) {
  const struct {
    int mes;
    bool bisiesto;
    int dias;
  } casos[] = {
      {1, false, 31}, {2, false, 28}, {2, true, 29}, {4, true, 30}, {6, false, 30}, {7, false, 31},
      {9, false, 30}, {11, false, 30}, {12, true, 31}, {0, false, 0}, {13, true, 0},
  };
  for (const auto& c : casos) EXPECT_EQ(dias_del_mes(c.mes, c.bisiesto), c.dias) << c.mes;
  // Every fourth year, 2100 included, unlike the Gregorian calendar.
  EXPECT_TRUE(bisiesto_cada_cuatro(2024));
  EXPECT_TRUE(bisiesto_cada_cuatro(2100));
  EXPECT_FALSE(bisiesto_cada_cuatro(2026));
  EXPECT_FALSE(bisiesto_cada_cuatro(2024.5));
}

TEST(Compartidas, EspacioEntreColumnas) {
  // A page of 1024 pixels, 36 characters at 9.75, six gaps: 15.12 blanks.
  EXPECT_NEAR(espacio_columnas(1024, 9.75, 36, 6), 15.1168, 1e-4);
  // The Julian calendar's page of 1040 centres a 35-character line at 8
  // pixels a character with 51 blanks (51.21 rounded).
  EXPECT_EQ(platform::redondeo_par(espacio_columnas(1040, 8, 35, 2)), 51);
  EXPECT_LT(espacio_columnas(600, 10, 61, 7), 0);
}

TEST(Compartidas, DosCifras) {
  const struct {
    long long n;
    const char* texto;
  } casos[] = {{0, "00"}, {7, "07"}, {23, "23"}, {60, "60"}, {123, "123"}, {-5, "-5"}};
  for (const auto& c : casos) EXPECT_EQ(platform::dos_cifras(c.n), QLatin1String(c.texto)) << c.n;
}

TEST(Compartidas, HorizonteLocal) {
  // A body at the zenith: latitude = declination, on the meridian.
  const HorizonteLocal cenit = horizonte_local(30 * RAD, 30 * RAD, 1);
  EXPECT_NEAR(cenit.seno_altura, 1, 1e-15);
  EXPECT_NEAR(cenit.norte, 0, 1e-15);
  // From 40 deg north, a body on the equator crosses the meridian 50 deg up,
  // due south (its northward part negative).
  const HorizonteLocal sur = horizonte_local(40 * RAD, 0, 1);
  EXPECT_NEAR(std::asin(sur.seno_altura) / RAD, 50, 1e-9);
  EXPECT_NEAR(sur.norte, -std::sin(40 * RAD), 1e-15);
  // Six hours from the meridian on the equator, a body on the equator is on
  // the horizon, due west: no altitude, no northward part.
  const HorizonteLocal oeste = horizonte_local(0, 0, std::cos(90 * RAD));
  EXPECT_NEAR(oeste.seno_altura, 0, 1e-12);  // cos 90 deg is 1.6e-15 with this pi
  EXPECT_NEAR(oeste.norte, 0, 1e-15);
}
