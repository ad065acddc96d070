// The run of instants of the Sun tables: a whole number of steps from the
// start, each on its whole second, dated by its civil date, with a time that
// rounds to 24:00 shown as 00:00 of the next date.
#include "foundations/fechas.h"
#include "sun/instantes_sol.h"

#include <gtest/gtest.h>

#include "qstring_gtest.h"

namespace {
// The run as the general dialog hands it over: start at the civil date and
// time, step i/u days, end start + i * (n / u).
struct Tramo {
  double inicio, fin, paso;
};
Tramo tramo(double jul_cero, double segundos, double i, double u, double n) {
  const double inicio = jul_cero + segundos / 86400;
  return {inicio, inicio + i * ((1 / u) * n), i * (1 / u)};
}
}  // namespace

TEST(InstantesSol, NingunInstantePerdido) {
  // Every interval and count of an ordinary request gives n + 1 instants, the
  // k-th exactly k steps after the start.
  const double jul_cero = 11041.5;
  const double unidades[] = {1440, 24, 1};
  const double intervalos[] = {1, 2, 5, 10, 15, 30};
  const double horas[] = {0, 1.5, 6, 9.25, 12, 17.75, 21, 23.5};
  for (double u : unidades)
    for (double i : intervalos)
      for (double h : horas)
        for (int n = 1; n <= 120; ++n) {
          const Tramo t = tramo(jul_cero, h * 3600, i, u, n);
          const auto r = instantes_sol(jul_cero, t.inicio, t.fin, t.paso);
          ASSERT_EQ(long(r.size()), n + 1) << u << " " << i << " " << h << " " << n;
          const long long ultimo = llround(h * 3600 + n * i * 86400 / u);
          EXPECT_EQ(llround((r.back().clave - jul_cero) * 86400 + r.back().hora * 3600), ultimo);
        }
}

TEST(InstantesSol, MedianochesEnPunto) {
  // An hourly run of 8000 steps from 00:00: every 24th instant is 00:00 of
  // the next day, never 23:59:59,99 of the day before.
  const double jul_cero = 11041.5;
  const Tramo t = tramo(jul_cero, 0, 1, 24, 8000);
  const auto r = instantes_sol(jul_cero, t.inicio, t.fin, t.paso);
  ASSERT_EQ(r.size(), 8001u);
  for (size_t k = 0; k < r.size(); ++k) {
    EXPECT_EQ(r[k].hora, double(k % 24)) << k;
    EXPECT_EQ(r[k].clave, jul_cero + double(k / 24)) << k;
  }
}

TEST(InstantesSol, FechaYHoraDeLaFila) {
  const struct {
    double clave, hora;
    const char *fecha, *texto;
  } casos[] = {
      {11041.5, 22, "01/01/26", "22:00"},
      {11042.5, 0, "02/01/26", "00:00"},
      {11041.5, 23 + 59.0 / 60 + 45.0 / 3600, "02/01/26", "00:00"},  // rounds to 24:00
      {11041.5, 23 + 59.0 / 60 + 29.0 / 3600, "01/01/26", "23:59"},
      {11405.5, 23 + 59.0 / 60 + 30.0 / 3600, "01/01/27", "00:00"},  // 31/12/2026, half a minute to even
      {11041.5, 7.0833, "01/01/26", "07:05"},
  };
  for (const auto& c : casos) {
    QString fecha, hora;
    fecha_hora_sol({c.clave, c.hora}, fecha, hora);
    EXPECT_EQ(fecha, QString::fromLatin1(c.fecha)) << c.texto;
    EXPECT_EQ(hora, QString::fromLatin1(c.texto)) << c.fecha;
  }
}

TEST(InstantesSol, PasoDeVariosDias) {
  // Interval 2 days, 3 repetitions from 01/01/2026 09:30: four instants two
  // days apart at the same civil time.
  const double jul_cero = GREG_A_JULIANO(QStringLiteral("01/01/2026"), 0);
  const Tramo t = tramo(jul_cero, 9.5 * 3600, 2, 1, 3);
  const auto r = instantes_sol(jul_cero, t.inicio, t.fin, t.paso);
  ASSERT_EQ(r.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(r[k].clave, jul_cero + 2 * k);
    EXPECT_EQ(r[k].hora, 9.5);
  }
}
