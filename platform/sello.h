#pragma once
// The seals of the delivered files that no request writes (the ephemeris and
// reference tables, the copies that damaged files are put back from, the
// report template): the build records each one's digest in a list delivered
// beside them (its name is in archivos_sistema.def), and a file whose bytes differ from its digest is
// refused, with one line that names it. A file is checked when the process
// first opens it, and once per process. The row checks of the daily tables
// stay: they name the day and the field of what they find.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

// The name of the list of seals, in the system's folder, as the one list of
// the system's files names it.
#define VELDRANA_ARCHIVO(nombre, papel, copia, hecho)
#define VELDRANA_LISTA_SELLOS(nombre) inline constexpr const char* kListaSellos = nombre;
#include "platform/archivos_sistema.def"
#undef VELDRANA_LISTA_SELLOS
#undef VELDRANA_ARCHIVO

// The delivered tables that no request writes: every one is in the list.
const QStringList& tablas_selladas();

// Whether `nombre` (case-insensitive) is a sealed table's name and seals are
// checked in this process (not while a SinSellos lives): such a file is
// never written, and is read as it stands.
bool es_tabla_sellada(QStringView nombre);

// The 64-bit digest of `n` bytes: XXH3 (64 bits, seed 0) of the xxHash
// library, fast and not for secrets.
quint64 huella(const char* datos, std::size_t n);

// The digest of a whole file, read from one descriptor (opened without
// following a link and without waiting on a pipe) through a small buffer.
// A file that is not a regular one, cannot be read or changes size while it
// is read raises ErrorArchivo naming it.
quint64 huella_archivo(const QString& ruta);

// Writes the list of seals of the tables in `carpeta` (one line each,
// "digest  name", in the order of tablas_selladas()), then one line for each
// of `otras`, in their order. A missing table or a failed write raises
// ErrorArchivo.
void escribir_sellos(const QString& carpeta, const std::vector<std::pair<QString, quint64>>& otras = {});

// The digest that the list of `carpeta` gives for the entry `nombre`
// (case-insensitive). A missing or unreadable list, a damaged line or an
// entry missing from the list raises ErrorDatos that says which.
quint64 sello_de_lista(const QString& carpeta, const QString& nombre);

// When `ruta` names a sealed table (case-insensitive name): the first time
// in the process, its bytes are compared with its digest in the list of its
// folder. A table that differs raises ErrorDatos: "La tabla X no es la
// entregada con el sistema."; a missing list or a table missing from it
// raises ErrorDatos too. Any other file passes. The table is read from one
// descriptor, as huella_archivo() reads it, and raises what it raises.
void verificar_sello(const QString& ruta);

// The whole content of the file at `ruta`, read once from one descriptor
// (opened without following a link and without waiting on a pipe): when its
// name is a sealed table's, the bytes returned are the very bytes compared
// with its seal, every time, so that what is read is what was checked. A file
// that is not a regular one or is larger than `limite` raises ErrorArchivo
// naming it, and so does one that cannot be read or changes size while it is
// read; a table that differs from its seal raises as verificar_sello().
QByteArray leer_sellada(const QString& ruta, qint64 limite);

// While one lives, this process makes the delivered tables: no seal is
// checked (the list is made after them).
class SinSellos {
 public:
  SinSellos();
  ~SinSellos();
  SinSellos(const SinSellos&) = delete;
  SinSellos& operator=(const SinSellos&) = delete;
};

}  // namespace platform
