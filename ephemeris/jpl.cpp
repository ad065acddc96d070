#include "jpl.h"

#include <casacore/casa/Arrays/Vector.h>
#include <casacore/casa/Exceptions/Error.h>
#include <casacore/casa/Quanta/MVEpoch.h>
#include <casacore/measures/Measures/MeasJPL.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/errores.h"

namespace efemerides::jpl {

namespace {

// The almanac's error of a data or file failure, from plain text.
[[noreturn]] void fallar(const std::string& texto) { throw platform::ErrorDatos(QString::fromStdString(texto)); }
[[noreturn]] void fallar_archivo(const std::string& texto) {
  throw platform::ErrorArchivo(QString::fromStdString(texto));
}

// A date in a message, six decimals with "." whatever the locale.
std::string texto_mjd(double mjd) {
  char b[64];
  const auto r = std::to_chars(b, b + sizeof b, mjd, std::chars_format::fixed, 6);
  return std::string(b, r.ec == std::errc() ? r.ptr : b);
}

// Earth/Moon mass ratio of the table, read once at opening.
double razon_masas = 0;

casacore::MeasJPL::Types tipo(Cuerpo cuerpo) {
  switch (cuerpo) {
    case Cuerpo::Sol: return casacore::MeasJPL::SUN;
    case Cuerpo::Tierra: return casacore::MeasJPL::EARTH;
    case Cuerpo::Luna: return casacore::MeasJPL::MOON;
    case Cuerpo::Venus: return casacore::MeasJPL::VENUS;
    case Cuerpo::Marte: return casacore::MeasJPL::MARS;
    case Cuerpo::Jupiter: return casacore::MeasJPL::JUPITER;
    case Cuerpo::Saturno: return casacore::MeasJPL::SATURN;
  }
  return casacore::MeasJPL::SUN;
}

Estado leer(casacore::MeasJPL::Types t, double jd1, double jd2) {
  // casacore wants the date as a modified Julian date; keeping the whole
  // day apart from its fraction loses no precision.
  const double mjd = (jd1 - 2400000.5) + jd2;
  const double dia = std::floor(mjd);
  casacore::Vector<casacore::Double> v(6);  // must be sized: an empty one crashes the reader
  if (!casacore::MeasJPL::get(v, casacore::MeasJPL::DE405, t, casacore::MVEpoch(dia, mjd - dia)))
    fallar("La efeméride DE405 no cubre la fecha pedida (MJD " + texto_mjd(mjd) + ").");
  return {v(0), v(1), v(2), v(3), v(4), v(5)};
}

}  // namespace

void abrir(const std::string& carpeta_efemerides, const std::string& carpeta_trabajo) {
  const std::string ajustes = carpeta_trabajo + "/casarc";
  {
    std::ofstream f(ajustes);
    f << "measures.jpl.ephemeris: DE405\n"
      << "measures.DE405.directory: " << carpeta_efemerides << "\n";
    if (!f) fallar_archivo("No se pudo escribir el archivo de ajustes " + ajustes + ".");
  }
  // casacore reads its settings once, at its first use, and refuses to work
  // without a home folder.
  setenv("CASARCFILES", ajustes.c_str(), 1);
  setenv("HOME", carpeta_trabajo.c_str(), 0);
  try {
    casacore::Double emrat = 0;
    if (!casacore::MeasJPL::getConst(emrat, casacore::MeasJPL::DE405, casacore::String("EMRAT")) || emrat <= 0)
      fallar("La tabla DE405 de " + carpeta_efemerides + " no tiene la razón de masas Tierra/Luna.");
    razon_masas = emrat;
  } catch (const casacore::AipsError& e) {
    fallar("No se pudo abrir la efeméride DE405 en " + carpeta_efemerides +
                             " (la instala el paquete casacore-data-jpl-de405): " + std::string(e.getMesg()));
  }
}

Estado baricentrico(Cuerpo cuerpo, double jd1, double jd2) {
  try {
    if (cuerpo != Cuerpo::Luna) return leer(tipo(cuerpo), jd1, jd2);
    // casacore returns the Moon as the Earth-Moon barycentre plus the
    // geocentric Moon, which puts it one part in 82 too far out. The table's
    // geocentric Moon g gives MOON - EARTH = g (1 + 1/(1 + EMRAT)); undo
    // that factor and add the Earth back.
    const Estado tierra = leer(casacore::MeasJPL::EARTH, jd1, jd2);
    const Estado luna = leer(casacore::MeasJPL::MOON, jd1, jd2);
    const double k = (1 + razon_masas) / (2 + razon_masas);
    Estado r;
    for (int i = 0; i < 6; ++i) r[i] = tierra[i] + k * (luna[i] - tierra[i]);
    return r;
  } catch (const casacore::AipsError& e) {
    fallar("Error al leer la efeméride DE405: " + std::string(e.getMesg()));
  }
}

}  // namespace efemerides::jpl
