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
// (".informe.pdf.4711.9f3c2a1b7d6e5f40.pdf-nuevo"), which the report's journal names too: a
// printout's target is judged with it (platform::juzgar_destino's `sufijo`).
// The files that requests write in the system's folder (the report files
// and the Julian-day calendar's): no file the user names may be one of them
// (platform::juzgar_destino's `escritos`, on every route).
QStringList escritos_por_los_pedidos();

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

// Makes the new file of `destino` (judged by platform::juzgar_destino with
// kSufijoImpreso, its accepted `ruta`) in `nuevo`, draws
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

// A PDF printout's target `ruta` judged: platform::juzgar_destino, with the
// files requests write and the printout's ending.
platform::DestinoUsuario juzgar_pdf(const QString& ruta);

// The three steps: the target `ruta` judged (juzgar_pdf), the printout drawn
// into the file it leads to and put in its place.
bool escribir_pdf(const QString& ruta, const DibujoPdf& dibujar, QString& motivo);

}  // namespace impresion
