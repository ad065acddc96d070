#pragma once
// A change of several files of one folder, told in a journal: the new files
// take their places together, and what a process killed halfway left is
// finished, or undone, by the next taker of the folder.
#include "platform/archivo_nuevo.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform {

class ArchivoTexto;

// New files of one folder put in place together: a process killed at any
// moment leaves the old files, or a change that recuperar_cambio() finishes
// with the new ones. The change is told in a small file of the same folder,
// `diario`, written (whole) before the first new file takes its place and
// removed after the last, once the folder's names are on the disk: it names
// each new file and the file it replaces. A change of one file needs none,
// unless something else was put in place on the strength of it. A rename
// that fails, or a folder whose names cannot be put on the disk, keeps the
// journal and the new files that did not take their places: the next
// recuperar_cambio() finishes the change, and confirmar() says so.
class CambioArchivos {
 public:
  explicit CambioArchivos(const QString& diario);
  // Without confirmar(), every new file is removed and the old ones stay.
  ~CambioArchivos();
  CambioArchivos(const CambioArchivos&) = delete;
  CambioArchivos& operator=(const CambioArchivos&) = delete;

  // Takes a written file (completed here, not yet in place); a later one for
  // the same file takes the earlier one's place in the change.
  void agregar(ArchivoTexto& archivo);
  // A file of another folder that takes its place with the change (a
  // printout of the report): `destino`, an absolute path, and `nuevo`, this
  // process's new file beside it (named by nombre_nuevo with the suffix
  // that recuperar_cambio() is given for companions), which its maker
  // writes, syncs and puts in place itself, as confirmar()'s `antes`. Its
  // maker makes it as an ArchivoNuevo at that path: it is told in the
  // journal (its device and inode) when it is made, before it has its name
  // (anunciar_nuevo). Until preparar() the journal says only that it is to
  // be removed, so a process killed while it is made leaves the old files
  // and no new file once recuperar_cambio() ran; preparar() tells it with
  // the others. It is removed, before the journal, when this object goes
  // without confirmar(). A journal that cannot be written, when the file is
  // made, raises ErrorArchivo there.
  void acompanar(const QString& nuevo, const QString& destino);
  // The bytes of the new file waiting to replace `ruta`, read through the
  // handle that wrote it: false when none waits. A failed read raises
  // ErrorArchivo.
  bool leer_nuevo(const QString& ruta, QByteArray& bytes) const;
  // Readies the change, nothing moved yet: every new file on the disk, then
  // the journal (for a change of more than one file, or always when
  // `con_diario`, or with a companion) written, on the disk and in its
  // place, and the folder's names on the disk. A failure (a folder where a
  // file goes too, a folder whose names cannot be put on the disk) raises
  // ErrorArchivo and leaves the old files. Without confirmar() after it, the
  // journal and the new files are removed when this object goes.
  void preparar(bool con_diario = false);
  // Puts every new file in place (preparar() first, when not done). A new
  // file whose name no longer holds it stops the change before anything
  // moved. `antes`, when given, runs once every new file was found at its
  // name, before the first rename (what is put in place on the strength of
  // the change): false, or an exception, leaves the change undone, unless
  // the companion already took its place (its maker failed after, at the
  // sync of its folder): the journal and the new files then stay, for the
  // next recuperar_cambio() to finish. A rename that fails, or names that
  // cannot be put on the disk, raise ErrorArchivo: without a journal the
  // file keeps its old content; with one, the others still take their
  // places, the journal stays, and the message says that the change is
  // finished when the folder is next taken.
  void confirmar(const std::function<bool()>& antes = {});

 private:
  // Raises ErrorArchivo when a file cannot take its place (a folder stands
  // where it goes).
  void comprobar() const;
  struct Reemplazo {
    ArchivoNuevo nuevo;  // the new file
    QString destino;     // the file it replaces
  };
  QString diario_;
  std::vector<Reemplazo> reemplazos_;
  QString acompanante_nuevo_, acompanante_destino_;  // acompanar()
  unsigned long long acompanante_dispositivo_ = 0, acompanante_inodo_ = 0;  // told by preparar()
  bool preparado_ = false;
  bool en_diario_ = false;  // the journal in its place, no file yet moved
  bool anunciado_ = false;  // the journal tells only the companion's removal
};

// Whether a file at `destino` (an absolute path), whose new file ends with
// `sufijo`, can go with a change (CambioArchivos::acompanar): its path fits
// in a journal.
bool acompanante_cabe(const QString& destino, QLatin1String sufijo);

// What a process killed (or stopped by a failed rename) while it wrote the
// files `nombres` of the folder of `diario` left: a change told in the
// journal is finished (each new file still there takes its place), the
// folder's names put on the disk and the journal removed; then every new
// file left beside one of those files or the journal is removed. A new file
// that still cannot take its place, or names that cannot be put on the
// disk, raise ErrorArchivo and keep the journal and its new files, for the
// next recovery. Run before anything else reads or writes those files, by
// the holder of the folder's lock (which the writer of the journal held, so
// that writer is gone); running it again changes nothing.
// Nothing outside the journal's folder is ever put in place: a change with
// a companion (CambioArchivos::acompanar), whose new file ends with
// `sufijo_acompanante`, is finished only when the companion already stands
// at its target (the device and inode the journal tells); otherwise it is
// undone, the old files stay, and the companion's new file is removed: only
// the one the journal tells, of the device and inode told
// (quitar_nuevo_registrado), whatever process has the number its name
// carries now (a zombie, or another that took it). A new file of the
// journal itself, which a process killed before that file took the
// journal's place left (where no file is made without a name, the
// companion has its name before then), has its companion's new file
// removed the same way, and nothing else of it is followed.
// The journal is obeyed only inside its own files: each of its lines must
// name one of `nombres` and, as its source, that file's own new file in the
// same folder, or, once, a companion beside its absolute target, named as
// its new file, which is this user's file of the inode told while it is
// still there. Every field is whole: a name of one folder is a plain name
// (no "/"), and no name or path holds a NUL byte once its escapes are
// undone, nor bytes that do not come back the same from their text (a
// system call would reach another file), and a device or an inode is
// written in digits. A journal that holds anything else, nothing, or more
// than any journal written is followed in nothing: it is set aside (renamed
// with ".apartado" after its name), the report stays as it is, the new
// files are removed, and one message says so when the report may be mixed.
// Something that is no regular file at the journal's path raises
// ErrorArchivo naming it; so does a journal that can be neither set aside
// nor removed, and one that cannot be read (no permission, a failing disk),
// which is no damaged journal: it stays, with its files, for the next
// recovery. The journal is removed or set aside only when the name still
// holds the file that was read (looked at after it is moved). The journal is read without following a link and without
// waiting on a pipe.
void recuperar_cambio(const QString& diario, const QStringList& nombres, QLatin1String sufijo_acompanante = {});

// What a message of a change stopped halfway says after its reason: the
// next recuperar_cambio(), which every taker of the folder runs, finishes
// it.
const QString& texto_a_medias();

}  // namespace platform
