// Pictures of the phase result for a look by eye (not a test): LUNA_FASES
// opened from "Luna", "Fases" (zone -03:00), then SAL_FASES for a waxing
// crescent (22/01/2026), the first quarter (26/01/2026), the full moon
// (03/01/2026) and the last quarter (10/01/2026), each saved with the main
// window around it, and each printed into a PDF file of the same name; last,
// the zone-time phase table printed into fases_tabla.pdf. Works on a copy of
// the built system's folder.
// Run: xvfb-run -a -s "-screen 0 1280x1024x24" captura-fases FOLDER
#include "app/arranque.h"
#include "app/controles.h"
#include "app/luna_fases.h"
#include "app/ventana_principal.h"
#include "carpeta_prueba.h"
#include "display/impresion.h"
#include "../display/captura.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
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
  CarpetaPrueba carpeta;
  const auto ventana = app::arrancar();
  int salida = 0;
  std::function<void(int)> siguiente = [&](int i) {
    if (i == int(std::size(kCasos))) {
      // The zone-time table, printed into a PDF file.
      app::LUNA_FASES::actual()->Command3_Click();
      QWidget* imp = ventana->findChild<QWidget*>(QStringLiteral("IMP_FASE"));
      imp->findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(true);
      impresion::instalar_impresora(
          std::make_unique<impresion::ImpresoraPdf>(destino.filePath(QStringLiteral("fases_tabla.pdf"))));
      imp->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
      impresion::instalar_impresora(nullptr);
      aplicacion.exit(salida);
      return;
    }
    app::LUNA_FASES* luna = app::LUNA_FASES::actual();
    luna->findChild<QComboBox*>(QStringLiteral("Combo3"))->setCurrentIndex(kCasos[i].mes - 1);
    luna->findChild<app::Flecha*>(QStringLiteral("VScroll1"))->fijar(kCasos[i].dia);
    luna->Command1_Click();
    QTimer::singleShot(700, [&, i] {
      if (!guardar_captura(*ventana, destino.filePath(QLatin1String(kCasos[i].archivo)))) salida = 1;
      if (QWidget* sal = ventana->findChild<QWidget*>(QStringLiteral("SAL_FASES"))) {
        // The result's printout, into a PDF file named like the picture.
        impresion::instalar_impresora(std::make_unique<impresion::ImpresoraPdf>(
            destino.filePath(QString::fromLatin1(kCasos[i].archivo).replace(QStringLiteral(".png"), QStringLiteral(".pdf")))));
        sal->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        impresion::instalar_impresora(nullptr);
        sal->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
      }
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
