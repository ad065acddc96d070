#pragma once
// A process's hidden new file: written beside the file it is to replace,
// named after that file and the process that writes it, and put in its
// place by one rename when it is whole. While it is written its writer
// holds the system's lock on it; a killed writer leaves it behind, unlocked,
// and whoever finds it so may sweep it away.
#include <QString>
#include <QStringList>
#include <QByteArray>
#include <functional>
#include <utility>

namespace platform {

// The ending of a report's or a work file's new file.
inline constexpr QLatin1String kSufijoNuevo(".nuevo");

// The bytes of the path `ruta` for a system call. A path that holds a NUL
// byte, which a system call takes for its end (and so for the path before
// it, another file), gives none: every call refuses an empty path (ENOENT).
QByteArray bytes_de_ruta(const QString& ruta);

// Who writes a new file: a process's number and a mark drawn at random
// once in that process's life. A number names a process only inside its
// PID namespace (two programs in containers of their own may both be 1),
// so the number alone never tells two writers apart; the mark does. A name
// without a mark is one an earlier version of the program wrote.
struct Escritor {
  Escritor(qint64 proceso = 0, QString marca = {}) : proceso(proceso), marca(std::move(marca)) {}
  qint64 proceso;
  QString marca;  // 16 hexadecimal digits, or empty
};
// This process.
Escritor escritor_propio();

// The new file's name of the file `nombre` for `escritor`: hidden, the
// file's name, the writer's number and mark and `sufijo`
// (".SALIDA.TXT.4711.9f3c2a1b7d6e5f40.nuevo"). The file's name is cut at
// its end, between two characters, to keep the whole within a name's 255
// bytes.
QString nombre_nuevo(const QString& nombre, const Escritor& escritor, QLatin1String sufijo);
// The path of this process's new file of the file `ruta`: no other process
// names a file so.
QString ruta_nuevo(const QString& ruta, QLatin1String sufijo);

// Whether the name `nombre` is a new file's name of `destino` (a file's
// name), written by any process, with a mark or without. `letras` tells
// whether the file's name is matched with regard to letter case.
bool es_nuevo_de(const QString& nombre, const QString& destino, QLatin1String sufijo, Qt::CaseSensitivity letras);

// Removes from `carpeta` every new file of one of the files `destinos`,
// whoever wrote it: whatever stands under such a name (a file, a link, a
// pipe), never followed. For the holder of the folder's lock, which every
// writer there holds: none is writing them. The number of files removed
// (what is no file was written by no process).
int quitar_nuevos(const QString& carpeta, const QStringList& destinos, QLatin1String sufijo,
                  Qt::CaseSensitivity letras);

// Removes the new file `ruta` when no writer holds it: only this user's
// regular file of one name (a file this system made, never another name of
// someone's file), and only once this process holds the lock that a writer
// holds while it writes (a writer of any PID namespace, or on another
// machine where the file system tells locks across). A file whose lock
// another holds, or on a file system that keeps no such locks, stays.
// Anything else at that name stays. Whether it was removed.
bool quitar_nuevo_suelto(const QString& ruta);
// The same for a new file whose writer the caller knows to be gone, whatever
// its process's number says now (that number may be a zombie's, or a
// process's that took it since): a file told by its device and inode (both
// told, not 0 and 0) by a writer that held what the caller holds now (the
// system folder's lock). Only this user's regular file of one name, of that
// device and inode, goes.
bool quitar_nuevo_registrado(const QString& ruta, unsigned long long dispositivo, unsigned long long inodo);

// A new file told before it has its name (the companion of a change, which
// the change's journal names by its device and inode before anything can
// be left under that name): while `anuncio` is set for the path
// `ruta_nuevo`, the next new file made there (ArchivoNuevo) is made without
// a name, `anuncio` runs with its device and inode, and only then does the
// file take its name; the announcement is then spent. An exception from
// `anuncio` leaves nothing made and goes on to the maker's caller. On a
// file system that makes no file without a name, the file is made under
// its name and told at once: a process killed before the journal that
// tells it took its place leaves that journal's new file, from which
// recuperar_cambio() still removes it. An empty `anuncio` takes the
// announcement back. One announcement at a time, of this thread.
using Anuncio = std::function<void(unsigned long long dispositivo, unsigned long long inodo)>;
void anunciar_nuevo(const QString& ruta_nuevo, Anuncio anuncio);

// The error of a new file whose name no longer holds it (another entry was
// put there, or it was moved away): nothing was renamed or removed.
inline constexpr int kOtroEnSuNombre = -1;
// The words of an error of ArchivoNuevo: the system's, or those of
// kOtroEnSuNombre.
QString texto_error_nuevo(int error);

// One new file of this process, held open and locked while it is written.
// It is made exclusively under this process's own name: whatever stands
// there (a file this process left, or something planted) is removed without
// being followed, and the file is created anew, never opened through a
// link. The system's lock on it (an open file description's, seen by every
// process of the machine whatever its namespace) is held until it is put
// in place, removed or handed over: a sweep that cannot take that lock
// leaves the file. Its name is used only while it still holds this very
// file (the same device and inode as the handle): what was put there
// instead is never renamed into place nor removed. Until it is put in place
// or handed over, this object removes it when it goes.
class ArchivoNuevo {
 public:
  ArchivoNuevo() = default;
  // Creates the new file of `ruta` for reading and writing. abierto() tells
  // whether it was made; error() why not.
  ArchivoNuevo(const QString& ruta, QLatin1String sufijo);
  // Takes the new file that stands at `ruta_nuevo` (left by another
  // process), opened without following a link and without waiting on a
  // pipe: abierto() only when it is a regular file. It is not removed when
  // this object goes.
  static ArchivoNuevo tomar(const QString& ruta_nuevo);
  ~ArchivoNuevo();
  ArchivoNuevo(ArchivoNuevo&& otro) noexcept;
  ArchivoNuevo& operator=(ArchivoNuevo&& otro) noexcept;
  ArchivoNuevo(const ArchivoNuevo&) = delete;
  ArchivoNuevo& operator=(const ArchivoNuevo&) = delete;

