#pragma once
// Starting the almanac: Qt's own dialogs in Spanish, message boxes as windows,
// the table of request kinds, and the main window shown maximised.
#include <memory>

namespace app {

class VELDRANA2026;

// Everything main() does before the event loop. Null when the system's
// folder is held by another program or request, or its databases cannot be
// opened for its path's length (platform::motivo_carpeta_larga), nothing
// made there (a notice said so): the program ends.
std::unique_ptr<VELDRANA2026> arrancar();

}  // namespace app
