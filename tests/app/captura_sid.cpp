// Pictures of the sidereal-to-civil dialog for a look by eye: the dialog as
// "Sidéreo a Oficial" opens it, then with the notice of its civil time.
// Run: captura-sid FOLDER (files sid_a_medio.png, f_sid_a_medio.png).
#include "app/arranque.h"
#include "app/sid_a_medio.h"
#include "app/ventana_principal.h"
#include "platform/sistema.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication aplicacion(argc, argv);
  platform::fijar_carpeta_sistema(QStringLiteral(VELDRANA_SYSTEM_DIR));
  const QDir destino(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
  const auto ventana = app::arrancar();
  QTimer::singleShot(500, [&] {
    ventana->accion(QStringLiteral("TIS1"), 2)->trigger();
    QTimer::singleShot(4000, [&] {
      ventana->grab().save(destino.filePath(QStringLiteral("sid_a_medio.png")));
      if (auto* d = app::SID_A_MEDIO::actual()) d->BOTON_CANT_Click();
      QTimer::singleShot(1000, [&] {
        ventana->grab().save(destino.filePath(QStringLiteral("f_sid_a_medio.png")));
        aplicacion.quit();
      });
    });
  });
  return aplicacion.exec();
}
