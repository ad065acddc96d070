// The exact Julian date of an instant, the Gregorian leap rule and the split
// of a Julian date into prefix and rest for the calendar grid.
#include "platform/texto.h"
#include "time/juliano.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

double jd(const char* fecha, double h = 0, double m = 0, double s = 0) {
  const std::optional<double> r = JULIANO_EXACTO(QString::fromLatin1(fecha), fraccion_del_dia(h, m, s));
  EXPECT_TRUE(r.has_value()) << fecha;
  return r.value_or(0);
}

}  // namespace

// As the dialog shows them: general number form, decimal comma, at most 15
// significant digits. Expected texts: the worked examples of the dialog's
// design, each checked against 1 January 2026 0 h = JD 2461041.5 (below).
TEST(JulianoExacto, TextoDelResultado) {
  struct Caso {
    const char* fecha;
    double h, m, s;
    const char* texto;
  };
  const Caso casos[] = {
      {"01/01/2026", 0, 0, 0, "2461041,5"},
      {"01/01/2026", 12, 0, 0, "2461042"},
      {"01/01/2026", 6, 0, 0, "2461041,75"},
      {"01/01/2026", 0, 0, 1, "2461041,50001157"},
      {"31/12/3100", 23, 59, 59, "2853676,49998843"},
      {"29/02/2024", 18, 0, 0, "2460370,25"},
      {"01/03/2100", 0, 0, 0, "2488128,5"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(platform::numero_general(jd(c.fecha, c.h, c.m, c.s)), QLatin1String(c.texto)) << c.fecha;
}

// Published Julian dates: J. Meeus, "Astronomical Algorithms" (2nd ed.,
// 1998), chapter 7, example 7.a and the table of dates that follows it; the
// epoch J2000.0 (2000 January 1, 12 h) is JD 2451545.0 by the IAU's
// definition.
TEST(JulianoExacto, FechasPublicadas) {
  struct Caso {
    const char* fecha;
    double h, m, s;
    double esperado;
  };
  const Caso casos[] = {
      {"04/10/1957", 19, 26, 24, 2436116.31},  // 1957 October 4.81
      {"01/01/2000", 12, 0, 0, 2451545.0},
      {"01/01/1999", 0, 0, 0, 2451179.5},
      {"27/01/1987", 0, 0, 0, 2446822.5},
      {"19/06/1987", 12, 0, 0, 2446966.0},
      {"27/01/1988", 0, 0, 0, 2447187.5},
      {"19/06/1988", 12, 0, 0, 2447332.0},
      {"01/01/1900", 0, 0, 0, 2415020.5},
      {"01/01/1600", 0, 0, 0, 2305447.5},
      {"31/12/1600", 0, 0, 0, 2305812.5},
  };
  for (const Caso& c : casos) EXPECT_NEAR(jd(c.fecha, c.h, c.m, c.s), c.esperado, 1e-8) << c.fecha;
}

// Every day the dialog allows, 1900 to 3100, against Qt's own day count
// (QDate::toJulianDay, the Julian day that begins at noon of the date).
TEST(JulianoExacto, CadaDiaDe1900A3100ContraQDate) {
  int dias = 0;
  for (QDate d(1900, 1, 1); d <= QDate(3100, 12, 31); d = d.addDays(1), ++dias) {
    const QString fecha = d.toString(QStringLiteral("dd/MM/yyyy"));
    const std::optional<double> r = JULIANO_EXACTO(fecha, 0);
    ASSERT_TRUE(r.has_value()) << fecha.toStdString();
    ASSERT_EQ(*r, double(d.toJulianDay()) - 0.5) << fecha.toStdString();
  }
  EXPECT_EQ(dias, 438656);
}

TEST(JulianoExacto, LaFechaSeLeeDiaPrimero) {
  // Pieces of one digit read as well as of two.
  EXPECT_EQ(jd("5/1/2026"), jd("05/01/2026"));
  const FechaTexto f = leer_fecha(QStringLiteral("31/12/3100"));
  EXPECT_EQ(f.dia, 31);
  EXPECT_EQ(f.mes, 12);
  EXPECT_EQ(f.anio, 3100);
}

// Dates that are not in the calendar give no Julian date: 29 February of the
// century years that are common years (the dialog's day steps allow it in
// every year divisible by 4), days past the month's end, no month.
TEST(JulianoExacto, FechasQueNoExisten) {
  for (const char* f : {"29/02/1900", "29/02/2100", "29/02/2200", "29/02/2300", "29/02/2500", "29/02/2900",
                        "29/02/3000", "29/02/3100", "29/02/2025", "31/04/2026", "30/02/2024", "01/13/2026",
                        "01/00/2026", "00/01/2026", "01/-X/2026"})
    EXPECT_FALSE(JULIANO_EXACTO(QString::fromLatin1(f), 0).has_value()) << f;
  for (const char* f : {"29/02/2000", "29/02/2400", "29/02/2800", "29/02/2024", "29/02/2096"})
    EXPECT_TRUE(JULIANO_EXACTO(QString::fromLatin1(f), 0).has_value()) << f;
}

TEST(JulianoExacto, AnioBisiestoGregoriano) {
  for (int anio = 1583; anio <= 3100; ++anio) ASSERT_EQ(IsLeapYear(anio), QDate::isLeapYear(anio)) << anio;
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(2100));
}

TEST(JulianoExacto, FraccionDelDia) {
  EXPECT_DOUBLE_EQ(fraccion_del_dia(6, 0, 0), 0.25);
  EXPECT_DOUBLE_EQ(fraccion_del_dia(18, 30, 0), 18.5 / 24);
  EXPECT_NEAR(fraccion_del_dia(23, 59, 60), 1, 1e-15);
}

// The prefix is the first three digits of the Julian date at 0 h; the rest
// holds the last four digits and the half day.
TEST(JulianoPartes, PrefijoYResto) {
  struct Caso {
    const char* fecha;
    const char* prefijo;
    double resto;
  };
  const Caso casos[] = {
      {"01/01/2026", "246", 1041.5},
      {"01/01/2023", "245", 9945.5},
      {"01/01/1900", "241", 5020.5},
      {"01/01/3100", "285", 3311.5},
  };
  for (const Caso& c : casos) {
    const PartesJuliano p = JULIANO_PARTES(QString::fromLatin1(c.fecha));
    EXPECT_EQ(p.prefijo, QLatin1String(c.prefijo)) << c.fecha;
    EXPECT_DOUBLE_EQ(p.resto, c.resto) << c.fecha;
    // Together they give the date back.
    EXPECT_DOUBLE_EQ(platform::val(p.prefijo) * 10000 + p.resto, jd(c.fecha)) << c.fecha;
  }
}
