// The planets' golden report files, written by the headless driver: each
// folder golden/<case>/ holds pedido.args (the driver's arguments after
// --folder, one option a line, "#" lines comments) and the report files the
// request writes, byte for byte (Windows-1252, CR LF). With
// VELDRANA_REGENERAR_DORADAS=1 the files written replace the golden ones.
#include "carpeta_prueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

const char* const kInformes[] = {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"};

QStringList leer_pedido(const QString& ruta) {
  QFile f(ruta);
  QStringList r;
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return r;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString l = in.readLine().trimmed();
    if (!l.isEmpty() && !l.startsWith(QLatin1Char('#'))) r << l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  }
  return r;
}

std::vector<std::string> casos() {
  std::vector<std::string> r;
  for (const QString& c : QDir(QStringLiteral(VELDRANA_DORADAS)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    r.push_back(c.toStdString());
  return r;
}

class DoradosPlanetas : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(DoradosPlanetas, ElConductorEscribeLosMismosArchivos) {
  const QDir caso(QStringLiteral(VELDRANA_DORADAS "/") + QString::fromStdString(GetParam()));
  const QStringList args = leer_pedido(caso.filePath(QStringLiteral("pedido.args")));
  ASSERT_FALSE(args.isEmpty());
  CarpetaPrueba c;
  for (const char* f : kInformes) QFile::remove(c.archivo(QLatin1String(f)));
  QProcess p;
  p.start(QStringLiteral(VELDRANA_RUN), QStringList{"--folder", c.ruta()} + args);
  ASSERT_TRUE(p.waitForFinished(120000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  // The driver's run leaves the template in SALIDA.TXT: the long form is the
  // one with SALIDA_TIT.TXT.
  const bool larga = QFile::exists(c.archivo("SALIDA_TIT.TXT"));
  const QStringList escritos =
      larga ? QStringList{"SALIDA_TIT.TXT", "SALIDA.TXT"} : QStringList{"SALIDA_M.TXT"};
  if (qEnvironmentVariable("VELDRANA_REGENERAR_DORADAS") == QLatin1String("1")) {
    for (const char* f : kInformes) QFile::remove(caso.filePath(QLatin1String(f)));
    for (const QString& f : escritos) QFile::copy(c.archivo(f), caso.filePath(f));
    return;
  }
  for (const char* f : kInformes) {
    const QString nombre = QLatin1String(f);
    ASSERT_EQ(QFile::exists(caso.filePath(nombre)), escritos.contains(nombre)) << f;
    if (escritos.contains(nombre)) {
      EXPECT_EQ(leer_bytes(c.archivo(nombre)), leer_bytes(caso.filePath(nombre))) << f;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Casos, DoradosPlanetas, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// The driver's planet kinds name their planet.
TEST(ConductorPlanetas, PideElPlaneta) {
  CarpetaPrueba c;
  const QStringList base{"--folder", c.ruta(), "--date", "01/03/2026", "--time", "21:00:00", "--lat", "-34:36:00",
                         "--lon", "-058:22:00", "--zone", "-03:00", "--count", "1", "--interval", "1", "--unit",
                         "dias"};
  for (const char* tipo : {"6", "7", "8"}) {
    QProcess p;
    p.start(QStringLiteral(VELDRANA_RUN), base + QStringList{"--kind", QLatin1String(tipo)});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2) << tipo;
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("--planet")) << tipo;
    p.start(QStringLiteral(VELDRANA_RUN), base + QStringList{"--kind", QLatin1String(tipo), "--planet", "5"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2) << tipo;
  }
}
