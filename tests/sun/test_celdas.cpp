// Cell texts of the Sun tables: each row is an input and the text the
// report must show, with the rounding and carry rules of each column.
#include "sun/celdas_sol.h"

#include "platform/regional.h"
#include "platform/texto.h"

#include <gtest/gtest.h>

#include "qstring_gtest.h"

#include <cmath>
#include <functional>
#include <iomanip>
#include <random>
#include <vector>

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

// The cells are written straight from their digits; the same texts come out
// of the general route: the units, then the minutes cut to nine decimals,
// written through the mask and read back, a rounded 60 being one more unit.
TEST(CeldasSol, LasCeldasSonLasDeLaMascaraGeneral) {
  const QString coma = platform::regional().decimal;
  auto minutos_por_texto = [&](double valor, int decimales, long long& unidades) {
    const double u = std::trunc(valor);
    unidades = (long long)u;
    const double cortados = std::round(std::fabs(valor - u) * 60 * 1e9) / 1e9;
    const QString mascara = decimales == 0 ? QStringLiteral("00") : QStringLiteral("00.0");
    QString t = platform::formato(cortados, mascara);
    if (platform::val(QString(t).replace(coma, QStringLiteral("."))) >= 60) {
      unidades += valor < 0 ? -1 : 1;
      t = platform::formato(0, mascara);
    }
    return t;
  };
  auto con_signo = [&](double x) {
    long long u = 0;
    const QString m = minutos_por_texto(std::fabs(x), 1, u);
    return (x < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + platform::formato(double(u), QStringLiteral("00")) +
           QLatin1Char(' ') + m;
  };
  auto angulo = [&](double x, int decimales) {
    long long u = 0;
    const QString m = minutos_por_texto(x, decimales, u);
    return QString::number(u).rightJustified(3, QLatin1Char(' ')) + QLatin1Char(' ') + m;
  };
  auto altura = [&](double x) {
    long long u = 0;
    const QString m = minutos_por_texto(x, 0, u);
    const QString g = x < 0 && u == 0 ? QStringLiteral("-0") : QLatin1Char(' ') + QString::number(u);
    return g.rightJustified(4, QLatin1Char(' ')) + QLatin1Char(' ') + m;
  };

  std::vector<double> valores;
  std::mt19937_64 azar(20261214);
  std::uniform_real_distribution<double> cualquiera(-90, 360);
  for (int i = 0; i < 20000; ++i) valores.push_back(cualquiera(azar));
  // Halves at the last decimal and minutes a hair below 60.
  for (int g = -30; g <= 359; g += 7)
    for (int d = 0; d < 600; d += 3) {
      valores.push_back(g + (d + 0.5) / 600.0);
      valores.push_back(g + (d + 0.05) / 600.0);
    }
  for (int g = -30; g <= 359; ++g) valores.push_back(g + 59.96 / 60), valores.push_back(g + 59.9999999999 / 60);
  for (double v : valores) {
    ASSERT_EQ(texto_declinacion(v), con_signo(v)) << std::setprecision(17) << v;
    ASSERT_EQ(texto_ecuacion_tiempo(-v / 20), con_signo(-v / 20)) << std::setprecision(17) << v;
    if (v >= 0) {
      ASSERT_EQ(texto_angulo_horario(v), angulo(v, 1)) << std::setprecision(17) << v;
      ASSERT_EQ(texto_azimut(v), angulo(v, 0)) << std::setprecision(17) << v;
    }
    if (v <= 90) {
      ASSERT_EQ(texto_altura(v), altura(v)) << std::setprecision(17) << v;
    }
  }
  // Times: every second of a day, the hour and minute texts apart.
  for (int s = 0; s < 86400; ++s) {
    QString h, m;
    HORA_TEXTO_SOL_2(s / 3600.0, h, m);
    const long long minutos = platform::redondeo_par(double(s) / 60.0);
    ASSERT_EQ(h + QLatin1Char(':') + m, QStringLiteral("%1:%2")
                                            .arg(minutos / 60, 2, 10, QLatin1Char('0'))
                                            .arg(minutos % 60, 2, 10, QLatin1Char('0')))
        << s;
  }
}
