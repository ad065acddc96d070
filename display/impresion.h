#pragma once
// Printing of report texts, behind a small interface so that the viewers do
// not depend on a real printer: the program uses the platform's print dialog,
// tests and the headless driver print straight into a PDF file.
//
// A report text is printed line by line in a fixed-pitch font, never wrapped:
// the font is the report font, made smaller when needed so that the widest
// line fits the page's width; pages follow one another as the lines require.
#include <QString>
#include <memory>

class QPrinter;
class QWidget;

namespace impresion {

class Impresora {
 public:
  virtual ~Impresora() = default;
  // Prints `texto`. `hay_seleccion`: the text is the part of a report that the
  // user selected (a print dialog then offers and preselects "selection").
  // Returns false when the user cancelled or nothing could be printed;
  // nothing is reported to the user either way.
  virtual bool imprimir(const QString& texto, bool hay_seleccion, QWidget* padre) = 0;
};

// The platform's printers: the print dialog, with no page range to choose.
// Where the system has no printer, the user names a PDF file instead.
class ImpresoraSistema : public Impresora {
 public:
  bool imprimir(const QString& texto, bool hay_seleccion, QWidget* padre) override;
};

// Prints into a PDF file, without asking anything.
class ImpresoraPdf : public Impresora {
 public:
  explicit ImpresoraPdf(QString ruta) : ruta_(std::move(ruta)) {}
  bool imprimir(const QString& texto, bool hay_seleccion, QWidget* padre) override;
  const QString& ruta() const { return ruta_; }

 private:
  QString ruta_;
};

// The printer in use (an ImpresoraSistema until another is installed).
Impresora& impresora();
// Installs a printer and returns the one it replaces; nullptr puts the
// platform's printers back.
std::unique_ptr<Impresora> instalar_impresora(std::unique_ptr<Impresora> nueva);

// Prints a text on a printer already set up; false when the printer could
// not start a page.
bool imprimir_texto(QPrinter& printer, const QString& texto);

}  // namespace impresion
