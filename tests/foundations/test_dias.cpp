// Day stepping: month and year turns, leap days, the priming step.
#include "foundations/dias.h"

#include <QDate>
#include <gtest/gtest.h>
#include <vector>

namespace {
// One expected day after a step: the key as a yyyymmdd number, and the day and month as two-digit
// texts.
struct Paso {
  double clave;
  const char* dia;
  const char* mes;
};

// A named start date given as texts, the days expected after each successive step, and the year
// text expected after the last step.
struct Caso {
  const char* nombre;
  const char* anio;
  const char* mes;
  const char* dia;
  std::vector<Paso> pasos;
  const char* anio_final;
};
}  // namespace

TEST(Dias, PasosConCambioDeMesYDeAnio) {
  const std::vector<Caso> casos = {
      {"fin de enero", "2026", "01", "30",
       {{20260130, "30", "01"}, {20260131, "31", "01"}, {20260201, "01", "02"}}, "2026"},
      {"fin de año", "2026", "12", "31", {{20261231, "31", "12"}, {20270101, "01", "01"}}, "2027"},
      {"febrero bisiesto", "2028", "02", "28",
       {{20280228, "28", "02"}, {20280229, "29", "02"}, {20280301, "01", "03"}}, "2028"},
      // Every year divisible by 4 is leap for the walk, 2100 included.
      {"febrero de 2100", "2100", "02", "28",
       {{21000228, "28", "02"}, {21000229, "29", "02"}, {21000301, "01", "03"}}, "2100"},
      {"febrero común", "2026", "02", "28", {{20260228, "28", "02"}, {20260301, "01", "03"}}, "2026"},
      {"fin de abril", "2026", "04", "30", {{20260430, "30", "04"}, {20260501, "01", "05"}}, "2026"},
      // A day past the end of its month steps to the 1st of the next month.
      {"31 de abril", "2026", "04", "31", {{20260501, "01", "05"}, {20260502, "02", "05"}}, "2026"},
      {"primero de mes", "2026", "03", "01", {{20260301, "01", "03"}, {20260302, "02", "03"}}, "2026"},
  };
  // Each case primes a fresh walk and then steps it once per expected day, so the first step is
  // checked against the first Paso.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    PasoDias paso = prepara_paso_dias(QString::fromLatin1(c.anio), QString::fromLatin1(c.mes),
                                      QString::fromLatin1(c.dia));
    // Priming does not count as a step; the counter starts at zero.
    EXPECT_EQ(paso.contador, 0);
    for (const Paso& p : c.pasos) {
      // The first step usually lands on the start date itself: starting at 2026-01-30, the first
      // key is 20260130 and the third is 20260201. The 31 April case instead lands first on
      // 20260501.
      AVANZA_DIA(paso);
      EXPECT_EQ(paso.clave, p.clave);
      EXPECT_EQ(paso.dia_txt, QLatin1String(p.dia));
      EXPECT_EQ(paso.mes_txt, QLatin1String(p.mes));
    }
    // The year text is checked only after the last step, where a December 31 start has already
    // turned it from 2026 to 2027.
    EXPECT_EQ(paso.anio, QLatin1String(c.anio_final));
  }
}

// Priming on the 1st leaves the walk on day 00 of that same month, key 20260300, so that one step
// reaches 20260301.
TEST(Dias, ElPasoInicialEnUnPrimeroLlegaAlDiaCero) {
  PasoDias paso = prepara_paso_dias(QStringLiteral("2026"), QStringLiteral("03"), QStringLiteral("01"));
  EXPECT_EQ(paso.dia_txt, QStringLiteral("00"));
  EXPECT_EQ(paso.clave, 20260300);
  EXPECT_EQ(paso.contador, 0);
  AVANZA_DIA(paso);
  EXPECT_EQ(paso.clave, 20260301);
  EXPECT_EQ(paso.dia, 1);
}

TEST(Dias, UnAnioEnteroDeCorrido) {
  // 366 steps from 1 January 2026 end on 1 January 2027, with no 29 February.
  PasoDias paso = prepara_paso_dias(QStringLiteral("2026"), QStringLiteral("01"), QStringLiteral("01"));
  // Starting at 0 lets the first key pass the check. Keys read as yyyymmdd numbers must strictly
  // increase across month and year turns.
  double anterior = 0;
  // The first step lands on 1 January, so step 365 is 31 December 2026 and step 366 is 1 January
  // 2027.
  for (int i = 0; i < 366; ++i) {
    AVANZA_DIA(paso);
    ASSERT_GT(paso.clave, anterior);
    ASSERT_NE(paso.clave, 20260229);
    anterior = paso.clave;
  }
  EXPECT_EQ(paso.clave, 20270101);
  EXPECT_EQ(paso.anio, QStringLiteral("2027"));
}

