#include "platform/sistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {
QString& carpeta_fijada() {
  static QString carpeta;
  return carpeta;
}
}  // namespace

void fijar_carpeta_sistema(const QString& carpeta) {
  // An empty name goes back to the executable's folder.
  carpeta_fijada() = carpeta.isEmpty() ? QString() : QDir(carpeta).absolutePath();
}

QString carpeta_sistema() {
  if (carpeta_fijada().isEmpty() && QCoreApplication::instance())
    return QCoreApplication::applicationDirPath();
  return carpeta_fijada();
}

QString archivo_sistema(const QString& nombre) {
  const QDir carpeta(carpeta_sistema());
  const QString exacto = carpeta.filePath(nombre);
  if (QFileInfo::exists(exacto)) return exacto;
  const QStringList todos = carpeta.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& archivo : todos)
    if (archivo.compare(nombre, Qt::CaseInsensitive) == 0) return carpeta.filePath(archivo);
  return exacto;
}

}  // namespace platform
