#include "platform/cerrojo.h"

#include "platform/archivo_nuevo.h"
#include "platform/errores.h"
#include "platform/lectura.h"
#include "platform/sistema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The folder held by a request, and by the program open in it: each
// sentence without its end, which a holder on another machine goes on.
QString en_uso_por_calculo() { return QStringLiteral("La carpeta del sistema está en uso por otro cálculo"); }
QString en_uso_por_programa() {
  return QStringLiteral("La carpeta del sistema está en uso: el programa VELDRANA 2026 está abierto en ella");
}

}  // namespace

QString texto_carpeta_en_uso() { return en_uso_por_calculo() + QLatin1Char('.'); }

QString texto_programa_abierto() { return en_uso_por_programa() + QLatin1Char('.'); }

QString nombre_cerrojo() { return QStringLiteral("VELDRANA.LCK"); }

QString despejar_nombre_propio(const QString& ruta) {
  const QByteArray nativa = QFile::encodeName(ruta);
  struct stat st {};
  // Nothing there, or a folder on the way that cannot be looked into: the
  // open that follows says so in its own words.
  if (::lstat(nativa.constData(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  const QString nombre = nombre_visible(QFileInfo(ruta).fileName());
  if (S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode))
    return QStringLiteral("%1, en la carpeta del sistema, no es un archivo común (es una carpeta o un enlace): "
                          "quítelo para calcular.")
        .arg(nombre);
  // A pipe, a socket or a device: only its name goes, whatever it leads to.
  if (::unlink(nativa.constData()) == 0 || errno == ENOENT) return {};
  return con_motivo(QStringLiteral("%1, en la carpeta del sistema, no es un archivo común (es una tubería, un "
                                   "socket o un dispositivo) y no se pudo quitar.")
                        .arg(nombre),
                    texto_error_sistema(errno));
}

CerrojoCarpeta::CerrojoCarpeta() = default;

CerrojoCarpeta::~CerrojoCarpeta() { soltar(); }

namespace {

// A lock file that names no holder is one whose maker died between making it
// and writing its name in it (a holder writes it at once). Older than this,
// nobody is writing it any more.
constexpr qint64 kSinDuenioMs = 1000;

// Why nothing can be written in `carpeta` (EROFS, EACCES), or 0.
int error_de_escritura(const QString& carpeta) {
  return ::access(QFile::encodeName(carpeta).constData(), W_OK) == 0 ? 0 : errno;
}

// What a lock file says of its holder, in the lines earlier versions of the
// program wrote too: process number, program, machine name, machine id,
// boot id.
struct DatosCerrojo {
  qint64 pid = 0;
  QString programa, maquina;
  QByteArray id_maquina, id_arranque;
};

// The lines of the lock file open at `fd`; false when it names no process.
bool leer_datos(int fd, DatosCerrojo& d) {
  QByteArray texto(4096, '\0');
  const ssize_t n = ::pread(fd, texto.data(), size_t(texto.size()), 0);
  if (n <= 0) return false;
  texto.truncate(qsizetype(n));
  const QList<QByteArray> lineas = texto.split('\n');
  const auto linea = [&](int i) { return i < lineas.size() ? lineas[i].trimmed() : QByteArray(); };
  bool ok = false;
  d.pid = linea(0).toLongLong(&ok);
  d.programa = QString::fromUtf8(linea(1));
  d.maquina = QString::fromUtf8(linea(2));
  d.id_maquina = linea(3);
  d.id_arranque = linea(4);
  return ok && d.pid > 0;
}

// What this process writes in the lock file it holds.
QByteArray datos_propios() {
  static const QByteArray fijos = [] {
    const QString programa = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
    return programa.toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() +
           '\n' + QSysInfo::bootUniqueId() + '\n';
  }();
  return QByteArray::number(qint64(::getpid())) + '\n' + fijos;
}

// The holder a lock file names.
enum class Tenedor {
  Ninguno,      // a process that no longer runs (or ran before this machine started)
  SinNombre,    // none named: its maker died before writing it, or is writing it
  Vivo,         // a process of this machine that runs
  OtraMaquina,  // a process of another machine: only that machine knows whether it runs
};

Tenedor tenedor_de(int fd, DatosCerrojo& d) {
  if (!leer_datos(fd, d)) return Tenedor::SinNombre;
  bool esta_maquina = d.maquina.isEmpty() || d.maquina == QSysInfo::machineHostName();
  const QByteArray id_propio = QSysInfo::machineUniqueId();
  if (!d.id_maquina.isEmpty() && !id_propio.isEmpty()) esta_maquina = d.id_maquina == id_propio;
  if (!esta_maquina) return Tenedor::OtraMaquina;
  if (!d.id_arranque.isEmpty() && d.id_arranque != QSysInfo::bootUniqueId()) return Tenedor::Ninguno;
  if (::kill(pid_t(d.pid), 0) == -1 && errno == ESRCH) return Tenedor::Ninguno;
  // A process number taken again by another program.
  QString programa = QFileInfo(QStringLiteral("/proc/%1/exe").arg(d.pid)).symLinkTarget();
  if (programa.endsWith(QLatin1String(" (deleted)"))) programa.chop(10);
  if (!programa.isEmpty() && QFileInfo(programa).fileName() != QFileInfo(d.programa).fileName())
    return Tenedor::Ninguno;
  return Tenedor::Vivo;
}

// A lock file without a holder's name, younger than its maker could still be
// writing it.
bool reciente(int fd) {
  struct stat st {};
  struct timespec ahora {};
  if (::fstat(fd, &st) != 0 || ::clock_gettime(CLOCK_REALTIME, &ahora) != 0) return false;
  const qint64 ms = (qint64(ahora.tv_sec) - qint64(st.st_mtim.tv_sec)) * 1000 +
                    (qint64(ahora.tv_nsec) - qint64(st.st_mtim.tv_nsec)) / 1000000;
  return ms <= kSinDuenioMs;
}

// The system's lock on the whole file open at `fd`, taken without waiting:
// 0, or why not (EAGAIN or EACCES: another open file holds it; ENOLCK,
// EINVAL, ...: the file system keeps no such locks). The system lets it go
// when the file is closed, also by the end of the process.
int bloquear(int fd) {
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &l) == 0 ? 0 : errno;
}

bool tomado_por_otro(int error) { return error == EAGAIN || error == EACCES; }

// True when the file open at `fd` (open for reading only) is locked by
// another open file.
bool bloqueado(int fd) {
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
}

// True when `ruta` still names the file open at `fd` (a holder that lets go
// removes its lock file: a lock taken on the removed file holds nothing).
bool nombra_al_abierto(int fd, const QString& ruta) {
  return mismo_archivo(mirar_descriptor(fd), mirar_ruta(ruta, Enlaces::NoSeguir));
}

bool es_archivo_comun(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Writes this process's lines in the lock file open at `fd`: 0, or errno.
int escribir_datos(int fd) {
  const QByteArray datos = datos_propios();
  if (::ftruncate(fd, 0) != 0) return errno;
  const ssize_t n = ::pwrite(fd, datos.constData(), size_t(datos.size()), 0);
  if (n == ssize_t(datos.size())) return 0;
  return n < 0 ? errno : ENOSPC;
}

}  // namespace

bool CerrojoCarpeta::tomar(const QString& carpeta, int espera_ms) {
  soltar();
  const QString ruta = QDir(carpeta).filePath(nombre_cerrojo());
  const QByteArray nativa = QFile::encodeName(ruta);
  // Nothing the lock file's path names is ever followed or waited on: a link
  // is not followed, and a pipe or a device opens without waiting.
  constexpr int kModo = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  QElapsedTimer reloj;
  reloj.start();
  int cambios = 0;  // times the lock file's path changed while it was opened
  const auto limpiar = [this] {
    en_uso_ = de_otra_maquina_ = del_programa_ = false;
    maquina_ajena_.clear();
    rechazo_.clear();
    sin_escritura_ = error_al_crear_ = 0;
  };
  // Another process holds the folder (`fd`, the lock file, is closed): true
  // to look again, false when the time to wait is over.
  const auto en_uso = [&](int fd, Tenedor tenedor, const DatosCerrojo& datos) {
    ::close(fd);
    en_uso_ = true;
    de_otra_maquina_ = tenedor == Tenedor::OtraMaquina;
    if (de_otra_maquina_) maquina_ajena_ = datos.maquina;
    // The program that the file names, when it is the holder's: an older
    // lock file names it on the same line.
    del_programa_ = (tenedor == Tenedor::Vivo || de_otra_maquina_) &&
                    QFileInfo(datos.programa).fileName() == QLatin1String(kPrograma);
    if (reloj.elapsed() >= espera_ms) return false;
    QThread::msleep(20);
    return true;
  };
  for (;;) {
    limpiar();
    rechazo_ = despejar_nombre_propio(ruta);
    if (!rechazo_.isEmpty()) return false;
    const int sin_escritura = error_de_escritura(carpeta);
    int fd = -1;
    bool nuevo = false;
    if (sin_escritura == 0) {
      fd = ::open(nativa.constData(), O_RDWR | O_CREAT | O_EXCL | kModo, 0666);
      nuevo = fd >= 0;
      if (!nuevo && errno == EEXIST) fd = ::open(nativa.constData(), O_RDWR | kModo);
    }
    if (fd < 0) {
      const int error = sin_escritura != 0 ? sin_escritura : errno;
      // Removed, or something else put there, in between: looked at again.
      const bool cambio = error == ENOENT || error == EEXIST || error == ELOOP || error == EISDIR || error == ENXIO;
      if (cambio && ++cambios < 100) continue;
      if (cambio || (error != EACCES && error != EROFS && error != EPERM)) {
        error_al_crear_ = error;
        return false;
      }
      // The lock file cannot be made, or opened for writing. Where nothing
      // can be written, nothing is taken over: the lock file is judged by
      // the holder it names too, as the system's lock may be gone with a
      // holder that still runs (a file system made read-only under it).
      const int lectura = ::open(nativa.constData(), O_RDONLY | kModo);
      if (lectura < 0 || !es_archivo_comun(lectura)) {
        const bool hubo_algo = lectura >= 0 || errno != ENOENT;
        if (lectura >= 0) ::close(lectura);
        if (hubo_algo && ++cambios < 100) continue;
        if (sin_escritura != 0)
          sin_escritura_ = sin_escritura;
        else
          error_al_crear_ = error;
        return false;
      }
      DatosCerrojo datos;
      const Tenedor tenedor = tenedor_de(lectura, datos);
      if (bloqueado(lectura) || tenedor == Tenedor::Vivo || tenedor == Tenedor::OtraMaquina ||
          (tenedor == Tenedor::SinNombre && reciente(lectura))) {
        if (en_uso(lectura, tenedor, datos)) continue;
        return false;
      }
      // Nobody holds it. In a folder that can be written, the file (another
      // user's) goes, and the lock is made afresh.
      const bool quitado = sin_escritura == 0 && nombra_al_abierto(lectura, ruta) && ::unlink(nativa.constData()) == 0;
      ::close(lectura);
      if (quitado && ++cambios < 100) continue;
      if (sin_escritura != 0)
        sin_escritura_ = sin_escritura;
      else
        error_al_crear_ = error;
      return false;
    }
    if (!es_archivo_comun(fd)) {
      // Swapped for something else after it was looked at: looked at again.
      ::close(fd);
      if (++cambios < 100) continue;
      error_al_crear_ = EINVAL;
      return false;
    }
    // A new lock file names its holder before it is locked: whoever locks a
    // lock file finds it named, or being named for a moment.
    if (nuevo) {
      if (const int error = escribir_datos(fd)) {
        ::unlink(nativa.constData());
        ::close(fd);
        error_al_crear_ = error;
        return false;
      }
    }
    const int bloqueo = bloquear(fd);
    DatosCerrojo datos;
    if (tomado_por_otro(bloqueo)) {
      // A running process holds it (the system lets go of one that ended);
      // the file says where it runs.
      const Tenedor tenedor = tenedor_de(fd, datos);
      if (en_uso(fd, tenedor, datos)) continue;
      return false;
    }
    if (bloqueo == 0 && !nombra_al_abierto(fd, ruta)) {
      // Let go and removed by its holder meanwhile.
      ::close(fd);
      continue;
    }
    if (!nuevo) {
      // Held by no running process: taken over, unless it was made on another
      // machine, or is being named by its maker. Without the system's locks
      // on this file system, the holder it names is all there is to judge by.
      const Tenedor tenedor = tenedor_de(fd, datos);
      const bool libre = tenedor == Tenedor::Ninguno || (tenedor == Tenedor::SinNombre && !reciente(fd)) ||
                         (tenedor == Tenedor::Vivo && bloqueo == 0);
      if (!libre) {
        if (en_uso(fd, tenedor, datos)) continue;
        return false;
      }
      if (bloqueo != 0) {
        // Removed, and made afresh by whoever comes first.
        if (nombra_al_abierto(fd, ruta)) ::unlink(nativa.constData());
        ::close(fd);
        if (++cambios < 100) continue;
        error_al_crear_ = bloqueo;
        return false;
      }
      if (const int error = escribir_datos(fd)) {
        ::close(fd);
        error_al_crear_ = error;
        return false;
      }
    }
    limpiar();
    descriptor_ = fd;
    ruta_ = ruta;
    return true;
  }
}

void CerrojoCarpeta::soltar() {
  if (descriptor_ < 0) return;
  // Removed while still held, so that nobody takes the lock of a file about
  // to go; then let go.
  if (nombra_al_abierto(descriptor_, ruta_)) ::unlink(QFile::encodeName(ruta_).constData());
  ::close(descriptor_);
  descriptor_ = -1;
  ruta_.clear();
}

QString CerrojoCarpeta::motivo() const {
  // A holder on another machine may be a request that still runs there (a
  // folder shared by two computers) or one that ended there long ago (a
  // folder copied with its lock): this machine cannot tell which, and age
  // tells nothing either, as the program holds its folder for as long as it
  // is open. Whoever knows frees it.
  if (en_uso_ && de_otra_maquina_) {
    const QString donde = maquina_ajena_.isEmpty()
                              ? QStringLiteral("en otra computadora")
                              : QStringLiteral("en otra computadora (%1)").arg(nombre_visible(maquina_ajena_));
    if (del_programa_)
      return QStringLiteral("%1, %2. Si allí no está abierto, borre el archivo %3 de la carpeta del sistema.")
          .arg(en_uso_por_programa(), donde, nombre_cerrojo());
    return QStringLiteral("%1, %2. Si allí no corre ningún cálculo, borre el archivo %3 de la carpeta del sistema.")
        .arg(en_uso_por_calculo(), donde, nombre_cerrojo());
  }
  if (en_uso_) return del_programa_ ? texto_programa_abierto() : texto_carpeta_en_uso();
  if (!rechazo_.isEmpty()) return rechazo_;
  if (solo_lectura())
    return con_motivo(
        QStringLiteral("No se pudo crear el archivo %1: la carpeta del sistema es de solo lectura.").arg(nombre_cerrojo()),
        texto_error_sistema(sin_escritura_));
  const QString frase = QStringLiteral("No se pudo crear el archivo %1 en la carpeta del sistema.").arg(nombre_cerrojo());
  return error_al_crear_ != 0 ? con_motivo(frase, texto_error_sistema(error_al_crear_)) : frase;
}

bool CerrojoCarpeta::tomado() const { return descriptor_ >= 0; }

bool tomar_carpeta_de_por_vida(const QString& carpeta, int espera_ms, QString* motivo) {
  static CerrojoCarpeta cerrojo;
  static QString tomada;
  const QString ruta = QDir(carpeta).absolutePath();
  if (cerrojo.tomado() && tomada == ruta) return true;
  if (!cerrojo.tomar(ruta, espera_ms)) {
    // A folder this process cannot write, and that no running request
    // holds: it runs without a lock, as it can change nothing there.
    // Anything else keeps it from running.
    if (cerrojo.solo_lectura()) return true;
    if (motivo) *motivo = cerrojo.motivo();
    return false;
  }
  tomada = ruta;
  return true;
}

}  // namespace platform
