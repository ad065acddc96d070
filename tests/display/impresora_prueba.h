#pragma once
// What the printing tests share: a printer that keeps what it was given, and
// the text of a PDF printout. The including target defines
// VELDRANA_PDFTOTEXT (empty when pdftotext is not installed).
#include "display/impresion.h"
#include "texto_pdf.h"

#include <QString>

// A printer that keeps what it was given and answers as told.
class ImpresoraAnotadora : public impresion::Impresora {
 public:
  explicit ImpresoraAnotadora(bool acepta) : acepta_(acepta) {}
  bool imprimir(const QString& texto, bool hay_seleccion, QWidget*) override {
    ++veces;
    ultimo_texto = texto;
    ultima_seleccion = hay_seleccion;
    return acepta_;
  }
  int veces = 0;
  QString ultimo_texto;
  bool ultima_seleccion = false;

 private:
  bool acepta_;
};