  bool abierto() const { return fd_ >= 0; }
  int error() const { return error_; }
  int descriptor() const { return fd_; }
  // The new file's path.
  const QString& ruta() const { return ruta_; }
  // Which file it is (0 and 0 when none was made or taken).
  unsigned long long dispositivo() const { return dispositivo_; }
  unsigned long long inodo() const { return inodo_; }

  // Writes all of `datos`: 0, or the system's error number.
  int escribir(const char* datos, qint64 largo);
  // Its data on the disk, through this object's own handle: 0 or the error.
  int sincronizar();
  // All its bytes, read through its handle: 0, or the error.
  int leer(QByteArray& bytes) const;
  // Whether its name still holds this file.
  bool en_su_nombre() const;
  // 0 when its name still holds this file, kOtroEnSuNombre when it holds
  // something else or nothing, or the system's error when it could not be
  // looked at.
  int mirar_su_nombre() const;
  // Puts it in place of `destino` (one rename, only while its name still
  // holds it): 0, or the error (kOtroEnSuNombre when its name holds
  // something else). When something else took its name between the look
  // and the rename, the rename moves that instead. Only where the look
  // after the rename shows it is that moved back out of `destino` and
  // kOtroEnSuNombre returned (the file `destino` held is then gone, never
  // replaced by what took the new file's name): the system's last name of
  // this file is still its new file's, or this file was moved away under
  // a third name and what stands at `destino` is no regular file (a link,
  // a pipe: nothing a writer puts in place). Anything else at `destino`
  // stays and the rename is told as done: a file that another writer put
  // there once this one had the name (the last of two writes wins), a file
  // put in a folder made again at that path, a file a network folder keeps
  // this one under a name of its own for. A new file that cannot take its
  // place is removed, or, when `conservar`, left where it is (a change's
  // journal names it).
  int poner(const QString& destino, bool conservar = false);
  // Removes it now, while its name holds it (nothing happens when it is
  // already gone or in place).
  void quitar();
  // Closes it and leaves it where it is: no longer removed by this object.
  void soltar();

 private:
  void cerrar();
  QString ruta_;
  int fd_ = -1;
  int error_ = 0;
  bool quitar_al_final_ = false;
  // Made without a name and named after: its handle knows no name.
  bool hecho_sin_nombre_ = false;
  // Which file it is: a name holds it when it names this device and inode.
  unsigned long long dispositivo_ = 0;
  unsigned long long inodo_ = 0;
};

// Whether the name `ruta`, not followed, holds a regular file of that
// device and inode: the very file that was made or looked at, not one put
// in its place since.
bool es_el_archivo(const QString& ruta, unsigned long long dispositivo, unsigned long long inodo);
// The same as 0 (it does), kOtroEnSuNombre (something else or nothing is
// there) or the system's error when the name could not be looked at.
int mirar_el_archivo(const QString& ruta, unsigned long long dispositivo, unsigned long long inodo);

// The names of a folder (its renames) on the disk: 0, or the error.
int sincronizar_carpeta(const QString& carpeta);

// --- A file the user names --------------------------------------------------
// A file of the user's choice (a saved report, a printout) is written whole
// or not at all: into its new file beside it, held open and written only
// through its handle, then put in its place by one rename. A failure leaves
// the file that was there byte for byte, and no new file.

// The new file of the user's file `destino`, a path whose links the caller
// has resolved. The new files that killed processes of this user left for
// the same file go first (quitar_nuevo_suelto: never another file's, nor
// one a live writer holds, nor anything but such a file). It is
// made as a new file is made (the umask applied), then kept to its owner
// while it is written; `modo_nuevo` gets the permissions a new file has.
ArchivoNuevo nuevo_del_usuario(const QString& destino, QLatin1String sufijo, unsigned& modo_nuevo);

// Puts `nuevo`, its data already on the disk (sincronizar()), in place of
// `destino`: the permissions of the file it replaces, or `modo_nuevo`; one
// rename, only while its name still holds it; then the folder's names on the
// disk. 0, or the error (texto_error_nuevo): the new file is then removed
// and `destino` is as it was. Once the rename is done the file is the
// user's, whole: a folder whose names cannot be put on the disk then is
// told only in `error_carpeta`, when given (0 when they are on the disk),
// for a caller that puts more in place on the strength of it (a change
// told in a journal).
int poner_del_usuario(ArchivoNuevo& nuevo, const QString& destino, unsigned modo_nuevo, int* error_carpeta = nullptr);

}  // namespace platform
