// Calendar dates and Julian days.
#include "foundations/fechas.h"

#include <QDate>
#include <gtest/gtest.h>

TEST(Fechas, DiaJulianoReducidoDeUnaFecha) {
  struct Caso { const char* fecha; double fraccion; double esperado; };
  const Caso casos[] = {
      {"01/01/2026", 0, 11041.5},
      {"01/01/2026", 0.5, 11042},
      {"31/12/2025", 0, 11040.5},
      {"31/12/2026", 0, 11405.5},
      {"29/02/2024", 0, 10369.5},
      // 2100 has no 29 February.
      {"28/02/2100", 0, 38127.5},
      {"01/03/2100", 0, 38128.5},
      {"01/01/2000", 0, 1544.5},
      // The Gregorian calendar runs on backwards across the reform.
      {"15/10/1582", 0, -150839.5},
      {"04/10/1582", 0, -150850.5},
      // A day past the end of the month runs on into the next.
      {"31/02/2026", 0, 11102.5},
      {"03/03/2026", 0, 11102.5},
      // Any separator serves; the fraction is added unchanged, even past 1.
      {"01-01-2026", 0, 11041.5},
      {"01/01/2026", 1.25, 11042.75},
      {"01/01/2026", -0.125, 11041.375},
  };
  for (const Caso& c : casos)
    EXPECT_DOUBLE_EQ(GREG_A_JULIANO(QString::fromLatin1(c.fecha), c.fraccion), c.esperado) << c.fecha;
}

TEST(Fechas, LasPiezasSeLeenPorPosicion) {
  // "5/1/2026" is day 5, month "/2" (0), year "026" (26): not 5 January 2026.
  EXPECT_NE(GREG_A_JULIANO(QStringLiteral("5/1/2026"), 0), GREG_A_JULIANO(QStringLiteral("05/01/2026"), 0));
  EXPECT_DOUBLE_EQ(GREG_A_JULIANO(QStringLiteral("5/1/2026"), 0), GREG_A_JULIANO(QStringLiteral("05/00/0026"), 0));
}

TEST(Fechas, FechaCortaDeUnDiaJuliano) {
  struct Caso { const char* valor; const char* esperado; };
  const Caso casos[] = {
      {"2461042", "01/01/26"},
      {"2461042.99", "01/01/26"},
      {"2461042,5", "01/01/26"},
      {"2451179", "31/12/98"},
      {"2451545", "01/01/00"},
      {"2488128", "28/02/00"},
      {"2488129", "01/03/00"},
  };
  for (const Caso& c : casos) {
    const QString texto = QString::fromLatin1(c.valor);
    EXPECT_EQ(JULIANO_A_FECHA(texto), QLatin1String(c.esperado)) << c.valor;
    if (!texto.contains(QLatin1Char(','))) {
      EXPECT_EQ(JULIANO_A_FECHA(texto.toDouble()), QLatin1String(c.esperado)) << c.valor;
    }
  }
  EXPECT_EQ(JULIANO_A_FECHA_2(2461042.5), QStringLiteral("01/01/26"));
}

TEST(Fechas, AniosCortosDanUnaParteCortaOVacia) {
  // Day number of 1 January of year 1, 99 and 123.
  const double uno = GREG_A_JULIANO(QStringLiteral("01/01/0001"), 0) + 2450000.5;
  EXPECT_EQ(JULIANO_A_FECHA(uno), QStringLiteral("01/01/"));
  EXPECT_EQ(JULIANO_A_FECHA(GREG_A_JULIANO(QStringLiteral("01/01/0099"), 0) + 2450000.5), QStringLiteral("01/01/"));
  EXPECT_EQ(JULIANO_A_FECHA(GREG_A_JULIANO(QStringLiteral("01/01/0123"), 0) + 2450000.5), QStringLiteral("01/01/3"));
}

TEST(Fechas, IdaYVueltaDeCadaDiaDe1000a9999) {
  // Every day from 1 January 1000 to 31 December 9999: its text to a reduced
  // Julian date and back gives the same date, and each day is one more than
  // the day before (no day skipped or repeated).
  QString texto = QStringLiteral("31/12/0999");
  double anterior = GREG_A_JULIANO(texto, 0);
  int fallos = 0;
  for (QDate d(1000, 1, 1); d.year() <= 9999 && fallos < 10; d = d.addDays(1)) {
    const int partes[] = {d.day(), d.month(), d.year()};
    const int posiciones[] = {0, 3, 6};
    const int cifras[] = {2, 2, 4};
    for (int p = 0; p < 3; ++p)
      for (int i = cifras[p] - 1, n = partes[p]; i >= 0; --i, n /= 10)
        texto[posiciones[p] + i] = QLatin1Char(char('0' + n % 10));
    const double j = GREG_A_JULIANO(texto, 0);
    const FechaCivil f = fecha_de_juliano(j + 2450000.5);
    if (j != anterior + 1 || f.dia != d.day() || f.mes != d.month() || f.anio != d.year()) {
      ADD_FAILURE() << texto.toStdString() << " -> " << j << " -> " << f.dia << "/" << f.mes << "/" << f.anio;
      ++fallos;
    }
    anterior = j;
  }
  // The text form, on a sample of the same span.
  for (QDate m(1000, 3, 1); m.year() <= 9999; m = m.addDays(997)) {
    const double j = GREG_A_JULIANO(m.toString(QStringLiteral("dd/MM/yyyy")), 0);
    EXPECT_EQ(JULIANO_A_FECHA(j + 2450000.5), m.toString(QStringLiteral("dd/MM/yy"))) << j;
    // The day key yyyymmdd names the same day.
    EXPECT_EQ(FECHA_DMA(m.year() * 10000.0 + m.month() * 100 + m.day()), m.toString(QStringLiteral("dd/MM/yyyy")));
  }
}

TEST(Fechas, DiasDelHuso) {
  // The offset of a zone from a place's mean time folded onto a day of
  // 24 h: exactly half a day either way keeps the date, a second more takes
  // a day.
  const struct {
    double horas;
    int dias;
  } vueltas[] = {{0, 0},   {12, 0},  {-12, 0}, {12 + 1 / 3600.0, 1}, {-12 - 1 / 3600.0, -1},
                 {25.5, 1}, {-25.5, -1}, {36, 1}, {36.5, 2},           {-36, -1}, {-36.5, -2}};
  for (const auto& k : vueltas) EXPECT_EQ(dias_de_vuelta(k.horas), k.dias) << k.horas;

  const struct {
    const char* nombre;
    double longitud, huso;
    int dias;
  } lugares[] = {
      {"Buenos Aires", -58.38, -3, 0},
      {"+13:30 a 179°59'59\" O", -(179 + 59 / 60.0 + 59 / 3600.0), 13.5, 1},
      {"-13:30 a 179°59'59\" E", 179 + 59 / 60.0 + 59 / 3600.0, -13.5, -1},
      {"Apia, +13:00 a 171°44' O", -(171 + 44 / 60.0), 13, 1},
      {"+12:00 a 172°36' E", 172.6, 12, 0},
      {"-12:00 a 179° E", 179, -12, -1},
      // Half a day exactly, either way: the place's own date.
      {"+12:00 a 0°", 0, 12, 0},
      {"-12:00 a 0°", 0, -12, 0},
  };
  for (const auto& k : lugares) EXPECT_EQ(dias_del_huso(k.longitud, k.huso), k.dias) << k.nombre;
}
