#include "platform/archivo_nuevo.h"

#include "platform/errores.h"
#include "platform/lectura.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringView>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// A name's largest size in bytes.
constexpr qsizetype kMayorNombre = 255;
// The digits of a process's number read back (more is no process's).
constexpr qsizetype kMayoresCifras = 18;
// The hexadecimal digits of a writer's mark (64 random bits).
constexpr qsizetype kCifrasMarca = 16;
// A sweep holds a new file's lock only for the moment of its look and its
// removal: a writer that finds it held tries again this many times, this
// many microseconds apart.
constexpr int kEsperasBarrido = 2000;
constexpr useconds_t kPausaBarridoUs = 1000;
// A new file swept away between its making and its lock is made again at
// most this many times.
constexpr int kVecesBarrido = 3;
}  // namespace

QByteArray bytes_de_ruta(const QString& ruta) {
  QByteArray r = QFile::encodeName(ruta);
  if (r.contains('\0')) r.clear();
  return r;
}

Escritor escritor_propio() {
  static const QString marca =
      QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(kCifrasMarca, QLatin1Char('0'));
  return Escritor(::getpid(), marca);
}

QString nombre_nuevo(const QString& nombre, const Escritor& escritor, QLatin1String sufijo) {
  QString cola = QLatin1Char('.') + QString::number(escritor.proceso);
  if (!escritor.marca.isEmpty()) cola += QLatin1Char('.') + escritor.marca;
  cola += sufijo;
  // The name is encoded once and cut in its bytes, at the start of a
  // character (never inside one), so that the work grows with the name's
  // length alone.
  QByteArray base = QFile::encodeName(nombre);
  const qsizetype cabe = std::max<qsizetype>(0, kMayorNombre - 1 - cola.size());
  if (base.size() > cabe) {
    qsizetype corte = cabe;
    while (corte > 0 && (uchar(base[corte]) & 0xc0) == 0x80) --corte;
    base.truncate(corte);
  }
  return QLatin1Char('.') + QFile::decodeName(base) + cola;
}

QString ruta_nuevo(const QString& ruta, QLatin1String sufijo) {
  const QFileInfo f(ruta);
  return f.dir().filePath(nombre_nuevo(f.fileName(), escritor_propio(), sufijo));
}

