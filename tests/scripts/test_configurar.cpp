// The start command (scripts/ejecutar.sh) and the test command
// (scripts/probar.sh, which builds through scripts/compilar.sh) configure
// build/ the same way: what one built, the other goes on from. The scripts
// run from a copy of the scripts' folder in a checkout of the test's own,
// with stand-ins first on the path that build nothing: `cmake` writes down
// its arguments, `ctest` runs no test, `dpkg-query` finds every package
// installed (and `apt-get` and `sudo` refuse, should one be asked for).
#include "espera_prueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void escribir(const QString& ruta, const QByteArray& bytes) {
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// An executable shell script of `cuerpo`.
void orden(const QString& ruta, const QByteArray& cuerpo) {
  escribir(ruta, "#!/bin/sh\n" + cuerpo);
  ASSERT_TRUE(QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::ExeOwner));
}

}  // namespace

TEST(ConfigurarBuild, ElArranqueYLasPruebasLoConfiguranIgual) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QDir base(dir.path());
  const QString raiz = base.filePath(QStringLiteral("checkout")), ordenes = base.filePath(QStringLiteral("ordenes"));
  const QString registro = base.filePath(QStringLiteral("cmake.txt"));
  ASSERT_TRUE(QDir().mkpath(raiz + QStringLiteral("/scripts")));
  ASSERT_TRUE(QDir().mkpath(raiz + QStringLiteral("/build/sistema")));
  ASSERT_TRUE(QDir().mkpath(ordenes));
  const QDir scripts(QStringLiteral(VELDRANA_SCRIPTS));
  for (const QString& n : scripts.entryList({QStringLiteral("*.sh")}, QDir::Files))
    ASSERT_TRUE(QFile::copy(scripts.filePath(n), raiz + QStringLiteral("/scripts/") + n)) << n.toStdString();
  // A build tree already configured, and its program (the start command
  // starts it).
  escribir(raiz + QStringLiteral("/build/CMakeCache.txt"), "CMAKE_BUILD_TYPE:STRING=RelWithDebInfo\n");
  orden(raiz + QStringLiteral("/build/sistema/veldrana"), "exit 0\n");
  // Each call of cmake on one line, its arguments in brackets; a build
  // builds nothing.
  orden(ordenes + QStringLiteral("/cmake"), "for a; do printf '[%s]' \"$a\"; done >> \"$VELDRANA_REGISTRO_CMAKE\"\n"
                                            "echo >> \"$VELDRANA_REGISTRO_CMAKE\"\n");
  orden(ordenes + QStringLiteral("/ctest"), "exit 0\n");
  orden(ordenes + QStringLiteral("/dpkg-query"), "printf 'install ok installed'\n");
  orden(ordenes + QStringLiteral("/apt-get"), "echo \"apt-get $*\" >&2; exit 1\n");
  orden(ordenes + QStringLiteral("/sudo"), "echo \"sudo $*\" >&2; exit 1\n");

  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert(QStringLiteral("PATH"), ordenes + QLatin1Char(':') + entorno.value(QStringLiteral("PATH")));
  entorno.insert(QStringLiteral("VELDRANA_REGISTRO_CMAKE"), registro);
  // The test command's check of the system's folder builds a tree of its
  // own: a command of the test's stands in its place.
  entorno.insert(QStringLiteral("VELDRANA_COMPROBACION_DE_PRUEBA"), QStringLiteral("true"));
  entorno.remove(QStringLiteral("CI"));

  // What each command configures, call after call.
  const auto configura = [&](const char* script) {
    QFile::remove(registro);
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral("bash"), {raiz + QStringLiteral("/scripts/") + QLatin1String(script)});
    if (!p.waitForFinished(kEsperaColgada)) {
      p.kill();
      p.waitForFinished(-1);
      ADD_FAILURE() << script << " no terminó";
    }
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << script;
    EXPECT_EQ(p.exitCode(), 0) << script << ": " << p.readAllStandardError().toStdString();
    QFile f(registro);
    QStringList r;
    if (f.open(QIODevice::ReadOnly))
      for (const QByteArray& l : f.readAll().split('\n'))
        if (!l.isEmpty() && !l.startsWith("[--build]")) r << QString::fromUtf8(l);
    return r;
  };
  const QStringList arranque = configura("ejecutar.sh");
  ASSERT_EQ(arranque.size(), 1) << arranque.join('\n').toStdString();
  EXPECT_TRUE(arranque[0].contains(QStringLiteral("[-B][%1/build]").arg(raiz))) << arranque[0].toStdString();
  for (const char* script : {"compilar.sh", "probar.sh"}) {
    SCOPED_TRACE(script);
    EXPECT_EQ(configura(script).join('\n').toStdString(), arranque.join('\n').toStdString());
  }
}
