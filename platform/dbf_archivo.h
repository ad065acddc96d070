#pragma once
// dBASE III files through the library, for the tools that write them (the
// ephemeris generator, the tests' hand-made tables): its numbers read and
// written with "." as the point whatever the process's locale, as the
// almanac's own reading of a table (TablaDbf) reads them.
#include <QString>
#include <shapefil.h>
#include <string>

namespace platform {

// The library's default file hooks with our reading of a number in place of
// atof, which follows the process's locale.
SAHooks ganchos_dbf();

// DBFOpen and DBFCreate with those hooks; null when the library cannot.
DBFHandle abrir_dbf(const QString& ruta, const char* modo);
DBFHandle crear_dbf(const QString& ruta);

// The text of x in a numeric field `ancho` characters wide with `decimales`
// decimals: the bytes of the C library's "%*.*f" in the "C" locale (fixed,
// right-justified with blanks, the width held to 254 as the library
// does), whatever the process's locale. False, with the text cut to `ancho`
// characters, when it does not fit.
bool texto_numero_dbf(double x, int ancho, int decimales, std::string& texto);

// Writes x into a numeric field of a record (a new one at the end too), as
// DBFWriteDoubleAttribute does in the "C" locale: false when the field is
// not numeric or the number does not fit (its first characters are written
// then, as the library does).
bool escribir_numero_dbf(DBFHandle h, int fila, int campo, double x);

}  // namespace platform
