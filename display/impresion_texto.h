#pragma once
// How a report text goes on paper, without any window: the one-box viewer's
// "Imprimir" and the headless driver's --pdf both print through here.
//
// A report is laid out for the screen: every line starts with the same run
// of blanks (the screen's left margin) and the header is centred in 180
// columns. On paper:
//  - each header line (a line whose blanks are those that centre its text in
//    180 columns) is centred over the other lines, the table, instead;
//  - the blanks that every line that is not blank then starts with are left
//    out, and so are the blanks at the end of each line;
//  - the page keeps a margin of at least 15 mm on every side;
//  - the lines are set in a fixed-pitch font (the report font, Courier) as
//    large as lets the widest line fill the page's printable width, never
//    above 14 points, and no larger than keeps the report on one page when
//    that takes 8 points or more;
//  - a report whose widest line would need type below 8 points upright is
//    printed on the page turned (landscape), again filling its width; only a
//    line too wide even then is set smaller than 8 points, never cut;
//  - lines are never wrapped; pages follow one another as the lines require.
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QIODevice;
class QPdfWriter;
class QPrinter;

namespace impresion {

// Type sizes of a printed report, in points.
inline constexpr double kPuntosMinimos = 8;
inline constexpr double kPuntosMaximos = 14;

// The least margin of every printout on each side of the paper, which most
// printers can print inside.
inline constexpr double kMargenMinimoMm = 15;

// The printer's page turned as asked, its margins widened to
// kMargenMinimoMm where they are narrower.
QPageLayout pagina_impresa(const QPrinter& printer, QPageLayout::Orientation orientacion);
// The same of any page.
QPageLayout pagina_impresa(const QPageLayout& pagina, QPageLayout::Orientation orientacion);

// The lines of a text as they go on paper: line ends of any platform, the
// header lines centred over the table, the common leading blanks and the
// trailing blanks left out.
QStringList lineas_impresas(const QString& texto);

// The layout chosen for a text on a printer: its lines, the type size and
// the page's orientation.
struct Disposicion {
  QStringList lineas;
  double puntos = 10;
  QPageLayout::Orientation orientacion = QPageLayout::Portrait;
};
Disposicion disponer(const QString& texto, const QPrinter& printer);

// The paper of a printout into a PDF file that a print dialog chose: its
// page (size, orientation and margins, the margins widened as every
// printout's are) and the copies, each whole, one after the other. Left
// as it is made, the page a PDF printer gets and one copy.
struct Papel {
  std::optional<QPageLayout> pagina;
  int copias = 1;
};
// What the print dialog chose on `printer`.
Papel papel_de(const QPrinter& printer);

// Prints a text on a printer already chosen (its orientation and margins are
// set here).
// False when the printer could not take the job; `motivo` then says why, in
// Spanish, when given.
bool imprimir_texto(QPrinter& printer, const QString& texto, QString* motivo = nullptr);

// Why a printer failed, in Spanish, naming the printer (or the PDF file):
// the job refused at its start, a further page refused, or an error told at
// its end. Every printout (reports and pages) says it in these words.
enum class FalloImpresora { Comienzo, Pagina, Final };
QString motivo_fallo(const QPrinter& printer, FalloImpresora fallo);

// What drawing on a device needs to tell its failures: the device's own
// words for each, and whether it told an error at its end.
struct FallosDispositivo {
  std::function<QString(FalloImpresora)> motivo;
  std::function<bool()> con_error;
};

// A PDF drawn by `dibujar` into `archivo`, a file already open for writing
// (held by its handle, never opened again by a name), on a writer with the
// resolution a PDF printer gets and `pagina`, or a PDF printer's page when
// none is given; `nombre` is the file the reasons name. False with the reason: dibujar's, or a write the file
// refused (a full disk: the error a SalidaPdf keeps, impresion_pdf.h), in
// the system's words.
using DibujoEnPdf = std::function<bool(QPdfWriter& pdf, const FallosDispositivo& fallos, QString* motivo)>;
bool dibujar_en_pdf(QIODevice& archivo, const QString& nombre, const DibujoEnPdf& dibujar, QString& motivo,
                    const std::optional<QPageLayout>& pagina = std::nullopt);

// Prints a text into a PDF file as the one-box viewer prints it, on
// `papel`, the way every PDF file the user names is written
// (impresion_pdf.h). False when it cannot (no such folder, a file that
// cannot be written), with the reason.
bool imprimir_texto_pdf(const QString& texto, const QString& ruta, QString& motivo, const Papel& papel = {});
// The same PDF written into `archivo`, a file already open for writing (held
// by its handle, never opened again by a name); `nombre` is the file the
// reasons name. False, with the reason (a write the file refused, with the
// system's words).
bool imprimir_texto_pdf(const QString& texto, QIODevice& archivo, const QString& nombre, QString& motivo,
                        const Papel& papel = {});

// A failed print is told in one message: this title, and the text of
// mensaje_fallo with the reason.
QString titulo_fallo();
QString mensaje_fallo(const QString& motivo);

// The short report the last request wrote (SALIDA_M.TXT, or its new file,
// read through the handle that wrote it, while the request's report waits
// to take its place), as the one-box viewer shows and prints it. Raises
// platform::ErrorAlmanaque when the file cannot be read.
QString texto_informe_corto();

// What the one-box viewer's "Imprimir" prints with nothing selected, printed
// as a PDF into `archivo` (imprimir_texto_pdf): the short report of the last
// request (CANT_FILAS). False with the reason when that report is long (the
// viewers do not print it), its file cannot be read or the PDF cannot be
// written.
bool imprimir_informe_corto_pdf(QIODevice& archivo, const QString& nombre, QString& motivo);

}  // namespace impresion
