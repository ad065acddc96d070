// Pictures of the phase result for a look by eye (not a test): LUNA_FASES
// opened from "Luna", "Fases" (zone -03:00), then SAL_FASES for a waxing
// crescent (22/01/2026), the first quarter (26/01/2026), the full moon
// (03/01/2026) and the last quarter (10/01/2026), each saved with the main
// window around it. Works on a copy of the built system's folder.
// Run: xvfb-run -a -s "-screen 0 1280x1024x24" captura-fases FOLDER
#include "app/arranque.h"
#include "app/controles.h"
#include "app/luna_fases.h"
#include "app/ventana_principal.h"
#include "platform/sistema.h"
#include "../display/captura.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <iterator>

namespace {

struct Caso {
  int dia, mes;
  const char* archivo;
};
const Caso kCasos[] = {{22, 1, "fases_creciente.png"},
                       {26, 1, "fases_cuarto_creciente.png"},
                       {3, 1, "fases_llena.png"},
                       {10, 1, "fases_cuarto_menguante.png"}};

}  // namespace

int main(int argc, char** argv) {
  QApplication aplicacion(argc, argv);
  QDir destino;
  if (const int r = carpeta_de_capturas(argc, argv, "captura-fases", destino)) return r;
  QTemporaryDir copia;
  for (const QFileInfo& f : QDir(QStringLiteral(VELDRANA_SYSTEM_DIR)).entryInfoList(QDir::Files))
    if (!f.isExecutable()) QFile::copy(f.absoluteFilePath(), copia.filePath(f.fileName()));
  platform::fijar_carpeta_sistema(copia.path());
  const auto ventana = app::arrancar();
  int salida = 0;
  std::function<void(int)> siguiente = [&](int i) {
    if (i == int(std::size(kCasos))) {
      aplicacion.exit(salida);
      return;
    }
    app::LUNA_FASES* luna = app::LUNA_FASES::actual();
    luna->findChild<QComboBox*>(QStringLiteral("Combo3"))->setCurrentIndex(kCasos[i].mes - 1);
    luna->findChild<app::Flecha*>(QStringLiteral("VScroll1"))->fijar(kCasos[i].dia);
    luna->Command1_Click();
    QTimer::singleShot(700, [&, i] {
      if (!guardar_captura(*ventana, destino.filePath(QLatin1String(kCasos[i].archivo)))) salida = 1;
      if (QWidget* sal = ventana->findChild<QWidget*>(QStringLiteral("SAL_FASES")))
        sal->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
      QTimer::singleShot(300, [&, i] { siguiente(i + 1); });
    });
  };
  QTimer::singleShot(500, [&] {
    ventana->accion(QStringLiteral("DFAL"))->trigger();
    QTimer::singleShot(700, [&] {
      if (!app::LUNA_FASES::actual()) {
        aplicacion.exit(1);
        return;
      }
      if (!guardar_captura(*ventana, destino.filePath(QStringLiteral("fases_dialogo.png")))) salida = 1;
      siguiente(0);
    });
  });
  return aplicacion.exec();
}
