#include "platform/basedatos.h"

#include "platform/errores.h"
#include "platform/sistema.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace platform {

namespace {
QString nueva_conexion() {
  static std::atomic<int> contador{0};
  return QStringLiteral("veldrana_%1").arg(++contador);
}

[[noreturn]] void fallo(const QString& ruta, const QSqlError& e) {
  throw ErrorDatos(QStringLiteral("No se pudo leer o escribir la base %1: %2")
                       .arg(QFileInfo(ruta).fileName(), e.text()));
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
  return r;
}

QVariant BaseDatos::valor(const QString& sql, const QVariantList& valores) {
  QSqlQuery q = preparar(conexion_, ruta_, sql);
  atar(q, valores);
  if (!q.exec()) fallo(ruta_, q.lastError());
  return q.next() ? q.value(0) : QVariant();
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
