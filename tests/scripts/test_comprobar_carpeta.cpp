// The folder check's look at the folder where the user runs the program
// (scripts/comprobar_carpeta.sh --programa-abierto): every file there keeps
// its bytes and its inode while the check runs. The check in its own tree
// takes minutes; here a command of the test's stands in its place
// (VELDRANA_COMPROBACION_DE_PRUEBA), which the check says first, and changes
// the folder or not, with the program open there (its lock held as the
// program holds it) or not, under CI or on a developer's desk.
#include "espera_prueba.h"
#include "platform/cerrojo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What the command in the check's place does in BUILD_DIR/sistema ($1).
const char* const kNada = "true";
const char* const kUnByte = "printf x >> \"$1/sistema/SALIDA.TXT\"";
// The same bytes under a new inode, as a rebuild's delivery would put them.
const char* const kOtroNodo =
    "cp \"$1/sistema/SALIDA.TXT\" \"$1/sistema/.nuevo\" && mv \"$1/sistema/.nuevo\" \"$1/sistema/SALIDA.TXT\"";
const char* const kFalla = "exit 1";

struct Corrida {
  int salida = -1;
  QString error;
};

Corrida comprobar(const QString& build, bool ci, const char* en_su_lugar) {
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.remove(QStringLiteral("CI"));
  if (ci) entorno.insert(QStringLiteral("CI"), QStringLiteral("true"));
  entorno.insert(QStringLiteral("VELDRANA_COMPROBACION_DE_PRUEBA"), QString::fromUtf8(en_su_lugar));
  QProcess p;
  p.setProcessEnvironment(entorno);
  p.start(QStringLiteral("bash"), {QStringLiteral(VELDRANA_SCRIPTS "/comprobar_carpeta.sh"),
                                   QStringLiteral("--programa-abierto"), build});
  Corrida r;
  if (!p.waitForFinished(kEsperaColgada) || p.exitStatus() != QProcess::NormalExit) {
    p.kill();
    p.waitForFinished(-1);
    ADD_FAILURE() << "la comprobación no terminó";
    return r;
  }
  r.salida = p.exitCode();
  r.error = QString::fromUtf8(p.readAllStandardError());
  // The check's first line: the command that stood in its place.
  const QString reemplazo = QStringLiteral("comprobar_carpeta: aviso: la comprobación se reemplazó por la orden de "
                                           "VELDRANA_COMPROBACION_DE_PRUEBA: %1\n")
                                .arg(QString::fromUtf8(en_su_lugar));
  EXPECT_TRUE(r.error.startsWith(reemplazo)) << r.error.toStdString();
  if (r.error.startsWith(reemplazo)) r.error.remove(0, reemplazo.size());
  return r;
}

}  // namespace

TEST(ComprobarCarpeta, CambioDeLaCarpetaDelUsuario) {
  struct Caso {
    const char* nombre;
    bool ci;
    bool programa_abierto;  // a process holds the folder's lock meanwhile
    const char* en_su_lugar;
    int salida;
    const char* linea;  // the start of the message, or nullptr: no message
  };
  const char* const cambio = "comprobar_carpeta: la comprobación cambió ";
  const char* const aviso = "comprobar_carpeta: aviso: ";
  const Caso casos[] = {
      // Under CI the check holds the folder itself: nobody but the check can
      // have changed it.
      {"CI, un byte", true, false, kUnByte, 1, cambio},
      {"CI, otro inodo", true, false, kOtroNodo, 1, cambio},
      {"CI, nada", true, false, kNada, 0, nullptr},
      {"CI, la comprobación falla", true, false, kFalla, 1, nullptr},
      // A program open there when the check came holds the lock: it may
      // have written there.
      {"CI, programa abierto", true, true, kUnByte, 0, aviso},
      // On a desk the check never takes the lock.
      {"escritorio, programa abierto", false, true, kUnByte, 0, aviso},
      {"escritorio, programa abierto, nada", false, true, kNada, 0, nullptr},
      {"escritorio, programa cerrado", false, false, kUnByte, 1, cambio},
      {"escritorio, programa cerrado, otro inodo", false, false, kOtroNodo, 1, cambio},
      {"escritorio, programa cerrado, nada", false, false, kNada, 0, nullptr},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    QTemporaryDir build;
    ASSERT_TRUE(build.isValid());
    const QString sistema = build.filePath(QStringLiteral("sistema"));
    ASSERT_TRUE(QDir().mkdir(sistema));
    for (const char* n : {"CMakeCache.txt", "sistema/SALIDA.TXT", "sistema/ENTRA.MDB"}) {
      QFile f(build.filePath(QString::fromUtf8(n)));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      ASSERT_EQ(f.write("contenido\n"), 10);
    }
    platform::CerrojoCarpeta programa;
    if (k.programa_abierto) {
      ASSERT_TRUE(programa.tomar(sistema, 0));
    }

    const Corrida r = comprobar(build.path(), k.ci, k.en_su_lugar);
    EXPECT_EQ(r.salida, k.salida) << r.error.toStdString();
    if (k.linea) {
      EXPECT_TRUE(r.error.startsWith(QString::fromUtf8(k.linea) + sistema)) << r.error.toStdString();
      EXPECT_TRUE(r.error.contains(QStringLiteral("./SALIDA.TXT"))) << r.error.toStdString();
    } else {
      EXPECT_EQ(r.error, QString());
    }
    // The lock file is the program's: the check leaves none behind.
    EXPECT_EQ(QFile::exists(sistema + QStringLiteral("/VELDRANA.LCK")), k.programa_abierto);
  }
}
