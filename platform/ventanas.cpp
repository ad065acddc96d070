#include "platform/ventanas.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

namespace platform {

namespace {
QPointer<QMainWindow>& ventana() {
  static QPointer<QMainWindow> v;
  return v;
}
QPointer<QMdiArea>& area() {
  static QPointer<QMdiArea> a;
  return a;
}
ManejadorMenus& menus() {
  static ManejadorMenus m;
  return m;
}
}  // namespace

void fijar_ventana_principal(QMainWindow* v, QMdiArea* a) {
  ventana() = v;
  area() = a;
}
QMainWindow* ventana_principal() { return ventana(); }
QMdiArea* area_mdi() { return area(); }

void instalar_manejador_menus(ManejadorMenus manejador) { menus() = std::move(manejador); }
void menus_principales(bool activos) {
  if (menus()) menus()(activos);
}

void procesar_eventos() { QCoreApplication::processEvents(); }

}  // namespace platform
