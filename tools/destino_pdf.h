#pragma once
// --pdf: the file the printout goes to. The printout is written beside it
// and takes its place only when it is whole, so a failed printout leaves no
// file, or the file that was there, as it was.
#include "platform/archivo_nuevo.h"

#include <QString>

namespace ejecutor {

// The file --pdf names, checked before the request runs: a file that exists
// and this user may write (a link to one is followed, and the file it names
// is replaced) or a new name in a folder that exists; never a read-only file, a
// folder, a device, a pipe or a link to nothing. Gives the file's path in `destino`; false with the reason.
bool preparar_destino_pdf(const QString& ruta, QString& destino, QString& motivo);

// The printout of the short report of the request just run
// (foundations/informe.h, texto_informe), as the one-box viewer's "Imprimir"
// prints it, into a new file beside `destino`, held open and written only
// through its handle, then put in place. The new file is named after the
// target and this process (platform/archivo_nuevo.h); those that killed
// runs left for the same target are removed first, never another file's.
// Without poner(), the new file is removed when this object goes.
class ImpresionPdf {
 public:
  explicit ImpresionPdf(const QString& destino) : destino_(destino) {}
  // Prints into the new file and checks that it is on the disk whole. False
  // with the reason; no new file is left then.
  bool imprimir(QString& motivo);
  // Puts the printout in place of the target (only the file printed here:
  // never what another put at its name), with the permissions of the file
  // it replaces or those of a new file. False with the reason; also when the
  // folder's names cannot then be put on the disk: the printout is in place,
  // and the report's change it goes with is left for the next run to finish.
  bool poner(QString& motivo);

 private:
  QString destino_;
  platform::ArchivoNuevo nuevo_;
  unsigned modo_nuevo_ = 0644;
};

}  // namespace ejecutor
