#include "platform/cerrojo.h"

#include "platform/errores.h"
#include "platform/lectura.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString texto_carpeta_en_uso() { return QStringLiteral("La carpeta del sistema está en uso por otro cálculo."); }

QString nombre_cerrojo() { return QStringLiteral("VELDRANA.LCK"); }

CerrojoCarpeta::CerrojoCarpeta() = default;

CerrojoCarpeta::~CerrojoCarpeta() { soltar(); }

namespace {

// A lock file that names no holder is one whose maker died between making it
// and writing its name in it (a holder writes it at once). Older than this,
// nobody is writing it any more.
constexpr qint64 kSinDuenioMs = 1000;

// Something at the lock's path that no request made: a folder, a link, a
// device. No holder will ever let it go.
bool no_es_archivo(const QString& ruta) {
  const ClaseRuta clase = clase_de_ruta(ruta, Enlaces::NoSeguir);
  return clase != ClaseRuta::Ninguna && clase != ClaseRuta::ArchivoComun;
}

// Why nothing can be written in `carpeta` (EROFS, EACCES), or 0.
int error_de_escritura(const QString& carpeta) {
  return ::access(QFile::encodeName(carpeta).constData(), W_OK) == 0 ? 0 : errno;
}

// What a lock file says of its holder: the lines QLockFile writes (process
// number, program, machine name, machine id, boot id).
struct DatosCerrojo {
  qint64 pid = 0;
  QString programa, maquina;
  QByteArray id_maquina, id_arranque;
};

// The lock file's lines, read without following a link and without waiting
// on something that is no file; false when it names no process.
bool leer_cerrojo(const QString& ruta, DatosCerrojo& d) {
  const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  QByteArray texto(4096, '\0');
  ssize_t n = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) n = ::read(fd, texto.data(), size_t(texto.size()));
  ::close(fd);
  if (n <= 0) return false;
  texto.truncate(int(n));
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

// The holder a lock file names, judged as QLockFile judges it.
enum class Tenedor {
  Ninguno,      // a process that no longer runs (or ran before this machine started)
  SinNombre,    // none named: its maker died before writing it, or is writing it
  Vivo,         // a process of this machine that runs
  OtraMaquina,  // a process of another machine: only that machine knows whether it runs
};

Tenedor tenedor_de(const QString& ruta, DatosCerrojo& d) {
  if (!leer_cerrojo(ruta, d)) return Tenedor::SinNombre;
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

// A lock file without a holder's name, older than its maker could still be
// writing it.
bool viejo_sin_duenio(const QString& ruta) {
  const QFileInfo info(ruta);
  return info.exists() && info.lastModified().msecsTo(QDateTime::currentDateTime()) > kSinDuenioMs;
}

}  // namespace

bool CerrojoCarpeta::tomar(const QString& carpeta, int espera_ms) {
  soltar();
  const QString ruta = QDir(carpeta).filePath(nombre_cerrojo());
  auto archivo = std::make_unique<QLockFile>(ruta);
  // Age alone never makes a lock stale: a long request keeps it. Only the
  // death of its holder does (QLockFile checks the process named in it), or
  // a lock file left without a holder's name.
  archivo->setStaleLockTime(0);
  QElapsedTimer reloj;
  reloj.start();
  for (;;) {
    errno = 0;
    if (archivo->tryLock(0)) break;
    // Why the lock file could not be made, when the system said (a full disk).
    error_al_crear_ = errno;
    otra_cosa_ = no_es_archivo(ruta);
    en_uso_ = de_otra_maquina_ = false;
    maquina_ajena_.clear();
    sin_escritura_ = 0;
    if (otra_cosa_) return false;
    const bool hay_cerrojo = archivo->error() == QLockFile::LockFailedError;
    DatosCerrojo datos;
    const Tenedor tenedor = hay_cerrojo ? tenedor_de(ruta, datos) : Tenedor::Ninguno;
    sin_escritura_ = error_de_escritura(carpeta);
    // The holder is decided first: a folder held by a request that runs is
    // in use, even when this process cannot write in it. In a folder that
    // can be written, QLockFile has already taken over the lock of a holder
    // that died; in one that cannot, such a lock holds nothing.
    if (sin_escritura_ == 0)
      en_uso_ = hay_cerrojo;
    else
      en_uso_ = tenedor == Tenedor::Vivo || tenedor == Tenedor::OtraMaquina ||
                (tenedor == Tenedor::SinNombre && !viejo_sin_duenio(ruta));
    if (!en_uso_) return false;
    sin_escritura_ = 0;
    de_otra_maquina_ = tenedor == Tenedor::OtraMaquina;
    if (de_otra_maquina_) maquina_ajena_ = datos.maquina;
    if (tenedor == Tenedor::SinNombre && viejo_sin_duenio(ruta) && archivo->removeStaleLockFile()) continue;
    if (reloj.elapsed() >= espera_ms) return false;
    QThread::msleep(20);
  }
  en_uso_ = otra_cosa_ = de_otra_maquina_ = false;
  maquina_ajena_.clear();
  sin_escritura_ = error_al_crear_ = 0;
  archivo_ = std::move(archivo);
  return true;
}

void CerrojoCarpeta::soltar() {
  if (archivo_) archivo_->unlock();
  archivo_.reset();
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
    return QStringLiteral("La carpeta del sistema está en uso por otro cálculo, %1. Si allí no corre ningún "
                          "cálculo, borre el archivo %2 de la carpeta del sistema.")
        .arg(donde, nombre_cerrojo());
  }
  if (en_uso_) return texto_carpeta_en_uso();
  if (otra_cosa_)
    return QStringLiteral("%1, en la carpeta del sistema, no es un archivo común (es una carpeta o un enlace): "
                          "quítelo para calcular.")
        .arg(nombre_cerrojo());
  if (solo_lectura())
    return con_motivo(
        QStringLiteral("No se pudo crear el archivo %1: la carpeta del sistema es de solo lectura.").arg(nombre_cerrojo()),
        texto_error_sistema(sin_escritura_));
  const QString frase = QStringLiteral("No se pudo crear el archivo %1 en la carpeta del sistema.").arg(nombre_cerrojo());
  return error_al_crear_ == ENOSPC || error_al_crear_ == EDQUOT || error_al_crear_ == EIO
             ? con_motivo(frase, texto_error_sistema(error_al_crear_))
             : frase;
}

bool CerrojoCarpeta::tomado() const { return archivo_ && archivo_->isLocked(); }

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