TEST(Dias, LargoDeCadaMes) {
  struct Caso { int mes; const char* anio; int dias; };
  const Caso casos[] = {{1, "2026", 31}, {2, "2026", 28}, {2, "2028", 29}, {2, "2100", 29}, {3, "2026", 31},
                        {4, "2026", 30}, {6, "2026", 30}, {7, "2026", 31}, {8, "2026", 31}, {9, "2026", 30},
                        {10, "2026", 31}, {11, "2026", 30}, {12, "2026", 31}};
  // Declared outside the loop so that the out-of-range calls below can be seen to keep the last
  // length.
  int dias = 0;
  for (const Caso& c : casos) {
    // DIAS_MES writes the length into its third argument, taking the year as text. 2100 gives 29,
    // because every fourth year is leap here.
    DIAS_MES(c.mes, QString::fromLatin1(c.anio), dias);
    EXPECT_EQ(dias, c.dias) << c.mes << "/" << c.anio;
  }
  // A month number outside 1..12 leaves the length as it was.
  DIAS_MES(4, QStringLiteral("2026"), dias);
  // Month 4 has just set 30; months 13 and 0 must leave that 30 untouched.
  DIAS_MES(13, QStringLiteral("2026"), dias);
  EXPECT_EQ(dias, 30);
  DIAS_MES(0, QStringLiteral("2026"), dias);
  EXPECT_EQ(dias, 30);
}

// ---------------------------------------------------------------------------
// The walk as a value.

TEST(PasoDias, PasosConCambioDeMesYDeAnio) {
  struct CasoPaso {
    const char* nombre;
    const char* anio;
    const char* mes;
    const char* dia;
    std::vector<Paso> pasos;
    const char* anio_final;
    // The short date dd/mm/yy expected from fecha_corta after the last step.
    const char* fecha_final;
  };
  const std::vector<CasoPaso> casos = {
      {"fin de enero", "2026", "01", "30",
       {{20260130, "30", "01"}, {20260131, "31", "01"}, {20260201, "01", "02"}}, "2026", "01/02/26"},
      {"fin de año", "2026", "12", "31", {{20261231, "31", "12"}, {20270101, "01", "01"}}, "2027", "01/01/27"},
      {"febrero bisiesto", "2028", "02", "28",
       {{20280228, "28", "02"}, {20280229, "29", "02"}, {20280301, "01", "03"}}, "2028", "01/03/28"},
      {"febrero de 2100", "2100", "02", "28",
       {{21000228, "28", "02"}, {21000229, "29", "02"}, {21000301, "01", "03"}}, "2100", "01/03/00"},
      {"febrero común", "2026", "02", "28", {{20260228, "28", "02"}, {20260301, "01", "03"}}, "2026", "01/03/26"},
      {"fin de junio", "2026", "06", "30", {{20260630, "30", "06"}, {20260701, "01", "07"}}, "2026", "01/07/26"},
      {"31 de abril", "2026", "04", "31", {{20260501, "01", "05"}, {20260502, "02", "05"}}, "2026", "02/05/26"},
      {"primero de mes", "2026", "03", "01", {{20260301, "01", "03"}, {20260302, "02", "03"}}, "2026", "02/03/26"},
      {"mes de un dígito sin cero", "2026", "3", "9", {{20260309, "09", "03"}}, "2026", "09/03/26"},
  };
  for (const CasoPaso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // desde is the value form of prepara_paso_dias and primes the walk the same way. The one-digit
    // case passes "3" and "9" and expects the zero-padded texts "03" and "09".
    PasoDias paso = PasoDias::desde(QString::fromLatin1(c.anio), QString::fromLatin1(c.mes), QString::fromLatin1(c.dia));
    EXPECT_EQ(paso.contador, 0);
    for (const Paso& p : c.pasos) {
      paso.avanza();
      EXPECT_EQ(paso.clave, p.clave);
      EXPECT_EQ(paso.dia_txt, QLatin1String(p.dia));
      EXPECT_EQ(paso.mes_txt, QLatin1String(p.mes));
    }
    EXPECT_EQ(paso.anio, QLatin1String(c.anio_final));
    // The year in the short date keeps two digits, so 1 March 2100 reads "01/03/00".
    EXPECT_EQ(paso.fecha_corta(), QLatin1String(c.fecha_final));
  }
}

TEST(PasoDias, ElPasoInicialQuedaEnElDiaAnterior) {
  const PasoDias p = PasoDias::desde(QStringLiteral("2026"), QStringLiteral("03"), QStringLiteral("01"));
  EXPECT_EQ(p.dia_txt, QStringLiteral("00"));
  EXPECT_EQ(p.clave, 20260300);
  EXPECT_EQ(p.mes_txt, QStringLiteral("03"));
  // Priming already sets the month length for the start month, 31 for March, even though the day
  // is 00.
  EXPECT_EQ(p.dias_del_mes, 31);
}

