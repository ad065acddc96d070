#pragma once
// The exact route of the rise, set and transit tests: a body's apparent place
// from DE405 at any instant (the ephemeris generator's own code: light time,
// aberration, precession-nutation, apparent sidereal time), its altitude at a
// place, the search for the instants where a function of time crosses zero,
// and the statistics each test prints (count, largest and RMS difference).
//
// Instants are UT as JD_REDUCIDO (JD - 2450000); angles in degrees, latitude
// north and longitude east positive.
#include "ephemeris/jpl.h"
#include "ephemeris/posicion.h"
#include "ephemeris/tablas.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace exacta {

inline constexpr double kGrado = 3.14159265358979323846 / 180;
inline constexpr double kKmPorUA = 149597870.7;
inline constexpr double kSegundo = 1.0 / 86400;

// Opens DE405 once for the whole test program (its work files go to a
// temporary folder that lives as long as the program, and goes with it).
inline void abrir_de405() {
  static bool abierta = false;
  if (abierta) return;
  static QTemporaryDir trabajo;
  efemerides::jpl::abrir(VELDRANA_DE405_DIR, trabajo.path().toStdString());
  abierta = true;
}

// A body's apparent Greenwich hour angle [0, 360) and declination, degrees,
// and its geocentric distance, km.
struct Posicion {
  double angulo, declinacion, distancia_km;
};

inline Posicion posicion(efemerides::jpl::Cuerpo cuerpo, double dia_ut) {
  using namespace efemerides;
  const Instante t = instante_ut(dia_ut);
  const Orientacion o = orientacion(t);
  const Lugar l = lugar_aparente(cuerpo, t, o);
  return {angulo_horario(l, o), l.dec / kGrado, l.distancia * kKmPorUA};
}

// The local hour angle in (-180, 180] at a longitude.
inline double angulo_local(const Posicion& p, double longitud) { return efemerides::a_180(p.angulo + longitud); }

// Geocentric altitude of the centre, degrees.
inline double altura(const Posicion& p, double latitud, double longitud) {
  const double f = latitud * kGrado, d = p.declinacion * kGrado, t = (p.angulo + longitud) * kGrado;
  const double s = std::sin(f) * std::sin(d) + std::cos(f) * std::cos(d) * std::cos(t);
  return std::asin(std::clamp(s, -1.0, 1.0)) / kGrado;
}

// The root of f between a and b (f changing sign there), to `tolerancia` days.
inline double raiz(const std::function<double(double)>& f, double a, double b, double tolerancia = kSegundo) {
  return efemerides::raiz(f, std::min(a, b), std::max(a, b), tolerancia);
}

// The first crossing of zero of f going from `desde` in steps of `paso` days
// (negative: back in time), at most `pasos` steps; none when f keeps its sign.
inline std::optional<double> primer_cruce(const std::function<double(double)>& f, double desde, double paso, int pasos,
                                          double tolerancia = kSegundo) {
  double a = desde, fa = f(a);
  for (int i = 1; i <= pasos; ++i) {
    const double b = desde + i * paso, fb = f(b);
    if ((fa > 0) != (fb > 0)) return raiz(f, a, b, tolerancia);
    a = b, fa = fb;
  }
  return std::nullopt;
}

// The crossing of zero of f nearest an instant: the first found stepping
// out from it both ways at once, within `pasos` steps of `paso` days.
inline std::optional<double> cruce_cercano(const std::function<double(double)>& f, double t, double paso, int pasos,
                                           double tolerancia = kSegundo) {
  for (int i = 0; i < pasos; ++i)
    for (int s : {-1, 1}) {
      const double a = t + s * i * paso, b = a + s * paso;
      if (f(a) * f(b) <= 0) return raiz(f, a, b, tolerancia);
    }
  return std::nullopt;
}

// The count, largest absolute value, RMS and mean of a run of differences.
struct Estadistica {
  int n = 0;
  double maximo = 0, suma = 0, suma2 = 0;
  void sumar(double d) {
    ++n;
    suma += d;
    maximo = std::max(maximo, std::abs(d));
    suma2 += d * d;
  }
  double rms() const { return n ? std::sqrt(suma2 / n) : 0; }
  double media() const { return n ? suma / n : 0; }
};

}  // namespace exacta
