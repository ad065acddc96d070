#include "platform/basedatos.h"

#include "platform/errores.h"
#include "platform/lectura.h"
#include "platform/sistema.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <map>
#include <sqlite3.h>

namespace platform {

namespace {
QString nueva_conexion() {
  static std::atomic<int> contador{0};
  return QStringLiteral("veldrana_%1").arg(++contador);
}

// The Spanish sentence of a failure of the named base, from SQLite's result
// code; the library's own words follow it in brackets, for the log.
QString explicar(const QString& base, const QSqlError& e) {
  const QString motivo = e.databaseText().isEmpty() ? e.driverText() : e.databaseText();
  static const QRegularExpression falta(QStringLiteral("^no such (table|column): (\\S+)"));
  const QRegularExpressionMatch m = falta.match(motivo);
  QString frase;
  switch (e.nativeErrorCode().toInt() & 0xff) {
    case 11:  // SQLITE_CORRUPT
    case 26:  // SQLITE_NOTADB
      frase = QStringLiteral("La base %1 está dañada.").arg(base);
      break;
    case 10:  // SQLITE_IOERR
      frase = QStringLiteral("No se pudo leer o escribir el archivo de la base %1.").arg(base);
      break;
    case 14:  // SQLITE_CANTOPEN
      frase = QStringLiteral("No se pudo abrir la base %1.").arg(base);
      break;
    case 8:  // SQLITE_READONLY
      frase = QStringLiteral("La base %1 no se puede modificar.").arg(base);
      break;
    case 13:  // SQLITE_FULL
      frase = QStringLiteral("No hay lugar en el disco para escribir la base %1.").arg(base);
      break;
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
      frase = QStringLiteral("La base %1 está en uso por otro programa.").arg(base);
      break;
    default:
      if (m.hasMatch())
        frase = (m.captured(1) == QLatin1String("table") ? QStringLiteral("La base %1 no tiene la tabla %2.")
                                                          : QStringLiteral("La base %1 no tiene el campo %2."))
                    .arg(base, m.captured(2));
      else
        frase = QStringLiteral("No se pudo leer o escribir la base %1.").arg(base);
  }
  return con_motivo(frase, motivo);
}

[[noreturn]] void fallo(const QString& ruta, const QSqlError& e) {
  throw ErrorDatos(explicar(QFileInfo(ruta).fileName(), e));
}

QSqlQuery preparar(const QString& conexion, const QString& ruta, const QString& sql) {
  QSqlQuery q(QSqlDatabase::database(conexion, false));
  q.setForwardOnly(true);
  if (!q.prepare(sql)) fallo(ruta, q.lastError());
  return q;
}

void atar(QSqlQuery& q, const QVariantList& valores) {
  for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
}
}  // namespace

namespace {

// The connections of the live sessions, by file path.
struct Compartida {
  QString conexion;
  Uso uso;
};
struct Sesiones {
  int profundidad = 0;
  std::map<QString, Compartida> abiertas;
};
Sesiones& sesiones() {
  static Sesiones s;
  return s;
}

sqlite3* manejador_de(const QString& conexion) {
  const QVariant h = QSqlDatabase::database(conexion, false).driver()->handle();
  return h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(h.constData())
                                                               : nullptr;
}

// Before the engine's first use in the process: each connection's page
// memory taken page by page as pages are read, not twenty pages set up at
// once (a request opens several small files). Too late once the engine has
// started; it then keeps its own way.
void preparar_motor() {
  static const bool hecho = [] {
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    return true;
  }();
  (void)hecho;
}

void cerrar_conexion(const QString& conexion) {
  {
    QSqlDatabase db = QSqlDatabase::database(conexion, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(conexion);
}

}  // namespace

BaseDatos::BaseDatos(const QString& nombre_archivo, Uso uso) : ruta_(archivo_sistema(nombre_archivo)) {
  verificar_archivo_comun(ruta_, kMayorBase);
  if (!QFileInfo(ruta_).isFile())
    throw ErrorDatos(QStringLiteral("No se encuentra la base de datos %1 en la carpeta del sistema.")
                         .arg(nombre_archivo));
  Sesiones& s = sesiones();
  Compartida* compartida = nullptr;
  if (s.profundidad > 0) {
    const auto it = s.abiertas.find(ruta_);
    if (it != s.abiertas.end()) compartida = &it->second;
  }
  if (compartida) {
    conexion_ = compartida->conexion;
    propia_ = false;
  } else {
    preparar_motor();
    conexion_ = nueva_conexion();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion_);
    db.setDatabaseName(ruta_);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
      const QSqlError e = db.lastError();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(conexion_);
      fallo(ruta_, e);
    }
    if (s.profundidad > 0) {
      compartida = &s.abiertas.emplace(ruta_, Compartida{conexion_, Uso::Datos}).first->second;
      propia_ = false;
    }
  }
  // Work rows need no wait for the disk; the settings last as long as the
  // connection.
  const Uso vigente = compartida ? compartida->uso : Uso::Datos;
  if (uso != Uso::Datos && vigente == Uso::Datos) {
    if (sqlite3* h = manejador()) {
      const char* sql = uso == Uso::Trabajo ? "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY"
                                            : "PRAGMA synchronous = OFF";
      if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        const QString conexion = conexion_;
        if (propia_) cerrar_conexion(conexion);
        propia_ = false;
        throw ErrorDatos(QStringLiteral("No se pudo preparar la base %1: %2")
                             .arg(QFileInfo(ruta_).fileName(), QString::fromUtf8(sqlite3_errmsg(h))));
      }
    }
    if (compartida) compartida->uso = uso;
  }
}

