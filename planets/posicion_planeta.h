#pragma once
// The planet position tables, request kinds 6 (hour angle and declination)
// and 7 (altitude and azimuth): for the planet of COD_PLANETA and the civil
// time of the stored request, one MULTIPLE row per day, and their report.
//
// Conventions: times in hours, angles in degrees; the zone and the longitude
// east positive, the latitude north positive. The civil time c of the request
// is u = c - zone hours of UT after 0 h UT of the civil date; the table row
// serving u is the date's own for 0 <= u <= 24 (t = u), the next day's for
// u > 24 (t = u - 24) and the previous day's for u < 0 (t = u + 24).
//
// Row columns, mode 1: FECHA dd/mm/yy, DIA_1 the civil time hh:mm, PRI the
// local hour angle, SEG the horizontal parallax ("), TER the declination, CUA
// the Greenwich meridian passage (UT, h m). Mode 2: FECHA, DIA_1, PRI the
// altitude, SEG the azimuth, TER the refraction ('), CUA the parallax in
// altitude ("), QUI the distance (AU).
#include "foundations/entra.h"
#include "foundations/informe.h"
#include "foundations/pedidos.h"
#include "foundations/trabajo.h"
#include "planets/tabla_planeta.h"

#include <QString>

// The quantities of one day at the request's instant.
struct PosicionPlaneta {
  double lha = 0;       // local hour angle, [0, 360]
  double dec = 0;       // declination
  double paralaje = 0;  // horizontal parallax, seconds of arc: 8.794148 / distance
  double paso = 0;      // Greenwich meridian passage, UT hours: (360 - A0) * 24 / CTE_ANG of the row used
  double dist = 0;      // distance of the date's own row, AU
};

// The position at civil time `civil` (hours) of the day `clave` (yyyymmdd).
// A day or neighbour row the table lacks raises platform::ErrorDatos.
PosicionPlaneta posicion_planeta(const TablaPlaneta& tabla, double clave, double civil, double huso,
                                 double longitud);

// Texts of mode 1. Whole degrees and hours are truncated toward zero and
// right-aligned in three characters; minutes are never carried into them,
// so a value that rounds up to 60 reads 60,0 (angles) or 60 (passage).
QString texto_angulo_horario_planeta(double lha);  // " 45 07,5"
QString texto_declinacion_planeta(double dec);      // " -5 30,0", " -0 12,4"
QString texto_paralaje_planeta(double segundos);    // " 8,8", "17,6"
QString texto_paso_meridiano(double horas); // "  3 05", " 23 56"

// The cells of mode 2 for local hour angle t, latitude lat and declination
// dec: altitude and azimuth (north through east) of the geometric place,
// refraction R = 60.29 tan z - 0.067 tan^3 z (") shown in minutes, or
// "------" when R < 0, when the whole degrees of the altitude are 10 or less
// or when the altitude is a whole number of degrees, the parallax in
// altitude paralaje * sin z ("), and the distance with nine decimals.
struct CeldasAltAzi {
  QString PRI, SEG, TER, CUA, QUI;
};
CeldasAltAzi ALT_AZI_PLANETA(double t, double lat, double dec, double paralaje, double dist);

// The row of one day: the texts of `modo` (1 or 2).
FilaMultiple PLANETA_DIA(const PosicionPlaneta& p, int modo, double latitud, const QString& fecha,
                         const QString& hora_civil);

// hh:mm of the request's civil time, the seconds left out.
QString HORA_CIVIL_PLANETA(const DATOS_ENTRA& d);

// The computing entry of kinds 6 and 7: reads the planet's table once,
// computes one day for a count of 1, else the entered date and the `cantidad`
// following dates, numbers the rows from 1, stores them, and writes the
// report for the count. A day missing from the table stops the run with one
// platform::ErrorDatos naming it; nothing is stored or written then.
FormaInforme CALCULO_PLANETA(const pedidos::Pedido& pedido);
