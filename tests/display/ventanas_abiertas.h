#pragma once
// Finding an open window by its name (the objectName of its form), as a test
// looks for the dialog a click has just opened: a child window of the
// document area, or a window of its own.
#include "platform/ventanas.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>
#include <QWidget>

// The open form whose objectName is `nombre`; nullptr when none is open. A
// window that has been closed may wait a moment for its deletion: only a
// shown one counts as open.
inline QWidget* buscar_ventana(const QString& nombre) {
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
