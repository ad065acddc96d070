#pragma once
// A second route to the apparent places and sidereal time the tables hold:
// casacore's own conversions (planetary direction to the apparent frame,
// with its own light time, deflection, aberration and precession-nutation;
// its own Greenwich apparent sidereal time). Built as C++17 with casacore.
#include "ephemeris/jpl.h"

namespace efemerides::segunda_via {

struct RaDec {
  double ra = 0, dec = 0;  // radians, true equator and equinox of date
};

// The body's apparent geocentric place at the UT instant `dia`
// (JD_REDUCIDO), TT being UT + DELTA_T_SEGUNDOS.
RaDec aparente(jpl::Cuerpo cuerpo, double dia);

// Greenwich apparent sidereal time at the UT instant `dia`, radians.
double gast(double dia);

}  // namespace efemerides::segunda_via
