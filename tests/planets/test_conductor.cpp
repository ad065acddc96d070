// The headless driver's planet kinds. Their golden report files, under
// golden/<case>/ with the driver's arguments in pedido.args, are run by the
// driver's golden test (tests/tools/test_doradas.cpp).
#include "espera_prueba.h"
#include "carpeta_prueba.h"

#include <QProcess>
#include <gtest/gtest.h>

// The driver's planet kinds name their planet.
TEST(ConductorPlanetas, PideElPlaneta) {
  CarpetaPrueba c;
  const QStringList base{"--folder", c.ruta(), "--date", "01/03/2026", "--time", "21:00:00", "--lat", "-34:36:00",
                         "--lon", "-058:22:00", "--zone", "-03:00", "--count", "1", "--interval", "1", "--unit",
                         "dias"};
  for (const char* tipo : {"6", "7", "8"}) {
    QProcess p;
    p.start(QStringLiteral(VELDRANA_RUN), base + QStringList{"--kind", QLatin1String(tipo)});
    ASSERT_TRUE(p.waitForFinished(kEsperaColgada));
    EXPECT_EQ(p.exitCode(), 2) << tipo;
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("--planet")) << tipo;
    p.start(QStringLiteral(VELDRANA_RUN), base + QStringList{"--kind", QLatin1String(tipo), "--planet", "5"});
    ASSERT_TRUE(p.waitForFinished(kEsperaColgada));
    EXPECT_EQ(p.exitCode(), 2) << tipo;
  }
}
