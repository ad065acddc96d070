#pragma once
// Angles shared by every body: the almanac's values of pi, the degree-radian
// conversions, the cosine of a rising's semi-arc and the folding of a time
// into one day.
#include "foundations/tablas_diarias.h"

#include <cmath>

// ---------------------------------------------------------------------------
// PI, RAD, PI_LUNA
//
// PI is the almanac's pi, fifteen significant digits, used by the Sun, the
// planets, the sidereal time and the Moon's illumination; RAD = PI / 180 is
// its degrees-to-radians factor. PI_LUNA, 3.141592654 (ten digits), is the pi
// the Moon's altitude, azimuth, rising and setting have always used; the two
// differ by 4e-10, below every printed minute, but each body keeps its own so
// that its figures stay what they were.
// ---------------------------------------------------------------------------
inline constexpr double PI = 3.14159265358979;
inline constexpr double RAD = PI / 180.0;
inline constexpr double PI_LUNA = 3.141592654;

// ---------------------------------------------------------------------------
// a_radianes, a_grados: degrees to radians as g * pi / 180 and radians to
// degrees as r * 180 / pi, with the almanac's PI unless another pi is given.
// a_radianes_luna, a_grados_luna: the Moon's pair, g * PI_LUNA / 180 and
// r / (PI_LUNA / 180).
//
// Each pair is written in the order of operations its body has always used:
// the results then agree to the last bit with what the reports were made
// from (g * RAD can differ from g * PI / 180 in the last bit).
// ---------------------------------------------------------------------------
inline double a_radianes(double grados, double pi = PI) { return grados * pi / 180; }
inline double a_grados(double radianes, double pi = PI) { return radianes * 180 / pi; }
inline double a_radianes_luna(double grados) { return grados * PI_LUNA / 180; }
inline double a_grados_luna(double radianes) { return radianes / (PI_LUNA / 180); }

// ---------------------------------------------------------------------------
// coseno_semiarco: the cosine of the hour angle at which a body crosses a
// given zenith distance.
//
// Given:
//   cos_z        cosine of the zenith distance of the event (for a rising or
//                setting, 90 deg plus refraction and semidiameter, less the
//                parallax; each body chooses its own)
//   latitud      the place's latitude, radians (north positive)
//   declinacion  the body's declination, radians (north positive)
// Returned:
//   (cos z - sin phi sin delta) / (cos phi cos delta), unbounded: above 1 the
//   body never reaches the zenith distance that day (it stays below), below
//   -1 it never leaves it (it stays above); between, acos gives the semi-arc.
// Validity: any latitude and declination short of the poles (cos phi and
//   cos delta not zero).
// A caller that computes many crossings at one place may pass the sine and
// cosine of its latitude instead of the latitude; the result is the same.
// ---------------------------------------------------------------------------
inline double coseno_semiarco(double cos_z, double sen_latitud, double cos_latitud, double declinacion) {
  return (cos_z - std::sin(declinacion) * sen_latitud) / (std::cos(declinacion) * cos_latitud);
}

inline double coseno_semiarco(double cos_z, double latitud, double declinacion) {
  return coseno_semiarco(cos_z, std::sin(latitud), std::cos(latitud), declinacion);
}

// ---------------------------------------------------------------------------
// horizonte_local: a body's direction on the local horizon, from its hour
// angle and declination at a latitude.
//
// Given:
//   latitud      the place's latitude, radians (north positive)
//   declinacion  the body's declination, radians (north positive)
//   cos_horario  cosine of its local hour angle (the caller may set it to
//                exactly 1 or -1 on the meridian)
// Returned:
//   seno_altura  sin h = sin delta sin phi + cos delta cos phi cos t, not
//                held within [-1, 1]: rounding may carry it a hair past
//   norte        cos h cos A, A the azimuth from north:
//                sin delta cos phi - cos delta sin phi cos t
// The east-west part, cos h sin A = -cos delta sin t, and the quadrant of the
// azimuth stay with each body, which counts and rounds it its own way.
// ---------------------------------------------------------------------------
struct HorizonteLocal {
  double seno_altura = 0;
  double norte = 0;
};

inline HorizonteLocal horizonte_local(double latitud, double declinacion, double cos_horario) {
  const double sd = std::sin(declinacion), cd = std::cos(declinacion);
  const double sf = std::sin(latitud), cf = std::cos(latitud);
  return {sd * sf + cd * cf * cos_horario, sd * cf - cd * sf * cos_horario};
}

// ---------------------------------------------------------------------------
// en_el_dia: a time of day brought into [0, 24) h and the day it falls on.
//
// Given:   horas   a time, hours, within a day of the day it is counted from
//                  (-24 <= horas < 48)
// Returned: hora in [0, 24) and dia = -1 (the day before), 0 or +1 (the day
//           after). Exactly 24 h is 0 h of the day after.
// The split of dia_del_instante (foundations/tablas_diarias.h), named for
// the events that fall at most a day either side of their own day.
// ---------------------------------------------------------------------------
struct HoraDelDia {
  double hora = 0;
  int dia = 0;
};

inline HoraDelDia en_el_dia(double horas) {
  const DiaDelInstante d = dia_del_instante(horas);
  return {d.hora, d.dias};
}
