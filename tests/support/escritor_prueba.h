#pragma once
// A new file held as a live writer holds it while it writes: open, under
// the system's lock that writers take on their new files (an open file
// description's write lock on the whole file), until this object goes.
// Whatever process number its name carries, a sweep must leave it.
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <unistd.h>

class EscritorPrueba {
 public:
  explicit EscritorPrueba(const QString& ruta)
      : fd_(::open(QFile::encodeName(ruta).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC)) {
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    bloqueado_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &l) == 0;
  }
  ~EscritorPrueba() {
    if (fd_ >= 0) ::close(fd_);
  }
  EscritorPrueba(const EscritorPrueba&) = delete;
  EscritorPrueba& operator=(const EscritorPrueba&) = delete;

  // Whether it holds the file and its lock.
  bool bloqueado() const { return bloqueado_; }

 private:
  int fd_;
  bool bloqueado_ = false;
};
