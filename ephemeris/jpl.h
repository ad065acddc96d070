#pragma once
// Barycentric positions and velocities of the Sun, the Earth, the Moon and the
// planets from the JPL DE405 table, read through casacore.
//
// Only plain types cross this interface: casacore's headers do not compile as
// C++20, so its code lives in jpl.cpp alone, built as C++17.
//
// Conventions: ICRF axes; positions in astronomical units, velocities in
// astronomical units per day; the instant is TDB (TT serves: they differ by
// under 2 ms) as a two-part Julian date, the parts adding up to the date.
#include <array>
#include <string>

namespace efemerides::jpl {

enum class Cuerpo { Sol, Tierra, Luna, Venus, Marte, Jupiter, Saturno };

// x, y, z (AU) then vx, vy, vz (AU/day).
using Estado = std::array<double, 6>;

// Points casacore at the DE405 table. `carpeta_efemerides` is the folder that
// holds DE405/ (casacore wants the parent, not DE405/ itself); the settings
// file that tells casacore so is written into `carpeta_trabajo`, which must
// exist. The first read is done here, so a missing or damaged table is found
// at once. Raises platform::ErrorDatos (a file: ErrorArchivo) with a Spanish message on failure.
void abrir(const std::string& carpeta_efemerides, const std::string& carpeta_trabajo);

// Barycentric state of a body at TDB = jd1 + jd2. Raises platform::ErrorDatos
// when the table does not cover the date.
Estado baricentrico(Cuerpo cuerpo, double jd1, double jd2);

}  // namespace efemerides::jpl
