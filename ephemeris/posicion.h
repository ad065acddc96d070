#pragma once
// Apparent geocentric places of the Sun, the Moon and the planets, and the
// Earth's orientation, at an instant of universal time.
//
// Barycentric vectors come from DE405 (jpl.h); everything else is ERFA:
// light time, deflection of light by the Sun, annual aberration,
// precession-nutation IAU 2006/2000A to the true equator and equinox of date,
// and Greenwich apparent sidereal time.
//
// Time scales: the instant is given in UT; UT1 is taken equal to UT, and
// TT = UT + DELTA_T_SEGUNDOS. Positions are computed at TT, sidereal time at UT.
#include "jpl.h"

namespace efemerides {

// TT - UT in seconds, for 2026.
inline constexpr double DELTA_T_SEGUNDOS = 69.2;

// An instant as two-part Julian dates (the parts add up to the date).
struct Instante {
  double ut1, ut2;  // UT (= UT1)
  double tt1, tt2;  // TT
};

// The instant JD_REDUCIDO `dia` (Julian date minus 2450000) of UT.
Instante instante_ut(double dia);

// The Earth's orientation at an instant, shared by every body at that instant.
struct Orientacion {
  double npb[3][3];    // GCRS to true equator and equinox of date
  double oblicuidad;   // true obliquity of the ecliptic, radians
  double gast;         // Greenwich apparent sidereal time, radians in [0, 2pi)
};
Orientacion orientacion(const Instante& t);

// Apparent geocentric place, true equator and equinox of date.
struct Lugar {
  double u[3];        // unit vector of the apparent direction
  double ra;          // right ascension, radians in [0, 2pi)
  double dec;         // declination, radians
  double distancia;   // geometric geocentric distance at the instant, AU
};
Lugar lugar_aparente(jpl::Cuerpo cuerpo, const Instante& t, const Orientacion& o);

// Greenwich apparent hour angle, GAST - apparent right ascension, in degrees
// in [0, 360).
double angulo_horario(const Lugar& l, const Orientacion& o);

// Apparent ecliptic longitude on the true ecliptic and equinox of date,
// degrees in [0, 360).
double longitud_ecliptica(const Lugar& l, const Orientacion& o);

// Angle reduced to [0, 360) and to (-180, 180], degrees.
double a_360(double grados);
double a_180(double grados);

}  // namespace efemerides
