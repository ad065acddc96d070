/*
 * Builds the system's folder from a sources folder: esquema.sql gives each database's statements,
 * and ciudades.csv and localidades.csv give the place rows. construir reads and checks every
 * source first, so a fault stops it before any file is written. It then turns each schema base
 * into a new SQLite file, filled in one transaction with the statements and the rows that rellenos
 * maps to that file name. After the bases it writes the two report files and copies each work
 * database to its empty copy. Rows outside the dialogs' ranges are not faults; they come back as
 * Omitida entries, which texto_omitidos turns into a listing.
 */
#include "data/datos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QVariant>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <utility>

#include "platform/archivos_sistema.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/sello.h"
#include "platform/sistema.h"

namespace datos {

namespace {

// ---------------------------------------------------------------------------
// Fixed content

// The 25 locality tables, in the order of the province list: position i of
// NOM_PROVINCIAS names the province whose table code is at position i.
struct ProvinciaFija {
  // Table code; every TABLA value in localidades.csv must equal one of these, and it is also the
  // table its rows go into.
  const char* tabla;
  const char* nombre;
};
// The order is kept in the written tables: entry i gets ORDEN i + 1 in NOM_PROVINCIAS.
constexpr std::array<ProvinciaFija, 25> kProvincias{{
    {"BSAS", "Buenos Aires"},
    {"CHUB", "Chubut"},
    {"SACR", "Santa Cruz"},
    {"SAFE", "Santa Fe"},
    {"MEND", "Mendoza"},
    {"RINE", "Río Negro"},
    {"LAPA", "La Pampa"},
    {"SAES", "Santiago del Estero"},
    {"JUJU", "Jujuy"},
    {"NEUQ", "Neuquén"},
    {"SALU", "San Luis"},
    {"CORD", "Córdoba"},
    {"SAJU", "San Juan"},
    {"CATA", "Catamarca"},
    {"CHAC", "Chaco"},
    {"CORR", "Corrientes"},
    {"ENRI", "Entre Ríos"},
    {"LARI", "La Rioja"},
    {"TUCU", "Tucumán"},
    {"MISI", "Misiones"},
    {"MAAN", "Antártida e Islas del Atlántico Sur"},
    {"FORM", "Formosa"},
    {"SALT", "Salta"},
    {"TIFU", "Tierra del Fuego"},
    {"CIAU", "Ciudad Autónoma de Buenos Aires"},
}};

// Written to MESES with ORDEN equal to index + 1, so "03-Marzo" gets 3.
constexpr std::array<const char*, 12> kMeses{"01-Enero",      "02-Febrero", "03-Marzo",     "04-Abril",
                                             "05-Mayo",       "06-Junio",   "07-Julio",     "08-Agosto",
                                             "09-Septiembre", "10-Octubre", "11-Noviembre", "12-Diciembre"};

// The delivered request: 1 January 2026, 12:00:00, Buenos Aires
// (34°36'S, 58°22'W), zone 3:00 west.
constexpr std::array<std::pair<const char*, const char*>, 17> kEntra{{
    {"A_FECHA", "2026"},
    {"M_FECHA", "01"},
    {"D_FECHA", "01"},
    {"H_OFICIAL", "12"},
    {"M_OFICIAL", "00"},
    {"S_OFICIAL", "00"},
    {"SIGNO_HU", "-"},
    {"H_HUSO", "03"},
    {"M_HUSO", "00"},
    {"SIGNO_LO", "-"},
    {"G_LONG", "058"},
    {"M_LONG", "22"},
    {"S_LONG", "00"},
    {"SIGNO_LA", "-"},
    {"G_LAT", "34"},
    {"M_LAT", "36"},
    {"S_LAT", "00"},
}};

// The report template: one line holding a single blank. SALIDA.TXT starts
// equal to it, since the entry dialogs copy the template over it.
const QByteArray kPlantillaSalida(" \r\n");

// These three names are joined to the sources folder, not the system's folder.
const QString kEsquema = QStringLiteral("esquema.sql");
const QString kCiudades = QStringLiteral("ciudades.csv");
const QString kLocalidades = QStringLiteral("localidades.csv");

// ---------------------------------------------------------------------------
// Schema file

struct Base {
  // The name written after "-- base:". It is checked against the system's file list and is also
  // the key looked up in rellenos.
  QString archivo;
  // Statements in file order, each without its final ";".
  QStringList sentencias;
};

// Splits esquema.sql into its databases: "-- base: NAME" starts one, text
// after "--" is a comment, ";" ends a statement.
QList<Base> leer_esquema(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
    throw platform::ErrorDatos(QStringLiteral("No se puede leer %1: %2").arg(ruta, f.errorString()));
  // Lines are split on '\n' alone; Text mode already turns CRLF into '\n'.
  const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  const QString marca = QStringLiteral("-- base:");
  QList<Base> bases;
  QString pendiente;
  for (int i = 0; i < lineas.size(); ++i) {
    QString linea = lineas[i];
    // A base marker must start at column 0. If a statement is still pending when one appears, that
    // is a fault, so a statement never spans two bases.
    if (linea.startsWith(marca)) {
      if (!pendiente.trimmed().isEmpty())
        throw platform::ErrorDatos(QStringLiteral("%1, línea %2: sentencia sin \";\" final").arg(ruta).arg(i + 1));
      // The name is the rest of the line, trimmed: "-- base: MESES.mdb" gives "MESES.mdb".
      bases.append({linea.mid(marca.size()).trimmed(), {}});
      continue;
    }
    const int comentario = linea.indexOf(QStringLiteral("--"));
    if (comentario >= 0) linea.truncate(comentario);
    if (linea.trimmed().isEmpty()) continue;
    if (bases.isEmpty())
      throw platform::ErrorDatos(
          QStringLiteral("%1, línea %2: sentencia antes de la primera base").arg(ruta).arg(i + 1));
    // Lines are joined with '\n' so that one statement may span several lines.
    pendiente += linea + QLatin1Char('\n');
    int fin;
    // Several statements on one line are each split off: "A; B;" gives A and B and leaves nothing
    // pending. An empty one, as in ";;", is dropped.
    while ((fin = pendiente.indexOf(QLatin1Char(';'))) >= 0) {
      const QString sentencia = pendiente.left(fin).trimmed();
      if (!sentencia.isEmpty()) bases.last().sentencias.append(sentencia);
      pendiente = pendiente.mid(fin + 1);
    }
  }
  // Text left after the last ";" means the final statement never ended.
  if (!pendiente.trimmed().isEmpty())
    throw platform::ErrorDatos(QStringLiteral("%1: la última sentencia no termina en \";\"").arg(ruta));
  return bases;
}

// ---------------------------------------------------------------------------
// Source rows, checked before anything is written

struct Ciudad {
  // Kept as text in the sign-and-digits forms that leer_fuentes checks, and written to the
  // database as they stand.
  QString lugar, huso, latitud, longitud;
};

struct Localidad {
  QString tabla;
  // Unique within its tabla; leer_fuentes rejects a repeated table and Id pair.
  int id = 0;
  QString lugar;
  int lat_gra = 0, lat_min = 0, lon_gra = 0, lon_min = 0;
};

struct Fuentes {
  QList<Ciudad> ciudades;
  QList<Localidad> localidades;
  // Rows left out with their reason; construir returns these to its caller.
  QList<Omitida> omitidas;
};

// Index of each named column in the header; a missing one is a fault.
QList<int> columnas(const TablaCsv& t, const QStringList& nombres, const QString& origen) {
  QList<int> indices;
  for (const QString& n : nombres) {
    const int i = t.cabecera.indexOf(n);
    if (i < 0) throw platform::ErrorDatos(QStringLiteral("%1: falta la columna %2").arg(origen, n));
    indices.append(i);
  }
  return indices;
}

// Accepts only 1 to 6 plain digits, with no sign or blanks, so toInt cannot overflow; "-5", " 5"
// and "" are faults.
int numero_natural(const QString& texto, const QString& origen, int linea, const QString& columna) {
  static const QRegularExpression digitos(QStringLiteral("^\\d{1,6}$"));
  if (!digitos.match(texto).hasMatch())
    throw platform::ErrorDatos(
        QStringLiteral("%1, línea %2: %3 no es un número natural: \"%4\"").arg(origen).arg(linea).arg(columna, texto));
  return texto.toInt();
}

// A malformed row is a fault that stops the build. A row that is well formed but outside the
// dialogs' ranges goes to omitidas instead.
Fuentes leer_fuentes(const QString& carpeta) {
  Fuentes r;

  const TablaCsv c = leer_csv(QDir(carpeta).filePath(kCiudades));
  const QList<int> ic = columnas(
      c, {QStringLiteral("lugar"), QStringLiteral("HUSO"), QStringLiteral("LATITUD"), QStringLiteral("LONGITUD")},
      kCiudades);
  // forma4 is a sign and 4 digits (sHHMM for the zone, sDDMM for latitude); forma5 is a sign and 5
  // digits for longitude, as in "-05822".
  static const QRegularExpression forma4(QStringLiteral("^[+-]\\d{4}$"));
  static const QRegularExpression forma5(QStringLiteral("^[+-]\\d{5}$"));
  for (int k = 0; k < c.filas.size(); ++k) {
    const QStringList& f = c.filas[k];
    const Ciudad ciudad{f[ic[0]], f[ic[1]], f[ic[2]], f[ic[3]]};
    // The place name may not be blank, and every number field must match its form exactly, sign
    // included.
    const bool bien = !ciudad.lugar.trimmed().isEmpty() && forma4.match(ciudad.huso).hasMatch() &&
                      forma4.match(ciudad.latitud).hasMatch() && forma5.match(ciudad.longitud).hasMatch();
    if (!bien)
      throw platform::ErrorDatos(QStringLiteral("%1, línea %2: fila mal formada (se espera lugar, sHHMM, "
                                                "sDDMM, sDDDMM)")
                                     .arg(kCiudades)
                                     .arg(c.lineas[k]));
    // An empty reason keeps the row; otherwise the source's line number goes with it for the
    // listing.
    const QString motivo = motivo_omision_ciudad(ciudad.huso, ciudad.latitud, ciudad.longitud);
    if (motivo.isEmpty())
      r.ciudades.append(ciudad);
    else
      r.omitidas.append({kCiudades, c.lineas[k], ciudad.lugar, motivo});
  }

  const TablaCsv l = leer_csv(QDir(carpeta).filePath(kLocalidades));
  const QStringList nombres{QStringLiteral("TABLA"),   QStringLiteral("Id"),      QStringLiteral("lugar"),
                            QStringLiteral("LAT_GRA"), QStringLiteral("LAT_MIN"), QStringLiteral("LON_GRA"),
                            QStringLiteral("LON_MIN")};
  const QList<int> il = columnas(l, nombres, kLocalidades);
  // Omitted rows go in claves too, so an Id repeated in a table is a fault even when its first
  // copy was left out.
  QSet<QString> claves;  // table and Id of every row, left out or not
  for (int k = 0; k < l.filas.size(); ++k) {
    const QStringList& f = l.filas[k];
    const int linea = l.lineas[k];
    const auto natural = [&](int col) { return numero_natural(f[il[col]], kLocalidades, linea, nombres[col]); };
    Localidad loc;
    loc.tabla = f[il[0]];
    loc.id = natural(1);
    loc.lugar = f[il[2]];
    loc.lat_gra = natural(3);
    loc.lat_min = natural(4);
    loc.lon_gra = natural(5);
    loc.lon_min = natural(6);
    const bool conocida = std::any_of(kProvincias.begin(), kProvincias.end(),
                                      [&](const ProvinciaFija& p) { return loc.tabla == QLatin1String(p.tabla); });
    if (!conocida)
      throw platform::ErrorDatos(QStringLiteral("%1, línea %2: tabla de provincia desconocida \"%3\"")
                                     .arg(kLocalidades)
                                     .arg(linea)
                                     .arg(loc.tabla));
    if (loc.lugar.trimmed().isEmpty())
      throw platform::ErrorDatos(QStringLiteral("%1, línea %2: localidad sin nombre").arg(kLocalidades).arg(linea));
    // For example "BSAS:12"; the ':' keeps the table code apart from the Id.
    const QString clave = loc.tabla + QLatin1Char(':') + QString::number(loc.id);
    if (claves.contains(clave))
      throw platform::ErrorDatos(QStringLiteral("%1, línea %2: Id %3 repetido en la tabla %4")
                                     .arg(kLocalidades)
                                     .arg(linea)
                                     .arg(loc.id)
                                     .arg(loc.tabla));
    claves.insert(clave);
    const QString motivo = motivo_omision_localidad(loc.lat_gra, loc.lat_min, loc.lon_gra, loc.lon_min);
    if (motivo.isEmpty())
      r.localidades.append(loc);
    else
      r.omitidas.append({kLocalidades, linea, loc.lugar, motivo});
  }
  // The place dialog needs at least one locality in every province table.
  for (const ProvinciaFija& p : kProvincias)
    if (std::none_of(r.localidades.begin(), r.localidades.end(),
                     [&](const Localidad& loc) { return loc.tabla == QLatin1String(p.tabla); }))
      throw platform::ErrorDatos(
          QStringLiteral("%1: la tabla %2 queda sin localidades").arg(kLocalidades, QLatin1String(p.tabla)));
  // By this point every province table keeps at least one locality, and no table and Id pair
  // repeats.
  return r;
}

// ---------------------------------------------------------------------------
// Writing the files

using Relleno = std::function<void(platform::BaseDatos&)>;

// Adds one row; table and column names come from this file, values are bound.
void insertar(platform::BaseDatos& db, const QString& tabla, const QStringList& cols, const QVariantList& valores) {
  // One "?" per column, so values are bound and never pasted into the SQL text.
  QStringList marcas;
  for (qsizetype i = 0; i < cols.size(); ++i) marcas.append(QStringLiteral("?"));
  db.ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(tabla, cols.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
              valores);
}

// The rows each reference database receives; work databases stay empty.
std::map<QString, Relleno> rellenos(const Fuentes& fuentes) {
  // Keys must equal the base names in esquema.sql. A base without an entry gets only its schema.
  // Two of the lambdas hold fuentes by reference, so the map must not outlive it; in construir
  // both live to the end of the call.
  std::map<QString, Relleno> r;
  r[QStringLiteral("ENTRA.MDB")] = [](platform::BaseDatos& db) {
    QStringList cols;
    QVariantList vals;
    // A single ENTRA row, its columns in kEntra's order.
    for (const auto& [campo, valor] : kEntra) {
      cols.append(QLatin1String(campo));
      vals.append(QString::fromUtf8(valor));
    }
    insertar(db, QStringLiteral("ENTRA"), cols, vals);
  };
  r[QStringLiteral("MESES.mdb")] = [](platform::BaseDatos& db) {
    for (qsizetype i = 0; i < qsizetype(kMeses.size()); ++i)
      insertar(db, QStringLiteral("MESES"), {QStringLiteral("MESES"), QStringLiteral("ORDEN")},
               {QString::fromUtf8(kMeses[i]), i + 1});
  };
  r[QStringLiteral("NOM_PROVINCIAS.mdb")] = [](platform::BaseDatos& db) {
    for (qsizetype i = 0; i < qsizetype(kProvincias.size()); ++i)
      insertar(db, QStringLiteral("NOM_PROVINCIAS"), {QStringLiteral("NOM_PROV"), QStringLiteral("ORDEN")},
               {QString::fromUtf8(kProvincias[i].nombre), i + 1});
  };
  // Cities go to the INTERNACIONAL table. ORDEN counts kept rows only, so omitted cities leave no
  // gaps: the third kept city gets 3.
  r[QStringLiteral("P_CIUDADES.mdb")] = [&fuentes](platform::BaseDatos& db) {
    const QStringList cols{QStringLiteral("lugar"), QStringLiteral("HUSO"), QStringLiteral("LATITUD"),
                           QStringLiteral("LONGITUD"), QStringLiteral("ORDEN")};
    for (qsizetype i = 0; i < fuentes.ciudades.size(); ++i) {
      const Ciudad& c = fuentes.ciudades[i];
      insertar(db, QStringLiteral("INTERNACIONAL"), cols, {c.lugar, c.huso, c.latitud, c.longitud, i + 1});
    }
  };
  // Every kept locality goes to the table named by its own code. This database's schema must
  // therefore create all 25 province tables, or the insert fails.
  r[QStringLiteral("PRUEBA_BSAS.mdb")] = [&fuentes](platform::BaseDatos& db) {
    const QStringList cols{QStringLiteral("Id"),      QStringLiteral("lugar"),   QStringLiteral("LAT_GRA"),
                           QStringLiteral("LAT_MIN"), QStringLiteral("LON_GRA"), QStringLiteral("LON_MIN")};
    for (const Localidad& l : fuentes.localidades)
      insertar(db, l.tabla, cols, {l.id, l.lugar, l.lat_gra, l.lat_min, l.lon_gra, l.lon_min});
  };
  return r;
}

// Deletes the file (and any journal SQLite left beside it) under whatever
// letter case it has in the system's folder.
void borrar(const QString& nombre) {
  // Besides the file itself, the SQLite journal and WAL files beside it are removed, so none of
  // them lingers next to the new file.
  for (const QString& sufijo :
       {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    QFile viejo(platform::archivo_sistema(nombre + sufijo));
    // A file that does not exist is not a fault; only a failed removal is.
    if (viejo.exists() && !viejo.remove())
      throw platform::ErrorArchivo(
          QStringLiteral("No se puede borrar %1: %2").arg(viejo.fileName(), viejo.errorString()));
  }
}

void escribir_archivo(const QString& nombre, const QByteArray& contenido) {
  // Writing always starts from deletion, so a file under another letter case is gone before the
  // new one is created.
  borrar(nombre);
  QFile f(platform::archivo_sistema(nombre));
  // A failed open, a short write and a failed flush all count as faults.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenido) != contenido.size() || !f.flush())
    throw platform::ErrorArchivo(QStringLiteral("No se puede escribir %1: %2").arg(f.fileName(), f.errorString()));
}

// A new database file: an empty file is an empty SQLite database, which the
// schema's statements and the rows then fill in one transaction.
void construir_base(const Base& base, const Relleno& relleno) {
  // An empty file is a valid empty SQLite database, so no file from an earlier build survives
  // under this name.
  escribir_archivo(base.archivo, QByteArray());
  platform::BaseDatos db(base.archivo);
  db.transaccion([&] {
    for (const QString& sentencia : base.sentencias) db.ejecutar(sentencia);
    // The Relleno is empty for bases without an entry in rellenos, such as the work databases.
    if (relleno) relleno(db);
  });
}

}  // namespace

// ---------------------------------------------------------------------------

TablaCsv analizar_csv(const QString& texto, const QString& origen) {
  // The first record becomes the header, and every later record must have exactly as many fields.
  // lineas[k] holds the line on which row k began, for error messages.
  TablaCsv t;
  QStringList registro;
  QString campo;
  bool entre_comillas = false;
  bool hay_registro = false;  // something read since the last record ended
  // linea counts physical lines, including newlines inside quoted fields; inicio is the line on
  // which the current record began.
  int linea = 1;
  int inicio = 1;

  const auto cerrar_registro = [&]() {
    registro.append(campo);
    campo.clear();
    // An empty header means this is the first record, which becomes the header and is not stored
    // as a row.
    if (t.cabecera.isEmpty()) {
      t.cabecera = registro;
    } else if (registro.size() != t.cabecera.size()) {
      throw platform::ErrorDatos(QStringLiteral("%1, línea %2: %3 campos, se esperan %4")
                                     .arg(origen)
                                     .arg(inicio)
                                     .arg(registro.size())
                                     .arg(t.cabecera.size()));
    } else {
      t.filas.append(registro);
      t.lineas.append(inicio);
    }
    registro.clear();
    hay_registro = false;
  };

  // A leading byte-order mark is skipped, so it never becomes part of the first column's name.
  qsizetype i = texto.startsWith(QChar(0xFEFF)) ? 1 : 0;
  for (; i < texto.size(); ++i) {
    const QChar ch = texto[i];
    if (entre_comillas) {
      if (ch == QLatin1Char('"')) {
        // Inside quotes, a doubled quote stands for one literal quote, and a single quote closes
        // the field.
        if (i + 1 < texto.size() && texto[i + 1] == QLatin1Char('"')) {
          campo += ch;
          ++i;
        } else {
          entre_comillas = false;
        }
      } else {
        // A newline inside quotes is kept in the field but still counted, so later line numbers
        // stay right.
        if (ch == QLatin1Char('\n')) ++linea;
        campo += ch;
      }
      continue;
    }
    // inicio is fixed at the first character of a record; the lines a quoted field spans do not
    // move it.
    if (!hay_registro) inicio = linea;
    // The CR of a CRLF pair is skipped; a lone CR stays as data.
    if (ch == QLatin1Char('\r') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\n')) continue;
    // Blank lines leave hay_registro false, so they produce no record and no field-count fault.
    if (ch == QLatin1Char('\n')) {
      if (hay_registro) cerrar_registro();
      ++linea;
      continue;
    }
    hay_registro = true;
    if (ch == QLatin1Char(',')) {
      registro.append(campo);
      campo.clear();
    } else if (ch == QLatin1Char('"') && campo.isEmpty()) {
      entre_comillas = true;
    } else {
      campo += ch;
    }
  }
  // A quote left open at the end of the text is reported on the line where its record began.
  if (entre_comillas)
    throw platform::ErrorDatos(QStringLiteral("%1, línea %2: comillas sin cerrar").arg(origen).arg(inicio));
  // The last record is closed even when the file does not end in a newline.
  if (hay_registro) cerrar_registro();
  // A file with no records, or only blank lines, leaves the header empty.
  if (t.cabecera.isEmpty()) throw platform::ErrorDatos(QStringLiteral("%1: archivo vacío").arg(origen));
  return t;
}

TablaCsv leer_csv(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly))
    throw platform::ErrorDatos(QStringLiteral("No se puede leer %1: %2").arg(ruta, f.errorString()));
  // Only the file name goes into error messages, not the full path.
  return analizar_csv(QString::fromUtf8(f.readAll()), QFileInfo(ruta).fileName());
}

// The callers have already matched the fields to their forms, so the offsets are fixed. For
// "-0330", hours are "03" and minutes "30"; "+1400" gives the reason "huso de 14 horas". Several
// reasons are joined with "; ", and an empty result means the row is kept.
QString motivo_omision_ciudad(const QString& huso, const QString& latitud, const QString& longitud) {
  QStringList motivos;
  if (huso.mid(1, 2).toInt() > 13)
    motivos.append(QStringLiteral("huso de %1 horas (las flechas llegan a 13)").arg(huso.mid(1, 2)));
  if (huso.mid(3, 2) != QLatin1String("00") && huso.mid(3, 2) != QLatin1String("30"))
    motivos.append(QStringLiteral("minutos del huso %1 (solo 00 o 30)").arg(huso.mid(3, 2)));
  if (latitud.mid(1, 2).toInt() > 81)
    motivos.append(QStringLiteral("latitud de %1 grados (las flechas llegan a 81)").arg(latitud.mid(1, 2)));
  if (latitud.mid(3, 2).toInt() > 59)
    motivos.append(QStringLiteral("minutos de latitud %1 (hasta 59)").arg(latitud.mid(3, 2)));
  if (longitud.mid(1, 3).toInt() > 179)
    motivos.append(QStringLiteral("longitud de %1 grados (las flechas llegan a 179)").arg(longitud.mid(1, 3)));
  if (longitud.mid(4, 2).toInt() > 59)
    motivos.append(QStringLiteral("minutos de longitud %1 (hasta 59)").arg(longitud.mid(4, 2)));
  return motivos.join(QStringLiteral("; "));
}

// Same limits as for cities, applied to numbers already parsed. Degrees 82 and minutes 60 give two
// reasons, joined with "; ".
QString motivo_omision_localidad(int lat_gra, int lat_min, int lon_gra, int lon_min) {
  QStringList motivos;
  if (lat_gra > 81) motivos.append(QStringLiteral("latitud de %1 grados (las flechas llegan a 81)").arg(lat_gra));
  if (lat_min > 59) motivos.append(QStringLiteral("minutos de latitud %1 (hasta 59)").arg(lat_min));
  if (lon_gra > 179) motivos.append(QStringLiteral("longitud de %1 grados (las flechas llegan a 179)").arg(lon_gra));
  if (lon_min > 59) motivos.append(QStringLiteral("minutos de longitud %1 (hasta 59)").arg(lon_min));
  return motivos.join(QStringLiteral("; "));
}

// One line per omitted row, in the form file:line: place: reason, for example "localidades.csv:40:
// …: minutos de latitud 60 (hasta 59)".
QString texto_omitidos(const QList<Omitida>& omitidas) {
  QString t = QStringLiteral(
      "# Filas de las fuentes que no se cargan en las bases: las flechas de los\n"
      "# diálogos de entrada no podrían tomar sus valores. Lista escrita por\n"
      "# veldrana-datos (archivo:línea: lugar: motivo).\n");
  for (const Omitida& o : omitidas)
    t += QStringLiteral("%1:%2: %3: %4\n").arg(o.archivo).arg(o.linea).arg(o.lugar, o.motivo);
  return t;
}

// Same order and table codes as kProvincias.
QList<Provincia> provincias() {
  QList<Provincia> r;
  for (const ProvinciaFija& p : kProvincias) r.append({QLatin1String(p.tabla), QString::fromUtf8(p.nombre)});
  return r;
}

QStringList archivos_entregados() {
  // This tool's part of the one list of the system's files: its files, then
  // the empty copies of its databases of work tables.
  QStringList r;
  // A copy name is listed only after all of this tool's own files.
  for (const platform::ArchivoSistema& a : platform::archivos_sistema())
    if (a.hecho == platform::Hecho::Datos) r.append(a.nombre);
  for (const platform::ArchivoSistema& a : platform::archivos_sistema())
    if (a.hecho == platform::Hecho::Datos && a.papel == platform::Papel::TrabajoConCopiaVacia) r.append(a.copia);
  return r;
}

// Returns the omitted rows. Any fault throws, either before writing, while reading the sources, or
// partway through writing.
QList<Omitida> construir(const QString& fuentes) {
  // The tables are made here; their seals are recorded after them, and their
  // copies made after them.
  const platform::SinSellos sin_sellos;
  const platform::SinReponer sin_reponer;
  // Read and check every source before anything is written.
  const QList<Base> bases = leer_esquema(QDir(fuentes).filePath(kEsquema));
  const Fuentes datos = leer_fuentes(fuentes);

  // Expected: this tool's .mdb files, matched in any letter case (so "ENTRA.MDB" counts), minus
  // the empty copies, which are made from built bases rather than from the schema.
  QStringList esperadas = archivos_entregados().filter(
      QRegularExpression(QStringLiteral("\\.mdb$"), QRegularExpression::CaseInsensitiveOption));
  for (const platform::ArchivoSistema& a : platform::archivos_sistema())
    if (a.papel == platform::Papel::TrabajoConCopiaVacia) esperadas.removeAll(a.copia);
  QStringList en_esquema;
  for (const Base& b : bases) en_esquema.append(b.archivo);
  // The same databases, in the list's order or the schema's.
  QStringList en_orden = en_esquema;
  // Both lists are sorted, so schema order does not matter, but a base named twice in the schema
  // makes them differ.
  en_orden.sort();
  esperadas.sort();
  if (en_orden != esperadas)
    throw platform::ErrorDatos(
        QStringLiteral("%1 define las bases %2; se esperan %3")
            .arg(kEsquema, en_esquema.join(QStringLiteral(", ")), esperadas.join(QStringLiteral(", "))));

  const QString salida = platform::carpeta_sistema();
  // mkpath also creates missing parent folders, and it succeeds if the folder already exists.
  if (!QDir().mkpath(salida))
    throw platform::ErrorArchivo(QStringLiteral("No se puede crear la carpeta %1").arg(salida));
  const std::map<QString, Relleno> relleno = rellenos(datos);
  for (const Base& b : bases) {
    const auto r = relleno.find(b.archivo);
    // A base with no entry gets an empty Relleno, so only its statements run.
    construir_base(b, r == relleno.end() ? Relleno() : r->second);
  }
  // Both report files start out as the one-blank template.
  escribir_archivo(QStringLiteral("SALIDAX.TXT"), kPlantillaSalida);
  escribir_archivo(QStringLiteral("SALIDA.TXT"), kPlantillaSalida);
  // Runs after every base is built; each copy holds the bytes of its base as built just above.
  for (const platform::ArchivoSistema& a : platform::archivos_sistema()) {
    if (a.papel != platform::Papel::TrabajoConCopiaVacia) continue;
    QFile construida(platform::archivo_sistema(a.nombre));
    if (!construida.open(QIODevice::ReadOnly))
      throw platform::ErrorArchivo(
          QStringLiteral("No se puede leer %1: %2").arg(construida.fileName(), construida.errorString()));
    escribir_archivo(a.copia, construida.readAll());
  }
  // The omitted rows from both sources: the cities first, then the localities, each in source
  // order.
  return datos.omitidas;
}

}  // namespace datos
