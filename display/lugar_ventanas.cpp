#include "display/lugar_ventanas.h"

#include "platform/ventanas.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace lugares {

// A window that has been closed may wait a moment for its deletion: only a
// shown one counts as open.
QWidget* buscar_ventana(const QString& nombre) {
  if (QMdiArea* area = platform::area_mdi())
    for (QMdiSubWindow* s : area->subWindowList())
      if (s->isVisible() && s->widget() && s->widget()->objectName() == nombre) return s->widget();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    if (w->objectName() == nombre) return w;
    for (QWidget* hijo : w->findChildren<QWidget*>(nombre))
      if (hijo->isVisible()) return hijo;
  }
  return nullptr;
}

}  // namespace lugares
