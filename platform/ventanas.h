#pragma once
// The main window as the rest of the almanac sees it: its multiple-document
// area (where dialogs and viewers open as child windows), the switch of its
// six top menus, and letting pending window events run.
#include <functional>

class QMainWindow;
class QMdiArea;

namespace platform {

void fijar_ventana_principal(QMainWindow* ventana, QMdiArea* area);
QMainWindow* ventana_principal();  // nullptr when there is none (tests, driver)
QMdiArea* area_mdi();              // nullptr when there is none

// Switches the six top menus off or on. The main window installs the handler;
// without one nothing happens.
using ManejadorMenus = std::function<void(bool activos)>;
void instalar_manejador_menus(ManejadorMenus manejador);
void menus_principales(bool activos);

// Lets pending window events run once.
void procesar_eventos();

}  // namespace platform
