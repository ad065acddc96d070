// Every golden case that the headless driver can run: each folder
// tests/<folder>/golden/<case>/ holding pedido.args (see support/doradas.h)
// is one test, named <folder>_<case>. The driver runs the request in a
// private copy of the system's folder; the report files written must be the
// case's, byte for byte. A subsystem adds its cases by adding such folders.
#include "espera_prueba.h"
#include "carpeta_prueba.h"
#include "doradas.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <gtest/gtest.h>

#include <map>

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
  ASSERT_TRUE(p.waitForFinished(kEsperaColgada)) << caso.nombre;
  ASSERT_EQ(p.exitCode(), 0) << caso.nombre << ": " << p.readAllStandardError().toStdString();
  EXPECT_TRUE(comparar_doradas(caso.carpeta, caso.caso, c.ruta()));
}

INSTANTIATE_TEST_SUITE_P(Carpetas, InformesDorados, ::testing::ValuesIn(casos_del_conductor()),
                         [](const ::testing::TestParamInfo<CasoDorado>& i) { return i.param.nombre; });

// The layout holds: every folder's golden cases are found, so that a folder
// or a case moved by mistake, or a pedido.args lost, cannot leave cases that
// no test runs. Each folder of tests with a golden/ is in this table, with
// the driver cases it has (at least) and the cases that only the folder's
// own tests compare, by name (they hold no pedido.args).
TEST(InformesDorados, LosCasosDeCadaCarpetaEstan) {
  struct Carpeta {
    const char* nombre;
    int casos_del_conductor;
    QStringList propios;
  };
  const Carpeta carpetas[] = {{"foundations", 0, {"corto", "largo"}},
                              {"moon", 12, {}},
                              {"planets", 7, {}},
                              {"sun", 11, {}},
                              {"time", 1, {"sidereo_366_dias"}}};

  std::map<std::string, int> hallados;
  for (const CasoDorado& c : casos_del_conductor()) {
    EXPECT_FALSE(c.argumentos.isEmpty()) << c.nombre << ": pedido.args without arguments";
    ++hallados[c.nombre.substr(0, c.nombre.find('_'))];
  }

  const QDir pruebas(QStringLiteral(VELDRANA_PRUEBAS));
  QStringList con_doradas;
  for (const QString& sub : pruebas.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    if (QDir(pruebas.filePath(sub + QStringLiteral("/golden"))).exists()) con_doradas << sub;

  QStringList en_tabla;
  for (const Carpeta& c : carpetas) {
    const QString nombre = QLatin1String(c.nombre);
    en_tabla << nombre;
    EXPECT_TRUE(con_doradas.contains(nombre)) << c.nombre << ": no golden/ folder";
    EXPECT_GE(hallados[c.nombre], c.casos_del_conductor) << c.nombre;
    // Every case holds report files, and a request to make them unless the
    // folder's own tests compare it.
    const QDir doradas(pruebas.filePath(nombre + QStringLiteral("/golden")));
    for (const QString& p : c.propios) EXPECT_TRUE(doradas.exists(p)) << c.nombre << "/" << p.toStdString();
    for (const QString& caso : doradas.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
      const QDir d(doradas.filePath(caso));
      if (!c.propios.contains(caso)) {
        EXPECT_TRUE(d.exists(QStringLiteral("pedido.args")))
            << c.nombre << "/" << caso.toStdString() << ": no pedido.args, and no test of the folder compares it";
      }
      EXPECT_FALSE(d.entryList({QStringLiteral("SALIDA*.TXT")}, QDir::Files).isEmpty())
          << c.nombre << "/" << caso.toStdString() << ": no report file";
    }
  }
  for (const QString& sub : con_doradas)
    EXPECT_TRUE(en_tabla.contains(sub)) << sub.toStdString() << ": a golden/ folder this guard does not know";
}
