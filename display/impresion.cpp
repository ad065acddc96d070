#include "display/impresion.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <algorithm>

namespace impresion {

namespace {

std::unique_ptr<Impresora>& instalada() {
  static std::unique_ptr<Impresora> i = std::make_unique<ImpresoraSistema>();
  return i;
}

QStringList lineas_de(const QString& texto) {
  QString t = texto;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // A selection of rich text ends its paragraphs with U+2029; a plain-text
  // selection of a report may carry them too.
  t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  t.replace(QChar::LineSeparator, QLatin1Char('\n'));
  if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
  return t.split(QLatin1Char('\n'));
}

}  // namespace

bool imprimir_texto(QPrinter& printer, const QString& texto) {
  const QStringList lineas = lineas_de(texto);
  QPainter p;
  if (!p.begin(&printer)) return false;
  const QRectF pagina = printer.pageRect(QPrinter::DevicePixel);

  // The report font, smaller when the widest line would not fit the page.
  QFont fuente(QStringLiteral("Courier"), 10);
  QFontMetricsF fm(fuente, &printer);
  qreal mas_ancha = 0;
  for (const QString& l : lineas) mas_ancha = std::max(mas_ancha, fm.horizontalAdvance(l));
  if (mas_ancha > pagina.width()) {
    fuente.setPointSizeF(fuente.pointSizeF() * pagina.width() / mas_ancha * 0.995);
    fm = QFontMetricsF(fuente, &printer);
  }
  p.setFont(fuente);

  const qreal alto_linea = fm.lineSpacing();
  const int por_pagina = std::max(1, int(pagina.height() / alto_linea));
  for (int i = 0; i < lineas.size(); ++i) {
    const int en_pagina = i % por_pagina;
    if (i > 0 && en_pagina == 0 && !printer.newPage()) {
      p.end();
      return false;
    }
    p.drawText(QPointF(0, en_pagina * alto_linea + fm.ascent()), lineas[i]);
  }
  return p.end();
}

bool ImpresoraSistema::imprimir(const QString& texto, bool hay_seleccion, QWidget* padre) {
  QPrinter printer(QPrinter::HighResolution);
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    // No printer on this system: the report goes into a PDF file of the
    // user's choice instead.
    QString ruta = QFileDialog::getSaveFileName(padre, QStringLiteral("Imprimir en archivo PDF"),
                                                QDir::home().filePath(QStringLiteral("informe.pdf")),
                                                QStringLiteral("Documentos PDF (*.pdf)"));
    if (ruta.isEmpty()) return false;
    if (QFileInfo(ruta).suffix().isEmpty()) ruta += QStringLiteral(".pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(ruta);
    return imprimir_texto(printer, texto);
  }
  QPrintDialog dialogo(&printer, padre);
  dialogo.setWindowTitle(QStringLiteral("Imprimir"));
  dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialogo.setOption(QAbstractPrintDialog::PrintSelection, hay_seleccion);
  if (hay_seleccion) printer.setPrintRange(QPrinter::Selection);
  if (dialogo.exec() != QDialog::Accepted) return false;
  return imprimir_texto(printer, texto);
}

bool ImpresoraPdf::imprimir(const QString& texto, bool, QWidget*) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(ruta_);
  return imprimir_texto(printer, texto);
}

Impresora& impresora() { return *instalada(); }

std::unique_ptr<Impresora> instalar_impresora(std::unique_ptr<Impresora> nueva) {
  std::unique_ptr<Impresora> anterior = std::move(instalada());
  instalada() = nueva ? std::move(nueva) : std::make_unique<ImpresoraSistema>();
  return anterior;
}

}  // namespace impresion
