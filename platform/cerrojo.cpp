#include "platform/cerrojo.h"

#include "platform/errores.h"
#include "platform/lectura.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>
#include <cerrno>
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

bool sin_duenio(QLockFile& archivo, const QString& ruta) {
  qint64 pid = 0;
  QString maquina, programa;
  if (archivo.getLockInfo(&pid, &maquina, &programa)) return false;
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
    // A folder that cannot be written holds no lock a request could take,
    // nor one it could take over from a holder that died.
    sin_escritura_ = otra_cosa_ ? 0 : error_de_escritura(carpeta);
    en_uso_ = !otra_cosa_ && sin_escritura_ == 0 && archivo->error() == QLockFile::LockFailedError;
    if (!en_uso_) return false;
    if (sin_duenio(*archivo, ruta) && archivo->removeStaleLockFile()) continue;
    if (reloj.elapsed() >= espera_ms) return false;
    QThread::msleep(20);
  }
  en_uso_ = otra_cosa_ = false;
  sin_escritura_ = error_al_crear_ = 0;
  archivo_ = std::move(archivo);
  return true;
}

void CerrojoCarpeta::soltar() {
  if (archivo_) archivo_->unlock();
  archivo_.reset();
}

QString CerrojoCarpeta::motivo() const {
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
    // Nothing can be written in a read-only folder, by this process or any
    // other: it runs without a lock. Anything else keeps it from running.
    if (cerrojo.solo_lectura()) return true;
    if (motivo) *motivo = cerrojo.motivo();
    return false;
  }
  tomada = ruta;
  return true;
}

}  // namespace platform
