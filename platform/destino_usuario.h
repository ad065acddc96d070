#pragma once
// A file the user names for the program to write (a saved report, a PDF
// printout), judged by one rule before anything is written. What the name
// leads to is looked at once: each link on the way is read and followed,
// without looking at any name a second time.
#include <QString>
#include <QStringList>

namespace platform {

// Why a name cannot be written.
enum class Rechazo {
  Ninguno,
  // A part over a name's 255 bytes, a path over the system's limit or over
  // what a journal of a change can name (acompanante_cabe, with the new
  // file's ending), of the name as given (made absolute) or of the file it
  // leads to.
  Largo,
  Carpeta,      // a folder stands there
  NoComun,      // a device, a pipe, a socket
  EnlaceANada,  // a link to a file that does not exist
  SoloLectura,  // a file this user may not write, or one with no write bit at all
  SinCarpeta,   // the folder it would go in does not exist
  // A file the system keeps in its folder: one of the list of system files
  // or its delivered copy (with the engine's journal of either), the list of
  // seals, the lock, every hidden file there (the journals of changes and
  // the new files) and the files that requests write there.
  DelSistema,
  // The system could not look at the name or at its folder (a failing disk,
  // no memory, no permission to search the folder): `error`.
  Error,
};

struct DestinoUsuario {
  Rechazo rechazo = Rechazo::Ninguno;
  // The name as given, made absolute.
  QString nombre;
  // The file to write: an absolute path, every link followed, in the folder
  // as the system names it. Also set for Rechazo::DelSistema and
  // Rechazo::EnlaceANada (the file a link leads to).
  QString ruta;
  // A regular file stands there (it is replaced).
  bool existe = false;
  // Rechazo::Error: the system's error number, and whether it came while
  // looking at the folder rather than at the file.
  int error = 0;
  bool en_la_carpeta = false;

  bool aceptado() const { return rechazo == Rechazo::Ninguno; }
  // A refusal as a sentence that names the file, in lower case, as a
  // printout's failure says it after "No se pudo imprimir: " ("la carpeta
  // /tmp/x no existe.").
  QString motivo() const;
  // A refusal in the words that go in brackets after a sentence that names
  // the file already ("es una carpeta", "no es un archivo común").
  QString causa() const;
};

// Judges `ruta` (relative names are taken from the working folder, as the
// system gives it, whatever its depth). Accepts a regular file that this user
// may write by its mode bits (a file with no write bit is refused, also to
// the superuser), a link that leads to one, or a new name in a folder that
// exists. Refuses a folder, a device, a pipe, a socket, a link to nothing, a
// name too long, and any file the system keeps in its folder
// (platform::carpeta_sistema(), compared by device and inode, whatever link
// leads there) under any letter case: the names of the list of system files,
// of every file the build delivers there (entregados_al_sistema(), the
// program among them) and of `escritos` (the files requests write there),
// and every hidden name.
// `sufijo` is the ending of the new file written beside it, which a journal
// of a change may name.
DestinoUsuario juzgar_destino(const QString& ruta, const QStringList& escritos, QLatin1String sufijo);

}  // namespace platform
