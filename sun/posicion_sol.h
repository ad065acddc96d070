#pragma once
// The Sun's place at an instant of civil (zone) time, from the daily table
// SI_SO.MDB: local hour angle and declination (ANG_HOR_SOL), and altitude and
// azimuth (ALT_AZI_SOL).
//
// Angles in degrees; longitude east positive, latitude north positive, zone
// in hours east positive. The hour angle and declination are interpolated
// linearly in the UT day that holds the instant (the day before or after the
// civil date when the zone carries the instant across 0 h UT); the equation
// of time is the civil date's 0 h value, not interpolated.
#include "sun/tabla_si_so.h"

struct PosicionSol {
  double hora_ut = 0;      // civil hour less the zone
  double lha = 0;          // local hour angle, 0 to 360
  double declinacion = 0;  // degrees, north positive
  double eq_tiempo = 0;    // minutes, of the civil date's row
  double distancia = 0;    // AU, interpolated at the civil hour
};

// `hora`: civil hours after 0 h of the civil date whose 0 h key is `clave`
// (0 up to 24). Raises ErrorDatos when the table lacks a row it needs.
PosicionSol ANG_HOR_SOL(const TablaSiSo& tabla, double hora, double clave, double longitud, double huso);

struct AlturaAzimut {
  double altura = 0;  // geometric altitude of the centre (no refraction, no parallax)
  double azimut = 0;  // from north through east, 0 to 360
};

// Altitude and azimuth from the local hour angle, latitude and declination.
// Written with asin and atan2, so the meridian and the zenith give finite
// values: on the meridian (hour angle exactly 0, 180 or 360) the azimuth is
// exactly 0 or 180; in the zenith or the nadir it is 0.
AlturaAzimut ALT_AZI_SOL(double lha, double latitud, double declinacion);
