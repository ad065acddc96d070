#pragma once
// The headless driver run as its own process in a test: its exit status and
// what it wrote on standard output and standard error. The test target defines VELDRANA_RUN, the
// driver's path.
#include "carpeta_prueba.h"
#include "espera_prueba.h"
#include "permisos_prueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

struct Corrida {
  int codigo = -1;
  QString error;
  QString salida;
  // The lines of standard output, without empty ones.
  QStringList lineas() const { return salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// Waits for a started process to end within `espera_ms`. A process that
// does not end is a failure of the test (never taken for an exit code): it
// is killed, and false.
inline bool terminar(QProcess& p, int espera_ms) {
  if (p.waitForFinished(espera_ms)) return true;
  ADD_FAILURE() << "la corrida no terminó en " << espera_ms << " ms: " << p.program().toStdString() << ' '
                << p.arguments().join(' ').left(300).toStdString();
  p.kill();
  p.waitForFinished(-1);
  return false;
}

// The program `programa` with `args`: its exit code (-1 when it did not end
// in time, or crashed) and its output. `en_el_hijo`, when given, runs in the
// child process before the program starts.
inline Corrida correr_programa(const QString& programa, const QStringList& args, int espera_ms = kEsperaColgada,
                               const std::function<void()>& en_el_hijo = {}) {
  QProcess p;
  if (en_el_hijo) p.setChildProcessModifier(en_el_hijo);
  p.start(programa, args);
  const bool termino = terminar(p, espera_ms);
  const int codigo = termino && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return {codigo, QString::fromUtf8(p.readAllStandardError()), QString::fromUtf8(p.readAllStandardOutput())};
}

// veldrana-run --folder carpeta args...
inline Corrida correr(const QString& carpeta, const QStringList& args, int espera_ms = kEsperaColgada) {
  return correr_programa(QStringLiteral(VELDRANA_RUN), QStringList{"--folder", carpeta} + args, espera_ms);
}

// The same run stopped by a file's permissions as any other user's is, also
// as root (see dejar_poderes_de_root): exit code kSinDejarPoderes when root
// cannot drop its powers.
inline Corrida correr_sin_pasar_permisos(const QString& carpeta, const QStringList& args, int espera_ms = kEsperaColgada) {
  return correr_programa(QStringLiteral(VELDRANA_RUN), QStringList{"--folder", carpeta} + args, espera_ms,
                         dejar_poderes_de_root);
}

// A copy of the driver, both its programs, in a folder of its own that
// every user may enter: what a run as another user (or without root's
// power over permissions) starts, wherever the checkout lives (a home
// folder that others cannot enter too). valido() tells whether it was made.
class ConductorCopiado {
 public:
  ConductorCopiado() {
    if (!dir_.isValid() || !QFile::setPermissions(dir_.path(), kTodos)) return;
    const QFileInfo original(QStringLiteral(VELDRANA_RUN));
    for (const QString& n : {original.fileName(), original.fileName() + QStringLiteral("-pdf")}) {
      const QString copia = dir_.filePath(n);
      if (!QFile::copy(original.dir().filePath(n), copia) || !QFile::setPermissions(copia, kTodos)) return;
    }
    valido_ = true;
  }
  bool valido() const { return valido_; }
  // The copy of veldrana-run (veldrana-run-pdf stands beside it).
  QString programa() const { return dir_.filePath(QFileInfo(QStringLiteral(VELDRANA_RUN)).fileName()); }

 private:
  static constexpr QFileDevice::Permissions kTodos =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
      QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
  QTemporaryDir dir_;
  bool valido_ = false;
};

// Removes the report files of both forms from a test's folder.
inline void borrar_informes(const CarpetaPrueba& c) {
  for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"}) QFile::remove(c.archivo(QLatin1String(f)));
}

// The strace program, or an empty path where it is not installed.
inline QString strace() { return QStandardPaths::findExecutable(QStringLiteral("strace")); }
// Given first to a strace run of `opciones`: where the processes are
// followed (-f) and only errors are injected, they stop only at the calls
// traced (a seccomp filter) instead of at every call, which halves the time
// of a traced run; the calls of an injection are then its traced ones. A
// signal injected (a kill at a call) is not delivered under the filter, so
// such a run goes without it, as one where the filter cannot be set up.
inline QStringList strace_filtrado(const QStringList& opciones) {
  static const QRegularExpression inyeccion(QStringLiteral("^inject=([^:]+):"));
  if (!opciones.contains(QStringLiteral("-f"))) return {};
  for (const QString& o : opciones)
    if (o.contains(QLatin1String("signal="))) return {};
  QString llamadas;
  for (const QString& o : opciones) {
    if (o.startsWith(QLatin1String("trace="))) return {QStringLiteral("--seccomp-bpf")};
    if (const QRegularExpressionMatch m = inyeccion.match(o); m.hasMatch()) llamadas = m.captured(1);
  }
  if (llamadas.isEmpty()) return {};
  return {QStringLiteral("--seccomp-bpf"), QStringLiteral("-e"), QStringLiteral("trace=") + llamadas};
}

// The driver run under strace with `opciones`: its exit code (-1 when it
// was killed) and what it wrote, strace's own lines left out. `en_el_hijo`,
// when given, runs in the child process before strace starts (a working
// folder of its own).
inline Corrida corrida_bajo_strace(const QStringList& opciones, const QString& carpeta, const QStringList& args,
                                   const std::function<void()>& en_el_hijo = {}) {
  QProcess p;
  // A traced process cannot look for leaks (that needs ptrace itself): in a
  // sanitizer build the leak check is left to the runs not traced.
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert(QStringLiteral("ASAN_OPTIONS"),
                 entorno.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
  p.setProcessEnvironment(entorno);
  if (en_el_hijo) p.setChildProcessModifier(en_el_hijo);
  p.start(strace(), strace_filtrado(opciones) + opciones +
                        QStringList{"--", QStringLiteral(VELDRANA_RUN), "--folder", carpeta} + args);
  const bool termino = terminar(p, kEsperaColgada) && p.exitStatus() == QProcess::NormalExit;
  const int codigo = !termino || p.exitCode() == 128 + 9 ? -1 : p.exitCode();
  // Nor the sanitizer runtime's own warnings in a sanitizer build, which the
  // injected errors reach too (its reading of the program's path at start):
  // a finding of its own still stops the run with its own exit code.
  static const QRegularExpression aviso_del_sanitizador(QStringLiteral("^==\\d+==WARNING: "));
  QString error;
  for (const QString& l : QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n')))
    if (!l.startsWith(QLatin1String("strace: ")) && !l.startsWith(strace() + QLatin1String(": ")) &&
        !aviso_del_sanitizador.match(l).hasMatch())
      error += l + QLatin1Char('\n');
  error.chop(1);
  return {codigo, error, QString::fromUtf8(p.readAllStandardOutput())};
}

// Its exit code alone.
inline int bajo_strace(const QStringList& opciones, const QString& carpeta, const QStringList& args) {
  return corrida_bajo_strace(opciones, carpeta, args).codigo;
}

// The driver's arguments of a request at Buenos Aires from 0 h of `fecha`:
// `cantidad` days, or 48 hours.
inline QStringList pedido_dias(const char* tipo, const char* fecha, const char* cantidad) {
  return {"--kind", tipo, "--date", fecha, "--time", "00:00:00", "--lat", "-34:36:00", "--lon", "-058:22:00",
          "--zone", "-03:00", "--count", cantidad, "--interval", "1", "--unit", "dias"};
}
inline QStringList pedido_horas(const char* tipo, const char* fecha) {
  return {"--kind", tipo, "--date", fecha, "--time", "00:00:00", "--lat", "-34:36:00", "--lon", "-058:22:00",
          "--zone", "-03:00", "--count", "48", "--interval", "1", "--unit", "horas"};
}
