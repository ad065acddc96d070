// Screenshots of the two report viewers with a sample Sun table, to look at
// them as a user would. Run under a virtual X server, for instance:
//
//   xvfb-run -s "-screen 0 1024x768x24" build/bin/captura_visores /tmp/capturas
//
// It opens a main window the size of the screen, writes a short report (14
// rows) and a long one (40 rows) into a temporary system folder, shows each in
// its viewer and saves visor_corto.png and visor_largo.png into the folder
// given (created when missing), with, where the system has no printer, the
// PDF file prompt of "Imprimir" over the short one (impresion_pdf.png); then,
// over a stand-in entry dialog, the two notices (aviso_d.png, aviso_huso.png)
// and the help viewer on the Moon's phases (ayuda.png). Qt's own dialogs speak
// Spanish, as in the program.
#include "captura.h"
#include "carpeta_prueba.h"
#include "display/avisos.h"
#include "display/ayuda.h"
#include "display/marco.h"
#include "display/visores.h"
#include "entorno.h"
#include "foundations/estado.h"
#include "platform/traduccion_qt.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QPalette>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>

namespace {

bool capturar(QWidget& ventana, const QString& ruta) {
  procesar();
  return guardar_captura(ventana, ruta);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::cargar_traduccion_qt();
  QDir destino;
  if (const int salida = carpeta_de_capturas(argc, argv, "captura_visores", destino)) return salida;

  CarpetaPrueba carpeta{CarpetaPrueba::Vacia{}};
  const QSize pantalla = QGuiApplication::primaryScreen()->geometry().size();
  VentanaPrueba v(pantalla.width(), pantalla.height());
  v.ventana.setWindowTitle(QStringLiteral("VELDRANA 2026"));
  estado().ANCHO_PANTALLA = marco::pantalla_en_pixeles().ancho;
  visores::instalar_visores_informe();

  bool ok = true;
  escribir_informe_muestra(14);
  T_CTES_1* corto = T_CTES_1::mostrar();
  ok = capturar(v.ventana, destino.filePath(QStringLiteral("visor_corto.png"))) && ok;
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    QTimer::singleShot(1000, [&] {
      auto* prompt = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ok = prompt && capturar(v.ventana, destino.filePath(QStringLiteral("impresion_pdf.png"))) && ok;
      if (prompt) prompt->reject();
    });
    corto->IMPR_SAL->click();
  }
  visores::cerrar_visor_activo();

  escribir_informe_muestra(40);
  T_CTES::mostrar();
  ok = capturar(v.ventana, destino.filePath(QStringLiteral("visor_largo.png"))) && ok;
  visores::cerrar_visor_activo();
  procesar();

  // A stand-in entry dialog, fitted and centred as every dialog is.
  QWidget* entrada = dialogo_prueba(QStringLiteral("DAT_ENTRA_GRAL"), 10665, 6660);
  entrada->setAutoFillBackground(true);
  entrada->setPalette(QPalette(QColor(255, 224, 192)));
  const marco::Pantalla p = marco::pantalla_en_pixeles();
  AJUSTA_FORM(entrada, p.ancho, p.alto);
  CENTRA_FORM(entrada);
  marco::mostrar(entrada);
  SOBRE_D* d = SOBRE_D::mostrar(entrada);
  ok = capturar(v.ventana, destino.filePath(QStringLiteral("aviso_d.png"))) && ok;
  d->Command1_Click();
  marco::habilitar(entrada, false);
  SOBRE_HUSO* huso = SOBRE_HUSO::mostrar(entrada);
  ok = capturar(v.ventana, destino.filePath(QStringLiteral("aviso_huso.png"))) && ok;
  huso->Command1_Click();
  procesar();

  // The help on the Moon's phases, from the delivered text.
  carpeta.copiar(QStringLiteral("FASES.htm"));
  estado().TEMA_AYUDA = 1;
  marco::habilitar(entrada, false);
  T_AYUDA::mostrar(entrada);
  ok = capturar(v.ventana, destino.filePath(QStringLiteral("ayuda.png"))) && ok;
  return ok ? 0 : 1;
}
