/*
 * Loads Qt's Spanish catalogue into a translator owned by the application object and installs it,
 * deleting the translator if either step fails.
 */
#include "platform/traduccion_qt.h"

#include <QCoreApplication>
#include <QTranslator>

namespace platform {

bool cargar_traduccion_qt(const QString& carpeta) {
  auto* traduccion = new QTranslator(QCoreApplication::instance());
  if (!traduccion->load(QStringLiteral("qtbase_es"), carpeta) || !QCoreApplication::installTranslator(traduccion)) {
    delete traduccion;
    return false;
  }
  return true;
}

}  // namespace platform
