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
#include <atomic>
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

BaseDatos::BaseDatos(const QString& nombre_archivo)
    : ruta_(archivo_sistema(nombre_archivo)), conexion_(nueva_conexion()) {
  verificar_archivo_comun(ruta_, kMayorBase);
  if (!QFileInfo(ruta_).isFile())
    throw ErrorDatos(QStringLiteral("No se encuentra la base de datos %1 en la carpeta del sistema.")
                         .arg(nombre_archivo));
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion_);
  db.setDatabaseName(ruta_);
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
  if (!db.open()) {
    const QSqlError e = db.lastError();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(conexion_);
    fallo(ruta_, e);
  }
}

BaseDatos::~BaseDatos() {
  {
    QSqlDatabase db = QSqlDatabase::database(conexion_, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(conexion_);
}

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
  const QVariant h = QSqlDatabase::database(conexion_, false).driver()->handle();
  sqlite3* db = h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(h.constData())
                                                                      : nullptr;
  if (!db) {
    QVariantList v;
    for (double x : valores) v << x;
    for (const QSqlRecord& fila : filas(sql, v))
      for (int i = 0; i < fila.count(); ++i) r.push_back(fila.value(i).toDouble());
    return r;
  }
  sqlite3_stmt* q = nullptr;
  const auto error = [&] {
    const QString texto = QString::fromUtf8(sqlite3_errmsg(db));
    const int codigo = sqlite3_extended_errcode(db);
    sqlite3_finalize(q);
    fallo(ruta_, QSqlError(QString(), texto, QSqlError::StatementError, QString::number(codigo)));
  };
  if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &q, nullptr) != SQLITE_OK) error();
  for (size_t i = 0; i < valores.size(); ++i)
    if (sqlite3_bind_double(q, int(i) + 1, valores[i]) != SQLITE_OK) error();
  const int columnas = sqlite3_column_count(q);
  int paso = 0;
  while ((paso = sqlite3_step(q)) == SQLITE_ROW)
    for (int i = 0; i < columnas; ++i) r.push_back(sqlite3_column_double(q, i));
  if (paso != SQLITE_DONE) error();
  sqlite3_finalize(q);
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
    QSqlQuery q = preparar(conexion_, ruta_, sql);
    for (const QVariantList& valores : filas) {
      atar(q, valores);
      if (!q.exec()) fallo(ruta_, q.lastError());
    }
  });
}

bool BaseDatos::tiene_tabla(const QString& tabla) {
  return valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
               {tabla})
             .toInt() > 0;
}

}  // namespace platform
