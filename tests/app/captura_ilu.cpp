// Pictures of the daylight request for a look by eye (not a test): the
// daylight dialog opened from "Tiempo de Iluminación" with the world city
// Nuuk picked, then the report in the two-box viewer after "Calcular".
// Works on a copy of the built system's folder.
// Run: QT_QPA_PLATFORM=offscreen captura-ilu FOLDER  (ilu_dialogo.png, ilu_informe.png)
#include "app/arranque.h"
#include "app/ventana_principal.h"
#include "platform/sistema.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication aplicacion(argc, argv);
  QTemporaryDir copia;
  for (const QFileInfo& f : QDir(QStringLiteral(VELDRANA_SYSTEM_DIR)).entryInfoList(QDir::Files))
    if (!f.isExecutable()) QFile::copy(f.absoluteFilePath(), copia.filePath(f.fileName()));
  platform::fijar_carpeta_sistema(copia.path());
  const QDir destino(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
  const auto ventana = app::arrancar();
  QTimer::singleShot(500, [&] {
    ventana->accion(QStringLiteral("TIIL"))->trigger();
    QWidget* dialogo = ventana->findChild<QWidget*>(QStringLiteral("DAT_ENTRA_ILU"));
    if (!dialogo) {
      aplicacion.exit(1);
      return;
    }
    auto* ciudades = dialogo->findChild<QComboBox*>(QStringLiteral("Combo2"));
    const int i = ciudades->findText(QStringLiteral("Nuuk"));
    ciudades->setCurrentIndex(i);
    Q_EMIT ciudades->activated(i);
    QTimer::singleShot(1500, [&, dialogo] {
      ventana->grab().save(destino.filePath(QStringLiteral("ilu_dialogo.png")));
      dialogo->findChild<QPushButton*>(QStringLiteral("BOTON_CANT"))->click();
      QTimer::singleShot(500, [&] {
        ventana->grab().save(destino.filePath(QStringLiteral("ilu_informe.png")));
        aplicacion.quit();
      });
    });
  });
  return aplicacion.exec();
}
