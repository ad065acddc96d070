#include "entorno.h"

#include "display/marco.h"
#include "foundations/estado.h"
#include "foundations/informe.h"
#include "platform/twips.h"
#include "platform/ventanas.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMenuBar>

VentanaPrueba::VentanaPrueba(int ancho, int alto) {
  platform::fijar_twips_por_pixel(kPixel);
  area = new QMdiArea;
  ventana.setCentralWidget(area);
  ventana.menuBar()->addMenu(QStringLiteral("Sol"));
  ventana.move(0, 0);
  ventana.show();
  // The window is shown and its events handled before sizing, so the frame size is already known.
  procesar();
  dimensionar(ancho, alto);
  platform::fijar_ventana_principal(&ventana, area);
}

VentanaPrueba::~VentanaPrueba() {
  platform::fijar_ventana_principal(nullptr, nullptr);
  platform::fijar_twips_por_pixel(0);
}

void VentanaPrueba::dimensionar(int ancho, int alto) {
  // If the frame adds 2 pixels across and 30 down, a request of 1024 by 768 gives a client area of
  // 1022 by 738, so the framed window fills exactly the size asked for.
  const QSize marco = ventana.frameGeometry().size() - ventana.geometry().size();
  ventana.resize(ancho - marco.width(), alto - marco.height());
  procesar();
}

QWidget* dialogo_prueba(const QString& nombre, int ancho, int alto) {
  auto* d = new QWidget;
  d->setObjectName(nombre);
  platform::colocar(d, {0, 0, ancho, alto});
  marco::alojar(d);
  return d;
}

void procesar() {
  // Several rounds, so events posted while earlier ones are handled also run.
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    // Windows closed outside an event loop are deleted here.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void escribir_informe_muestra(int filas) {
  // A sample holds the column heads, a line "#", then its rows: 14 hourly
  // instants of one day, or 40 days at noon.
  QFile f(QStringLiteral(VELDRANA_DATOS_PRUEBA) + (filas <= 14 ? "/sol_corto.txt" : "/sol_largo.txt"));
  // Without its sample file no report is written.
  if (!f.open(QIODevice::ReadOnly)) return;
  const QStringList muestra = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const qsizetype separador = muestra.indexOf(QStringLiteral("#"));

  const EncabezadoInforme encabezado{.titulo = QStringLiteral("Cálculo del Angulo Horario y la Declinación del Sol"),
                                     .latitud = QStringLiteral("Sur 34°36'00\" "),
                                     .longitud = QStringLiteral("Oeste 058°22'30\""),
                                     .huso = QStringLiteral("Oeste 03h00m")};

  InformeSalida informe(filas);
  informe.cabecera(QStringLiteral(" "));
  ENCABEZADO_UBICACION(informe, encabezado);
  informe.cabecera(QStringLiteral(" "));
  for (qsizetype i = 0; i < separador; ++i) informe.cabecera(muestra[i]);
  // Rows stop at the count asked or at the sample's end; with no "#" line the separator is -1, so
  // no column heads are added and rows start at the first line.
  for (int i = 0; i < filas && separador + 1 + i < muestra.size(); ++i) informe.fila(muestra[separador + 1 + i]);
  informe.cerrar();
}
