#include "platform/cerrojo.h"

#include <QDir>
#include <QLockFile>

namespace platform {

QString texto_carpeta_en_uso() { return QStringLiteral("La carpeta del sistema está en uso por otro cálculo."); }

QString nombre_cerrojo() { return QStringLiteral("VELDRANA.LCK"); }

CerrojoCarpeta::CerrojoCarpeta() = default;

CerrojoCarpeta::~CerrojoCarpeta() { soltar(); }

bool CerrojoCarpeta::tomar(const QString& carpeta, int espera_ms) {
  soltar();
  auto archivo = std::make_unique<QLockFile>(QDir(carpeta).filePath(nombre_cerrojo()));
  // Age alone never makes a lock stale: a long request keeps it. Only the
  // death of its holder does (QLockFile checks the process named in it).
  archivo->setStaleLockTime(0);
  if (!archivo->tryLock(espera_ms)) {
    en_uso_ = archivo->error() == QLockFile::LockFailedError;
    return false;
  }
  archivo_ = std::move(archivo);
  return true;
}

void CerrojoCarpeta::soltar() {
  if (archivo_) archivo_->unlock();
  archivo_.reset();
}

QString CerrojoCarpeta::motivo() const {
  return en_uso_ ? texto_carpeta_en_uso()
                 : QStringLiteral("No se pudo crear el archivo %1 en la carpeta del sistema.").arg(nombre_cerrojo());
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
