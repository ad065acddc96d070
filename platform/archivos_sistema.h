#pragma once
// The one list of the system's files that the build delivers and the program
// looks after (written in archivos_sistema.def): what each is for, and so
// whether it is sealed, put back when found damaged (and from which copy),
// swept of the new files a killed put-back leaves, and whether some of its
// fields are sealed. The seals (sello.h), the put-back
// (basedatos.h) and the sweep (foundations/trabajo.h) read it.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <utility>
#include <vector>

struct sqlite3;

namespace platform {

class BaseDatos;

enum class Papel {
  // Delivered and written by no request: sealed whole.
  Sellado,
  // Work tables only, rebuilt by each request: put back from its empty copy
  // when found damaged; its commits need not wait for the disk.
  TrabajoConCopiaVacia,
  // Data that requests write (the stored request; delivered phases beside a
  // work table): put back from its delivered copy when found damaged; every
  // commit waits for the disk.
  DatosConCopiaEntregada,
  // A report file delivered as it first stands and written by every
  // request: neither sealed nor put back.
  Informe,
};

// The build's tool that makes a delivered file.
enum class Hecho {
  Efemerides,  // veldrana-ephemeris
  Datos,       // veldrana-datos
};

struct ArchivoSistema {
  QString nombre;
  Papel papel;
  // The sealed delivered copy put in its place when it is found damaged
  // ("MULTIPLE_VACIA.MDB"); empty for a sealed file.
  QString copia;
  // A table whose delivered fields, row after row in stored order, are
  // sealed on their own (the file as a whole is written by requests); empty
  // when none.
  QString tabla_sellada;
  QStringList campos_sellados;
  Hecho hecho = Hecho::Datos;
};

// Every file of the list (platform/archivos_sistema.def, which the build
// reads too).
const std::vector<ArchivoSistema>& archivos_sistema();

// Every file the build puts into the system's folder, the program among
// them: a list the build writes once it knows the last one.
const QStringList& entregados_al_sistema();

// The file of the list named `nombre` (case-insensitive), or nullptr.
const ArchivoSistema* archivo_del_sistema(QStringView nombre);

// The name of the seal of a file's sealed fields in SELLOS.txt:
// "F_LUNA.mdb:F_LUNA".
QString nombre_sello_campos(const ArchivoSistema& a);

// The digest of the sealed fields of `a` in the database open on `h`: every
// row of its table in rowid order, each field by its type and its bytes. A
// failure to read raises ErrorDatos naming the file.
quint64 huella_campos(sqlite3* h, const ArchivoSistema& a);

// The seals of the sealed fields of every file of the list that has some,
// read from the files of `carpeta` (opened for reading only), as the list of
// seals takes them (sello.h, escribir_sellos). A missing file has none; an
// unreadable one raises ErrorArchivo or ErrorDatos naming it.
std::vector<std::pair<QString, quint64>> sellos_de_campos(const QString& carpeta);

// Whether the sealed fields of `a` in the database open on `h` at `ruta` are
// the ones its seal in SELLOS.txt gives (true for a file without sealed
// fields), compared once in the process for the path: a match is kept, and
// the path is not read again. A missing or damaged list raises ErrorDatos.
bool campos_entregados(sqlite3* h, const QString& ruta, const ArchivoSistema& a);

// The first time in the process for the file of `db` (by its path), when
// the list seals some of its fields: their digest is compared with the one
// in SELLOS.txt. Fields that differ raise ErrorDatos: "La tabla X no es la
// entregada con el sistema."; a missing or damaged list raises ErrorDatos
// too. Any other file passes.
void verificar_campos_sellados(BaseDatos& db);

// While one lives, this process makes the delivered files: none is looked at
// for damage when opened (their copies are made after them).
class SinReponer {
 public:
  SinReponer();
  ~SinReponer();
  SinReponer(const SinReponer&) = delete;
  SinReponer& operator=(const SinReponer&) = delete;
  // Whether one lives.
  static bool activo();
};

}  // namespace platform
