/*
 * Builds every almanac table file in a scratch folder inside the target folder, then moves each
 * one into place. The SQLite databases go through Sqlite, which opens one transaction per file and
 * commits it only after every row is inserted. The dBASE tables go through escribir_dbf. Every
 * failure is thrown through fallar, which ends the whole run. QTemporaryDir deletes the scratch
 * folder and anything still in it when escribir_tablas returns or throws.
 */
#include "archivos.h"

#include "platform/dbf_archivo.h"
#include "platform/errores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariantList>
#include <stdexcept>
#include <utility>
#include <vector>

namespace efemerides {

namespace {

// Every write failure in this file ends in this throw, so callers never check a return value for
// errors.
[[noreturn]] void fallar(const QString& texto) { throw platform::ErrorArchivo(texto); }

// An SQLite database file opened for writing while the object lives.
class Sqlite {
 public:
  // The connection name is "efemerides-" plus the file name, e.g. "efemerides-LUNA.mdb". This lets
  // the database files written one after another use distinct connections. The constructor opens
  // the file and begins a transaction at once, so nothing is committed before confirmar.
  explicit Sqlite(const QString& ruta) : conexion_(QStringLiteral("efemerides-") + QFileInfo(ruta).fileName()) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion_);
    db.setDatabaseName(ruta);
    if (!db.open()) fallar(QStringLiteral("No se pudo crear %1: %2").arg(ruta, db.lastError().text()));
    if (!db.transaction()) fallar(QStringLiteral("No se pudo escribir %1: %2").arg(ruta, db.lastError().text()));
  }
  // Rolls back when confirmar was never reached, e.g. when insertar threw. The inner block drops
  // this QSqlDatabase copy before removeDatabase, because Qt wants no handle of a connection alive
  // when it is removed.
  ~Sqlite() {
    {
      QSqlDatabase db = QSqlDatabase::database(conexion_, false);
      if (db.isOpen() && !confirmado_) db.rollback();
      db.close();
    }
    QSqlDatabase::removeDatabase(conexion_);
  }
  Sqlite(const Sqlite&) = delete;
  Sqlite& operator=(const Sqlite&) = delete;

  void ejecutar(const QString& sql) {
    QSqlQuery q(QSqlDatabase::database(conexion_, false));
    if (!q.exec(sql)) fallar(QStringLiteral("Error de SQLite (%1): %2").arg(sql, q.lastError().text()));
  }

