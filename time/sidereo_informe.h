#pragma once
// The report of the sidereal time table: the common header, a line of column
// titles, a line of units and one line per day with four columns: date,
// civil time, local hour angle of Aries, local sidereal time.
//
// Every column is preceded by the same run of blanks, computed once from the
// page width and the first row's cells (ESPACIO_COLUMNAS_SID), so rows of
// other widths shift their later columns.
//
// Short form (33 rows or fewer), SALIDA_M.TXT: " ", header, " ", titles,
// " ", units, " ", rows. Long form: SALIDA_TIT.TXT with " ", " ", header,
// " ", " ", titles, " ", units, " ", "" and SALIDA.TXT with the rows only.
#include "foundations/informe.h"
#include "foundations/trabajo.h"

#include <QString>
#include <vector>

// Blanks before each column: ((ancho_pagina - 9.75 * (L1 + L2 + L3 + L4)) /
// 7.42) / 5, Ln being the characters of the first row's cell n. Not rounded.
double ESPACIO_COLUMNAS_SID(const QString& c1, const QString& c2, const QString& c3, const QString& c4,
                            int ancho_pagina);

// The four cells of a row: FECHA; two blanks, DIA_1, one blank; eleven
// blanks, PRI, twelve blanks; seven blanks, SEG, six blanks.
struct CeldasSidereo {
  QString c1, c2, c3, c4;
};
CeldasSidereo celdas_sidereo(const FilaMultiple& fila);

// Writes the report of the rows under the common header of `encabezado`
// (CANT_FILAS becomes their count) and returns the form written. The gap is
// rounded to a whole number, halves to even; a page too narrow for any blank
// (a negative gap) gets none.
FormaInforme IMPRIME_SIDEREO(const std::vector<FilaMultiple>& filas, int ancho_pagina,
                             const EncabezadoInforme& encabezado);
