#pragma once
// "Miscelanias": the user guide, Ayuda_e.html of the system's folder, shown
// in a child window of the main window, maximised and with the focus.
class QTextBrowser;

namespace app {

// Opens the guide (or brings the open one to the front) and returns its view;
// nullptr, after a message, when the file cannot be read.
QTextBrowser* mostrar_guia();

}  // namespace app