TEST(PasoDias, AniosEnterosDeCorrido) {
  // 366 steps from 1 January: a common year ends on 1 January of the next,
  // a leap year on 31 December, through 29 February.
  struct CasoAnio {
    const char* anio;
    double ultimo;
    const char* anio_final;
    bool con_29_feb;
  };
  // 2026 has 365 days, so 366 steps reach 20270101. Leap 2028 has 366 days, so they end on
  // 20281231 and never leave the year.
  const CasoAnio casos[] = {{"2026", 20270101, "2027", false}, {"2028", 20281231, "2028", true}};
  for (const CasoAnio& c : casos) {
    SCOPED_TRACE(c.anio);
    PasoDias paso = PasoDias::desde(QString::fromLatin1(c.anio), QStringLiteral("01"), QStringLiteral("01"));
    // QDate is used as an independent calendar. Step i must match inicio.addDays(i), since step 0
    // lands on 1 January itself.
    const QDate inicio(int(QString::fromLatin1(c.anio).toInt()), 1, 1);
    bool vio_29 = false;
    for (int i = 0; i < 366; ++i) {
      paso.avanza();
      // The independent calendar gives the same day.
      const QDate d = inicio.addDays(i);
      // The key rebuilt from QDate as year*10000 + month*100 + day; for example 29 February 2028
      // gives 20280229.
      ASSERT_EQ(paso.clave, d.year() * 10000.0 + d.month() * 100 + d.day()) << i;
      ASSERT_EQ(paso.dia, d.day());
      ASSERT_EQ(paso.mes, d.month());
      vio_29 = vio_29 || (paso.mes == 2 && paso.dia == 29);
    }
    EXPECT_EQ(paso.clave, c.ultimo);
    EXPECT_EQ(paso.anio, QLatin1String(c.anio_final));
    EXPECT_EQ(vio_29, c.con_29_feb);
  }
}

TEST(PasoDias, DosPasosNoSeTocan) {
  // Two walks interleaved, one by the value and one by the named entries,
  // each on its own day: no walk state lies outside the value.
  PasoDias a = PasoDias::desde(QStringLiteral("2026"), QStringLiteral("01"), QStringLiteral("31"));
  // One walk is stepped through the value and the other through the macro, alternating, to show
  // that neither disturbs the other.
  PasoDias b = prepara_paso_dias(QStringLiteral("2026"), QStringLiteral("12"), QStringLiteral("31"));
  const PasoDias quieto = prepara_paso_dias(QStringLiteral("2026"), QStringLiteral("08"), QStringLiteral("15"));
  a.avanza();
  AVANZA_DIA(b);
  AVANZA_DIA(b);
  a.avanza();
  // a starts on 31 January: its first step lands there and its second lands on 1 February.
  EXPECT_EQ(a.clave, 20260201);
  EXPECT_EQ(a.anio, QStringLiteral("2026"));
  EXPECT_EQ(b.clave, 20270101);
  EXPECT_EQ(b.anio, QStringLiteral("2027"));
  // quieto is never stepped, so it still sits on the primed day before its start, the 14th.
  EXPECT_EQ(quieto.clave, 20260814);
  EXPECT_EQ(quieto.dia_txt, QStringLiteral("14"));
}

TEST(PasoDias, LaEntradaConNombreSigueElMismoPaso) {
  // The named entries and the value walk agree day by day across a year's
  // turn and a leap February.
  PasoDias nombrado = prepara_paso_dias(QStringLiteral("2027"), QStringLiteral("12"), QStringLiteral("15"));
  PasoDias paso = PasoDias::desde(QStringLiteral("2027"), QStringLiteral("12"), QStringLiteral("15"));
  // Starting on 15 December 2027, the 120 steps cover 17 December days, 31 in January, 29 in the
  // leap February 2028 and 31 in March, which is 108, and then 12 April days.
  for (int i = 0; i < 120; ++i) {
    AVANZA_DIA(nombrado);
    paso.avanza();
    ASSERT_EQ(nombrado.clave, paso.clave) << i;
    ASSERT_EQ(nombrado.dia_txt, paso.dia_txt);
    ASSERT_EQ(nombrado.mes_txt, paso.mes_txt);
    ASSERT_EQ(nombrado.anio, paso.anio);
    // The month length is compared as well, so both forms must update it at the same turn.
    ASSERT_EQ(nombrado.dias_del_mes, paso.dias_del_mes);
  }
  EXPECT_EQ(paso.clave, 20280412);
}