  // Inserts one row per position of the columns, every column as long.
  void insertar(const QString& tabla, const std::vector<QVariantList>& columnas) {
    QStringList marcas;
    // One placeholder per column: seven columns give "?,?,?,?,?,?,?".
    for (size_t i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
    QSqlQuery q(QSqlDatabase::database(conexion_, false));
    const QString sql = QStringLiteral("INSERT INTO \"%1\" VALUES (%2)").arg(tabla, marcas.join(','));
    if (!q.prepare(sql)) fallar(QStringLiteral("Error de SQLite (%1): %2").arg(sql, q.lastError().text()));
    // Each list binds one column; execBatch then inserts row i from element i of every list.
    for (const QVariantList& c : columnas) q.addBindValue(c);
    if (!q.execBatch()) fallar(QStringLiteral("Error de SQLite (%1): %2").arg(sql, q.lastError().text()));
  }

  void confirmar() {
    QSqlDatabase db = QSqlDatabase::database(conexion_, false);
    // On a failed commit confirmado_ stays false, so the destructor rolls back.
    if (!db.commit()) fallar(QStringLiteral("No se pudo escribir %1: %2").arg(db.databaseName(), db.lastError().text()));
    confirmado_ = true;
  }

 private:
  QString conexion_;
  bool confirmado_ = false;
};

// A numeric dBASE field: name (at most 10 characters), width, decimals.
struct Campo {
  const char* nombre;
  int ancho;
  int decimales;
};

// Decimals kept by the tables (see redondea), and a width that holds -720
// with them.
constexpr Campo numero(const char* nombre) { return {nombre, 19, 11}; }
// Integer field of eight digits for the DIA key. The key is decoded as year*10000 + month*100 +
// day, which fills eight digits for a four-digit year.
constexpr Campo CAMPO_DIA{"DIA", 8, 0};

// Writes a dBASE III table; shapelib names the file <base>.dbf. Returns
// that path. Its numbers have "." as the point whatever the locale the
// generator runs in.
QString escribir_dbf(const QString& carpeta, const QString& base, const std::vector<Campo>& campos,
                     const std::vector<std::vector<double>>& filas) {
  const QString ruta = carpeta + '/' + base + QStringLiteral(".dbf");
  DBFHandle h = platform::crear_dbf(ruta);
  if (!h) fallar(QStringLiteral("No se pudo crear la tabla %1.").arg(ruta));
  bool bien = true;
  // A field with no decimals becomes FTInteger, otherwise FTDouble. Once bien is false, no further
  // fields or cells are written. DBFClose still runs, so the handle is closed before fallar
  // throws.
  for (const Campo& c : campos)
    bien = bien && DBFAddField(h, c.nombre, c.decimales == 0 ? FTInteger : FTDouble, c.ancho, c.decimales) >= 0;
  for (size_t r = 0; bien && r < filas.size(); ++r)
    for (size_t c = 0; bien && c < campos.size(); ++c)
      bien = platform::escribir_numero_dbf(h, int(r), int(c), filas[r][c]);
  DBFClose(h);
  if (!bien) fallar(QStringLiteral("No se pudo escribir la tabla %1.").arg(ruta));
  return ruta;
}

std::vector<std::vector<double>> filas_planeta(const std::vector<FilaDiaria>& t) {
  std::vector<std::vector<double>> filas;
  for (const FilaDiaria& f : t)
    filas.push_back({double(clave(f.fecha)), f.angulo, f.declinacion, f.cte_angulo, f.cte_declin, f.distancia});
  return filas;
}

// The fields of a planet's table: stems with the planet's suffix.
std::vector<QByteArray> nombres_planeta(const char* sufijo) {
  std::vector<QByteArray> n;
  // Suffix "MA" gives ANGULO_MA, DECLIN_MA, CTE_ANG_MA, CTE_DEC_MA and DIST_MA. The 8-character
  // stems "CTE_ANG_" and "CTE_DEC_" leave room for a suffix of at most 2 characters within dBASE's
  // 10.
  for (const char* raiz : {"ANGULO_", "DECLIN_", "CTE_ANG_", "CTE_DEC_", "DIST_"}) n.push_back(QByteArray(raiz) + sufijo);
  return n;
}

QString escribir_planeta(const QString& carpeta, const QString& base, const char* sufijo,
                         const std::vector<FilaDiaria>& t) {
  // Each Campo keeps a pointer into the arrays held by n, so n must stay alive until escribir_dbf
  // returns.
  const std::vector<QByteArray> n = nombres_planeta(sufijo);
  std::vector<Campo> campos{CAMPO_DIA};
  for (const QByteArray& x : n) campos.push_back(numero(x.constData()));
  return escribir_dbf(carpeta, base, campos, filas_planeta(t));
}

QString texto_fecha(const Fecha& f) {
  // Day and month are zero-padded to two digits, the year is not: day 5, month 3 gives "05/03/"
  // followed by the year.
  return QStringLiteral("%1/%2/%3").arg(f.dia, 2, 10, QChar('0')).arg(f.mes, 2, 10, QChar('0')).arg(f.anio);
}

QString escribir_si_so_mdb(const QString& carpeta, const std::vector<FilaSol>& sol) {
  const QString ruta = carpeta + QStringLiteral("/SI_SO.MDB");
  Sqlite db(ruta);
  db.ejecutar(QStringLiteral(
      "CREATE TABLE SI_SO (DIA REAL NOT NULL, ANGULO REAL NOT NULL, DECLINACIO REAL NOT NULL, "
      "cte_angulo REAL NOT NULL, cte_declin REAL NOT NULL, DISTANCIA REAL NOT NULL, eq_tiempo REAL NOT NULL)"));
  db.ejecutar(QStringLiteral("CREATE UNIQUE INDEX \"DIA\" ON SI_SO (DIA)"));
  std::vector<QVariantList> c(7);
  for (const FilaSol& f : sol) {
    // DIA here takes the numeric day f.dia, not the yyyymmdd key used by the DBF tables.
    c[0] << f.dia;
    c[1] << f.angulo;
    c[2] << f.declinacion;
    c[3] << f.cte_angulo;
    c[4] << f.cte_declin;
    c[5] << f.distancia;
    c[6] << f.eq_tiempo;
  }
  db.insertar(QStringLiteral("SI_SO"), c);
  db.confirmar();
  return ruta;
}

QString escribir_luna(const QString& carpeta, const std::vector<FilaLuna>& luna) {
  const QString ruta = carpeta + QStringLiteral("/LUNA.mdb");
  Sqlite db(ruta);
  // The rows are kept in the tree of their DIA key, in DIA order: a run of
  // instants reads them without a second lookup per row. The index "DIA" is
  // kept under the name the almanac gives it.
  db.ejecutar(QStringLiteral(
      "CREATE TABLE B_LUNA (DIA REAL NOT NULL PRIMARY KEY, DIA_JULIA REAL NOT NULL, ANGULO REAL NOT NULL, "
      "DECLINACION REAL NOT NULL, DISTANCIA REAL NOT NULL, DIA_CALEN TEXT) WITHOUT ROWID"));
  db.ejecutar(QStringLiteral("CREATE UNIQUE INDEX \"DIA\" ON B_LUNA (DIA)"));
  std::vector<QVariantList> c(6);
  for (const FilaLuna& f : luna) {
    c[0] << f.dia;
    // The same f.dia fills both DIA and DIA_JULIA.
    c[1] << f.dia;
    c[2] << f.angulo;
    c[3] << f.declinacion;
    c[4] << f.distancia_km;
    c[5] << texto_fecha(f.fecha);
  }
  db.insertar(QStringLiteral("B_LUNA"), c);
  db.confirmar();
  return ruta;
}

QString escribir_transitos(const QString& carpeta, const std::vector<Transito>& transitos) {
  const QString ruta = carpeta + QStringLiteral("/TRANSITO.mdb");
  Sqlite db(ruta);
  db.ejecutar(QStringLiteral("CREATE TABLE D_FTRANSITO (J_TRANSITO REAL NOT NULL, TRANSITO REAL NOT NULL)"));
  db.ejecutar(QStringLiteral("CREATE UNIQUE INDEX \"J_TRANSITO\" ON D_FTRANSITO (J_TRANSITO)"));
  std::vector<QVariantList> c(2);
  for (const Transito& t : transitos) {
    c[0] << t.dia;
    c[1] << t.hora;
  }
  db.insertar(QStringLiteral("D_FTRANSITO"), c);
  db.confirmar();
  return ruta;
}

QString escribir_fases(const QString& carpeta, const std::vector<Fase>& fases) {
  const QString ruta = carpeta + QStringLiteral("/F_LUNA.mdb");
  Sqlite db(ruta);
  // Rows go in chronological order and are read back in that order; the
  // display columns are filled by the phase dialog each time it opens.
  db.ejecutar(QStringLiteral(
      "CREATE TABLE F_LUNA (MES TEXT NOT NULL, DIA INTEGER NOT NULL, HORA TEXT NOT NULL, LUNA TEXT NOT NULL, "
      "F_JUL REAL NOT NULL, MES_UTC TEXT, DIA_UTC TEXT, HOR_UTC TEXT, MIN_UTC TEXT, LUN_UTC TEXT)"));
  db.ejecutar(QStringLiteral("CREATE TABLE LUN_LOC (F_JUL REAL, GREGO TEXT, LUNA TEXT, HORA TEXT, MINU TEXT)"));
  std::vector<QVariantList> c(10);
  for (const Fase& f : fases) {
    c[0] << abreviatura_mes(f.fecha.mes);
    c[1] << f.fecha.dia;
    // HORA is four digits, hour then minute: 7 h 5 min gives "0705".
    c[2] << QStringLiteral("%1%2").arg(f.hora, 2, 10, QChar('0')).arg(f.minuto, 2, 10, QChar('0'));
    c[3] << QString::fromStdString(f.luna);
    c[4] << f.f_jul;
    // The five UTC display columns get empty strings rather than NULL.
    for (int i = 5; i < 10; ++i) c[i] << QStringLiteral("");
  }
  db.insertar(QStringLiteral("F_LUNA"), c);
  db.confirmar();
  return ruta;
}

QString escribir_si_so_dbf(const QString& carpeta, const std::vector<FilaSol>& sol) {
  std::vector<std::vector<double>> filas;
  for (const FilaSol& f : sol)
    filas.push_back({double(clave(f.fecha)), f.angulo, f.declinacion, f.cte_angulo, f.cte_declin, f.eq_tiempo,
                     f.cte_eq_tie});
  return escribir_dbf(carpeta, QStringLiteral("SI_SO"),
                      {CAMPO_DIA, numero("ANGULO"), numero("DECLINACIO"), numero("cte_angulo"), numero("cte_declin"),
                       numero("eq_tiempo"), numero("cte_eq_tie")},
                      filas);
}

QString escribir_si_si(const QString& carpeta, const std::vector<FilaAries>& aries) {
  std::vector<std::vector<double>> filas;
  for (const FilaAries& f : aries) filas.push_back({double(clave(f.fecha)), f.angulo, f.cte_angulo});
  return escribir_dbf(carpeta, QStringLiteral("SI_SI"), {CAMPO_DIA, numero("ANG_SI"), numero("cte_ang")}, filas);
}

}  // namespace

