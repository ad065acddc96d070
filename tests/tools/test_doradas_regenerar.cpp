// Regenerating golden files on demand: with VELDRANA_REGENERAR_DORADAS=1 a
// comparison rewrites the case and passes, except under CI, where it fails
// and leaves the case as it was. A one-byte change stands in for a report
// that no longer matches its case.
#include "doradas.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void escribir(const QString& ruta, const QByteArray& bytes) {
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray leer(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets an environment variable for one test and puts the old value back.
class Variable {
 public:
  Variable(const char* nombre, const QByteArray& valor)
      : nombre_(nombre), habia_(qEnvironmentVariableIsSet(nombre)), antes_(qgetenv(nombre)) {
    if (valor.isNull())
      qunsetenv(nombre);
    else
      qputenv(nombre, valor);
  }
  ~Variable() {
    if (habia_)
      qputenv(nombre_, antes_);
    else
      qunsetenv(nombre_);
  }

 private:
  const char* nombre_;
  bool habia_;
  QByteArray antes_;
};

struct Caso {
  const char* nombre;
  QByteArray regenerar;  // VELDRANA_REGENERAR_DORADAS (null: unset)
  QByteArray ci;         // CI (null: unset)
  bool pasa;
  bool reescrita;        // the golden file then holds the run's bytes
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class RegenerarDoradas : public ::testing::TestWithParam<Caso> {};

TEST_P(RegenerarDoradas, UnByteDistinto) {
  const Caso& c = GetParam();
  QTemporaryDir raiz;
  ASSERT_TRUE(raiz.isValid());
  const QDir d(raiz.path());
  ASSERT_TRUE(d.mkpath(QStringLiteral("doradas/caso")));
  ASSERT_TRUE(d.mkpath(QStringLiteral("escrita")));
  const QByteArray dorado("  Fecha    Salida\r\n 01/01/2026   5 42\r\n");
  QByteArray escrito = dorado;
  escrito[escrito.size() - 3] = '3';
  const QString ruta_dorada = d.filePath(QStringLiteral("doradas/caso/SALIDA_M.TXT"));
  escribir(ruta_dorada, dorado);
  escribir(d.filePath(QStringLiteral("escrita/SALIDA_M.TXT")), escrito);

  const Variable regenerar("VELDRANA_REGENERAR_DORADAS", c.regenerar);
  const Variable ci("CI", c.ci);
  const ::testing::AssertionResult r =
      comparar_doradas(d.filePath(QStringLiteral("doradas")), QStringLiteral("caso"), d.filePath(QStringLiteral("escrita")));
  EXPECT_EQ(bool(r), c.pasa) << r.message();
  EXPECT_EQ(leer(ruta_dorada), c.reescrita ? escrito : dorado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RegenerarDoradas,
    ::testing::Values(Caso{"sin_pedido", QByteArray(), QByteArray(), false, false},
                      Caso{"pedido_fuera_de_ci", "1", QByteArray(), true, true},
                      Caso{"ci_vacio_no_cuenta", "1", "", true, true},
                      Caso{"pedido_bajo_ci", "1", "true", false, false},
                      Caso{"bajo_ci_sin_pedido", QByteArray(), "true", false, false}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
