#include "platform/lectura.h"

#include "platform/errores.h"
#include "platform/sello.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

void no_comun(const QString& ruta) {
  throw ErrorArchivo(QStringLiteral("El archivo %1 de la carpeta del sistema no es un archivo común.")
                         .arg(QFileInfo(ruta).fileName()));
}
void muy_grande(const QString& ruta, qint64 limite) {
  throw ErrorArchivo(
      QStringLiteral("El archivo %1 de la carpeta del sistema es demasiado grande (más de %2 MB).")
          .arg(QFileInfo(ruta).fileName())
          .arg(limite / (1024 * 1024)));
}

// What the system told of a file that is not a link.
Mirada mirada_de(const struct stat& s) {
  Mirada m;
  m.dispositivo = s.st_dev;
  m.inodo = s.st_ino;
  if (S_ISREG(s.st_mode)) {
    m.clase = ClaseRuta::ArchivoComun;
    m.tamanio = qint64(s.st_size);
  } else {
    m.clase = S_ISDIR(s.st_mode) ? ClaseRuta::Carpeta : ClaseRuta::Otra;
  }
  return m;
}

Mirada mirar_ruta(const QString& ruta, Enlaces enlaces) {
  const QByteArray nativa = QFile::encodeName(ruta);
  Mirada m;
  struct stat s {};
  if (::lstat(nativa.constData(), &s) != 0) {
    m.error = errno;
    return m;
  }
  if (S_ISLNK(s.st_mode)) {
    // Followed, a link is what it names; a link to nothing stays a link.
    if (enlaces == Enlaces::NoSeguir || ::stat(nativa.constData(), &s) != 0) {
      m.clase = ClaseRuta::Enlace;
      return m;
    }
  }
  return mirada_de(s);
}

Mirada mirar_descriptor(int fd) {
  struct stat s {};
  if (::fstat(fd, &s) != 0) {
    Mirada m;
    m.error = errno;
    return m;
  }
  return mirada_de(s);
}

namespace {

bool mismo_de_clase(const Mirada& a, const Mirada& b, ClaseRuta clase) {
  return a.clase == clase && b.clase == clase && a.dispositivo == b.dispositivo && a.inodo == b.inodo;
}

}  // namespace

bool mismo_archivo(const Mirada& a, const Mirada& b) { return mismo_de_clase(a, b, ClaseRuta::ArchivoComun); }

bool misma_carpeta(const Mirada& a, const Mirada& b) { return mismo_de_clase(a, b, ClaseRuta::Carpeta); }

ClaseRuta clase_de_ruta(const QString& ruta, Enlaces enlaces, qint64* tamanio) {
  const Mirada m = mirar_ruta(ruta, enlaces);
  if (tamanio && m.clase == ClaseRuta::ArchivoComun) *tamanio = m.tamanio;
  return m.clase;
}

QString motivo_de_nada(const Mirada& m) {
  return m.clase != ClaseRuta::Ninguna || m.error == 0 || m.error == ENOENT || m.error == ENOTDIR
             ? QString()
             : texto_error_sistema(m.error);
}

void verificar_archivo_comun(const QString& ruta, qint64 limite) {
  // Links are not followed: a name of the folder never leads outside it.
  const Mirada m = mirar_ruta(ruta, Enlaces::NoSeguir);
  switch (m.clase) {
    case ClaseRuta::Ninguna:
      return;
    case ClaseRuta::ArchivoComun:
      if (m.tamanio > limite) muy_grande(ruta, limite);
      verificar_sello(ruta);
      return;
    default:
      no_comun(ruta);
  }
}

QByteArray ruta_abierta(int fd) {
  char enlace[40];
  std::snprintf(enlace, sizeof enlace, "/proc/self/fd/%d", fd);
  QByteArray r(PATH_MAX, '\0');
  const ssize_t n = ::readlink(enlace, r.data(), std::size_t(r.size()));
  if (n < 0) return {};
  if (n >= r.size()) {
    errno = ENAMETOOLONG;
    return {};
  }
  if (n == 0 || r[0] != '/') {
    errno = ENOENT;
    return {};
  }
  r.truncate(n);
  return r;
}

namespace {

// leer_archivo_comun; with `si_falta`, a missing file is no error: false.
bool leer_comun(const QString& ruta, qint64 limite, bool si_falta, QByteArray& salida) {
  // One descriptor, opened without following a link and without waiting on
  // a pipe: what stands there is judged on it, never on the name again.
  int fd;
  do
    fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int error = errno;
    if (si_falta && error == ENOENT) return false;
    if (error == ELOOP) no_comun(ruta);
    throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo leer el archivo %1.").arg(QFileInfo(ruta).fileName()),
                                  texto_error_sistema(error)));
  }
  QFile f;
  if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo leer el archivo %1.").arg(QFileInfo(ruta).fileName()),
                                  f.errorString()));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) no_comun(ruta);
  if (st.st_size > limite) muy_grande(ruta, limite);
  verificar_sello(ruta);
  // The file's size and one byte more, then on in pieces while it grows: never
  // more than the bound, and no buffer of the bound's size for a small file.
  QByteArray b;
  qint64 pedir = std::min(std::max<qint64>(f.size(), 0), limite) + 1;
  while (b.size() <= limite) {
    const QByteArray parte = f.read(pedir);
    if (parte.isEmpty()) break;
    b += parte;
    // Less than asked is the end of a file (a pipe or device never gets here).
    if (parte.size() < pedir) break;
    pedir = std::min<qint64>(limite + 1 - b.size(), qint64(1) << 20);
  }
  if (b.size() > limite) muy_grande(ruta, limite);
  if (f.error() != QFileDevice::NoError)
    throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo leer el archivo %1.").arg(QFileInfo(ruta).fileName()),
                                  f.errorString()));
  salida = std::move(b);
  return true;
}

}  // namespace

QByteArray leer_archivo_comun(const QString& ruta, qint64 limite) {
  QByteArray b;
  leer_comun(ruta, limite, false, b);
  return b;
}

bool leer_archivo_comun_si_hay(const QString& ruta, QByteArray& bytes, qint64 limite) {
  return leer_comun(ruta, limite, true, bytes);
}

}  // namespace platform
