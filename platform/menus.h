#pragma once
// What request code needs of the main window without any widget: switching
// its six top menus off and on, and letting pending window events run.
#include <functional>

namespace platform {

// The main window installs the handler; without one nothing happens.
using ManejadorMenus = std::function<void(bool activos)>;
void instalar_manejador_menus(ManejadorMenus manejador);
void menus_principales(bool activos);

// Lets pending window events run once.
void procesar_eventos();

}  // namespace platform
