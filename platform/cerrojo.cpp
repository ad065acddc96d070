#include "platform/cerrojo.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>
#include <sys/stat.h>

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
  struct stat s {};
  return ::lstat(QFile::encodeName(ruta).constData(), &s) == 0 && !S_ISREG(s.st_mode);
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
    if (archivo->tryLock(0)) break;
    otra_cosa_ = no_es_archivo(ruta);
    en_uso_ = !otra_cosa_ && archivo->error() == QLockFile::LockFailedError;
    if (!en_uso_) return false;
    if (sin_duenio(*archivo, ruta) && archivo->removeStaleLockFile()) continue;
    if (reloj.elapsed() >= espera_ms) return false;
    QThread::msleep(20);
  }
  en_uso_ = otra_cosa_ = false;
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
  return QStringLiteral("No se pudo crear el archivo %1 en la carpeta del sistema.").arg(nombre_cerrojo());
}

bool CerrojoCarpeta::tomado() const { return archivo_ && archivo_->isLocked(); }

bool tomar_carpeta_de_por_vida(const QString& carpeta, int espera_ms) {
  static CerrojoCarpeta cerrojo;
  static QString tomada;
  const QString ruta = QDir(carpeta).absolutePath();
  if (cerrojo.tomado() && tomada == ruta) return true;
  if (!cerrojo.tomar(ruta, espera_ms)) return !cerrojo.en_uso();
  tomada = ruta;
  return true;
}

}  // namespace platform
