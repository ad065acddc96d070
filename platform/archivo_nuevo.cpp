#include "platform/archivo_nuevo.h"

#include "platform/errores.h"
#include "platform/lectura.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
}  // namespace

QByteArray bytes_de_ruta(const QString& ruta) {
  QByteArray r = QFile::encodeName(ruta);
  if (r.contains('\0')) r.clear();
  return r;
}

QString nombre_nuevo(const QString& nombre, qint64 proceso, QLatin1String sufijo) {
  const QString cola = QLatin1Char('.') + QString::number(proceso) + sufijo;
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
  return f.dir().filePath(nombre_nuevo(f.fileName(), QCoreApplication::applicationPid(), sufijo));
}

qint64 proceso_de_nuevo(const QString& nombre, const QString& destino, QLatin1String sufijo,
                        Qt::CaseSensitivity letras) {
  if (!nombre.startsWith(QLatin1Char('.')) || !nombre.endsWith(sufijo)) return -1;
  const qsizetype fin = nombre.size() - sufijo.size();
  qsizetype inicio = fin;
  while (inicio > 0 && fin - inicio < kMayoresCifras && nombre[inicio - 1].unicode() >= '0' &&
         nombre[inicio - 1].unicode() <= '9')
    --inicio;
  if (inicio == fin || inicio < 2 || nombre[inicio - 1] != QLatin1Char('.')) return -1;
  const qint64 proceso = nombre.mid(inicio, fin - inicio).toLongLong();
  // The name this process would give the file, compared whole: the file's
  // name and the number as they are written.
  if (nombre.compare(nombre_nuevo(destino, proceso, sufijo), letras) != 0) return -1;
  return proceso;
}

bool de_un_proceso_terminado(qint64 proceso, unsigned dueno) {
  return proceso > 0 && proceso <= std::numeric_limits<pid_t>::max() && proceso != ::getpid() &&
         ::kill(pid_t(proceso), 0) != 0 && errno == ESRCH && dueno == ::geteuid();
}

int quitar_nuevos(const QString& carpeta, const QStringList& destinos, QLatin1String sufijo,
                  Qt::CaseSensitivity letras, const Abandonado& abandonado) {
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
      const qint64 proceso = proceso_de_nuevo(n, destino, sufijo, letras);
      if (proceso < 0) continue;
      // Whatever stands there goes, not followed: a link goes, never what
      // it names. A folder under such a name is nobody's new file.
      struct stat s {};
      if (::fstatat(::dirfd(d), e->d_name, &s, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(s.st_mode) &&
          abandonado(proceso, unsigned(s.st_uid)) && ::unlinkat(::dirfd(d), e->d_name, 0) == 0 &&
          S_ISREG(s.st_mode))
        ++quitados;
      break;
    }
  }
  ::closedir(d);
  return quitados;
}

namespace {

// Removes `ruta`, never followed, when it is this user's regular file of one
// name, of the device and inode told when `inodo` is told, and `terminado`
// says that its writer is gone.
bool quitar_nuevo_de(const QString& ruta, unsigned long long dispositivo, unsigned long long inodo,
                     const std::function<bool()>& terminado) {
  const QByteArray r = bytes_de_ruta(ruta);
  struct stat s {};
  if (::lstat(r.constData(), &s) != 0 || !S_ISREG(s.st_mode) || s.st_uid != ::geteuid() || s.st_nlink != 1)
    return false;
  if (inodo != 0 && !es_el_archivo(ruta, dispositivo, inodo)) return false;
  if (!terminado()) return false;
  return ::unlink(r.constData()) == 0;
}

}  // namespace

bool quitar_nuevo_abandonado(const QString& ruta, qint64 proceso, unsigned long long dispositivo,
                             unsigned long long inodo) {
  return quitar_nuevo_de(ruta, dispositivo, inodo, [proceso] {
    return proceso == ::getpid() || de_un_proceso_terminado(proceso, unsigned(::geteuid()));
  });
}

