#pragma once
// Printing of report texts, behind a small interface so that the viewers do
// not depend on a real printer: the program uses the platform's print dialog,
// tests and the headless driver print straight into a PDF file.
//
// A report text is laid out for paper as impresion_texto.h says. A print
// that fails is told in one message with its reason and counts as no copy;
// a cancelled one says nothing.
#include "display/impresion_texto.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace impresion {

// A page made the way a line printer makes it: the printer keeps a current
// line, starting at the top of the printable area; each printed text goes on
// that line and moves it down by one line of the current font, an empty line
// only moves it down; a text is centred on its own in the printable width.
// Pictures are drawn at their own size at a position in centimetres, across
// from the paper's left edge (so that a picture keeps its place among the
// lines, which are centred on the paper, whatever the margins) and down from
// the printable area's top, without moving the current line. The
// font face, when none is set, is the printer's (Arial); the size 10 points.
// The page keeps the margins of every printout (impresion_texto.h).
class Hoja {
 public:
  // The font from here on; an empty family keeps the current face.
  Hoja& fuente(const QString& familia, double puntos);
  Hoja& vacia(int veces = 1);
  Hoja& centrada(const QString& texto);
  Hoja& fila(const QString& texto);
  // x_cm, from the paper's left edge, is given by a rule of the paper's width
  // in twips (the printer's paper); y_cm is from the top of the printable
  // area.
  Hoja& imagen(const QImage& imagen, std::function<double(double ancho_papel_twips)> x_cm, double y_cm);
  Hoja& imagen(const QImage& imagen, double x_cm, double y_cm);

  // The printed texts and rows in order (empty lines left out): what tests
  // read.
  QStringList textos() const;

  struct Paso {
    enum class Tipo { Fuente, Vacia, Centrada, Fila, Imagen } tipo;
    QString texto;  // Centrada, Fila: the text; Fuente: the family
    double puntos = 0;
    QImage imagen;
    std::function<double(double)> x_cm;
    double y_cm = 0;
  };
  const std::vector<Paso>& pasos() const { return pasos_; }

 private:
  std::vector<Paso> pasos_;
};

// Draws a page on a printer already set up, as one document; false when the
// printer could not take it, with the reason in `motivo` when given.
bool imprimir_hoja(QPrinter& printer, const Hoja& hoja, QString* motivo = nullptr);
// Draws a page into the PDF file `ruta`, on `papel`, the way every PDF file
// the user names is written (impresion_pdf.h). False with the reason.
bool imprimir_hoja_pdf(const Hoja& hoja, const QString& ruta, QString& motivo, const Papel& papel = {});

// The printout on the printer the print dialog left set up, once the user
// accepted it: on the printer it names; or, when the user chose there to
// print into a file (the printer's PDF output), into that file, which is a
// file the user names: judged and written as every PDF file the user names
// is (impresion_pdf.h), on the dialog's page and with its copies. False with
// the reason.
bool imprimir_en_elegida(QPrinter& printer, const QString& texto, QString& motivo);
bool imprimir_hoja_en_elegida(QPrinter& printer, const Hoja& hoja, QString& motivo);

class Impresora {
 public:
  virtual ~Impresora() = default;
  // Prints `texto`. `hay_seleccion`: the text is the part of a report that the
  // user selected (a print dialog then offers and preselects "selection").
  // Returns false when the user cancelled or nothing could be printed; a
  // failure leaves its reason in motivo(), a cancellation leaves it empty.
  // Nothing is told to the user here.
  virtual bool imprimir(const QString& texto, bool hay_seleccion, QWidget* padre) = 0;
  // Prints a page as one document; false as for imprimir(). A printer that
  // prints only texts prints nothing here.
  virtual bool imprimir_hoja(const Hoja& hoja, QWidget* padre);

  // Why the last print failed, in Spanish; empty after a print or a
  // cancellation.
  const QString& motivo() const { return motivo_; }
  void olvidar_motivo() { motivo_.clear(); }

 protected:
  // Records a failure's reason; returns false for the caller's result.
  bool fallar(const QString& motivo) {
    motivo_ = motivo;
    return false;
  }

 private:
  QString motivo_;
};

// What became of a print asked by the user.
enum class Desenlace { Impreso, Cancelado, Fallido };

// Prints through the installed printer; a failure is told in one critical
// message (titulo_fallo, mensaje_fallo with the reason), a cancellation says
// nothing. These are what the windows call.
Desenlace imprimir(const QString& texto, bool hay_seleccion, QWidget* padre);
Desenlace imprimir_hoja(const Hoja& hoja, QWidget* padre);

// The platform's printers: the print dialog, with no page range to choose,
// and then imprimir_en_elegida. The file of the dialog's "print to a file"
// is judged as every file the user names at its print button, before Qt's
// dialog looks at it: a refused one is told there, as imprimir() tells a
// failure, and the dialog stays open. Where the system has no printer, the user
// names a PDF file instead, in Qt's file prompt, which is written as
// ImpresoraPdf writes it: a name without a dot is given ".pdf" at the
// prompt's button, before the prompt looks at it and asks whether to
// replace it, and is judged there as the print dialog's file is.
class ImpresoraSistema : public Impresora {
 public:
  bool imprimir(const QString& texto, bool hay_seleccion, QWidget* padre) override;
  bool imprimir_hoja(const Hoja& hoja, QWidget* padre) override;
};

// A seam for tests on a machine without printers: while set, ImpresoraSistema
// opens the print dialog as it does where the system has printers (its one
// choice then is the dialog's "print to a file").
void dialogo_sin_impresoras(bool abrir);

// Prints into a PDF file, without asking anything: the printout takes the
// file's place whole, or leaves it as it was (impresion_pdf.h).
class ImpresoraPdf : public Impresora {
 public:
  explicit ImpresoraPdf(QString ruta) : ruta_(std::move(ruta)) {}
  bool imprimir(const QString& texto, bool hay_seleccion, QWidget* padre) override;
  bool imprimir_hoja(const Hoja& hoja, QWidget* padre) override;
  const QString& ruta() const { return ruta_; }

 private:
  QString ruta_;
};

// The printer in use (an ImpresoraSistema until another is installed).
Impresora& impresora();
// Installs a printer and returns the one it replaces; nullptr puts the
// platform's printers back.
std::unique_ptr<Impresora> instalar_impresora(std::unique_ptr<Impresora> nueva);

}  // namespace impresion
