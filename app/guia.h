#pragma once
// "Miscelanias": the user guide, Ayuda_e.html of the system's folder, shown
// in a child window of the main window, maximised and with the focus.
class QMdiArea;
class QTextBrowser;

namespace app {

// Opens the guide (or brings the open one to the front) and returns its view;
// nullptr, after a message, when the file cannot be read.
QTextBrowser* mostrar_guia();

// The guide gives way to any other window of the main window's area that
// becomes the active one (a dialog, a notice, a report viewer): it is put out
// of sight, so that the main window's title and the buttons that a maximised
// window puts in the menu bar are those of the window in view, never the
// guide's. It comes back, maximised and active, once no other window is left.
// Run once, by the main window.
void guia_cede_a_la_ventana_activa(QMdiArea* area);

}  // namespace app
