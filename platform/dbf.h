#pragma once
// A daily dBASE III table of the system's folder, read whole into memory once
// and then looked up by its DIA key (yyyymmdd) and its neighbour rows.
#include <QString>
#include <vector>

namespace platform {

class TablaDbf {
 public:
  // Reads the named table (case-insensitive name). A missing or unreadable
  // file raises ErrorDatos, and so does a damaged one ("La tabla X está
  // dañada: ..."): a header whose lengths and record count do not fit the
  // file, or a record that cannot be read. Nothing is printed. An empty
  // table is a valid table without rows.
  static TablaDbf cargar(const QString& nombre_archivo);

  const QString& nombre() const { return nombre_; }
  int filas() const { return int(datos_.size()); }

  // Position of a field (case-insensitive), -1 when the table has none.
  int columna(const QString& campo) const;

  // Numeric value of a field; raises ErrorDatos when the field is missing.
  double numero(int fila, const QString& campo) const;
  double numero(int fila, int columna) const { return datos_[fila][columna]; }

  // Row whose DIA equals the key, or -1. Rows are in ascending day order
  // without gaps, so the row before or after is the day before or after.
  int buscar_dia(double dia) const;

 private:
  QString nombre_;
  std::vector<QString> campos_;
  std::vector<std::vector<double>> datos_;
  int col_dia_ = -1;
};

}  // namespace platform
