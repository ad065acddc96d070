#pragma once
// The main window as the rest of the almanac sees it: its multiple-document
// area, where dialogs and viewers open as child windows (the menu switch is
// in platform/menus.h).
#include "platform/menus.h"

class QMainWindow;
class QMdiArea;

namespace platform {

void fijar_ventana_principal(QMainWindow* ventana, QMdiArea* area);
QMainWindow* ventana_principal();  // nullptr when there is none (tests, driver)
QMdiArea* area_mdi();              // nullptr when there is none

}  // namespace platform
