#include "display/lugar_ventanas.h"

#include "platform/ventanas.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace lugares {

QWidget* buscar_ventana(const QString& nombre) {
  if (QMdiArea* area = platform::area_mdi())
    for (QMdiSubWindow* s : area->subWindowList())
      if (s->widget() && s->widget()->objectName() == nombre) return s->widget();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == nombre) return w;
    if (QWidget* hijo = w->findChild<QWidget*>(nombre)) return hijo;
  }
  return nullptr;
}

}  // namespace lugares
