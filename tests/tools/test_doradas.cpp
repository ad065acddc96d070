// Every golden case that the headless driver can run: each folder
// tests/<folder>/golden/<case>/ holding pedido.args (see support/doradas.h)
// is one test, named <folder>_<case>. The driver runs the request in a
// private copy of the system's folder; the report files written must be the
// case's, byte for byte. A subsystem adds its cases by adding such folders.
#include "carpeta_prueba.h"
#include "doradas.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

struct CasoDorado {
  std::string nombre;    // <folder>_<case>, the test's name
  QString carpeta;       // the folder's golden/
  QString caso;          // the case's subfolder
  QStringList argumentos;
};

void PrintTo(const CasoDorado& c, std::ostream* os) { *os << c.nombre; }

// The arguments of a pedido.args file: one option and its value per line,
// "#" lines and empty lines left out.
QStringList leer_pedido(const QString& ruta) {
  QFile f(ruta);
  QStringList r;
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return r;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString l = in.readLine().trimmed();
    if (l.isEmpty() || l.startsWith(QLatin1Char('#'))) continue;
    r << l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  }
  return r;
}

std::vector<CasoDorado> casos_del_conductor() {
  std::vector<CasoDorado> r;
  const QDir pruebas(QStringLiteral(VELDRANA_PRUEBAS));
  for (const QString& sub : pruebas.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QDir doradas(pruebas.filePath(sub + QStringLiteral("/golden")));
    if (!doradas.exists()) continue;
    for (const QString& caso : doradas.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
      const QString pedido = doradas.filePath(caso + QStringLiteral("/pedido.args"));
      if (!QFile::exists(pedido)) continue;
      r.push_back({(sub + QLatin1Char('_') + caso).toStdString(), doradas.path(), caso, leer_pedido(pedido)});
    }
  }
  return r;
}

class InformesDorados : public ::testing::TestWithParam<CasoDorado> {};

}  // namespace

TEST_P(InformesDorados, ElConductorEscribeLosMismosArchivos) {
  const CasoDorado& caso = GetParam();
  ASSERT_FALSE(caso.argumentos.isEmpty()) << caso.nombre;
  CarpetaPrueba c;
  for (const QString& f : archivos_informe()) QFile::remove(c.archivo(f));
  QProcess p;
  p.start(QStringLiteral(VELDRANA_RUN), QStringList{"--folder", c.ruta()} + caso.argumentos);
  ASSERT_TRUE(p.waitForFinished(120000)) << caso.nombre;
  ASSERT_EQ(p.exitCode(), 0) << caso.nombre << ": " << p.readAllStandardError().toStdString();
  EXPECT_TRUE(comparar_doradas(caso.carpeta, caso.caso, c.ruta()));
}

INSTANTIATE_TEST_SUITE_P(Carpetas, InformesDorados, ::testing::ValuesIn(casos_del_conductor()),
                         [](const ::testing::TestParamInfo<CasoDorado>& i) { return i.param.nombre; });

// The layout holds: the Sun's cases are found (a folder moved by mistake
// would otherwise leave no test at all).
TEST(InformesDorados, LosCasosDelSolEstan) {
  int sol = 0;
  for (const CasoDorado& c : casos_del_conductor()) sol += c.nombre.rfind("sun_", 0) == 0 ? 1 : 0;
  EXPECT_GE(sol, 9);
}
