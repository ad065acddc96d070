#pragma once
// The civil time of a sidereal time ("Sidéreo a Oficial"): the zone time at
// which a local sidereal time occurs on a day at a place, from the day's row
// of SI_SI.DBF.
//
// Inputs: the local sidereal time (hours, minutes, seconds; only the whole
// part of each counts), the day as yyyymmdd, the longitude in degrees (east
// positive) and the zone in hours (east positive).
//
//  S = 15 (h + m/60 + s/3600) degrees;
//  x = S - longitude - ANG_SI, plus 360 once when negative: the Greenwich
//      hour angle of Aries still to go after 0 h UT of the day;
//  T = x * 24 / cte_ang + zone hours, the hours after 0 h UT at the table's
//      rate, in zone time;
//  T below 0 gains, and T above 24 loses, one sidereal day in mean time
//  (24 / 1.002737908 h, 23 h 56 min 4.09 s), once. With the zone within three
//  hours of longitude / 15 that brings T into 0..24; a T from 0 to 24 is
//  kept, so 24 h shows "24:00:00" and a time within the last 3 min 56 s of
//  the day is not moved to its earlier occurrence.
// Where the zone keeps a date a day ahead of (behind) the place's mean date
// (dias_del_huso), its day D begins around 0 h UT of D - 1 (D + 1): the row
// of that mean day is read, and T counted from the zone's midnight, so that
// the one correction still brings T into the requested day.
#include "foundations/sidereo.h"

#include <QString>

// The sidereal day in hours of mean time.
inline constexpr double kDiaSidereoHoras = 24 / 1.002737908;

// T, in hours, after its one correction, from the row `fila` of a day and
// `huso` the hours by which the zone's midnight of the requested day precedes
// 0 h UT of the row's day (the zone itself when they are the same day, the
// zone less 24 h when the row is of the day before).
double hora_oficial(const FilaAries& fila, double horas, double minutos, double segundos, double longitud,
                    double huso);

// T as "hh:mm:ss", every part truncated (a second that computes to just under
// 60 shows 59), each with a "0" in front of a single digit.
QString texto_hora_oficial(double t);

// The text of the civil time of a sidereal time on the day `clave`, read
// from the row of the place's mean day that the zone's day `clave` falls
// around. A day that SI_SI.DBF lacks raises platform::ErrorDatos naming it:
// no time is given from another day's values.
QString SIDEREO_A_OFICIAL(const TablaSidereo& tabla, double horas, double minutos, double segundos, double clave,
                          double longitud, double huso);
