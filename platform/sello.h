#pragma once
// The seals of the delivered tables that no request writes (the ephemeris
// and reference tables): the build records each one's digest in a list
// delivered beside them (SELLOS.txt), and a table whose bytes differ from its
// digest is refused, with one line that names it. A table is checked when
// the process first opens it, and once per process. The row checks of the
// daily tables stay: they name the day and the field of what they find.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

// The name of the list of seals, in the system's folder.
inline constexpr const char* kListaSellos = "SELLOS.txt";

// The delivered tables that no request writes: every one is in the list.
const QStringList& tablas_selladas();

// The 64-bit digest of `n` bytes (ours, fast, not for secrets: any change of
// a few bytes changes it), with the processor's vector instructions where it
// has them.
quint64 huella(const char* datos, std::size_t n);
// The same digest computed word by word, as on a processor without them.
quint64 huella_palabra_a_palabra(const char* datos, std::size_t n);

// The digest of a whole file; a file that cannot be read raises ErrorArchivo
// naming it.
quint64 huella_archivo(const QString& ruta);

// Writes the list of seals of the tables in `carpeta` (one line each,
// "digest  name", in the order of tablas_selladas()). A missing table or a
// failed write raises ErrorArchivo.
// PROVISIONAL stand-in (the seals' own branch gives it): `otras`, extra
// entries written after the tables.
void escribir_sellos(const QString& carpeta, const std::vector<std::pair<QString, quint64>>& otras = {});

// PROVISIONAL stand-in (the seals' own branch gives it): the digest the list
// of `carpeta` gives for the entry `nombre` (case-insensitive); a missing or
// damaged list or entry raises ErrorDatos.
quint64 sello_de_lista(const QString& carpeta, const QString& nombre);

// When `ruta` names a sealed table (case-insensitive name): the first time
// in the process, its bytes are compared with its digest in the list of its
// folder. A table that differs raises ErrorDatos: "La tabla X no es la
// entregada con el sistema."; a missing list or a table missing from it
// raises ErrorDatos too. Any other file passes.
void verificar_sello(const QString& ruta);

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
