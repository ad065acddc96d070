/*
 * Reads the reference lists and the stored request from the delivered databases. Each call opens
 * its named database through platform::BaseDatos. Lists come from single-column queries, and a
 * city or the request comes from one row.
 */
#include "app/referencias.h"

#include "platform/basedatos.h"
#include "platform/errores.h"

#include <QSqlRecord>

namespace referencias {

namespace {
// The first column of each row, as text, in the query's order.
QStringList columna(const QString& base, const QString& sql) {
  platform::BaseDatos db(base);
  QStringList lista;
  for (const QSqlRecord& r : db.filas(sql)) lista << r.value(0).toString();
  return lista;
}
}  // namespace

QStringList meses() {
  return columna(QStringLiteral("MESES.mdb"), QStringLiteral("SELECT MESES FROM MESES ORDER BY ORDEN"));
}

std::optional<QString> mes(int m) {
  if (m < 1) return std::nullopt;
  platform::BaseDatos db(QStringLiteral("MESES.mdb"));
  // Month m is counted from 1, so OFFSET m-1 picks row m in ORDEN order. For example, m = 3 gives
  // OFFSET 2, the third row. An m below 1, or one past the last row, gives none.
  const QVariant v = db.valor(QStringLiteral("SELECT MESES FROM MESES ORDER BY ORDEN LIMIT 1 OFFSET ?"), {m - 1});
  if (!v.isValid()) return std::nullopt;
  return v.toString();
}

QStringList numeros(int ultimo) {
  QStringList lista;
  // numeros(23) gives 24 entries, "00" to "23". A negative `ultimo` gives an empty list.
  for (int i = 0; i <= ultimo; ++i) lista << QString::number(i).rightJustified(2, QLatin1Char('0'));
  return lista;
}

QStringList ciudades_mundo() {
  return columna(QStringLiteral("P_CIUDADES.mdb"), QStringLiteral("SELECT lugar FROM INTERNACIONAL ORDER BY ORDEN"));
}

std::optional<CiudadMundo> ciudad_mundo(const QString& nombre) {
  platform::BaseDatos db(QStringLiteral("P_CIUDADES.mdb"));
  // Names compared without their end blanks, the first in the order of names.
  const auto filas = db.filas(QStringLiteral("SELECT HUSO, LATITUD, LONGITUD FROM INTERNACIONAL "
                                             "WHERE trim(lugar, ' ') = ? ORDER BY lugar COLLATE NOCASE, ORDEN LIMIT 1"),
                              {nombre});
  // No city matches the trimmed name.
  if (filas.empty()) return std::nullopt;
  const QSqlRecord& r = filas.front();
  return CiudadMundo{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()};
}

TextosEntra entra() {
  platform::BaseDatos db(QStringLiteral("ENTRA.MDB"));
  const auto filas = db.filas(QStringLiteral("SELECT * FROM ENTRA LIMIT 1"));
  // An empty ENTRA raises ErrorDatos instead of returning blank texts.
  if (filas.empty()) throw platform::ErrorDatos(QString::fromUtf8("La solicitud guardada (ENTRA) no tiene su fila."));
  const QSqlRecord& r = filas.front();
  // Fields are read by column name, so the column order in ENTRA does not matter.
  auto c = [&r](const char* campo) { return r.value(QLatin1String(campo)).toString(); };
  return TextosEntra{c("A_FECHA"),  c("M_FECHA"), c("D_FECHA"), c("H_OFICIAL"), c("M_OFICIAL"), c("S_OFICIAL"),
                     c("SIGNO_HU"), c("H_HUSO"),  c("M_HUSO"),  c("SIGNO_LO"),  c("G_LONG"),    c("M_LONG"),
                     c("S_LONG"),   c("SIGNO_LA"), c("G_LAT"),  c("M_LAT"),     c("S_LAT")};
}

}  // namespace referencias
