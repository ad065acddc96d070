#include "platform/regional.h"
#include "platform/texto.h"

#include <gtest/gtest.h>

using namespace platform;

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

TEST(Texto, LosFormatosSiguenElSeparadorEnVigor) {
  Regional punto;
  punto.decimal = QLatin1Char('.');
  fijar_regional(punto);
  EXPECT_EQ(formato(1.25, QStringLiteral("#0.0")), QStringLiteral("1.3"));
  EXPECT_EQ(numero_general(0.5), QStringLiteral("0.5"));
  fijar_regional_almanaque();
  EXPECT_EQ(formato(1.25, QStringLiteral("#0.0")), QStringLiteral("1,3"));
  EXPECT_EQ(numero_general(0.5), QStringLiteral("0,5"));
}

TEST(Texto, CuentasRedondeanMitadesAlPar) {
  struct Caso { double x; long long esperado; };
  const Caso casos[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {79.5, 80}, {78.5, 78}, {2.4999, 2}};
  for (const Caso& c : casos) EXPECT_EQ(redondeo_par(c.x), c.esperado) << c.x;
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
  EXPECT_EQ(numero_general(0.1 + 0.2), QStringLiteral("0,3"));
  EXPECT_EQ(espacios(3), QStringLiteral("   "));
  EXPECT_EQ(espacios(-4), QString());
}
