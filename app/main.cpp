// VELDRANA 2026: the almanac's program. The main window is the system:
// creating it starts the almanac, closing it ends it.
#include "app/arranque.h"
#include "app/inicio_grafico.h"
#include "app/ventana_principal.h"
#include "platform/errores.h"
#include "platform/sistema.h"

#include <QApplication>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
  // The system's folder is the program's own, and every file in it is
  // opened by its name as text: a folder whose name is not UTF-8 text has
  // none, and another folder (its look-alike, or the working folder) would
  // be held and written in its place. One line and exit 1, before anything
  // is looked at.
  if (const QByteArray carpeta = platform::carpeta_del_programa(); !platform::bytes_de_texto(carpeta)) {
    const QString linea =
        QStringLiteral("No se pudo iniciar VELDRANA 2026: el nombre de su carpeta %1 no es texto UTF-8.\n")
            .arg(platform::bytes_visibles(carpeta));
    std::fputs(linea.toUtf8().constData(), stderr);
    return 1;
  }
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
