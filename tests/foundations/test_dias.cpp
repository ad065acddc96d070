// Day stepping: month and year turns, leap days, the priming step.
#include "foundations/dias.h"
#include "foundations/estado.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
struct Paso {
  double clave;
  const char* dia;
  const char* mes;
};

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
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    QString anio = QString::fromLatin1(c.anio);
    int base = prepara_paso_dias(anio, QString::fromLatin1(c.mes), QString::fromLatin1(c.dia));
    EXPECT_EQ(estado().CONTADOR_DIA, 0);
    for (const Paso& p : c.pasos) {
      AVANZA_DIA(anio, base);
      EXPECT_EQ(estado().FECHA_CLAVE, p.clave);
      EXPECT_EQ(estado().DIA_TXT, QLatin1String(p.dia));
      EXPECT_EQ(estado().MES_TXT, QLatin1String(p.mes));
    }
    EXPECT_EQ(anio, QLatin1String(c.anio_final));
  }
}

TEST(Dias, ElPasoInicialEnUnPrimeroLlegaAlDiaCero) {
  QString anio = QStringLiteral("2026");
  int base = prepara_paso_dias(anio, QStringLiteral("03"), QStringLiteral("01"));
  EXPECT_EQ(estado().DIA_TXT, QStringLiteral("00"));
  EXPECT_EQ(estado().FECHA_CLAVE, 20260300);
  EXPECT_EQ(estado().CONTADOR_DIA, 0);
  AVANZA_DIA(anio, base);
  EXPECT_EQ(estado().FECHA_CLAVE, 20260301);
  EXPECT_EQ(estado().DIA_ACTUAL, 1);
}

TEST(Dias, UnAnioEnteroDeCorrido) {
  // 366 steps from 1 January 2026 end on 1 January 2027, with no 29 February.
  QString anio = QStringLiteral("2026");
  int base = prepara_paso_dias(anio, QStringLiteral("01"), QStringLiteral("01"));
  double anterior = 0;
  for (int i = 0; i < 366; ++i) {
    AVANZA_DIA(anio, base);
    ASSERT_GT(estado().FECHA_CLAVE, anterior);
    ASSERT_NE(estado().FECHA_CLAVE, 20260229);
    anterior = estado().FECHA_CLAVE;
  }
  EXPECT_EQ(estado().FECHA_CLAVE, 20270101);
  EXPECT_EQ(anio, QStringLiteral("2027"));
}

TEST(Dias, LargoDeCadaMes) {
  struct Caso { int mes; const char* anio; int dias; };
  const Caso casos[] = {{1, "2026", 31}, {2, "2026", 28}, {2, "2028", 29}, {2, "2100", 29}, {3, "2026", 31},
                        {4, "2026", 30}, {6, "2026", 30}, {7, "2026", 31}, {8, "2026", 31}, {9, "2026", 30},
                        {10, "2026", 31}, {11, "2026", 30}, {12, "2026", 31}};
  for (const Caso& c : casos) {
    DIAS_MES(c.mes, QString::fromLatin1(c.anio));
    EXPECT_EQ(estado().DIAS_DEL_MES, c.dias) << c.mes << "/" << c.anio;
  }
  // A month number outside 1..12 leaves the length as it was.
  DIAS_MES(4, QStringLiteral("2026"));
  DIAS_MES(13, QStringLiteral("2026"));
  EXPECT_EQ(estado().DIAS_DEL_MES, 30);
  DIAS_MES(0, QStringLiteral("2026"));
  EXPECT_EQ(estado().DIAS_DEL_MES, 30);
}
