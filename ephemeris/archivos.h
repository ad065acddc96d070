#pragma once
// Writes the computed tables into the system's folder under the names the
// almanac reads:
//   SI_SO.MDB (table SI_SO, index "DIA"), LUNA.mdb (B_LUNA, kept in DIA order, index "DIA"),
//   TRANSITO.mdb (D_FTRANSITO, index "J_TRANSITO"), F_LUNA.mdb (F_LUNA and
//   the empty work table LUN_LOC): SQLite databases;
//   SI_SO.DBF, SI_SI.DBF, SI_MAR.DBF, SI_JUP.DBF, SI_SAT.DBF, SI_VEN.DBF:
//   dBASE III tables.
// Every file is first written into a scratch folder beside the targets and
// moved into place only when all of them are complete, so a failed run
// leaves the folder's earlier tables as they were.
#include "tablas.h"

#include <QString>

namespace efemerides {

// Raises platform::ErrorArchivo with a Spanish message when a file cannot be
// written.
void escribir_tablas(const Tablas& t, const QString& carpeta);

// The three-letter Spanish month abbreviation of F_LUNA's MES ("Ene" .. "Dic").
QString abreviatura_mes(int mes);

}  // namespace efemerides
