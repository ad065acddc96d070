/*
 * Keeps the main window and its MDI area in guarded pointers, so each getter returns null once its
 * widget is destroyed or when none was set.
 */
#include "platform/ventanas.h"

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
}  // namespace

void fijar_ventana_principal(QMainWindow* v, QMdiArea* a) {
  ventana() = v;
  area() = a;
}
QMainWindow* ventana_principal() { return ventana(); }
QMdiArea* area_mdi() { return area(); }

}  // namespace platform
