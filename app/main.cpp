// VELDRANA 2026: the almanac's program. The main window is the system:
// creating it starts the almanac, closing it ends it.
#include "app/arranque.h"
#include "app/ventana_principal.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication aplicacion(argc, argv);
  const auto ventana = app::arrancar();
  if (!ventana) return 1;
  return aplicacion.exec();
}
