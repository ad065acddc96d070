// Every request kind through the driver, with and without --pdf, under the
// locale of a desktop whose decimal mark is not a point (LANG=es_AR.UTF-8,
// de_DE.UTF-8, ps_AF.UTF-8 with its mark of two bytes), gives what it gives
// under the C locale: the same exit, output, report files byte for byte and
// printed text.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "doradas.h"
#include "texto_pdf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

struct Pedido {
  std::string nombre;
  QStringList args;
  bool imprime = true;  // sid and fases write no report, ilu's 366 rows are not printed
};

void PrintTo(const Pedido& p, std::ostream* os) { *os << p.nombre; }

QStringList en_buenos_aires(QStringList args) {
  return args + QStringList{"--lat", "-34:36:00", "--lon", "-058:22:00", "--zone", "-03:00"};
}

// One request of each kind, short: the numbers of the tables and of the
// reports are what matters.
std::vector<Pedido> pedidos() {
  const QStringList dias{"--date", "18/12/2026", "--time", "00:00:00", "--count", "4", "--interval", "1", "--unit",
                         "dias"};
  // A day of hours: some of its numbers are written the slow way (the
  // Sun's distance at 22 h, 1,016226915, among them).
  const QStringList horas{"--date", "21/06/2026", "--time", "12:00:00", "--count", "24", "--interval", "1", "--unit",
                          "horas"};
  return {
      {"k1", en_buenos_aires(QStringList{"--kind", "1"} + horas)},
      {"k2", en_buenos_aires(QStringList{"--kind", "2"} + dias)},
      {"k3", en_buenos_aires(QStringList{"--kind", "3"} + horas)},
      {"k4_salida", en_buenos_aires(QStringList{"--kind", "4", "--mode", "1"} + dias)},
      {"k4_transito", en_buenos_aires(QStringList{"--kind", "4", "--mode", "0"} + dias)},
      {"k5", en_buenos_aires(QStringList{"--kind", "5"} + horas)},
      {"k6", en_buenos_aires(QStringList{"--kind", "6", "--planet", "1"} + dias)},
      {"k7", en_buenos_aires(QStringList{"--kind", "7", "--planet", "2"} + dias)},
      {"k8", en_buenos_aires(QStringList{"--kind", "8", "--planet", "4"} + dias)},
      {"k9", en_buenos_aires(QStringList{"--kind", "9"} + dias)},
      {"sid",
       {"--kind", "sid", "--date", "15/03/2026", "--time", "06:30:00", "--lon", "-058:22:54", "--zone", "-03:00"},
       false},
      {"fases", {"--kind", "fases", "--date", "05/03/2026", "--zone", "-03:00"}, false},
      {"ilu", en_buenos_aires({"--kind", "ilu"}), false},
  };
}

// What a run leaves: its exit, its output, its report files and, printed,
// the text of its PDF.
struct Resultado {
  int codigo = -1;
  QString salida, error;
  std::map<QString, QByteArray> informes;
  QString impreso;
};

// The driver under `localidad` as a desktop sets it (LANG, no LC_*
// variable), with the build's locales.
Resultado correr_en(const CarpetaPrueba& c, const QStringList& args, const QString& localidad, const QString& pdf) {
  for (const QString& f : archivos_informe()) QFile::remove(c.archivo(f));
  if (!pdf.isEmpty()) QFile::remove(pdf);
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  for (const QString& v : entorno.keys())
    if (v.startsWith(QLatin1String("LC_"))) entorno.remove(v);
  entorno.insert(QStringLiteral("LANG"), localidad);
  entorno.insert(QStringLiteral("LOCPATH"), QStringLiteral(VELDRANA_LOCALIDADES));
  entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcess p;
  p.setProcessEnvironment(entorno);
  p.start(QStringLiteral(VELDRANA_RUN), QStringList{"--folder", c.ruta()} + args +
                                            (pdf.isEmpty() ? QStringList() : QStringList{"--pdf", pdf}));
  Resultado r;
  if (!terminar(p, kEsperaColgada)) return r;
  r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.salida = QString::fromUtf8(p.readAllStandardOutput());
  r.error = QString::fromUtf8(p.readAllStandardError());
  for (const QString& f : informes_escritos(c.ruta())) r.informes[f] = leer_bytes(c.archivo(f));
  if (!pdf.isEmpty()) r.impreso = texto_pdf(pdf);
  return r;
}

class ConductorRegional : public ::testing::TestWithParam<Pedido> {};

}  // namespace

TEST_P(ConductorRegional, CadaLocalidadDaLoMismoQueC) {
  const Pedido& pedido = GetParam();
  CarpetaPrueba carpeta;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const bool impreso : {false, true}) {
    if (impreso && !pedido.imprime) continue;
    SCOPED_TRACE(impreso ? "--pdf" : "sin --pdf");
    const QString pdf = impreso ? dir.filePath(QStringLiteral("informe.pdf")) : QString();
    const Resultado c = correr_en(carpeta, pedido.args, QStringLiteral("C"), pdf);
    ASSERT_EQ(c.codigo, 0) << c.error.toStdString();
    const bool hay_informe = !c.informes.empty();
    // A run that prints prints its report; the kinds that print a line say so.
    EXPECT_TRUE(hay_informe || !c.salida.isEmpty());
    for (const char* localidad : {"es_AR.UTF-8", "de_DE.UTF-8", "ps_AF.UTF-8"}) {
      SCOPED_TRACE(localidad);
      const Resultado l = correr_en(carpeta, pedido.args, QLatin1String(localidad), pdf);
      EXPECT_EQ(l.codigo, c.codigo) << l.error.toStdString();
      EXPECT_EQ(l.error, c.error);
      EXPECT_EQ(l.salida, c.salida);
      EXPECT_TRUE(l.informes == c.informes) << "los archivos del informe difieren";
      EXPECT_EQ(l.impreso, c.impreso);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tipos, ConductorRegional, ::testing::ValuesIn(pedidos()),
                         [](const ::testing::TestParamInfo<Pedido>& i) { return i.param.nombre; });
