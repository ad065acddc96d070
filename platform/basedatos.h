#pragma once
// A database of the system's folder (an SQLite file under the name the
// almanac gives it), opened for the life of this object. Every statement takes
// its values as bound parameters; no value is ever spliced into SQL text.
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// What a file holds, which sets how its commits meet the disk. Every file
// that is written keeps its rollback journal on disk, so that a program
// stopped part-way or a full disk leaves it as it was before the write.
enum class Uso {
  // Delivered or stored data: every commit waits for the disk.
  Datos,
  // Work tables only, rows that live for one request and are rebuilt by the
  // next: no wait for the disk (a power cut can then leave the file
  // damaged; such a file is put back, see below).
  Trabajo,
  // Work tables beside delivered data: every commit waits for the disk, as
  // for Datos.
  TrabajoJuntoADatos,
  // Read by a tool that runs without the folder's lock: the file is opened
  // for reading only, and never looked at for damage nor put back.
  Consulta,
};

// Whatever the use but Consulta, a file of the list of the system's files
// (archivos_sistema.h) that has a delivered copy is looked at when the process
// first opens it; found damaged (the engine cannot read it or its quick check
// fails, the file is empty, or a table or column of the delivered copy is
// missing), it is put back whole from that copy (the empty one of a work
// file, the data as delivered of ENTRA.MDB and F_LUNA.mdb), with one line
// that says so. A file with more in it than the copy (another table, another
// column, another journal mode) is sound and kept. Delivered fields sealed on
// their own that differ from their seal are put back the same way. A busy,
// read-only or full disk is never taken for damage, nor is a read that
// failed (the engine calls a page it could not read "malformed"): only what
// the engine read whole is judged, and a failed read stops the request with
// its reason, the file left as it is. A damaged file that this process may
// not write is left as it is, and refused.
//
// What stands at a database's name is looked at, without following it,
// before the engine opens the name: a link, a folder or a special file is
// refused. The delivered copy that a file is compared with is attached only
// as the very file that was looked at. A sealed table (sello.h) is opened
// read-only and as it stands: the engine reads no journal beside it, takes
// no lock and never writes it.
class BaseDatos {
 public:
  // Opens the named file of the system's folder (case-insensitive name). A
  // missing file raises ErrorDatos: databases are delivered, never created.
  // While a SesionBases lives, every BaseDatos of one file shares one
  // connection.
  explicit BaseDatos(const QString& nombre_archivo, Uso uso = Uso::Datos);
  ~BaseDatos();
  BaseDatos(const BaseDatos&) = delete;
  BaseDatos& operator=(const BaseDatos&) = delete;

  // Runs a statement; returns the number of rows it changed.
  int ejecutar(const QString& sql, const QVariantList& valores = {});

  // The rows of a query, in the order the query gives them.
  std::vector<QSqlRecord> filas(const QString& sql, const QVariantList& valores = {});

  // The first column of the first row, or an invalid QVariant when none.
  QVariant valor(const QString& sql, const QVariantList& valores = {});

  // The values of a query whose columns are all numbers, row after row
  // (row-major), read straight from the database engine without a value
  // object per cell: for large tables read whole. A NULL reads as 0.
  std::vector<double> numeros(const QString& sql, const std::vector<double>& valores = {});

  // One statement run once per row of values, all in one transaction.
  void ejecutar_lote(const QString& sql, const std::vector<QVariantList>& filas);

  // Runs `trabajo` inside one transaction: committed when it returns,
  // rolled back when it throws (the exception goes on). Within a transaction
  // already open on the connection (a SesionBases shares it), the work joins
  // that one: undone alone when it throws, committed with it.
  void transaccion(const std::function<void()>& trabajo);

  // True when the database has a table of that name.
  bool tiene_tabla(const QString& tabla);

  const QString& ruta() const { return ruta_; }
  const QString& conexion() const { return conexion_; }

  // The engine's handle of the connection (nullptr when the driver gives none).
  sqlite3* manejador() const;

  // Raises the ErrorDatos of the engine's last failure on this connection.
  [[noreturn]] void fallo_motor() const;

 private:
  QString ruta_;
  QString conexion_;
  bool propia_ = true;  // closed by this object (false: the session's)
};

// Why the database engine cannot open the databases of the folder
// `carpeta`, as a Spanish sentence, or "" when it can. The engine names a
// database by its whole path (made absolute, each link followed) and opens
// none whose rollback journal's name, beside it, would be longer than its
// longest path: the folder's path, as the engine names it, must leave room
// for the longest name among the databases of the list of the system's
// files and their delivered copies, and its journal's. The sentence gives
// the folder's length and the longest the engine takes, in bytes: the
// length of the folder that its links lead to, also past the engine's
// longest path. A folder the engine cannot name at all (a folder on the way
// that cannot be looked into, a path longer than the system takes) is
// refused too, with the system's reason when it tells one.
QString motivo_carpeta_larga(const QString& carpeta);

// The system's error number behind the engine's last failure on `h` to
// read or write a file: the one kept where the failing call was made (the
// engine's own may be of a later call), else the engine's; 0 when none is
// known.
int error_sistema_del_motor(sqlite3* h);

// One statement prepared once and run once per row: values bound by
// position (0 first), then ejecutar() for a statement that changes rows, or
// siguiente() row after row for a query. A text binds as the same text (a
// null QString as NULL) and reads back as the same text (NULL as a null
// QString). A failure raises ErrorDatos.
class Sentencia {
 public:
  Sentencia(BaseDatos& db, const QString& sql);
  ~Sentencia();
  Sentencia(const Sentencia&) = delete;
  Sentencia& operator=(const Sentencia&) = delete;

  Sentencia& texto(int i, const QString& valor);
  Sentencia& entero(int i, long long valor);
  Sentencia& real(int i, double valor);
  Sentencia& variante(int i, const QVariant& valor);

  // Runs the statement with the values bound, then makes it ready for the
  // next row's values.
  void ejecutar();

  // Steps a query: true while there is a row to read.
  bool siguiente();
  // Makes a query ready to run again, with the values bound next.
  void reiniciar();
  QString texto(int columna) const;
  long long entero(int columna) const;
  double real(int columna) const;
  bool nulo(int columna) const;
  int columnas() const;

 private:
  BaseDatos& db_;
  sqlite3_stmt* q_ = nullptr;
  bool terminada_ = false;
  // Two buffers a parameter for its texts: the one bound and the next.
  struct Texto {
    std::string buffer[2];
    int vigente = 0;
  };
  std::vector<Texto> textos_;
};

// While it lives, the queries run through `db` read one state of the file
// under one read transaction, instead of each query taking and leaving the
// file's lock, and through a map of the file (a query run many times reads
// no more than it needs). For reading only: nothing is written through `db`
// meanwhile. Within a transaction already open it opens none.
class Lectura {
 public:
  explicit Lectura(BaseDatos& db);
  ~Lectura();
  Lectura(const Lectura&) = delete;
  Lectura& operator=(const Lectura&) = delete;

 private:
  BaseDatos& db_;
  bool abierta_ = false;
};

// While one lives (they nest), a database file opened again through
// BaseDatos reuses the connection opened first: one connection per file for
// the whole request. The connections close when the outermost one ends.
class SesionBases {
 public:
  SesionBases();
  ~SesionBases();
  SesionBases(const SesionBases&) = delete;
  SesionBases& operator=(const SesionBases&) = delete;
};

}  // namespace platform
