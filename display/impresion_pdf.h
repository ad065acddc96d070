#pragma once
// A PDF file the user names: the viewers' and the phase sheets' "Imprimir"
// where the system has no printer, and the headless driver's --pdf, all go
// this one way. The printout is drawn into a new file beside the target,
// held open and written only through its handle, checked whole on the disk,
// and then put in the target's place with the permissions of the file it
// replaces (platform/archivo_nuevo.h, a file the user names). A printout that
// fails leaves the file that was there byte for byte, and no new file.
#include "foundations/informe.h"
#include "platform/archivo_nuevo.h"
#include "platform/destino_usuario.h"

#include <QIODevice>
#include <QString>
#include <functional>

namespace impresion {

// A PDF's hidden new file ends with kSufijoImpreso
// (".informe.pdf.4711.pdf-nuevo"), which the report's journal names too.

// Every file the user names (a saved report, a PDF printout) is judged
// here, before anything is written: platform::juzgar_destino, with the
// files that requests write in the system's folder (the report files and
// the Julian-day calendar's), and within what the report's journal can
// name for a printout.
platform::DestinoUsuario juzgar_destino(const QString& ruta);

// The target a PDF printout may go to, as juzgar_destino judges it: a file
// that exists and this user may write (a link to one is followed, and the
// file it names is replaced) or a new name in a folder that exists. Gives
// the file's path in `destino`; false with the reason.
bool destino_pdf(const QString& ruta, QString& destino, QString& motivo);

// The new file of a printout as the printer writes it: through its
// descriptor, never opened again by a name, without a buffer of its own. A
// write the system refuses keeps the system's error number.
class SalidaPdf : public QIODevice {
 public:
  explicit SalidaPdf(platform::ArchivoNuevo& nuevo);
  bool isSequential() const override { return true; }
  // The error of the first write the system refused, or 0.
  int error() const { return error_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* datos, qint64 largo) override;

 private:
  platform::ArchivoNuevo& nuevo_;
  int error_ = 0;
};

// Draws a PDF into `archivo`, open for writing; `nombre` is the file the
// reasons name. False with the reason.
using DibujoPdf = std::function<bool(QIODevice& archivo, const QString& nombre, QString& motivo)>;

// Makes the new file of `destino` (checked by destino_pdf) in `nuevo`, draws
// the printout into it and checks that it is on the disk whole. `modo_nuevo`
// gets the permissions a new file has. False with the reason; no new file is
// left then.
bool dibujar_pdf(const QString& destino, const DibujoPdf& dibujar, platform::ArchivoNuevo& nuevo,
                 unsigned& modo_nuevo, QString& motivo);

// Puts the printout drawn by dibujar_pdf in place of `destino` (only that
// file: never what another put at its name). False with the reason. With
// `en_cambio` (the printout goes with a change told in a journal: the
// report's), a folder whose names cannot then be put on the disk fails too:
// the printout is in place, and the next taker of the system's folder
// finishes the change.
bool poner_pdf(const QString& destino, platform::ArchivoNuevo& nuevo, unsigned modo_nuevo, QString& motivo,
               bool en_cambio = false);

// The three steps: the target `ruta` checked, the printout drawn and put in
// its place.
bool escribir_pdf(const QString& ruta, const DibujoPdf& dibujar, QString& motivo);

}  // namespace impresion