namespace {

bool cifra(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
bool cifra_de_marca(QChar c) { return cifra(c) || (c.unicode() >= 'a' && c.unicode() <= 'f'); }

// The writer that the end `cola` of a new file's name (what comes before
// its suffix) tells, with a mark when `con_marca`: false when it tells none.
bool leer_escritor(QStringView cola, bool con_marca, Escritor& escritor) {
  qsizetype fin = cola.size();
  if (con_marca) {
    if (fin < kCifrasMarca + 1 || cola[fin - kCifrasMarca - 1] != QLatin1Char('.')) return false;
    for (qsizetype i = fin - kCifrasMarca; i < fin; ++i)
      if (!cifra_de_marca(cola[i])) return false;
    escritor.marca = cola.mid(fin - kCifrasMarca).toString();
    fin -= kCifrasMarca + 1;
  }
  qsizetype inicio = fin;
  while (inicio > 0 && fin - inicio < kMayoresCifras && cifra(cola[inicio - 1])) --inicio;
  if (inicio == fin || inicio < 2 || cola[inicio - 1] != QLatin1Char('.')) return false;
  escritor.proceso = cola.mid(inicio, fin - inicio).toLongLong();
  return true;
}

}  // namespace

bool es_nuevo_de(const QString& nombre, const QString& destino, QLatin1String sufijo, Qt::CaseSensitivity letras) {
  if (!nombre.startsWith(QLatin1Char('.')) || !nombre.endsWith(sufijo)) return false;
  const QStringView cola = QStringView(nombre).left(nombre.size() - sufijo.size());
  // With a mark or, as an earlier version named them, without; the name
  // that writer would give the file compared whole: the file's name, the
  // number and the mark as they are written.
  for (const bool con_marca : {true, false}) {
    Escritor escritor;
    if (leer_escritor(cola, con_marca, escritor) &&
        nombre.compare(nombre_nuevo(destino, escritor, sufijo), letras) == 0)
      return true;
  }
  return false;
}

int quitar_nuevos(const QString& carpeta, const QStringList& destinos, QLatin1String sufijo,
                  Qt::CaseSensitivity letras) {
  DIR* d = ::opendir(bytes_de_ruta(carpeta).constData());
  if (!d) return 0;
  const QByteArray sufijo_c(sufijo.data(), sufijo.size());
  int quitados = 0;
  while (const dirent* e = ::readdir(d)) {
    const std::size_t largo = std::strlen(e->d_name);
    if (e->d_name[0] != '.' || largo < std::size_t(sufijo_c.size()) ||
        std::memcmp(e->d_name + largo - sufijo_c.size(), sufijo_c.constData(), sufijo_c.size()) != 0)
      continue;
    const QString n = QFile::decodeName(e->d_name);
    for (const QString& destino : destinos) {
      if (!es_nuevo_de(n, destino, sufijo, letras)) continue;
      // Whatever stands there goes, not followed: a link goes, never what
      // it names. A folder under such a name is nobody's new file.
      struct stat s {};
      if (::fstatat(::dirfd(d), e->d_name, &s, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(s.st_mode) &&
          ::unlinkat(::dirfd(d), e->d_name, 0) == 0 && S_ISREG(s.st_mode))
        ++quitados;
      break;
    }
  }
  ::closedir(d);
  return quitados;
}

namespace {

// The system's lock `tipo` (F_WRLCK, a writer's; F_RDLCK, a sweep's) on the
// whole file open at `fd`, taken without waiting: an open file
// description's lock, which every process of the machine sees whatever its
// PID namespace, and a network folder's server too where it keeps locks.
// The system lets it go when the last handle of that description closes,
// however its process ends. 0, or the error: EAGAIN or EACCES when another
// holds a lock in the way; anything else when the file system keeps no
// such locks.
int bloquear(int fd, short tipo) {
  struct flock l {};
  l.l_type = tipo;
  l.l_whence = SEEK_SET;
  int r;
  do r = ::fcntl(fd, F_OFD_SETLK, &l);
  while (r != 0 && errno == EINTR);
  return r == 0 ? 0 : errno;
}

bool ocupado(int error) { return error == EAGAIN || error == EACCES; }

// The writer's lock on its new file, open at `fd`, taken while a sweep that
// looks at that file holds its own for the moment of its look: 0, or the
// error of a file that stays held (EAGAIN), or of a file system that keeps
// no locks, on which the file is written without one (never swept).
int bloquear_para_escribir(int fd) {
  int error = bloquear(fd, F_WRLCK);
  for (int i = 0; ocupado(error) && i < kEsperasBarrido; ++i) {
    ::usleep(kPausaBarridoUs);
    error = bloquear(fd, F_WRLCK);
  }
  return error;
}

}  // namespace

namespace {

// Whether the name `r`, not followed, holds what a writer of this user
// makes and may leave: a regular file of this user's, of one name. `s`
// gets what the look found.
bool nuevo_propio(const QByteArray& r, struct stat& s) {
  return ::lstat(r.constData(), &s) == 0 && S_ISREG(s.st_mode) && s.st_uid == ::geteuid() && s.st_nlink == 1;
}

}  // namespace

bool quitar_nuevo_suelto(const QString& ruta) {
  const QByteArray r = bytes_de_ruta(ruta);
  struct stat s {};
  if (!nuevo_propio(r, s)) return false;
  // Opened only once seen a regular file, never followed, never waiting.
  const int fd = ::open(r.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat a {};
  // Held by no writer: the sweep holds the lock itself until the name is
  // gone, so that no writer takes this file up meanwhile. Removed only
  // while its name holds the very file that was locked.
  const bool quitado = ::fstat(fd, &a) == 0 && a.st_dev == s.st_dev && a.st_ino == s.st_ino &&
                       bloquear(fd, F_RDLCK) == 0 && es_el_archivo(ruta, a.st_dev, a.st_ino) &&
                       ::unlink(r.constData()) == 0;
  ::close(fd);
  return quitado;
}

bool quitar_nuevo_registrado(const QString& ruta, unsigned long long dispositivo, unsigned long long inodo) {
  if (dispositivo == 0 && inodo == 0) return false;
  const QByteArray r = bytes_de_ruta(ruta);
  struct stat s {};
  return nuevo_propio(r, s) && es_el_archivo(ruta, dispositivo, inodo) && ::unlink(r.constData()) == 0;
}

namespace {

// The announcement of the next new file made at one path (anunciar_nuevo).
struct Anunciado {
  QString ruta;
  Anuncio anuncio;
};
thread_local Anunciado anunciado;

// The announcement of a new file at `ruta`, taken (spent), or none.
Anuncio tomar_anuncio(const QString& ruta) {
  if (!anunciado.anuncio || anunciado.ruta != ruta) return {};
  Anuncio a = std::move(anunciado.anuncio);
  anunciado = {};
  return a;
}

// Gives the file open at `fd`, made without a name, the name `ruta`: 0, or
// the error (EEXIST when something stands there).
int nombrar(int fd, const QByteArray& ruta) {
  const QByteArray propio = "/proc/self/fd/" + QByteArray::number(fd);
  if (::linkat(AT_FDCWD, propio.constData(), AT_FDCWD, ruta.constData(), AT_SYMLINK_FOLLOW) == 0) return 0;
  const int error = errno;
  // Without /proc, through the handle itself (which some systems allow
  // only to privileged processes).
  if (error == ENOENT && ::linkat(fd, "", AT_FDCWD, ruta.constData(), AT_EMPTY_PATH) == 0) return 0;
  return error;
}

// Whether the look after a rename shows that it moved something other
// than this new file: `asa`, a handle of the new file's name taken before
// the rename (of the device and inode told), still bears that name, the
// name `nuevo` (its folder's path and name) the system last gave it, whole
// or removed since; or it was moved away under a third name and what
// stands at `destino` now (`hay`) is something but a regular file (a link,
// a pipe), which no writer puts in place. When the system names no file
// (no /proc), only the second tells. A handle given the target's name by
// the rename, wherever its folder went since, or kept by a network folder
// under a name of its own, shows this file's rename done.
bool su_nombre_tomado(int asa, unsigned long long dispositivo, unsigned long long inodo, const QByteArray& nuevo,
                      const QByteArray& destino, ClaseRuta hay) {
  const auto ultima_parte = [](const QByteArray& ruta) { return ruta.mid(ruta.lastIndexOf('/') + 1); };
  struct stat s {};
  QByteArray ultimo;
  if (asa >= 0 && ::fstat(asa, &s) == 0 && s.st_dev == dispositivo && s.st_ino == inodo)
    ultimo = ultima_parte(ruta_abierta(asa));
  if (ultimo.endsWith(" (deleted)")) ultimo.chop(10);
  if (!ultimo.isEmpty() && ultimo == ultima_parte(nuevo)) return true;
  if (!ultimo.isEmpty() && ultimo == ultima_parte(destino)) return false;
  return hay != ClaseRuta::ArchivoComun && hay != ClaseRuta::Ninguna;
}

}  // namespace

void anunciar_nuevo(const QString& ruta_nuevo, Anuncio anuncio) {
  anunciado.ruta = anuncio ? ruta_nuevo : QString();
  anunciado.anuncio = std::move(anuncio);
}

QString texto_error_nuevo(int error) {
  if (error == kOtroEnSuNombre) return QStringLiteral("otro archivo ocupó el lugar de su archivo nuevo");
  return texto_error_sistema(error);
}

ArchivoNuevo::ArchivoNuevo(const QString& ruta, QLatin1String sufijo) : ruta_(ruta_nuevo(ruta, sufijo)) {
  const QByteArray r = bytes_de_ruta(ruta_);
  // A file announced is made without a name, locked, told, and only then
  // named: a process killed at any moment leaves nothing under its name
  // that the announcement did not tell, and nothing a sweep may take for
  // a file nobody writes.
  const Anuncio anuncio = tomar_anuncio(ruta_);
  if (anuncio)
    fd_ = ::open(bytes_de_ruta(QFileInfo(ruta_).path()).constData(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0666);
  const bool sin_nombre = fd_ >= 0;
  struct stat s {};
  if (sin_nombre) {
    if (::fstat(fd_, &s) != 0) {
      error_ = errno;
      cerrar();
      return;
    }
    // Nobody else reaches a file without a name: the lock is free.
    bloquear(fd_, F_WRLCK);
  }
  for (int vez = 0; !sin_nombre; ++vez) {
    // What this process left under its own name, or anything planted
    // there, goes first (no other process names a file so); unlink() never
    // follows a link.
    const int sin_quitar = ::unlink(r.constData()) == 0 ? 0 : errno;
    fd_ = ::open(r.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0 || ::fstat(fd_, &s) != 0) {
      error_ = errno;
      // A file still there because it could not be removed: the removal's
      // own error says why.
      if (fd_ < 0 && error_ == EEXIST && sin_quitar != 0 && sin_quitar != ENOENT) error_ = sin_quitar;
      if (fd_ >= 0) ::unlink(r.constData());
      cerrar();
      if (error_ == 0) error_ = EBADF;
      return;
    }
    dispositivo_ = s.st_dev;
    inodo_ = s.st_ino;
    // Locked before anything is written in it. A sweep that found it in the
    // moment between its making and its lock holds the lock itself while
    // it removes it: once that is done the file is made again.
    const int bloqueo = bloquear_para_escribir(fd_);
    const bool en_el_nombre = mirar_su_nombre() == 0;
    if (en_el_nombre && !ocupado(bloqueo)) break;
    if (en_el_nombre) ::unlink(r.constData());
    cerrar();
    if (vez == kVecesBarrido) {
      error_ = EAGAIN;
      dispositivo_ = inodo_ = 0;
      return;
    }
  }
  dispositivo_ = s.st_dev;
  inodo_ = s.st_ino;
  if (anuncio) {
    try {
      anuncio(dispositivo_, inodo_);
    } catch (...) {
      if (!sin_nombre) ::unlink(r.constData());
      cerrar();
      throw;
    }
    if (sin_nombre && (error_ = nombrar(fd_, r)) != 0) {
      cerrar();
      return;
    }
    hecho_sin_nombre_ = sin_nombre;
  }
  quitar_al_final_ = true;
}

ArchivoNuevo ArchivoNuevo::tomar(const QString& ruta_nuevo) {
  ArchivoNuevo a;
  a.ruta_ = ruta_nuevo;
  a.fd_ = ::open(bytes_de_ruta(ruta_nuevo).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat s {};
  if (a.fd_ < 0 || ::fstat(a.fd_, &s) != 0 || !S_ISREG(s.st_mode)) {
    a.error_ = a.fd_ < 0 ? errno : EINVAL;
    a.cerrar();
    return a;
  }
  a.dispositivo_ = s.st_dev;
  a.inodo_ = s.st_ino;
  return a;
}

ArchivoNuevo::~ArchivoNuevo() {
  if (quitar_al_final_) quitar();
  cerrar();
}

ArchivoNuevo::ArchivoNuevo(ArchivoNuevo&& otro) noexcept
    : ruta_(std::move(otro.ruta_)),
      fd_(otro.fd_),
      error_(otro.error_),
      quitar_al_final_(otro.quitar_al_final_),
      hecho_sin_nombre_(otro.hecho_sin_nombre_),
      dispositivo_(otro.dispositivo_),
      inodo_(otro.inodo_) {
  otro.fd_ = -1;
  otro.quitar_al_final_ = false;
}

ArchivoNuevo& ArchivoNuevo::operator=(ArchivoNuevo&& otro) noexcept {
  if (this != &otro) {
    if (quitar_al_final_) quitar();
    cerrar();
    ruta_ = std::move(otro.ruta_);
    fd_ = otro.fd_;
    error_ = otro.error_;
    quitar_al_final_ = otro.quitar_al_final_;
    hecho_sin_nombre_ = otro.hecho_sin_nombre_;
    dispositivo_ = otro.dispositivo_;
    inodo_ = otro.inodo_;
    otro.fd_ = -1;
    otro.quitar_al_final_ = false;
  }
  return *this;
}

void ArchivoNuevo::cerrar() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int ArchivoNuevo::escribir(const char* datos, qint64 largo) {
  if (fd_ < 0) return EBADF;
  while (largo > 0) {
    const ssize_t n = ::write(fd_, datos, std::size_t(largo));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    datos += n;
    largo -= n;
  }
  return 0;
}

int ArchivoNuevo::sincronizar() {
  if (fd_ < 0) return EBADF;
  return ::fdatasync(fd_) == 0 ? 0 : errno;
}

int ArchivoNuevo::leer(QByteArray& bytes) const {
  bytes.clear();
  struct stat s {};
  if (fd_ < 0) return EBADF;
  if (::fstat(fd_, &s) != 0) return errno;
  bytes.resize(qsizetype(s.st_size));
  qint64 leidos = 0;
  while (leidos < bytes.size()) {
    const ssize_t n = ::pread(fd_, bytes.data() + leidos, std::size_t(bytes.size() - leidos), off_t(leidos));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    leidos += n;
  }
  bytes.truncate(leidos);
  return 0;
}

int ArchivoNuevo::mirar_su_nombre() const {
  return inodo_ != 0 || dispositivo_ != 0 ? mirar_el_archivo(ruta_, dispositivo_, inodo_) : kOtroEnSuNombre;
}

bool ArchivoNuevo::en_su_nombre() const { return mirar_su_nombre() == 0; }

int ArchivoNuevo::poner(const QString& destino, bool conservar) {
  // Only this very file is renamed: a name that holds anything else (a link
  // or a file put there while it was written) is left as it is, and so is
  // one that could not be looked at.
  const QByteArray nuevo = bytes_de_ruta(ruta_), d = bytes_de_ruta(destino);
  // A handle of the name, which the rename takes along: the file's own,
  // opened by its name; for a file made without a name (whose handle never
  // has one), one of the name itself, taken before the look.
  const int de_su_nombre = hecho_sin_nombre_ ? ::open(nuevo.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC) : -1;
  const int asa = hecho_sin_nombre_ ? de_su_nombre : fd_;
  int error = mirar_su_nombre();
  if (error == 0) error = std::rename(nuevo.constData(), d.constData()) == 0 ? 0 : errno;
  // The target holds this very file, or something else (or nothing) by
  // now. What the rename moved goes back out of the target's name only
  // where the look shows it was not this file (su_nombre_tomado): the
  // rename is then told as not done. Anything else there stays and the
  // rename is done.
  if (error == 0 && mirar_el_archivo(destino, dispositivo_, inodo_) == kOtroEnSuNombre &&
      su_nombre_tomado(asa, dispositivo_, inodo_, nuevo, d, clase_de_ruta(destino, Enlaces::NoSeguir))) {
    error = kOtroEnSuNombre;
    ::renameat2(AT_FDCWD, d.constData(), AT_FDCWD, nuevo.constData(), RENAME_NOREPLACE);
  }
  if (de_su_nombre >= 0) ::close(de_su_nombre);
  if (error == 0 || error == kOtroEnSuNombre || conservar)
    quitar_al_final_ = false;
  else
    quitar();
  cerrar();
  return error;
}

void ArchivoNuevo::quitar() {
  if (quitar_al_final_ && en_su_nombre()) ::unlink(bytes_de_ruta(ruta_).constData());
  quitar_al_final_ = false;
}

void ArchivoNuevo::soltar() {
  quitar_al_final_ = false;
  cerrar();
}

int mirar_el_archivo(const QString& ruta, unsigned long long dispositivo, unsigned long long inodo) {
  // A path cut short at a NUL byte would reach another file: it names none.
  if (bytes_de_ruta(ruta).isEmpty()) return kOtroEnSuNombre;
  const Mirada m = mirar_ruta(ruta, Enlaces::NoSeguir);
  if (m.clase == ClaseRuta::Ninguna) return m.error == ENOENT || m.error == ENOTDIR ? kOtroEnSuNombre : m.error;
  Mirada registrado;
  registrado.clase = ClaseRuta::ArchivoComun;
  registrado.dispositivo = dispositivo;
  registrado.inodo = inodo;
  return mismo_archivo(m, registrado) ? 0 : kOtroEnSuNombre;
}

bool es_el_archivo(const QString& ruta, unsigned long long dispositivo, unsigned long long inodo) {
  return mirar_el_archivo(ruta, dispositivo, inodo) == 0;
}

int sincronizar_carpeta(const QString& carpeta) {
  const int fd = ::open(bytes_de_ruta(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

ArchivoNuevo nuevo_del_usuario(const QString& destino, QLatin1String sufijo, unsigned& modo_nuevo) {
  const QFileInfo f(destino);
  // A new file of this user's that no writer holds any more (its process
  // was killed) goes; this process's own name is made anew below.
  if (DIR* d = ::opendir(bytes_de_ruta(f.absolutePath()).constData())) {
    QStringList nombres;
    while (const dirent* e = ::readdir(d))
      if (e->d_name[0] == '.') nombres << QFile::decodeName(e->d_name);
    ::closedir(d);
    const QString propio = QFileInfo(ruta_nuevo(destino, sufijo)).fileName();
    for (const QString& n : nombres)
      if (n != propio && es_nuevo_de(n, f.fileName(), sufijo, Qt::CaseSensitive))
        quitar_nuevo_suelto(f.dir().filePath(n));
  }
  ArchivoNuevo nuevo(destino, sufijo);
  struct stat s {};
  if (!nuevo.abierto()) return nuevo;
  modo_nuevo = ::fstat(nuevo.descriptor(), &s) == 0 ? unsigned(s.st_mode & 07777) : 0644u;
  ::fchmod(nuevo.descriptor(), 0600);
  return nuevo;
}

int poner_del_usuario(ArchivoNuevo& nuevo, const QString& destino, unsigned modo_nuevo, int* error_carpeta) {
  // The permissions of the file it replaces, read when it is replaced, set
  // through the handle.
  struct stat s {};
  const QByteArray d = bytes_de_ruta(destino);
  const mode_t modo = ::stat(d.constData(), &s) == 0 ? mode_t(s.st_mode & 07777) : mode_t(modo_nuevo);
  int error = nuevo.abierto() ? 0 : EBADF;
  if (!error && ::fchmod(nuevo.descriptor(), modo) != 0) error = errno;
  if (!error) error = nuevo.poner(destino);
  if (error) {
    nuevo.quitar();
    return error;
  }
  // The folder's names on the disk. Once the rename is done the file is the
  // user's, whole: a sync the system refuses now undoes nothing and is not
  // told as a file that was not written.
  const int carpeta = sincronizar_carpeta(QFileInfo(destino).absolutePath());
  if (error_carpeta) *error_carpeta = carpeta;
  return 0;
}

}  // namespace platform
