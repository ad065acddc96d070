#include "tools/destino_pdf.h"

#include "display/impresion_pdf.h"
#include "display/impresion_texto.h"

#include <QIODevice>

namespace ejecutor {

bool preparar_destino_pdf(const QString& ruta, QString& destino, QString& motivo) {
  return impresion::destino_pdf(ruta, destino, motivo);
}

// The printout is written as every PDF file the user names is
// (display/impresion_pdf.h): a hidden file beside the target, named after
// the target and this process (".informe.pdf.4711.pdf-nuevo"), whose
// folder keeps none that killed runs left for the same target.
bool ImpresionPdf::imprimir(QString& motivo) {
  return impresion::dibujar_pdf(
      destino_,
      [](QIODevice& archivo, const QString& nombre, QString& m) {
        return impresion::imprimir_informe_corto_pdf(archivo, nombre, m);
      },
      nuevo_, modo_nuevo_, motivo);
}

bool ImpresionPdf::poner(QString& motivo) {
  return impresion::poner_pdf(destino_, nuevo_, modo_nuevo_, motivo, true);
}

}  // namespace ejecutor
