#pragma once
// The reference lists of the entry dialogs and the stored request's texts,
// read from the delivered databases of the system's folder. A missing
// database or table raises platform::ErrorDatos.
#include <QString>
#include <QStringList>
#include <optional>

namespace referencias {

// Column MESES of MESES.mdb in table order: "01-Enero" .. "12-Diciembre".
QStringList meses();

// Text of month number m (row m of MESES); none when the table has no such row.
std::optional<QString> mes(int m);

// Two-digit numbers "00" .. up to `ultimo`, in order (hours 23, minutes and seconds 59).
QStringList numeros(int ultimo);

// Column lugar of INTERNACIONAL (P_CIUDADES.mdb) in table order, unchanged.
QStringList ciudades_mundo();

// A world city's texts: HUSO sHHMM, LATITUD sDDMM, LONGITUD sDDDMM.
struct CiudadMundo {
  QString huso, latitud, longitud;
};
// The first city, in the order of names, whose name without blanks at its
// ends is exactly `nombre` (letter case counts).
std::optional<CiudadMundo> ciudad_mundo(const QString& nombre);

// The stored request's fields as texts, as ENTRA holds them.
struct TextosEntra {
  QString A_FECHA, M_FECHA, D_FECHA;
  QString H_OFICIAL, M_OFICIAL, S_OFICIAL;
  QString SIGNO_HU, H_HUSO, M_HUSO;
  QString SIGNO_LO, G_LONG, M_LONG, S_LONG;
  QString SIGNO_LA, G_LAT, M_LAT, S_LAT;
};
TextosEntra entra();

}  // namespace referencias
