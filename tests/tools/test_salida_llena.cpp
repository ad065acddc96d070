// What the driver prints (--help, the result of --kind sid and fases) that
// cannot be written is a run that failed: exit 1, and one Spanish line on
// standard error with the system's reason.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The driver with `args`, its standard output on a device that takes
// nothing (every write: "no space left").
Corrida correr_sin_lugar(const QStringList& args) {
  QProcess p;
  p.setStandardOutputFile(QStringLiteral("/dev/full"));
  p.start(QStringLiteral(VELDRANA_RUN), args);
  const bool termino = terminar(p, kEsperaColgada);
  const int codigo = termino && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return {codigo, QString::fromUtf8(p.readAllStandardError()), {}};
}

}  // namespace

TEST(SalidaLlena, LoQueNoSePuedeEscribirEsUnFallo) {
  if (!QFileInfo(QStringLiteral("/dev/full")).exists()) GTEST_SKIP() << "no hay /dev/full";
  CarpetaPrueba c;
  const struct {
    const char* caso;
    QStringList args;
    const char* linea;
  } casos[] = {
      {"--help", {"--help"}, "No se pudo escribir la ayuda. (no queda espacio en el disco)\n"},
      {"sid",
       {"--folder", c.ruta(), "--kind", "sid", "--date", "15/03/2026", "--time", "17:48:27", "--lon", "-058:22:54",
        "--zone", "-03:00"},
       "No se pudo escribir el resultado. (no queda espacio en el disco)\n"},
      {"fases",
       {"--folder", c.ruta(), "--kind", "fases", "--date", "03/01/2026", "--zone", "-03:00"},
       "No se pudo escribir el resultado. (no queda espacio en el disco)\n"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    // Written where there is room, the same run ends well.
    const Corrida bien = correr_programa(QStringLiteral(VELDRANA_RUN), k.args);
    ASSERT_EQ(bien.codigo, 0) << bien.error.toStdString();
    EXPECT_FALSE(bien.salida.isEmpty());
    const Corrida r = correr_sin_lugar(k.args);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.error, QString::fromUtf8(k.linea));
  }
}
