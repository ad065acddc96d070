#pragma once
// A small tmpfs of its own for one test (a full disk on demand).
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

// A small file system of its own for one test, when this process may mount
// one (as root); unmounted at the end.
class DiscoChico {
 public:
  explicit DiscoChico(qint64 kb) {
    if (!dir_.isValid()) return;
    const QByteArray opciones = "size=" + QByteArray::number(kb) + "k";
    montado_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, opciones.constData()) == 0;
  }
  ~DiscoChico() {
    if (montado_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
  }
  bool montado() const { return montado_; }
  // Mounted again with other options ("nr_inodes=12"), or read-only: true
  // when the system did it.
  bool remontar(const QByteArray& opciones) {
    return montado_ && ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_REMOUNT,
                               opciones.constData()) == 0;
  }
  bool solo_lectura() {
    return montado_ &&
           ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  QString ruta() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  bool montado_ = false;
};

// The bytes free for this process on the file system of `carpeta`.
inline qint64 libre(const QString& carpeta) {
  struct statvfs s {};
  if (::statvfs(QFile::encodeName(carpeta).constData(), &s) != 0) return 0;
  return qint64(s.f_bavail) * qint64(s.f_frsize);
}

// Fills the file system of `carpeta` with a file RELLENO until `bytes` are
// left free.
inline void llenar(const QString& carpeta, qint64 bytes) {
  QFile f(QDir(carpeta).filePath("RELLENO"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  const QByteArray bloque(4096, 'x');
  for (qint64 l = libre(carpeta); l > bytes; l = libre(carpeta)) {
    const qint64 n = std::min<qint64>(bloque.size(), l - bytes);
    if (f.write(bloque.constData(), n) != n || !f.flush()) break;
  }
}

// The bytes of the files of `carpeta` (a system's folder to be copied onto
// a small disk).
inline qint64 tamano_carpeta(const QString& carpeta) {
  qint64 t = 0;
  for (const QFileInfo& f : QDir(carpeta).entryInfoList(QDir::Files)) t += f.size();
  return t;
}

// Every name in `carpeta`, hidden ones included (a new file left behind).
inline QStringList nombres_en(const QString& carpeta) {
  return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The permission bits of the file at `ruta`, -1 when there is none.
inline int permisos(const QString& ruta) {
  struct stat s {};
  return ::stat(QFile::encodeName(ruta).constData(), &s) == 0 ? int(s.st_mode & 07777) : -1;
}

// The permissions a file made now gets: 0666 less this process's umask.
inline int permisos_de_uno_nuevo() {
  const mode_t m = ::umask(0);
  ::umask(m);
  return int(0666 & ~m);
}
