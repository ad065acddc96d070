#pragma once
// --pdf: the file the printout goes to. The printout is written beside it
// and takes its place only when it is whole, so a failed printout leaves no
// file, or the file that was there, as it was.
#include <QString>

namespace ejecutor {

// The file --pdf names, checked before the request runs: a file that exists
// and this user may write (a link to one is followed, and the file it names
// is replaced) or a new name in a folder that exists; never a read-only file, a
// folder, a device, a pipe or a link to nothing. Gives the file's path in `destino`; false with the reason.
bool preparar_destino_pdf(const QString& ruta, QString& destino, QString& motivo);

// Prints the short report of the request just run (foundations/informe.h,
// ruta_informe) into `destino`, as the one-box viewer's "Imprimir" prints it.
// False with the reason; no new file is left then. The new file is named
// after the target and this process (platform/archivo_nuevo.h); those that
// killed runs left for the same target are removed first, never another
// file's.
bool imprimir_en_pdf(const QString& destino, QString& motivo);

}  // namespace ejecutor
