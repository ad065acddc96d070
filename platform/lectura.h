#pragma once
// Files read from the system's folder are regular files of a bounded size: a
// pipe, a device or a link to one would hang a request or fill the memory.
#include <QByteArray>
#include <QString>

struct stat;

namespace platform {

// Largest text, template or table file read (bytes).
constexpr qint64 kMayorArchivo = 64ll * 1024 * 1024;
// Largest database file opened (bytes).
constexpr qint64 kMayorBase = 512ll * 1024 * 1024;

// What stands at a path.
enum class ClaseRuta {
  Ninguna,       // nothing, or nothing that may be looked at
  ArchivoComun,  // a regular file
  Carpeta,
  Enlace,        // a link (not followed), or a link to nothing (followed)
  Otra,          // a device, a pipe, a socket
};
enum class Enlaces { Seguir, NoSeguir };

// What one look at a path found: what stands there, the size of a regular
// file and which file it is (its device and inode), or, when nothing could
// be looked at, the system's error of that look (ENOENT when there is simply
// nothing there), kept where the call failed.
struct Mirada {
  ClaseRuta clase = ClaseRuta::Ninguna;
  qint64 tamanio = 0;
  int error = 0;
  unsigned long long dispositivo = 0;
  unsigned long long inodo = 0;
};
// What stands at `ruta`: with Enlaces::Seguir a link is judged by what it
// names.
Mirada mirar_ruta(const QString& ruta, Enlaces enlaces);

// The same look at the file open on the descriptor `fd` (what it holds now,
// whatever name leads there).
Mirada mirar_descriptor(int fd);

// The path the system gives the file or folder open on the descriptor
// `fd`: the name it was given last, followed by " (deleted)" once that name
// no longer holds it. Empty, with errno, when the system names no path
// (ENAMETOOLONG for one longer than a path may be, ENOENT for a name that
// is no path, such as that of a file made without a name).
QByteArray ruta_abierta(int fd);

// The look that the system's own answer `s` (stat, lstat, fstat) tells.
Mirada mirada_de(const struct stat& s);

// Whether two looks found the same regular file (its device and inode).
bool mismo_archivo(const Mirada& a, const Mirada& b);
// Whether two looks found the same folder.
bool misma_carpeta(const Mirada& a, const Mirada& b);

// The same, its class only. `tamanio`, when given, receives the size of a
// regular file.
ClaseRuta clase_de_ruta(const QString& ruta, Enlaces enlaces, qint64* tamanio = nullptr);

// Raise ErrorArchivo naming the file at `ruta`: it is not a regular file (a
// device, a pipe, a folder, a link), or it is larger than `limite`.
[[noreturn]] void no_comun(const QString& ruta);
[[noreturn]] void muy_grande(const QString& ruta, qint64 limite);

// Raises ErrorArchivo naming the file when `ruta` (a link not followed: it
// is refused) is not a regular file or is larger than `limite`, and ErrorDatos when it is a
// delivered table that differs from its seal (verificar_sello). A missing
// file passes: its reader says that it is missing in its own words.
void verificar_archivo_comun(const QString& ruta, qint64 limite = kMayorArchivo);

// When a look (mirar_ruta) found nothing at a name: the system's reason
// when the name could not be looked at (no memory, a failing disk, no
// permission), empty when there is simply nothing there.
QString motivo_de_nada(const Mirada& m);

// The whole content of a regular file of at most `limite` bytes, read from
// one descriptor opened without following a link; a missing, special, too
// large or unreadable file, or a link, raises ErrorArchivo naming it.
QByteArray leer_archivo_comun(const QString& ruta, qint64 limite = kMayorArchivo);
// The same for a file that may be missing: false when nothing stands at its
// name, its content in `bytes` otherwise.
bool leer_archivo_comun_si_hay(const QString& ruta, QByteArray& bytes, qint64 limite = kMayorArchivo);

}  // namespace platform
