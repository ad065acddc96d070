#pragma once
// The rise and set table (the Sun's rise and set request): for each day of the
// stored request's run, sunrise, sunset, transit, the altitude at transit and
// the beginning and end of civil, nautical and astronomical twilight, one
// MULTIPLE row per day, and its report.
//
// Columns of a row: FECHA the day (dd/mm/yy); DIA_1..DIA_9 the dates of the
// events (dd/mm in a one-day run, dd in a longer one, " " for a marker) of
// sunrise, sunset, civil begin, civil end, nautical begin, astronomical end,
// astronomical begin, nautical end and transit; PRI sunrise, SEG sunset, QUI
// and SEX civil, CUA and Oct nautical, TER and SEP astronomical twilight
// (begin, end), NOV transit, DEC altitude at transit.
#include "foundations/dias.h"
#include "foundations/entra.h"
#include "foundations/informe.h"
#include "foundations/trabajo.h"
#include "sun/eventos_sol.h"

#include <QDate>
#include <QString>
#include <vector>

// The computing entry: for the stored request `d`, reads SI_SO.DBF once,
// computes `dias` days from the request's date (one when `dias` is 1 or
// less), stores the rows in one transaction and writes the report under the
// common header of `encabezado`; returns the form written. A day missing
// from SI_SO.DBF stops the run with one platform::ErrorDatos, nothing
// written.
FormaInforme CALC_SAL_PUESTA(const DATOS_ENTRA& d, double dias, const EncabezadoInforme& encabezado);

// One day's row. `clave` is the zone's day as yyyymmdd: its events are those
// of the place's mean day that falls around it (dias_del_huso days before
// it), each dated on the zone's date of its instant; `paso` is the walk standing
// on that day in a run of several days (the row's date then comes from the
// walk's day and month, and date cells are cut to the day), null for a
// one-day request.
FilaMultiple SAL_PUESTA_DIA(const TablaSolDiaria& tabla, const LugarSol& lugar, double clave,
                            const PasoDias* paso);

// Sunrise and sunset of the day the walk `paso` stands on (the zone's day,
// as in SAL_PUESTA_DIA), for the daylight table: the row's date (dd/mm/yy) and each event's date cell (dd/mm/yy, " " for a
// marker) and time cell.
struct SalidaPuestaIlu {
  QString fecha;
  QString fecha_salida, fecha_puesta;
  QString salida, puesta;
};
SalidaPuestaIlu SAL_PUESTA_ILU_DIA(const TablaSolDiaria& tabla, const LugarSol& lugar, const PasoDias& paso);

// Stores the twenty values of a day in the columns of its row, numbered
// after the rows already in `filas`.
void GRABA_MULTIPLE_SAL(std::vector<FilaMultiple>& filas, const QString (&valores)[20]);

// The first five characters of a text (dd/mm of dd/mm/yy).
QString FECHA_DM(const QString& texto);

// A date dd/mm/yy (two-digit years of this century); invalid for any other text.
QDate fecha_corta(const QString& texto);

// The report of the MULTIPLE rows of a run of `dias` days (the short form up
// to 33 days), under the common header of `encabezado`; CANT_FILAS becomes
// `dias` rounded. Returns the form written. Each time of a row whose event
// falls on another date than the row's is marked in the blank after it, "*"
// the date before, "+" the date after, and the report then ends with what
// the marks mean.
FormaInforme IMPRIME_SAL_PUESTA(double dias, const EncabezadoInforme& encabezado);
// The same report from rows the caller holds (the rows it has just stored in
// MULTIPLE, in NUMERO order), without reading them back.
FormaInforme imprime_sal_puesta(const std::vector<FilaMultiple>& filas, double dias,
                                const EncabezadoInforme& encabezado);

// The printed five-character form of a stored event cell (trimmed): "507"
// gives "05:07", "c" gives "  c  ", "S/H" gives " S/H ", "-----" stays.
QString FORMATO_HORA(const QString& celda);
