#pragma once
// A database of the system's folder (an SQLite file under the name the
// almanac gives it), opened for the life of this object. Every statement takes
// its values as bound parameters; no value is ever spliced into SQL text.
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <vector>

namespace platform {

class BaseDatos {
 public:
  // Opens the named file of the system's folder (case-insensitive name). A
  // missing file raises ErrorDatos: databases are delivered, never created.
  explicit BaseDatos(const QString& nombre_archivo);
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
  // rolled back when it throws (the exception goes on).
  void transaccion(const std::function<void()>& trabajo);

  // True when the database has a table of that name.
  bool tiene_tabla(const QString& tabla);

  const QString& ruta() const { return ruta_; }
  const QString& conexion() const { return conexion_; }

 private:
  QString ruta_;
  QString conexion_;
};

}  // namespace platform
