/*
 * Keeps the installed menu handler in a static; menus_principales hands it the on/off switch and
 * does nothing while none is installed.
 */
#include "platform/menus.h"

#include <QCoreApplication>

namespace platform {

namespace {
ManejadorMenus& menus() {
  static ManejadorMenus m;
  return m;
}
}  // namespace

void instalar_manejador_menus(ManejadorMenus manejador) { menus() = std::move(manejador); }

void menus_principales(bool activos) {
  if (menus()) menus()(activos);
}

void procesar_eventos() { QCoreApplication::processEvents(); }

}  // namespace platform
