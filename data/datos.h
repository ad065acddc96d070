#pragma once
// Builds the databases and text files delivered in the system's folder from
// the committed sources of data/: the schema esquema.sql, the world cities
// ciudades.csv and the Argentine localities localidades.csv. Every file is
// written from scratch; the program itself never creates a database, a table
// or a column.
//
// Faults raise platform::ErrorDatos (a source or a database) or
// platform::ErrorArchivo (a text file); their texto() is the message.
#include <QList>
#include <QString>
#include <QStringList>

namespace datos {

// A CSV table: the header's column names and the records, each with the line
// on which it starts (the header is line 1).
struct TablaCsv {
  QStringList cabecera;
  QList<QStringList> filas;
  QList<int> lineas;
};

// Reads CSV text: fields separated by commas; a field in double quotes may
// hold commas, line breaks and doubled quotes (""); line ends LF or CR LF; a
// leading byte-order mark is dropped. Every record must have as many fields
// as the header. Throws ErrorDatos naming `origen` and the line.
TablaCsv analizar_csv(const QString& texto, const QString& origen);

// Reads a UTF-8 CSV file (see analizar_csv).
TablaCsv leer_csv(const QString& ruta);

// Why a world city cannot be offered, or an empty text when it can. The
// entry dialogs' arrows hold zone hours 0 to 13 and zone minutes 00 or 30,
// latitude degrees 0 to 81, longitude degrees 0 to 179 and minutes 0 to 59.
// Arguments are the texts of the city row (sHHMM, sDDMM, sDDDMM), already
// checked for their form.
QString motivo_omision_ciudad(const QString& huso, const QString& latitud, const QString& longitud);

// The same for an Argentine locality (unsigned degrees and minutes).
QString motivo_omision_localidad(int lat_gra, int lat_min, int lon_gra, int lon_min);

// A source row left out, with the reason.
struct Omitida {
  QString archivo;  // source file name, such as "ciudades.csv"
  int linea = 0;
  QString lugar;
  QString motivo;
};

// The list of left-out rows as kept in data/omitidos.txt.
QString texto_omitidos(const QList<Omitida>& omitidas);

// A province: the code of its locality table in PRUEBA_BSAS.mdb and its
// name in NOM_PROVINCIAS.mdb.
struct Provincia {
  QString tabla;
  QString nombre;
};

// The 25 provinces in the order of the province list: position i of
// NOM_PROVINCIAS names the province whose locality table is at position i.
QList<Provincia> provincias();

// The files written into the system's folder: this tool's part of the list
// of the system's files, its files and then the empty copies.
QStringList archivos_entregados();

// Writes every delivered file into the system's folder (platform::
// carpeta_sistema()) from the sources in the folder `fuentes`: each database
// is deleted and built again, in one transaction. Every source is read and
// checked before anything is written. Returns the rows left out.
QList<Omitida> construir(const QString& fuentes);

}  // namespace datos
