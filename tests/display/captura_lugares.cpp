// Screenshots of the Argentine place dialog over the general entry dialog,
// of the entry dialog after "Aceptar", and of the save dialog over the short
// report computed for that place, inside the program's main window, reached
// through its menus and buttons. Run under a virtual X server:
//
//   xvfb-run -s "-screen 0 1280x1024x24" build/bin/captura_lugares /tmp/capturas
//
// It works on a temporary copy of the built system's folder and saves
// lugar_800.png, lugar_entregado.png and explorador.png into the folder given.
#include "app/arranque.h"
#include "app/dat_entra_gral.h"
#include "app/ventana_principal.h"
#include "captura.h"
#include "carpeta_prueba.h"
#include "display/explorador.h"
#include "display/lugar_dialogo.h"
#include "ventanas_abiertas.h"
#include "display/visores.h"
#include "foundations/estado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

bool capturar(QWidget& ventana, const QString& ruta) {
  QTest::qWait(300);
  return guardar_captura(ventana, ruta);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication aplicacion(argc, argv);
  QDir destino;
  if (const int salida = carpeta_de_capturas(argc, argv, "captura_lugares", destino)) return salida;
  CarpetaPrueba carpeta;
  const auto ventana = app::arrancar();
  bool ok = true;

  // "Sol", "Salida y Puesta", then the general dialog's button that opens
  // the Argentine place dialog: Córdoba, a locality, winter zone.
  ventana->accion(QStringLiteral("AHDE"), 2)->trigger();
  app::DAT_ENTRA_GRAL* gral = app::DAT_ENTRA_GRAL::actual();
  gral->findChild<QPushButton*>(QStringLiteral("CIUDADES_ARG"))->click();
  auto* d = qobject_cast<lugares::SelLugar*>(buscar_ventana(QStringLiteral("SEL_LUGAR_800")));
  if (!d) return 1;
  d->Combo1->setCurrentIndex(11);
  Q_EMIT d->Combo1->activated(11);
  d->List1->setCurrentRow(3);
  d->Check2->click();
  ok = capturar(*ventana, destino.filePath(QStringLiteral("lugar_800.png"))) && ok;
  d->ACEPTAR->click();
  ok = capturar(*ventana, destino.filePath(QStringLiteral("lugar_entregado.png"))) && ok;

  // Three days computed, then "Archivo", "Guardar".
  QTest::keyClicks(gral->findChild<QLineEdit*>(QStringLiteral("Text14")), QStringLiteral("3"));
  gral->BOTON_CANT_Click();
  ventana->accion(QStringLiteral("G_ARCH"))->trigger();
  auto* e = qobject_cast<explorador::Explorador*>(buscar_ventana(QStringLiteral("Explorador")));
  if (!e) return 1;
  QTest::keyClicks(e->Text2, QStringLiteral("Salida Cordoba"));
  ok = capturar(*ventana, destino.filePath(QStringLiteral("explorador.png"))) && ok;
  e->Command2->click();
  return ok ? 0 : 1;
}
