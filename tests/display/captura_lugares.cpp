// Screenshots of the Argentine place dialog over the general entry dialog,
// of the entry dialog after "Aceptar", and of the save dialog over a short
// report, inside the program's main window. Run under a virtual X server:
//
//   xvfb-run -s "-screen 0 1280x1024x24" build/bin/captura_lugares /tmp/capturas
//
// It works on a temporary copy of the built system's folder and saves
// lugar_800.png, lugar_entregado.png and explorador.png into the folder given.
#include "app/arranque.h"
#include "app/dat_entra_gral.h"
#include "app/ventana_principal.h"
#include "carpeta_prueba.h"
#include "display/explorador.h"
#include "display/lugar_dialogo.h"
#include "display/marco.h"
#include "display/visores.h"
#include "foundations/estado.h"
#include "platform/archivo_texto.h"
#include "platform/sistema.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>

namespace {

bool capturar(QWidget& ventana, const QString& ruta) {
  QTest::qWait(300);
  QPixmap imagen;
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    imagen = QGuiApplication::primaryScreen()->grabWindow(ventana.winId());
  if (imagen.isNull()) imagen = ventana.grab();
  const bool ok = imagen.save(ruta);
  std::printf("%s %s (%dx%d)\n", ok ? "guardada" : "NO SE PUDO GUARDAR", qPrintable(ruta), imagen.width(),
              imagen.height());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication aplicacion(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "uso: captura_lugares CARPETA\n");
    return 2;
  }
  const QDir destino(QString::fromLocal8Bit(argv[1]));
  if (!destino.mkpath(QStringLiteral("."))) return 1;
  CarpetaPrueba carpeta;
  const auto ventana = app::arrancar();
  bool ok = true;

  // "Sol", "Salida y Puesta", then the Argentine place dialog.
  estado().TIPO_CALCULO = 2;
  app::DAT_ENTRA_GRAL* gral =
      app::DAT_ENTRA_GRAL::abrir(QString::fromUtf8("Cálculo de la Salida y Puesta del Sol"));
  if (qEnvironmentVariableIsSet("CAPTURA_AJUSTA")) {
    const marco::Pantalla p = marco::pantalla_en_pixeles();
    AJUSTA_FORM(gral, p.ancho, p.alto);
    CENTRA_FORM(gral);
  }
  estado().ORIGEN_LUGAR = 1;
  lugares::SelLugar* d = lugares::mostrar_sel_lugar_800();
  d->Combo1->setCurrentIndex(11);
  Q_EMIT d->Combo1->activated(11);
  d->List1->setCurrentRow(3);
  d->Check2->click();
  ok = capturar(*ventana, destino.filePath(QStringLiteral("lugar_800.png"))) && ok;
  d->ACEPTAR->click();
  ok = capturar(*ventana, destino.filePath(QStringLiteral("lugar_entregado.png"))) && ok;
  gral->CANCELAR_ENTRA_Click();

  // A short report on screen, then "Archivo", "Guardar".
  {
    platform::ArchivoTexto r(platform::archivo_sistema(QStringLiteral("SALIDA_M.TXT")));
    r.linea(QStringLiteral(" "));
    r.linea(QString::fromUtf8("                  Cálculo de la Salida y Puesta del Sol"));
    r.linea(QStringLiteral(" "));
    r.linea(QStringLiteral("   Fecha      Salida   Puesta"));
    r.linea(QStringLiteral("  01/01/26    05:40    20:08"));
    r.cerrar();
  }
  estado().CANT_FILAS = 1;
  estado().HAY_SALIDA = 1;
  T_CTES_1::mostrar();
  explorador::Explorador* e = explorador::mostrar_explorador();
  QTest::keyClicks(e->Text2, QStringLiteral("Salida Cordoba"));
  ok = capturar(*ventana, destino.filePath(QStringLiteral("explorador.png"))) && ok;
  e->Command2->click();
  return ok ? 0 : 1;
}
