#pragma once
// The graphics library's start, before any window: with no screen to show
// the windows on (no display to connect to, or no module for the platform
// asked for), the program says so in one Spanish line on its error output
// and ends with 1, instead of the library's own lines and an abort.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace app {

// What the graphics library was asked to use: the platform ("-platform"
// argument, else QT_QPA_PLATFORM; empty for the library's default) and the
// display ("-display" argument, else DISPLAY, or WAYLAND_DISPLAY for
// wayland).
struct PantallaPedida {
  QString plataforma;
  QString pantalla;
};
PantallaPedida pantalla_pedida(int argc, char** argv);

// The line said when the library could not start on `p`; `sin_modulo` when
// it found no module for the platform.
QString mensaje_sin_pantalla(const PantallaPedida& p, bool sin_modulo = false);

// While one lives, the library's notes are not shown, and its failure to
// start ends the process (exit 1) with mensaje_sin_pantalla().
class InicioGrafico {
 public:
  InicioGrafico(int argc, char** argv);
  ~InicioGrafico();
  InicioGrafico(const InicioGrafico&) = delete;
  InicioGrafico& operator=(const InicioGrafico&) = delete;

 private:
  QtMessageHandler anterior_;
};

}  // namespace app
