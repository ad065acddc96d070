/*
 * Checks the platform's text and number helpers: val reading a number from text, formato writing a
 * number through a mask, cifras_fijas giving a mask's digits as one integer, numero_general, and
 * the rounding and digit-run helpers. The mask tests compare formato against por_texto_decimal, a
 * rounding done by hand on the 15-digit decimal text, over fixed edge values, seeded random values
 * and exact halves. Expected texts use the decimal comma.
 */
#include "platform/regional.h"
#include "platform/texto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <random>
#include <string>
#include <vector>

using namespace platform;

// val reads the leading number and stops at the first character it cannot take: inner spaces are
// skipped ("1 2 3" gives 123, "- 2" gives -2), a comma ends it ("12,5" gives 12), a bare exponent
// mark is dropped, and text with no number gives 0.
TEST(Texto, NumeroDeUnTexto) {
  struct Caso { const char* texto; double esperado; };
  const Caso casos[] = {
      {"", 0},        {"X", 0},       {"XX", 0},        {"05", 5},         {"058", 58},
      {" 12 ", 12},   {"1 2 3", 123}, {"-3", -3},       {"+4", 4},         {"12.5", 12.5},
      {"12,5", 12},   {"5/1/2026", 5}, {".5", 0.5},     {"3e2", 300},      {"7abc", 7},
      {"- 2", -2},    {"1.2.3", 1.2},  {"12e", 12},
  };
  for (const Caso& c : casos) EXPECT_DOUBLE_EQ(val(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

// Halves round away from zero on the decimal value as written, not on the stored double: 0.15 is
// stored just below 0.15 yet gives "0,2". A result that rounds to zero loses its sign, and a carry
// can add an integer digit (999.96 gives "1000,0").
TEST(Texto, MascarasRedondeanMitadesLejosDelCero) {
  struct Caso { double x; const char* mascara; const char* esperado; };
  const Caso casos[] = {
      {5, "00", "05"},          {0, "00", "00"},           {123, "00", "123"},
      {4.5, "00", "05"},        {-4.5, "00", "-05"},       {2.5, "0", "3"},
      {0.15, "#0.0", "0,2"},    {0.25, "#0.0", "0,3"},     {-0.25, "#0.0", "-0,3"},
      {12.349, "#0.0", "12,3"}, {9.96, "#0.0", "10,0"},    {0.04, "#0.0", "0,0"},
      {-0.04, "#0.0", "0,0"},   {0, "#0", "0"},            {7, "#0", "7"},
      {59.5, "00", "60"},       {1.0 / 3, "#0.000000000", "0,333333333"},
      {0.0000000005, "#0.000000000", "0,000000001"},       {11041.5, "#0.000000000", "11041,500000000"},
      {0.00096, "#0.000", "0,001"}, {999.96, "#0.0", "1000,0"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(formato(c.x, QString::fromLatin1(c.mascara)), QString::fromLatin1(c.esperado))
        << c.x << " " << c.mascara;
}

// The mask's rule read straight off the decimal text: the 15 significant
// digits printed by the C library, then halves away from zero at the mask's
// decimals, by hand on the digit string.
std::string por_texto_decimal(double x, int decimales, int min_enteros) {
  char buf[64];
  // Fifteen significant digits of the magnitude, with the sign put back at the end; 2.675 prints
  // as 2.67500000000000e+00 because the double just below 2.675 rounds back up at that width.
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
  std::string d = std::string(1, buf[0]) + std::string(buf + 2, 14);
  // Digits before the point are the exponent plus one: 123.4 (e+02) gives 3, 0.05 (e-02) gives -1.
  int punto = std::atoi(std::strchr(buf, 'e') + 1) + 1;
  if (x == 0) d = std::string(15, '0'), punto = 1;
  // Digits around the point: pad with zeros on both sides.
  std::string todo = (punto < 0 ? std::string(size_t(-punto), '0') : std::string()) + d + std::string(40, '0');
  const int punto_en_todo = std::max(punto, 0);
  std::string guardadas = todo.substr(0, size_t(punto_en_todo + decimales));
  // The rounding digit is the one right after the kept ones; 5 or more rounds the magnitude up,
  // which is away from zero.
  const bool sube = punto_en_todo + decimales >= 0 && todo[size_t(punto_en_todo + decimales)] >= '5';
  if (sube) {
    // Carry: trailing nines become zeros, and if all kept digits were nines a 1 goes in front, so
    // 9.96 with one decimal keeps "99", becomes "100", then "10,0"; 0.5 with mask "0" keeps
    // nothing and becomes "1".
    int i = int(guardadas.size()) - 1;
    for (; i >= 0 && guardadas[size_t(i)] == '9'; --i) guardadas[size_t(i)] = '0';
    if (i < 0) guardadas.insert(guardadas.begin(), '1'); else ++guardadas[size_t(i)];
  }
  // Worked case 2.675 with two decimals: kept "267", next digit 5, so "268" splits into "2" and
  // "68", giving "2,68".
  std::string enteros = guardadas.substr(0, guardadas.size() - size_t(decimales));
  const std::string fraccion = guardadas.substr(guardadas.size() - size_t(decimales));
  // All kept digits zero means no minus sign, so -0.04 with one decimal gives "0,0".
  const bool cero = guardadas.find_first_not_of('0') == std::string::npos;
  // Leading zeros go, then zeros return up to the mask's minimum integer digits: 5 with "00" gives
  // "05", an empty integer part gives "0".
  enteros.erase(0, std::min(enteros.find_first_not_of('0'), enteros.size()));
  if (int(enteros.size()) < min_enteros) enteros.insert(0, size_t(min_enteros) - enteros.size(), '0');
  return (x < 0 && !cero ? "-" : "") + enteros + (decimales > 0 ? "," + fraccion : "");
}

TEST(Texto, LasMascarasDanLasCifrasDelTextoDecimal) {
  struct Mascara { const char* texto; int decimales, min_enteros; };
  // Each mask also given as the decimals and minimum integer digits its text means, e.g. "#0.00"
  // as 2 and 1, "00" as 0 and 2.
  const Mascara mascaras[] = {{"0", 0, 1}, {"00", 0, 2}, {"#0", 0, 1}, {"#0.0", 1, 1}, {"#0.00", 2, 1},
                              {"#0.000", 3, 1}, {"#0.000000000", 9, 1}};
  std::vector<double> valores = {0.15, 0.25, 2.675, 1.005, 1.0 / 3, 2.0 / 3, 0.5, 1.5, 9.95, 99.995, 0.045,
                                 59.99999999, 1e-9, 4.9999999999999996e-10, 0.9999999999999999, 123456789012345.6,
                                 99999999999999.95, 1e15, 7.0000000000000005, 1234.5678e-7, 86399.99999};
  std::mt19937_64 azar(20260101);
  std::uniform_real_distribution<double> mantisa(1, 10);
  std::uniform_int_distribution<int> exponente(-12, 14);
  for (int i = 0; i < 20000; ++i) valores.push_back(mantisa(azar) * std::pow(10.0, exponente(azar)));
  // Values on a half at the mask's last decimal, as times and angles give them.
  for (int i = 0; i < 2000; ++i) valores.push_back((i + 0.5) / 1000);
  for (double v : valores)
    for (const Mascara& m : mascaras)
      for (double x : {v, -v}) {
        ASSERT_EQ(formato(x, QLatin1String(m.texto)).toStdString(), por_texto_decimal(x, m.decimales, m.min_enteros))
            << std::setprecision(17) << x << " " << m.texto;
      }
}

// The digits of a mask as one whole number: the same digits the mask's text
// shows, for both ways formato finds them (the quick one and the text one).
TEST(Texto, LasCifrasFijasSonLasDelTexto) {
  std::vector<double> valores = {0, 0.15, 2.675, 1.005, 0.05, 59.95, 59.99999999, 1.0 / 3, 9.95, 0.045, 1e-9,
                                 0.9999999999999999, 7.0000000000000005, 86399.99999, 123456789.5};
  std::mt19937_64 azar(20261214);
  std::uniform_real_distribution<double> mantisa(1, 10);
  std::uniform_int_distribution<int> exponente(-10, 8);
  for (int i = 0; i < 20000; ++i) valores.push_back(mantisa(azar) * std::pow(10.0, exponente(azar)));
  // Each (i + 0.5) / 100 sits exactly on a rounding point at two decimals.
  for (int i = 0; i < 6000; ++i) valores.push_back((i + 0.5) / 100);
  for (double v : valores)
    for (int decimales = 0; decimales <= 9; ++decimales)
      for (double x : {v, -v}) {
        long long m = -1;
        ASSERT_TRUE(cifras_fijas(x, decimales, m)) << x;
        QString t = formato(x, decimales == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimales, QLatin1Char('0')));
        // At two decimals the mask is "0.00" and -2.675 gives "-2,68"; without sign and separator
        // that leaves 268, the value m must hold, so m carries the digits without sign.
        t.remove(QLatin1Char('-')).remove(regional().decimal);
        ASSERT_EQ(m, t.toLongLong()) << std::setprecision(17) << x << " " << decimales;
      }
  // A value cifras_fijas cannot give returns false: NaN also sets m to 0, and 1e30 at two decimals
  // and any value at 19 decimals are refused.
  long long m = 7;
  EXPECT_FALSE(cifras_fijas(std::nan(""), 2, m));
  EXPECT_EQ(m, 0);
  EXPECT_FALSE(cifras_fijas(1e30, 2, m));
  EXPECT_FALSE(cifras_fijas(1.5, 19, m));
}

// The general form is written from its digits where they are sure; the same
// texts as Qt's general number form with 15 digits and the decimal comma.
TEST(Texto, LaFormaGeneralEsLaDeQt) {
  std::vector<double> valores = {0, -0.0, 1, 10, 0.5, 0.1, 1.0 / 3, 2.0 / 3, 16.27391234, 8.9435, 1e-4, 9.99e-5,
                                 1e-5, 123456789012345.0, 999999999999999.9, 1e15, 0.000123, 100, 1234.5, 60,
                                 0.9999999999999999, 7.0000000000000005, 8 + 1.0 / 32768, 59.999999999999996};
  std::mt19937_64 azar(20261214);
  std::uniform_real_distribution<double> mantisa(1, 10);
  std::uniform_int_distribution<int> exponente(-7, 16);
  for (int i = 0; i < 30000; ++i) valores.push_back(mantisa(azar) * std::pow(10.0, exponente(azar)));
  for (int i = 0; i < 3000; ++i) valores.push_back(i / 64.0), valores.push_back(i * 0.01);
  for (double v : valores)
    for (double x : {v, -v}) {
      QString qt = QString::number(x, 'g', 15);
      // Qt writes -0.0 as "-0"; numero_general is expected to give "0".
      if (qt == QLatin1String("-0")) qt = QStringLiteral("0");
      qt.replace(QLatin1Char('.'), regional().decimal);
      ASSERT_EQ(numero_general(x), qt) << std::setprecision(17) << x;
    }
}

TEST(Texto, LosFormatosSiguenElSeparadorEnVigor) {
  Regional punto;
  punto.decimal = QLatin1Char('.');
  fijar_regional(punto);
  EXPECT_EQ(formato(1.25, QStringLiteral("#0.0")), QStringLiteral("1.3"));
  EXPECT_EQ(numero_general(0.5), QStringLiteral("0.5"));
  // The other tests expect the comma; the checks above are EXPECT, so even on a failure the
  // setting is put back here.
  fijar_regional_almanaque();
  EXPECT_EQ(formato(1.25, QStringLiteral("#0.0")), QStringLiteral("1,3"));
  EXPECT_EQ(numero_general(0.5), QStringLiteral("0,5"));
}

TEST(Texto, CuentasRedondeanMitadesAlPar) {
  struct Caso { double x; long long esperado; };
  const Caso casos[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {79.5, 80}, {78.5, 78}, {2.4999, 2}};
  for (const Caso& c : casos) EXPECT_EQ(redondeo_par(c.x), c.esperado) << c.x;
  // entero16 rounds and caps at 32767, the largest 16-bit signed value.
  EXPECT_EQ(entero16(30000.0), 30000);
  EXPECT_EQ(entero16(40000.0), 32767);
  EXPECT_EQ(entero16(33.5), 34);
}

TEST(Texto, IntYFix) {
  EXPECT_EQ(vb_int(-2.5), -3);
  EXPECT_EQ(vb_fix(-2.5), -2);
  EXPECT_EQ(vb_int(2.9), 2);
  EXPECT_EQ(vb_fix(2.9), 2);
}

TEST(Texto, FormaGeneralYEspacios) {
  EXPECT_EQ(numero_general(-58.375), QStringLiteral("-58,375"));
  EXPECT_EQ(numero_general(-3), QStringLiteral("-3"));
  // 0.1 + 0.2 is stored as 0.30000000000000004, which at 15 significant digits reads 0,3.
  EXPECT_EQ(numero_general(0.1 + 0.2), QStringLiteral("0,3"));
  EXPECT_EQ(espacios(3), QStringLiteral("   "));
  EXPECT_EQ(espacios(-4), QString());
}

// The number of a run of digits inside a text, or -1 when the run is not all
// digits 0 to 9 or the text is too short for it.
TEST(Texto, NumeroDeCifras) {
  const struct {
    const char* texto;
    int desde, cuantas, numero;
  } casos[] = {{"07/03/26", 0, 2, 7},  {"07/03/26", 3, 2, 3},  {"07/03/26", 6, 2, 26}, {"07/03/26", 1, 2, -1},
               {"07/03/26", 7, 2, -1}, {"1823", 0, 4, 1823},  {"18 3", 0, 4, -1},     {"", 0, 0, 0},
               {"12", -1, 1, -1},      {"+1", 0, 2, -1}};
  for (const auto& c : casos)
    EXPECT_EQ(platform::numero_de_cifras(QString::fromLatin1(c.texto), c.desde, c.cuantas), c.numero)
        << c.texto << " " << c.desde << " " << c.cuantas;
  // A digit of another script is no digit here.
  EXPECT_EQ(platform::numero_de_cifras(QString::fromUtf8("0٩"), 0, 2), -1);
}
