/*
 * Computes a body's apparent geocentric right ascension and declination, and Greenwich apparent
 * sidereal time, through casacore's own measures conversions rather than ERFA. Each function turns
 * the JD_REDUCIDO day into an MJD with MJD_MENOS_DIA, builds a MeasFrame holding the epoch or
 * place the conversion needs, and runs one casacore Convert. Any casacore error is rethrown as
 * std::runtime_error prefixed "casacore: ".
 */
#include "segunda_via.h"

#include "ephemeris/posicion.h"

#include <casacore/casa/Exceptions/Error.h>
#include <casacore/casa/Quanta/MVDirection.h>
#include <casacore/casa/Quanta/MVEpoch.h>
#include <casacore/measures/Measures/MCDirection.h>
#include <casacore/measures/Measures/MCEpoch.h>
#include <casacore/measures/Measures/MDirection.h>
#include <casacore/measures/Measures/MEpoch.h>
#include <casacore/measures/Measures/MPosition.h>
#include <casacore/measures/Measures/MeasConvert.h>
#include <casacore/measures/Measures/MeasFrame.h>

#include <stdexcept>
#include <string>

namespace efemerides::segunda_via {

namespace {

// MJD = JD_REDUCIDO + 2450000 - 2400000.5.
constexpr double MJD_MENOS_DIA = 49999.5;

// Maps a body to casacore's planetary direction type; Tierra, and any value not listed, reaches
// the invalid_argument throw.
casacore::MDirection::Types tipo(jpl::Cuerpo cuerpo) {
  switch (cuerpo) {
    case jpl::Cuerpo::Sol: return casacore::MDirection::SUN;
    case jpl::Cuerpo::Luna: return casacore::MDirection::MOON;
    case jpl::Cuerpo::Venus: return casacore::MDirection::VENUS;
    case jpl::Cuerpo::Marte: return casacore::MDirection::MARS;
    case jpl::Cuerpo::Jupiter: return casacore::MDirection::JUPITER;
    case jpl::Cuerpo::Saturno: return casacore::MDirection::SATURN;
    case jpl::Cuerpo::Tierra: break;
  }
  throw std::invalid_argument("La Tierra no tiene lugar geocéntrico.");
}

}  // namespace

RaDec aparente(jpl::Cuerpo cuerpo, double dia) {
  try {
    // TT = UT + DELTA_T_SEGUNDOS: dia 11000.5 gives MJD 61000.0 plus 69.2/86400, about 0.0008 day.
    const double mjd = dia + MJD_MENOS_DIA + DELTA_T_SEGUNDOS / 86400.0;
    const casacore::MeasFrame marco(casacore::MEpoch(casacore::MVEpoch(mjd), casacore::MEpoch::TT));
    // Holds only the body's reference type; the conversion finds its place at the frame's epoch.
    const casacore::MDirection cuerpo_dir{casacore::MDirection::Ref(tipo(cuerpo))};
    const casacore::MDirection app =
        casacore::MDirection::Convert(cuerpo_dir, casacore::MDirection::Ref(casacore::MDirection::APP, marco))();
    const casacore::MVDirection v = app.getValue();
    return {v.getLong(), v.getLat()};
  } catch (const casacore::AipsError& e) {
    throw std::runtime_error("casacore: " + std::string(e.getMesg()));
  }
}

double gast(double dia) {
  try {
    // No DELTA_T_SEGUNDOS here: sidereal time is taken at UT1, taken equal to UT.
    const double mjd = dia + MJD_MENOS_DIA;
    // Greenwich at zero height on WGS84, so the frame's local sidereal time is the Greenwich one.
    const casacore::MPosition greenwich(casacore::MVPosition(casacore::Quantity(0, "m"), casacore::Quantity(0, "deg"),
                                                             casacore::Quantity(0, "deg")),
                                        casacore::MPosition::WGS84);
    const casacore::MeasFrame marco(greenwich);
    const casacore::MEpoch ut1(casacore::MVEpoch(mjd), casacore::MEpoch::UT1);
    const casacore::MEpoch g = casacore::MEpoch::Convert(ut1, casacore::MEpoch::Ref(casacore::MEpoch::GAST, marco))();
    const double dias = g.getValue().get();
    // The epoch's value is in days; its fraction times 2π gives radians in [0, 2π), e.g. 1.25 days
    // gives π/2.
    return (dias - std::floor(dias)) * 2 * M_PI;
  } catch (const casacore::AipsError& e) {
    throw std::runtime_error("casacore: " + std::string(e.getMesg()));
  }
}

}  // namespace efemerides::segunda_via