QString abreviatura_mes(int mes) {
  static const char* const MESES[12] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                        "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
  // A month outside 1..12 gives an empty string.
  return mes >= 1 && mes <= 12 ? QString::fromLatin1(MESES[mes - 1]) : QString();
}

void escribir_tablas(const Tablas& t, const QString& carpeta) {
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(carpeta)) fallar(QStringLiteral("No se pudo crear la carpeta %1.").arg(carpeta));
  // Qt replaces the XXXXXX with random characters. Keeping the scratch folder inside the target
  // puts the finished files beside their final names.
  QTemporaryDir borrador(carpeta + QStringLiteral("/.efemerides-XXXXXX"));
  if (!borrador.isValid()) fallar(QStringLiteral("No se pudo crear una carpeta de trabajo en %1.").arg(carpeta));
  const QString b = borrador.path();

  // Each written file and the name it takes in the system's folder.
  const std::vector<std::pair<QString, QString>> archivos{
      {escribir_si_so_mdb(b, t.sol), QStringLiteral("SI_SO.MDB")},
      {escribir_si_so_dbf(b, t.sol), QStringLiteral("SI_SO.DBF")},
      {escribir_si_si(b, t.aries), QStringLiteral("SI_SI.DBF")},
      {escribir_planeta(b, QStringLiteral("SI_MAR"), "MA", t.marte), QStringLiteral("SI_MAR.DBF")},
      {escribir_planeta(b, QStringLiteral("SI_JUP"), "JU", t.jupiter), QStringLiteral("SI_JUP.DBF")},
      {escribir_planeta(b, QStringLiteral("SI_SAT"), "SA", t.saturno), QStringLiteral("SI_SAT.DBF")},
      {escribir_planeta(b, QStringLiteral("SI_VEN"), "V", t.venus), QStringLiteral("SI_VEN.DBF")},
      {escribir_luna(b, t.luna), QStringLiteral("LUNA.mdb")},
      {escribir_transitos(b, t.transitos), QStringLiteral("TRANSITO.mdb")},
      {escribir_fases(b, t.fases), QStringLiteral("F_LUNA.mdb")},
  };
  for (const auto& [origen, nombre] : archivos) {
    const QString destino = carpeta + '/' + nombre;
    // The existing file is removed first because QFile::rename does not overwrite an existing
    // target.
    if (QFile::exists(destino) && !QFile::remove(destino))
      fallar(QStringLiteral("No se pudo reemplazar %1.").arg(destino));
    if (!QFile::rename(origen, destino)) fallar(QStringLiteral("No se pudo escribir %1.").arg(destino));
  }
}

}  // namespace efemerides
