#pragma once
// What a test lays at the names the program owns in the system's folder (its
// lock file, the databases' journals), and the line the program says of what
// is no file there.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QSysInfo>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The number of a process that has ended.
inline qint64 proceso_terminado() {
  const pid_t hijo = ::fork();
  if (hijo == 0) ::_exit(0);
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  return qint64(hijo);
}

// The name of this test's program, as a lock file names its holder's.
inline QByteArray programa_propio() {
  return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName().toUtf8();
}

// A lock file's lines naming process `pid` of this machine, run by the
// program `programa`, as a holder writes them.
inline QByteArray lineas_de(qint64 pid, const QByteArray& programa = programa_propio()) {
  return QByteArray::number(pid) + '\n' + programa + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' +
         QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
}

// What may stand at a journal's name instead of a file: a folder, a link to
// a file outside the folder, a link to nothing. `poner` lays it at a path.
struct FormaAjena {
  const char* caso;
  std::function<bool(const QString&)> poner;
};

// The three forms, the links leading to `ajeno` and to `nada`.
inline std::vector<FormaAjena> formas_ajenas(const QString& ajeno, const QString& nada) {
  return {
      {"carpeta", [](const QString& r) { return QDir().mkdir(r); }},
      {"enlace a un archivo de afuera", [ajeno](const QString& r) { return QFile::link(ajeno, r); }},
      {"enlace a nada", [nada](const QString& r) { return QFile::link(nada, r); }},
  };
}

// Removes what a FormaAjena laid at `ruta` (never what a link leads to).
inline void quitar_forma(const QString& ruta) {
  if (QFileInfo(ruta).isDir() && !QFileInfo(ruta).isSymLink())
    QDir().rmdir(ruta);
  else
    QFile::remove(ruta);
}

// The refusal of a folder or a link at the name `nombre` the program owns.
inline QString no_es_archivo_comun(const QString& nombre) {
  return QStringLiteral("%1, en la carpeta del sistema, no es un archivo común (es una carpeta o un enlace): "
                        "quítelo para calcular.")
      .arg(nombre);
}
