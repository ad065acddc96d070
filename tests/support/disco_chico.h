#pragma once
// A small tmpfs of its own for one test (a full disk on demand).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <sys/mount.h>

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
  QString ruta() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  bool montado_ = false;
};
