// The sidereal times of the delivered Aries table against a second route:
// the mean sidereal time of Greenwich by the IAU 1982 expression as Meeus
// gives it (Astronomical Algorithms, 2nd ed., eq. 12.4), checked here on his
// worked example 12.b. The table holds the apparent sidereal time, which
// differs from the mean one by the equation of the equinoxes (at most about
// 1.2 s); the table's texts truncate the seconds (up to 1 s less) and round
// the minutes of arc.
#include "carpeta_prueba.h"
#include "time/sidereo_oficial.h"
#include "time/sidereo_tabla.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Greenwich mean sidereal time, in seconds of time (0 to 86400), at a Julian
// date of UT.
double tsmg_segundos(double jd) {
  const double t = (jd - 2451545.0) / 36525;
  double grados = 280.46061837 + 360.98564736629 * (jd - 2451545.0) + 0.000387933 * t * t - t * t * t / 38710000;
  grados = std::fmod(grados, 360);
  if (grados < 0) grados += 360;
  return grados * 240;
}

// A difference of times of day, in seconds, taken the short way round.
double diferencia(double a, double b) {
  double d = std::fmod(a - b, 86400);
  if (d > 43200) d -= 86400;
  if (d < -43200) d += 86400;
  return d;
}

double segundos_de(const QString& hh_mm_ss) {
  const QStringList p = hh_mm_ss.split(QRegularExpression(QStringLiteral("[ :]")));
  return p[0].toDouble() * 3600 + p[1].toDouble() * 60 + p[2].toDouble();
}

// A day and place of 2026.
struct Caso {
  int mes, dia;
  double hora;      // civil hours
  double longitud;  // degrees, east positive
  double huso;      // hours, east positive
};

std::vector<Caso> casos() {
  std::vector<Caso> v;
  const double lugares[][2] = {{-58.3816, -3}, {139.6917, 9}, {-0.1276, 0}, {-171.7, -11}, {172.6, 12}};
  int k = 0;
  for (int mes = 1; mes <= 12; ++mes)
    for (int dia : {1, 15, 28})
      for (const auto& l : lugares) v.push_back({mes, dia, double((k++ * 7) % 24) + 0.25, l[0], l[1]});
  return v;
}

}  // namespace

TEST(SidereoExactitud, ExpresionDeComparacion) {
  // Meeus, example 12.b: 1987 April 10, 19h21m00s UT: 8h34m57.0896s.
  EXPECT_NEAR(tsmg_segundos(2446896.30625), 8 * 3600 + 34 * 60 + 57.0896, 0.001);
}

TEST(SidereoExactitud, TablaContraTiempoSidereoMedio) {
  CarpetaPrueba c;
  const TablaSidereo tabla = TablaSidereo::cargar();
  double maximo = 0, maximo_pri = 0;
  for (const Caso& k : casos()) {
    DATOS_ENTRA d;
    d.anio = QStringLiteral("2026");
    d.mes = QString::number(k.mes).rightJustified(2, QLatin1Char('0'));
    d.dia = QString::number(k.dia).rightJustified(2, QLatin1Char('0'));
    d.hora = std::floor(k.hora);
    d.minuto = (k.hora - d.hora) * 60;
    d.longitud = k.longitud;
    d.huso = k.huso;
    const FilaMultiple f = filas_sidereo(tabla, d, 1).front();

    const double jd = QDate(2026, k.mes, k.dia).toJulianDay() - 0.5 + (k.hora - k.huso) / 24;
    const double esperado = std::fmod(tsmg_segundos(jd) + k.longitud * 240 + 86400, 86400);
    const double error = diferencia(segundos_de(f.SEG), esperado);
    // Truncation takes up to 1 s off; the equation of the equinoxes moves it
    // by up to 1.2 s either way.
    EXPECT_GE(error, -2.5) << f.FECHA.toStdString() << " " << k.longitud;
    EXPECT_LE(error, 1.5) << f.FECHA.toStdString() << " " << k.longitud;
    maximo = std::max(maximo, std::fabs(error));

    // The hour angle in minutes of arc, 15" to a second of time.
    const double pri = f.PRI.left(3).trimmed().toDouble() * 60 + f.PRI.mid(4, 2).toDouble();
    const double error_pri = diferencia(pri * 4, esperado) / 4;
    EXPECT_LE(std::fabs(error_pri), 0.85) << f.FECHA.toStdString() << " " << f.PRI.toStdString();
    maximo_pri = std::max(maximo_pri, std::fabs(error_pri));
  }
  std::printf("Hora sidérea local: error máximo %.2f s; ángulo horario: %.2f'\n", maximo, maximo_pri);
}

