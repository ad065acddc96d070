#pragma once
// A file the user names for the program to write (a saved report, a PDF
// printout), judged by one rule before anything is written. What the name
// leads to is looked at once: each link on the way is read and followed,
// without looking at any name a second time. The file judged is the file
// written: every name on the way (the working folder, each folder, each
// link's target) is carried as text, and one whose bytes are not UTF-8 text
// is refused.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// Why a name cannot be written.
enum class Rechazo {
  Ninguno,
  // A part over a name's 255 bytes, a path over the system's limit or, for
  // a file that goes with a change (`sufijo` given), over what its journal
  // can name (acompanante_cabe, with the new file's ending), of the name as
  // given (made absolute) or of the file it leads to.
  Largo,
  Carpeta,      // a folder stands there
  NoComun,      // a device, a pipe, a socket
  EnlaceANada,  // a link to a file that does not exist
  SoloLectura,  // a file this user may not write, or one with no write bit at all
  SinCarpeta,   // the folder it would go in does not exist
  // A file the system keeps in its folder: one of the list of system files
  // or its delivered copy (with the engine's journal of either), the list of
  // seals, the lock, every hidden file there (the journals of changes and
  // the new files) and the files that requests write there. And the
  // system's own programs wherever they stand: the program, the driver and
  // its printing program (in the folder of the running program, in the
  // system's folder and in the two the build puts them in beside the
  // running program's: bin/ and sistema/), and the running program itself.
  DelSistema,
  // A name on the way (the working folder, a folder, a link's target) whose
  // bytes are not UTF-8 text: its text would name another file. `bytes`.
  NoEsTexto,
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
  // Rechazo::NoEsTexto: the path, as the system gives it, that is not text.
  QByteArray bytes;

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
// system gives it, whatever its depth). The one check of every file the user
// names, on every route: Guardar, the viewers' and the phase sheets' PDF
// printouts and the driver's --pdf. Accepts a regular file that this user
// may write by its mode bits (a file with no write bit is refused, also to
// the superuser), a link that leads to one, or a new name in a folder that
// exists. Refuses a folder, a device, a pipe, a socket, a link to nothing, a
// name too long, and any file the system keeps in its folder
// (platform::carpeta_sistema(), compared by device and inode, whatever link
// leads there) under any letter case: the names of the list of system files,
// of every file the build delivers there (entregados_al_sistema(), the
// program among them) and of `escritos` (the files requests write there),
// and every hidden name; and the system's programs (Rechazo::DelSistema),
// by device and inode and, in their folders, by name under any letter case.
// `sufijo`, given for a file that goes with a change told in a journal (a
// printout with the report), is the ending of the new file written beside
// it, which the journal names: the path must fit in the journal too.
DestinoUsuario juzgar_destino(const QString& ruta, const QStringList& escritos,
                              QLatin1String sufijo = QLatin1String());

}  // namespace platform
