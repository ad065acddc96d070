#pragma once
// Edits of a delivered dBASE table in a test folder, made through the
// library behind the almanac's back (no seal is checked or written); its
// numbers read and written whatever the process's locale.
#include "platform/dbf_archivo.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

// Rewrites one value of a dBASE table: the value of `campo` on the row of
// `dia` (DIA, yyyymmdd) becomes nuevo(old value).
inline void editar_dbf(const QString& ruta, double dia, const char* campo,
                       const std::function<double(double)>& nuevo) {
  DBFHandle h = platform::abrir_dbf(ruta, "rb+");
  ASSERT_TRUE(h) << ruta.toStdString();
  const int c = DBFGetFieldIndex(h, campo), d = DBFGetFieldIndex(h, "DIA");
  ASSERT_GE(c, 0) << campo;
  bool hecho = false;
  for (int r = 0; r < DBFGetRecordCount(h) && !hecho; ++r)
    if (DBFReadDoubleAttribute(h, r, d) == dia)
      hecho = platform::escribir_numero_dbf(h, r, c, nuevo(DBFReadDoubleAttribute(h, r, c)));
  DBFClose(h);
  ASSERT_TRUE(hecho) << campo << " " << dia;
}

// Adds `x` to one value of a dBASE table.
inline void sumar_dbf(const QString& ruta, double dia, const char* campo, double x) {
  editar_dbf(ruta, dia, campo, [x](double v) { return v + x; });
}
