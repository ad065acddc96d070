#pragma once
// The planet reports: the position table of kinds 6 and 7 and the rise,
// transit and set table of kind 8, laid out from their MULTIPLE rows.
//
// Every line, head or row, is made of its columns' texts, each preceded by
// the same number n of blanks: n is the gap of the line's row cells rounded
// to the nearest whole number, halves to even, and never below 0. The short
// form (a count of 33 or less, SALIDA_M.TXT) spaces each row by its own cells
// and repeats the three head lines after every 38 rows; the long form
// (SALIDA_TIT.TXT with the heads, SALIDA.TXT with the rows) spaces every line
// by the first row's cells.
#include "foundations/informe.h"
#include "foundations/trabajo.h"

#include <QString>
#include <QStringList>
#include <vector>

// The gap of the position table: w = 8 for a screen below 801 pixels, else
// 9.75; ((ancho_pagina - w * characters of the cells) / 7.42) / k, k = 7 in
// mode 1 and 8 in mode 2.
double ESPACIO_COLUMNAS_PLANETA(const QStringList& celdas, int modo, int ancho_pagina, int ancho_pantalla);

// The gap of the rise, transit and set table: ((ancho_pagina - 9.75 *
// characters of the cells) / 7.42) / 7.
double ESPACIO_COLUMNAS_PLA(const QStringList& celdas, int ancho_pagina);

// The cells of a position row, in print order (six in mode 1, seven in 2).
QStringList celdas_planeta(const FilaMultiple& f, int modo);
// The seven cells of a rise, transit and set row, in print order.
QStringList celdas_sal_pue_pla(const FilaMultiple& f);

// Writes the position report of the rows for a run of count `cuenta` (the
// form and CANT_FILAS come from the count alone), under the common header
// of `encabezado`. Returns the form written.
FormaInforme IMPRIME_PLANETA(const std::vector<FilaMultiple>& filas, long cuenta, int modo, int ancho_pagina,
                             int ancho_pantalla, const EncabezadoInforme& encabezado);

// Writes the rise, transit and set report of the rows for a run of
// `cuenta` days, under the common header of `encabezado`. Returns the form
// written.
FormaInforme IMPRIME_SAL_PUE_PLA(const std::vector<FilaMultiple>& filas, long cuenta, int ancho_pagina,
                                 const EncabezadoInforme& encabezado);
