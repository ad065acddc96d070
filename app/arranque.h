#pragma once
// Starting the almanac: Qt's own dialogs in Spanish, message boxes as windows,
// the computing entries that are built, and the main window shown maximised.
#include <memory>

namespace app {

class VELDRANA2026;

// Registers the computing entry of every kind of request that is built.
void registrar_calculos();

// Everything main() does before the event loop.
std::unique_ptr<VELDRANA2026> arrancar();

}  // namespace app
