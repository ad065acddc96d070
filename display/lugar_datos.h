#pragma once
// The data side of the Argentine place dialogs: the province table (list
// position -> locality table code and title), the province names of
// NOM_PROVINCIAS.mdb, the localities of one province table of
// PRUEBA_BSAS.mdb and the lookup of one locality's coordinates.
// No widget is read or written here.
//
// Failures (a missing database or table) raise platform::ErrorDatos.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace lugares {

// One row of the province table.
struct Provincia {
  QString codigo;  // locality table of PRUEBA_BSAS.mdb, such as "BSAS"
  QString titulo;  // title shown over the locality list
};

// Number of rows of the province table (positions 0 to 24).
constexpr int CANT_PROVINCIAS = 25;

// The row of a position of the province list; none outside 0 to 24.
std::optional<Provincia> provincia(int posicion);

// The province names of the list (column NOM_PROV of NOM_PROVINCIAS.mdb) in
// their delivered order, unchanged: name i is the province of position i.
QStringList nombres_provincias();

// One locality of a province table: its name as listed and the text of its Id.
struct Localidad {
  QString lugar;
  QString id;
};

// Every locality of the province table `codigo`, in the table's own order.
// `codigo` must be one of the table codes of the province table.
std::vector<Localidad> localidades(const QString& codigo);

// Coordinates of a locality as the database delivers them (texts), every
// locality being south and west. The longitude degrees carry one "0" in
// front ("58" -> "058", "5" -> "05").
struct Coordenadas {
  QString GRA_LAT;
  QString MIN_LAT;
  QString GRA_LON;
  QString MIN_LON;
};

// The coordinates of the locality whose Id is `id` in table `codigo`; none
// when the table holds no such row.
std::optional<Coordenadas> coordenadas(const QString& codigo, double id);

// The coordinate label texts: "- ", degrees, "°", minutes, "'", "00" and a
// double quotation mark ("- 34°36'00\"").
QString texto_coordenada(const QString& grados, const QString& minutos);

// What each place dialog keeps from one opening to the next while the
// program runs (empty at the first opening).
struct EstadoDialogo {
  QString CODIGO_PROVINCIA;  // table code of the province last chosen
  int CANT_LOCALIDADES = 0;  // localities last loaded into the list
  Coordenadas ultima;        // the last successful lookup
};

// The kept state of each of the two dialogs, and the title of the province
// last chosen in either.
EstadoDialogo& estado_sel_lugar_800();
EstadoDialogo& estado_sel_lugar_ilu();
QString& TITULO_LOCALIDADES();

}  // namespace lugares
