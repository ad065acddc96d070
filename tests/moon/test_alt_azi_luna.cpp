// The Moon's place at an instant: the UT day read, the altitude and azimuth
// against ERFA's own conversion, and the texts of the reports.
#include "moon/alt_azi_luna.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include "../sun/qstring_gtest.h"

namespace {

// Two days and a half of rows from 0 h of 1 January 2026, every 20 minutes;
// the hour angle 4.8 degrees a row, declination and distance constant.
constexpr double kInicio = 11041.5;
double gha(double t) { return std::fmod((t - kInicio) * 72 * 4.8 + 30, 360); }

TablaLuna tabla() {
  std::vector<FilaLuna> f;
  for (int n = 0; n <= 4 * 72; ++n) {
    const double t = kInicio + double(n) / 72;
    f.push_back({t, gha(t), -12.5, 390000});
  }
  return TablaLuna(std::move(f));
}

}  // namespace

// Which UT instant a zone time reads: the zone carries it across 0 h UT, a
// UT within a minute after 24 h is taken as 24 h.
TEST(CalculoAltAziLuna, InstanteUtLeido) {
  const TablaLuna t = tabla();
  const double dia = kInicio + 1;  // 2 January
  const struct {
    double hora, huso;
    double ut_desde_dia;  // UT hours from 0 h of 2 January
    const char* caso;
  } casos[] = {
      {21 + 0.5 / 60, -3, 24, "21:00:30 zone -3: snapped to 0 h UT of the next day"},
      {22, -3, 25, "22:00 zone -3: 1 h UT of the next day"},
      {2, 5, -3, "02:00 zone +5: 21 h UT of the day before"},
      {10 + 59 / 60.0 + 40 / 3600.0, 0, 10 + 59 / 60.0 + 40 / 3600.0, "10:59:40: its own instant"},
      {13.25, 9, 4.25, "Tokyo"},
  };
  for (const auto& c : casos) {
    const PosicionLuna p = CALCULO_ALT_AZI_LUNA(t, c.hora, -58.5, -34.6, c.huso, dia);
    const PosicionLuna q = altura_azimut_luna(gha(dia + c.ut_desde_dia / 24), -12.5, 390000, -58.5, -34.6);
    EXPECT_NEAR(p.altura, q.altura, 1e-7) << c.caso;
    EXPECT_NEAR(p.azimut, q.azimut, 1e-7) << c.caso;
  }
}

// Second source: ERFA's eraHd2ae turns hour angle and declination into
// azimuth and (geocentric) altitude; the almanac's altitude is that less the
// parallax in altitude, HP cos h.
TEST(CalculoAltAziLuna, AlturaYAzimutComoErfa) {
  const double pi = PI_LUNA;
  for (double lat : {-77.9, -34.6, 0.0, 35.7, 64.2})
    for (double dec : {-28.5, -5.0, 0.0, 18.0, 28.5})
      for (double lha = 0; lha < 360; lha += 22.5) {
        const double dist = 370000;
        const PosicionLuna p = altura_azimut_luna(lha, dec, dist, 0, lat);
        double az = 0, el = 0;
        eraHd2ae(lha * pi / 180, dec * pi / 180, lat * pi / 180, &az, &el);
        const double hp = std::asin(6378.137 / dist);
        const double alt = (el - hp * std::cos(el)) * 180 / pi;
        EXPECT_NEAR(p.altura, alt, 1e-7) << lat << " " << dec << " " << lha;
        double dif = p.azimut - az * 180 / pi;
        dif -= 360 * std::round(dif / 360);
        // In the zenith the azimuth is undefined; near the meridian the
        // almanac's arctangent of sqrt(1 - X^2) / X loses a few digits.
        if (std::fabs(el) < pi / 2 - 1e-6) {
          EXPECT_NEAR(dif, 0, 1e-5) << lat << " " << dec << " " << lha;
        }
        EXPECT_GE(p.azimut, 0);
        EXPECT_LE(p.azimut, 360);
      }
}

TEST(TextosLuna, AnguloDistanciaYHora) {
  const struct {
    double valor;
    bool altura;
    const char* texto;
  } angulos[] = {
      {-0.5, true, " -0 30"},           {-0.99999, true, " -1 00"},  {45.9999, true, " 46 00"},
      {-5.9999, true, " -6 00"},        {-15.25, true, "-15 15"},    {59.999, true, " 60 00"},
      {0, true, "  0 00"},              {7 + 30.5 / 60, true, "  7 31"},  // a half minute rounds up
      {359.9999, false, "360 00"},      {0, false, "  0 00"},        {123.75, false, "123 45"},
      {-0.5, false, "  0 30"},
  };
  for (const auto& a : angulos) EXPECT_EQ(texto_angulo_luna(a.valor, a.altura), QString::fromUtf8(a.texto)) << a.valor;

  EXPECT_EQ(texto_distancia_luna(384400), " 384400,000");
  EXPECT_EQ(texto_distancia_luna(384400.12389), " 384400,123");
  EXPECT_EQ(texto_distancia_luna(369999.5), " 369999,500");

  const struct {
    double horas;
    const char* texto;
    int dias;
  } horas[] = {{23.995, "00:00", 1}, {9.5, "09:30", 0}, {0, "00:00", 0},
               {7 + 22.5 / 60, "07:22", 0}, {7 + 37.5 / 60, "07:38", 0}, {5.05, "05:03", 0}, {13.9999, "14:00", 0}};
  for (const auto& h : horas) {
    int dias = -1;
    EXPECT_EQ(HORA_A_HHMM(h.horas, &dias), QLatin1String(h.texto)) << h.horas;
    EXPECT_EQ(dias, h.dias) << h.horas;
  }
}