BaseDatos::~BaseDatos() {
  if (propia_) cerrar_conexion(conexion_);
}

sqlite3* BaseDatos::manejador() const { return manejador_de(conexion_); }

void BaseDatos::fallo_motor() const {
  sqlite3* h = manejador();
  const QString texto = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString();
  const int codigo = h ? sqlite3_extended_errcode(h) : 1;
  fallo(ruta_, QSqlError(QString(), texto, QSqlError::StatementError, QString::number(codigo)));
}

Lectura::Lectura(BaseDatos& db) : db_(db) {
  sqlite3* h = db.manejador();
  if (!h) return;
  // The file's pages read where the system keeps them, through a map of the
  // file, instead of each copied into the engine's own page memory. Only a
  // quicker way to the same bytes: when the map cannot be had, reads go on as
  // before.
  sqlite3_exec(h, "PRAGMA mmap_size = 268435456", nullptr, nullptr, nullptr);
  if (!sqlite3_get_autocommit(h)) return;
  if (sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) db.fallo_motor();
  abierta_ = true;
}

Lectura::~Lectura() {
  if (!abierta_) return;
  // Nothing was written: ending the transaction only lets go of the lock.
  sqlite3* h = db_.manejador();
  if (sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
}

SesionBases::SesionBases() { ++sesiones().profundidad; }

SesionBases::~SesionBases() {
  Sesiones& s = sesiones();
  if (--s.profundidad > 0) return;
  for (const auto& [ruta, c] : s.abiertas) cerrar_conexion(c.conexion);
  s.abiertas.clear();
}

Sentencia::Sentencia(BaseDatos& db, const QString& sql) : db_(db) {
  sqlite3* h = db.manejador();
  if (!h) throw ErrorDatos(QStringLiteral("La base %1 no es una base SQLite.").arg(QFileInfo(db.ruta()).fileName()));
  const QByteArray texto = sql.toUtf8();
  if (sqlite3_prepare_v2(h, texto.constData(), int(texto.size()), &q_, nullptr) != SQLITE_OK) db_.fallo_motor();
  textos_.resize(size_t(std::max(sqlite3_bind_parameter_count(q_), 0)));
}

Sentencia::~Sentencia() { sqlite3_finalize(q_); }

Sentencia& Sentencia::texto(int i, const QString& valor) {
  // The file's texts are UTF-8: bound as such, the engine has nothing to convert.
  int r = SQLITE_OK;
  if (valor.isNull()) {
    r = sqlite3_bind_null(q_, i + 1);
  } else if (i >= 0 && size_t(i) < textos_.size()) {
    // The text written into this parameter's spare buffer, which the engine
    // then reads in place: the buffer bound before stays untouched until the
    // parameter is bound again, and neither is written while bound.
    Texto& t = textos_[size_t(i)];
    t.vigente ^= 1;
    std::string& b = t.buffer[t.vigente];
    const qsizetype n = valor.size();
    const char16_t* u = reinterpret_cast<const char16_t*>(valor.utf16());
    b.resize(size_t(n));
    qsizetype k = 0;
    while (k < n && u[k] < 0x80) {
      b[size_t(k)] = char(u[k]);
      ++k;
    }
    if (k < n) {
      const QByteArray resto = valor.toUtf8();
      b.assign(resto.constData(), size_t(resto.size()));
    }
    r = sqlite3_bind_text(q_, i + 1, b.data(), int(b.size()), SQLITE_STATIC);
  } else {
    const QByteArray u = valor.toUtf8();
    r = sqlite3_bind_text(q_, i + 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
  }
  if (r != SQLITE_OK) db_.fallo_motor();
  return *this;
}

Sentencia& Sentencia::entero(int i, long long valor) {
  if (sqlite3_bind_int64(q_, i + 1, valor) != SQLITE_OK) db_.fallo_motor();
  return *this;
}

Sentencia& Sentencia::real(int i, double valor) {
  if (sqlite3_bind_double(q_, i + 1, valor) != SQLITE_OK) db_.fallo_motor();
  return *this;
}

Sentencia& Sentencia::variante(int i, const QVariant& valor) {
  // As the Qt driver binds a value: a null value or a null text as NULL.
  if (valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().isNull())) {
    if (sqlite3_bind_null(q_, i + 1) != SQLITE_OK) db_.fallo_motor();
    return *this;
  }
  switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return real(i, valor.toDouble());
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
      return entero(i, valor.toLongLong());
    case QMetaType::QByteArray: {
      const QByteArray b = valor.toByteArray();
      if (sqlite3_bind_blob(q_, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        db_.fallo_motor();
      return *this;
    }
    default:
      return texto(i, valor.toString());
  }
}

void Sentencia::ejecutar() {
  const int paso = sqlite3_step(q_);
  sqlite3_reset(q_);
  if (paso != SQLITE_DONE && paso != SQLITE_ROW) db_.fallo_motor();
}

bool Sentencia::siguiente() {
  if (terminada_) return false;
  const int paso = sqlite3_step(q_);
  if (paso == SQLITE_ROW) return true;
  terminada_ = true;
  if (paso != SQLITE_DONE) db_.fallo_motor();
  return false;
}

void Sentencia::reiniciar() {
  sqlite3_reset(q_);
  terminada_ = false;
}

QString Sentencia::texto(int columna) const {
  const unsigned char* t = sqlite3_column_text(q_, columna);
  if (!t) return QString();
  const int bytes = sqlite3_column_bytes(q_, columna);
  if (bytes == 0) return QStringLiteral("");
  return QString::fromUtf8(reinterpret_cast<const char*>(t), bytes);
}

long long Sentencia::entero(int columna) const { return sqlite3_column_int64(q_, columna); }
double Sentencia::real(int columna) const { return sqlite3_column_double(q_, columna); }
int Sentencia::columnas() const { return sqlite3_column_count(q_); }
bool Sentencia::nulo(int columna) const { return sqlite3_column_type(q_, columna) == SQLITE_NULL; }

int BaseDatos::ejecutar(const QString& sql, const QVariantList& valores) {
  QSqlQuery q = preparar(conexion_, ruta_, sql);
  atar(q, valores);
  if (!q.exec()) fallo(ruta_, q.lastError());
  return q.numRowsAffected();
}

std::vector<QSqlRecord> BaseDatos::filas(const QString& sql, const QVariantList& valores) {
  QSqlQuery q = preparar(conexion_, ruta_, sql);
  atar(q, valores);
  if (!q.exec()) fallo(ruta_, q.lastError());
  std::vector<QSqlRecord> r;
  while (q.next()) r.push_back(q.record());
  // A step that fails part-way is an error, not the end of the rows.
  if (q.lastError().isValid()) fallo(ruta_, q.lastError());
  return r;
}

QVariant BaseDatos::valor(const QString& sql, const QVariantList& valores) {
  QSqlQuery q = preparar(conexion_, ruta_, sql);
  atar(q, valores);
  if (!q.exec()) fallo(ruta_, q.lastError());
  if (q.next()) return q.value(0);
  if (q.lastError().isValid()) fallo(ruta_, q.lastError());
  return QVariant();
}

std::vector<double> BaseDatos::numeros(const QString& sql, const std::vector<double>& valores) {
  std::vector<double> r;
  if (!manejador()) {
    QVariantList v;
    for (double x : valores) v << x;
    for (const QSqlRecord& fila : filas(sql, v))
      for (int i = 0; i < fila.count(); ++i) r.push_back(fila.value(i).toDouble());
    return r;
  }
  // A failure, even part-way through the rows, is the base's Spanish sentence.
  Sentencia q(*this, sql);
  for (size_t i = 0; i < valores.size(); ++i) q.real(int(i), valores[i]);
  int columnas = -1;
  while (q.siguiente()) {
    if (columnas < 0) columnas = q.columnas();
    for (int i = 0; i < columnas; ++i) r.push_back(q.real(i));
  }
  return r;
}

void BaseDatos::transaccion(const std::function<void()>& trabajo) {
  QSqlDatabase db = QSqlDatabase::database(conexion_, false);
  if (!db.transaction()) fallo(ruta_, db.lastError());
  try {
    trabajo();
  } catch (...) {
    db.rollback();
    throw;
  }
  if (!db.commit()) {
    const QSqlError e = db.lastError();
    db.rollback();
    fallo(ruta_, e);
  }
}

void BaseDatos::ejecutar_lote(const QString& sql, const std::vector<QVariantList>& filas) {
  transaccion([&] {
    if (!manejador()) {
      QSqlQuery q = preparar(conexion_, ruta_, sql);
      for (const QVariantList& valores : filas) {
        atar(q, valores);
        if (!q.exec()) fallo(ruta_, q.lastError());
      }
      return;
    }
    // Prepared once, its values bound straight into the engine.
    Sentencia q(*this, sql);
    for (const QVariantList& valores : filas) {
      for (int i = 0; i < valores.size(); ++i) q.variante(i, valores[i]);
      q.ejecutar();
    }
  });
}

bool BaseDatos::tiene_tabla(const QString& tabla) {
  return valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
               {tabla})
             .toInt() > 0;
}

}  // namespace platform
