/*
 * Answers the place dialogs' data questions from two databases. A fixed table of 25 rows maps a
 * province list position to a locality table code and its title. nombres_provincias reads the
 * province names, while localidades and coordenadas read one province's table of PRUEBA_BSAS.mdb.
 * Before any query on a locality table, the code passes through tabla_conocida and the table
 * through exigir_tabla, so only a listed code reaches the SQL text and a missing table raises
 * ErrorDatos first. Each call opens its own BaseDatos, and the dialogs' kept state lives in
 * function-local statics made at first use.
 */
#include "display/lugar_datos.h"

#include "platform/basedatos.h"
#include "platform/errores.h"

#include <QSqlRecord>
#include <array>
#include <cmath>

namespace lugares {

namespace {

struct FilaProvincia {
  const char* codigo;
  const char* titulo;
};

// Position in the province list -> locality table and title. The titles are
// shown exactly as written here, irregular ones included.
constexpr std::array<FilaProvincia, CANT_PROVINCIAS> kProvincias{{
    {"BSAS", "Seleccione la Localidad de la Provincia de Buenos Aires"},
    {"CHUB", "Seleccione la Localidad de la Provincia de Chubut"},
    {"SACR", "Seleccione la Localidad de la Provincia de Santa Cruz"},
    {"SAFE", "Seleccione la Localidad de la Provincia de Santa Fe"},
    {"MEND", "Seleccione la Localidad de la Provincia de Mendoza"},
    {"RINE", "Seleccione la Localidad de la Provincia de Río Negro"},
    {"LAPA", "Seleccione la Localidad de la Provincia de La Pampa"},
    {"SAES", "Seleccione la Localidad de la Santiago del Estero"},
    {"JUJU", "Seleccione la Localidad de la Provincia de Jujuy"},
    {"NEUQ", "Seleccione la Localidad de la Provincia de Neuquén"},
    {"SALU", "Seleccione la Localidad de la Provincia de San Luis"},
    {"CORD", "Seleccione la Localidad de la Provincia de Córdoba"},
    {"SAJU", "Seleccione la Localidad de la Provincia de San Juan"},
    {"CATA", "Seleccione la Localidad de la Provincia de Catamarca"},
    {"CHAC", "Seleccione la Localidad de la Provincia de Chaco"},
    {"CORR", "Seleccione la Localidad de la Provincia de Corrientes"},
    {"ENRI", "Seleccione la Localidad de la Provincia de Entre Ríos"},
    {"LARI", "Seleccione la Localidad de la Provincia de La Rioja"},
    {"TUCU", "Seleccione la Localidad de la Provincia de Tucumán"},
    {"MISI", "Seleccione la Localidad de la Provincia de Misiones"},
    {"MAAN", "Seleccione la Puerto, Destacamento, Base o Estación"},
    {"FORM", "Seleccione la Localidad de la Provincia de Formosa"},
    {"SALT", "Seleccione la Localidad de la Provincia de Salta"},
    {"TIFU", "Seleccione la Localidad de la Provincia de Tierra del Fuego"},
    {"CIAU", "Coordenadas de la Ciudad Autónoma de Buenos Aires"},
}};

// The one database holding every province's locality table; its name also appears in the
// missing-table message.
const QString kBaseLocalidades = QStringLiteral("PRUEBA_BSAS.mdb");

// A table name cannot be a bound parameter; only the fixed codes above ever
// reach the SQL text.
QString tabla_conocida(const QString& codigo) {
  for (const FilaProvincia& p : kProvincias)
    if (codigo == QLatin1String(p.codigo)) return codigo;
  // Any code not in the table, an empty one included, raises here, so no SQL is built from it.
  throw platform::ErrorDatos(QStringLiteral("No hay tabla de localidades para la provincia \"%1\".").arg(codigo));
}

// Raises before the query, so a missing table gives a message that names it and its database.
void exigir_tabla(platform::BaseDatos& db, const QString& tabla) {
  if (!db.tiene_tabla(tabla))
    throw platform::ErrorDatos(
        QStringLiteral("Falta la tabla %1 en la base de datos %2.").arg(tabla, kBaseLocalidades));
}

}  // namespace

std::optional<Provincia> provincia(int posicion) {
  if (posicion < 0 || posicion >= CANT_PROVINCIAS) return std::nullopt;
  // Safe to index after the range check above; position i is row i of kProvincias.
  const FilaProvincia& p = kProvincias[std::size_t(posicion)];
  // The codes are plain ASCII, but the titles carry accented letters, hence the UTF-8 read.
  return Provincia{QString::fromLatin1(p.codigo), QString::fromUtf8(p.titulo)};
}

QStringList nombres_provincias() {
  platform::BaseDatos db(QStringLiteral("NOM_PROVINCIAS.mdb"));
  QStringList nombres;
  for (const QSqlRecord& r : db.filas(QStringLiteral("SELECT NOM_PROV FROM NOM_PROVINCIAS ORDER BY ORDEN")))
    nombres << r.value(0).toString();
  return nombres;
}

std::vector<Localidad> localidades(const QString& codigo) {
  const QString tabla = tabla_conocida(codigo);
  platform::BaseDatos db(kBaseLocalidades);
  exigir_tabla(db, tabla);
  std::vector<Localidad> r;
  // Each name comes with its Id text, so a caller can keep names and Ids at the same index, both
  // in Id order.
  for (const QSqlRecord& f : db.filas(QStringLiteral("SELECT lugar, Id FROM %1 ORDER BY Id").arg(tabla)))
    r.push_back({f.value(0).toString(), f.value(1).toString()});
  return r;
}

std::optional<Coordenadas> coordenadas(const QString& codigo, double id) {
  const QString tabla = tabla_conocida(codigo);
  platform::BaseDatos db(kBaseLocalidades);
  exigir_tabla(db, tabla);
  // A whole key is bound as an integer, so that it meets the integer Id.
  const QVariant clave = id == std::floor(id) && std::fabs(id) < 9e15 ? QVariant(qlonglong(id)) : QVariant(id);
  const auto filas = db.filas(
      QStringLiteral("SELECT LAT_GRA, LAT_MIN, LON_GRA, LON_MIN FROM %1 WHERE Id = ?").arg(tabla), {clave});
  // No matching Id gives none rather than an error; when several rows share the Id, only the first
  // is read.
  if (filas.empty()) return std::nullopt;
  const QSqlRecord& f = filas.front();
  return Coordenadas{f.value(0).toString(), f.value(1).toString(), QStringLiteral("0") + f.value(2).toString(),
                     f.value(3).toString()};
}

QString texto_coordenada(const QString& grados, const QString& minutos) {
  return QStringLiteral("- ") + grados + QStringLiteral("°") + minutos + QStringLiteral("'00\"");
}

// Each dialog variant gets its own static, created empty at first call and kept until the program
// ends.
EstadoDialogo& estado_sel_lugar_800() {
  static EstadoDialogo e;
  return e;
}

EstadoDialogo& estado_sel_lugar_ilu() {
  static EstadoDialogo e;
  return e;
}

// Shared by both dialogs: whichever chose a province last sets it.
QString& TITULO_LOCALIDADES() {
  static QString t;
  return t;
}

}  // namespace lugares
