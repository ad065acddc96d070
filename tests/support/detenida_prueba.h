#pragma once
// A program run under strace and stopped by a signal right after one of its
// calls, so that a test acts while it waits (puts something at a name it
// looked at, runs another program), then let go to its end.
#include "espera_prueba.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStandardPaths>
#include <QStringList>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

// How a stopped program ended: its exit code (-1 when it did not end, or
// was killed) and its standard error, strace's own lines left out.
struct FinDetenida {
  int codigo = -1;
  QString error;
};

// A file of /proc, read whole (its size says nothing).
inline QByteArray leer_proc(const QString& ruta) {
  QByteArray r;
  const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
  char b[4096];
  for (ssize_t n; fd >= 0 && (n = ::read(fd, b, sizeof b)) > 0;) r.append(b, n);
  if (fd >= 0) ::close(fd);
  return r;
}

// The pid of the child of the process `padre` whose command name (as the
// system keeps it, 15 bytes at most) starts as `programa`'s file name, once
// it is there (strace starts other children of its own first); -1 when it
// is not there within the hang guard.
inline pid_t hijo_de(qint64 padre, const QString& programa) {
  const QByteArray nombre = QFile::encodeName(QFileInfo(programa).fileName()).left(15);
  for (const QDeadlineTimer limite(kEsperaColgada); !limite.hasExpired();) {
    for (const QByteArray& h : leer_proc(QStringLiteral("/proc/%1/task/%1/children").arg(padre)).trimmed().split(' '))
      if (!h.isEmpty() && leer_proc(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(h))).startsWith(nombre))
        return pid_t(h.toLongLong());
    ::usleep(1000);
  }
  return -1;
}

// Whether the process `pid` is stopped (by a signal, or by its tracer).
inline bool detenido(pid_t pid) {
  const QByteArray estado = leer_proc(QStringLiteral("/proc/%1/stat").arg(pid));
  const qsizetype fin = estado.lastIndexOf(')');
  return fin > 0 && fin + 2 < estado.size() && (estado[fin + 2] == 'T' || estado[fin + 2] == 't');
}

// `programa` with `args`, stopped by SIGSTOP right after the `n`th call
// `llamada` of its own process (as strace counts them for inject).
// detenida() tells whether it stopped there (a failure is added otherwise
// and it is killed); seguir() lets it go to its end.
class CorridaDetenida {
 public:
  CorridaDetenida(const QString& programa, const QStringList& args, const QString& llamada, int n,
                  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment()) {
    // A traced process cannot look for leaks (that needs ptrace itself).
    entorno.insert(QStringLiteral("ASAN_OPTIONS"),
                   entorno.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    p_.setProcessEnvironment(entorno);
    p_.start(strace_, QStringList{"-o", "/dev/null", "-e", "trace=" + llamada, "-e",
                                   QStringLiteral("inject=%1:signal=STOP:when=%2").arg(llamada).arg(n), "--",
                                   programa} +
                           args);
    if (!p_.waitForStarted()) {
      ADD_FAILURE() << "strace no arrancó";
      return;
    }
    pid_ = hijo_de(p_.processId(), programa);
    if (pid_ <= 0) {
      ADD_FAILURE() << "no se encontró " << programa.toStdString() << " bajo strace";
      matar();
      return;
    }
    // Stopped: seen stopped a while on end (between the stop at the call
    // and the stop by the signal it runs a moment).
    int quieta = 0;
    for (const QDeadlineTimer limite(kEsperaColgada); !limite.hasExpired() && quieta < 100 && ::kill(pid_, 0) == 0;) {
      quieta = detenido(pid_) ? quieta + 1 : 0;
      ::usleep(1000);
    }
    if (quieta < 100) {
      ADD_FAILURE() << "la corrida " << pid_ << " no se detuvo en la llamada " << llamada.toStdString() << " " << n
                    << ": " << leer_proc(QStringLiteral("/proc/%1/stat").arg(pid_)).left(60).toStdString() << " "
                    << QString::fromUtf8(p_.readAllStandardError()).toStdString();
      ::kill(pid_, SIGKILL);
      matar();
      return;
    }
    detenida_ = true;
  }
  ~CorridaDetenida() { matar(); }
  CorridaDetenida(const CorridaDetenida&) = delete;
  CorridaDetenida& operator=(const CorridaDetenida&) = delete;

  bool detenida() const { return detenida_; }

  // Lets it go on, again until it ends (a continue that came before the
  // stop itself took effect is lost): its exit code (-1 when it did not end
  // within the hang guard, or was killed) and its standard error.
  FinDetenida seguir() {
    bool termino = false;
    for (const QDeadlineTimer limite(kEsperaColgada); !(termino = p_.waitForFinished(200)) && !limite.hasExpired();)
      ::kill(pid_, SIGCONT);
    if (!termino) {
      ADD_FAILURE() << "la corrida no terminó tras seguir";
      matar();
      return {};
    }
    QString error;
    for (const QString& l : QString::fromUtf8(p_.readAllStandardError()).split(QLatin1Char('\n')))
      if (!l.isEmpty() && !l.startsWith(QLatin1String("strace: ")) && !l.startsWith(strace_ + QLatin1String(": ")))
        error += l + QLatin1Char('\n');
    const int codigo = p_.exitStatus() == QProcess::NormalExit ? p_.exitCode() : -1;
    return {codigo, error};
  }

 private:
  void matar() {
    if (p_.state() == QProcess::NotRunning) return;
    p_.kill();
    p_.waitForFinished(-1);
  }
  const QString strace_ = QStandardPaths::findExecutable(QStringLiteral("strace"));
  QProcess p_;
  pid_t pid_ = -1;
  bool detenida_ = false;
};
