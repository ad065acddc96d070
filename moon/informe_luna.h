#pragma once
// The Moon's reports, written from the rows of the Moon's work tables
// (moon/tabla_luna_trabajo.h), in the order given, into the report file set
// (foundations/informe.h): the altitude and azimuth table, and the two forms
// of the rise, transit and set table. Each returns the form written; the
// caller shows it. The common header holds the request's title and place
// (`encabezado`). CANT_FILAS becomes the request's count (instants or days),
// which picks the form: long above 33.
#include "foundations/informe.h"
#include "moon/tabla_luna_trabajo.h"

#include <QString>

// Gap before each column of the altitude and azimuth table, in blanks (real):
// ((ancho_pagina - 9.75 * L) / 7.42) / 6, L the total length of the five
// sample texts.
double ESPACIO_COLUMNAS_LUNA(int ancho_pagina, const QString& c1, const QString& c2, const QString& c3,
                             const QString& c4, const QString& c5);

// The altitude and azimuth table of the MULTIPLE_LU rows: the common
// header, two head lines, one line per row (date, time, altitude, azimuth,
// distance, each after the gap of the first row's texts, rounded halves to
// even; a negative gap puts no blanks), and a closing line of five gaps of
// blanks. `cantidad` is the request's count of repetitions.
FormaInforme INFORME_ALT_AZI_LUNA(const std::vector<FilaLu>& filas, double cantidad, int ancho_pagina,
                                  const EncabezadoInforme& encabezado);

// Mode 0, given by the transit: the rows of MUL_TRANSICION after the first, one
// per requested day (`dias` of them): requested date, moonrise date, time
// and azimuth, moonset date, time and azimuth.
FormaInforme IMPRIME_TRANSITO_LU(const std::vector<FilaTransicion>& filas, double dias,
                                 const EncabezadoInforme& encabezado);

// Mode 1, events of the day and transit: every MUL_TRANSICION_I row: the day,
// moonrise time and azimuth, transit time and altitude, moonset time and
// azimuth.
FormaInforme IMPRIME_EVENTO_DIA(const std::vector<FilaTransicionI>& filas, double dias,
                                const EncabezadoInforme& encabezado);