TEST(SidereoExactitud, HoraOficialContraTiempoSidereoMedio) {
  CarpetaPrueba c;
  const TablaSidereo tabla = TablaSidereo::cargar();
  double maximo = 0;
  for (const Caso& k : casos()) {
    // The sidereal time asked for: the case's hour read as sidereal.
    const double h = std::floor(k.hora), m = 15, s = 30;
    const double clave = 20260000.0 + k.mes * 100 + k.dia;
    const double t = hora_oficial(fila_aries(tabla, clave), h, m, s, k.longitud, k.huso);
    ASSERT_GE(t, 0);
    ASSERT_LE(t, 24);
    // At the civil time found, the mean sidereal time of the place is the
    // one asked for, within the equation of the equinoxes.
    const double jd = QDate(2026, k.mes, k.dia).toJulianDay() - 0.5 + (t - k.huso) / 24;
    const double local = std::fmod(tsmg_segundos(jd) + k.longitud * 240 + 86400, 86400);
    const double error = diferencia(local, h * 3600 + m * 60 + s);
    EXPECT_LE(std::fabs(error), 1.5) << clave << " " << k.longitud;
    maximo = std::max(maximo, std::fabs(error));
  }
  std::printf("Hora oficial de una hora sidérea: error máximo %.2f s\n", maximo);
}

TEST(SidereoExactitud, HoraOficialCercaDeLaLineaDeFecha) {
  // Places on both sides of the date line whose zone keeps a date a day
  // ahead of or behind their mean time, and two whose zone keeps the mean
  // date; on the first and last day of the year and between. Every answer is
  // a time of the requested day at which the place's mean sidereal time is
  // the one asked for.
  CarpetaPrueba c;
  const TablaSidereo tabla = TablaSidereo::cargar();
  const double extremo = 179 + 59 / 60.0 + 59 / 3600.0;
  const struct {
    double longitud, huso;
  } lugares[] = {{-extremo, 13.5}, {extremo, -13.5}, {-(171 + 44 / 60.0), 13}, {-165.5, 13}, {-178.75, 12},
                 {178.75, -12},    {172.1667, -13},  {-150, 14},            {179, 12},      {-179, -12}};
  // The first and last days of the year, and days when the sidereal time at
  // 0 h UT is just before and just after 0 h.
  const int dias[][2] = {{1, 1}, {2, 1}, {10, 9}, {1, 10}, {21, 6}, {30, 12}, {31, 12}};
  double maximo = 0;
  int k = 0;
  for (const auto& l : lugares)
    for (const auto& d : dias)
      // A sidereal time in each 20 minutes of the day, each at its own
      // second.
      for (int paso = 0; paso < 72; ++paso, ++k) {
        const int segundos = (k * 7919 % 1200) + paso * 1200;
        const int h = segundos / 3600, m = segundos / 60 % 60, s = segundos % 60;
        const double clave = 20260000.0 + d[1] * 100 + d[0];
        const QString texto = SIDEREO_A_OFICIAL(tabla, h, m, s, clave, l.longitud, l.huso);
        const double t = segundos_de(texto) / 3600;
        SCOPED_TRACE(QStringLiteral("%1 %2:%3:%4 en %5 huso %6 -> %7")
                         .arg(clave, 0, 'f', 0)
                         .arg(h)
                         .arg(m)
                         .arg(s)
                         .arg(l.longitud)
                         .arg(l.huso)
                         .arg(texto)
                         .toStdString());
        EXPECT_GE(t, 0);
        EXPECT_LE(t, 24);
        const double jd = QDate(2026, d[1], d[0]).toJulianDay() - 0.5 + (t - l.huso) / 24;
        const double local = std::fmod(tsmg_segundos(jd) + l.longitud * 240 + 86400, 86400);
        // The text truncates up to a second of mean time; the table's
        // apparent time differs from the mean one by the equation of the
        // equinoxes.
        const double error = diferencia(local, segundos);
        EXPECT_GE(error, -2.5);
        EXPECT_LE(error, 1.5);
        maximo = std::max(maximo, std::fabs(error));
      }
  std::printf("Hora oficial cerca de la línea de fecha: error máximo %.2f s\n", maximo);
}
