// Pictures of the main window for a look by eye: the window at start, then
// with the general entry dialog of the Sun's altitude and azimuth open and a
// world city picked. Run: captura-ventanas FOLDER (files inicio.png, dialogo.png).
#include "app/arranque.h"
#include "app/ventana_principal.h"
#include "platform/sistema.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication aplicacion(argc, argv);
  platform::fijar_carpeta_sistema(QStringLiteral(VELDRANA_SYSTEM_DIR));
  const QDir destino(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
  const auto ventana = app::arrancar();
  QTimer::singleShot(500, [&] {
    ventana->grab().save(destino.filePath(QStringLiteral("inicio.png")));
    ventana->accion(QStringLiteral("AHDE"), 3)->trigger();
    if (auto* ciudades = ventana->findChild<QComboBox*>(QStringLiteral("Combo2"))) {
      const int i = ciudades->findText(QStringLiteral("Montevideo"));
      ciudades->setCurrentIndex(i);
      Q_EMIT ciudades->activated(i);
    }
    QTimer::singleShot(1500, [&] {
      ventana->grab().save(destino.filePath(QStringLiteral("dialogo.png")));
      aplicacion.quit();
    });
  });
  return aplicacion.exec();
}
