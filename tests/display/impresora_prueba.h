#pragma once
// What the printing tests share: a printer that keeps what it was given, and
// the text of a PDF printout. The including target defines
// VELDRANA_PDFTOTEXT (empty when pdftotext is not installed).
#include "display/impresion.h"
#include "texto_pdf.h"

#include <QPrinter>
#include <QString>
#include <utility>

// A printer that keeps what it was given and answers as told: printed, or
// not printed, cancelled when no reason for a failure is given.
class ImpresoraAnotadora : public impresion::Impresora {
 public:
  explicit ImpresoraAnotadora(bool acepta, QString motivo_fallo = {})
      : acepta_(acepta), motivo_fallo_(std::move(motivo_fallo)) {}
  bool imprimir(const QString& texto, bool hay_seleccion, QWidget*) override {
    ++veces;
    ultimo_texto = texto;
    ultima_seleccion = hay_seleccion;
    if (!acepta_ && !motivo_fallo_.isEmpty()) return fallar(motivo_fallo_);
    return acepta_;
  }
  int veces = 0;
  QString ultimo_texto;
  bool ultima_seleccion = false;

 private:
  bool acepta_;
  QString motivo_fallo_;
};

// The platform's printer once the user accepted the print dialog with its
// "print to a file" (the printer's PDF output) and the file `ruta`: what
// ImpresoraSistema does after the dialog. `printer` holds the rest of what
// the dialog chose (page, copies).
class DialogoConPdf : public impresion::Impresora {
 public:
  explicit DialogoConPdf(const QString& ruta) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(ruta);
  }
  bool imprimir(const QString& texto, bool, QWidget*) override {
    QString m;
    return impresion::imprimir_en_elegida(printer, texto, m) || fallar(m);
  }
  bool imprimir_hoja(const impresion::Hoja& hoja, QWidget*) override {
    QString m;
    return impresion::imprimir_hoja_en_elegida(printer, hoja, m) || fallar(m);
  }
  QPrinter printer{QPrinter::HighResolution};
};