bool quitar_nuevo_registrado(const QString& ruta, unsigned long long dispositivo, unsigned long long inodo) {
  if (dispositivo == 0 && inodo == 0) return false;
  return quitar_nuevo_de(ruta, dispositivo, inodo, [] { return true; });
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

// The path the system gives the file or folder open at `fd`: the name it
// was given last, followed by " (deleted)" once that name no longer holds
// it; empty when the system tells none.
QByteArray camino_abierto(int fd) {
  const QByteArray propio = "/proc/self/fd/" + QByteArray::number(fd);
  QByteArray r(PATH_MAX + 16, '\0');
  const ssize_t n = ::readlink(propio.constData(), r.data(), std::size_t(r.size()));
  if (n <= 0 || n >= r.size() || r[0] != '/') return {};
  r.truncate(n);
  return r;
}

enum class Nombrado { Si, No, NoSe };

// Whether the file open at `fd` (a handle of its name, of the device and
// inode told) was given the name `destino` (its folder's path and name) by
// the last rename, whatever that name holds now: the system keeps with a
// name's handle the name last given to it.
Nombrado nombrado(int fd, unsigned long long dispositivo, unsigned long long inodo, const QByteArray& destino) {
  struct stat s {};
  if (fd < 0 || destino.isEmpty() || ::fstat(fd, &s) != 0 || s.st_dev != dispositivo || s.st_ino != inodo)
    return Nombrado::NoSe;
  const QByteArray ultimo = camino_abierto(fd);
  const qsizetype barra = destino.lastIndexOf('/');
  const QByteArray carpeta = barra < 0 ? QByteArray(".") : barra == 0 ? QByteArray("/") : destino.left(barra);
  const int c = ::open(carpeta.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (c < 0) return Nombrado::NoSe;
  QByteArray esperado = camino_abierto(c);
  ::close(c);
  if (ultimo.isEmpty() || esperado.isEmpty()) return Nombrado::NoSe;
  if (!esperado.endsWith('/')) esperado += '/';
  esperado += destino.mid(barra + 1);
  return ultimo == esperado || ultimo == esperado + " (deleted)" ? Nombrado::Si : Nombrado::No;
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
  // What a process of the same number left there, or anything planted
  // under the name, goes first; unlink() never follows a link.
  const int sin_quitar = ::unlink(r.constData()) == 0 ? 0 : errno;
  // A file announced is made without a name, told, and only then named: a
  // process killed at any moment leaves nothing under its name that the
  // announcement did not tell.
  const Anuncio anuncio = tomar_anuncio(ruta_);
  if (anuncio)
    fd_ = ::open(bytes_de_ruta(QFileInfo(ruta_).path()).constData(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0666);
  const bool sin_nombre = fd_ >= 0;
  if (!sin_nombre) fd_ = ::open(r.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  struct stat s {};
  if (fd_ < 0 || ::fstat(fd_, &s) != 0) {
    error_ = errno;
    // A file still there because it could not be removed: the removal's
    // own error says why.
    if (fd_ < 0 && error_ == EEXIST && sin_quitar != 0 && sin_quitar != ENOENT) error_ = sin_quitar;
    cerrar();
    if (error_ == 0) error_ = EBADF;
    if (!sin_nombre) ::unlink(r.constData());
    return;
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
  const int nombre = hecho_sin_nombre_ ? de_su_nombre : fd_;
  int error = mirar_su_nombre();
  if (error == 0) error = std::rename(nuevo.constData(), d.constData()) == 0 ? 0 : errno;
  // The target holds this very file, or something else by now: either the
  // rename gave this file the name and another writer's rename took it
  // since (that writer's whole file, which stays: the last of two writes
  // wins), or the rename moved what was put at the new file's name between
  // the look and the rename, which goes back out of the target's name, the
  // rename told as not done. Which of the two, the name's handle tells.
  if (error == 0 && (error = mirar_el_archivo(destino, dispositivo_, inodo_)) != 0) {
    const Nombrado n = nombrado(nombre, dispositivo_, inodo_, d);
    if (n == Nombrado::Si) {
      error = 0;
    } else {
      if (n == Nombrado::No) error = kOtroEnSuNombre;
      // Where nothing tells it (a system that names no open file), only
      // something else seen in the target's name goes back out.
      if (error == kOtroEnSuNombre)
        ::renameat2(AT_FDCWD, d.constData(), AT_FDCWD, nuevo.constData(), RENAME_NOREPLACE);
    }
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
  // A process of this user that no longer runs writes its new file no more.
  if (DIR* d = ::opendir(bytes_de_ruta(f.absolutePath()).constData())) {
    QStringList nombres;
    while (const dirent* e = ::readdir(d))
      if (e->d_name[0] == '.') nombres << QFile::decodeName(e->d_name);
    ::closedir(d);
    for (const QString& n : nombres)
      if (const qint64 proceso = proceso_de_nuevo(n, f.fileName(), sufijo, Qt::CaseSensitive);
          proceso >= 0 && proceso != ::getpid())
        quitar_nuevo_abandonado(f.dir().filePath(n), proceso);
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
