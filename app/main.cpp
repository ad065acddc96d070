// VELDRANA 2026: the almanac's program. The main window is the system:
// creating it starts the almanac, closing it ends it.
#include "app/arranque.h"
#include "app/inicio_grafico.h"
#include "app/ventana_principal.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv) {
  std::unique_ptr<QApplication> aplicacion;
  {
    // Without a screen, one line and exit 1.
    const app::InicioGrafico inicio(argc, argv);
    aplicacion = std::make_unique<QApplication>(argc, argv);
  }
  const auto ventana = app::arrancar();
  if (!ventana) return 1;
  return aplicacion->exec();
}
