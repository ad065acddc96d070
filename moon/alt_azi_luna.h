#pragma once
// The Moon's altitude, azimuth and distance at an instant of zone time at a
// place, from the two B_LUNA rows around it, and their report texts.
//
// Angles in degrees (longitude east positive, latitude north positive), the
// zone in hours east positive, distances in km. Degrees are turned into
// radians with pi taken as 3.141592654, as in every Moon routine of the
// almanac. The altitude is that of the Moon's centre corrected for the
// horizontal parallax (sin HP = 6378.137 km / distance), without refraction
// or semidiameter; the azimuth is counted from north through east, 0 to 360.
#include "foundations/angulos.h"
#include "foundations/informe.h"
#include "moon/tabla_luna.h"

#include <QString>

struct PosicionLuna {
  double altura = 0;     // degrees
  double azimut = 0;     // degrees, 0 to 360
  double distancia = 0;  // km
};

// CALCULO_ALT_AZI_LUNA without its recording: `hora` is the zone time in
// hours after 0 h of the local day whose 0 h key is `clave` (0 up to 24).
// UT = hora - zone; a UT within a minute after 24, 25, 26 or 27 h is taken as
// that whole hour; a UT past 24 h or below 0 h is read on the next or the
// previous UT day. GHA, declination and distance are interpolated linearly
// between the rows around the instant, at the fraction of that bracket.
PosicionLuna CALCULO_ALT_AZI_LUNA(const TablaLuna& tabla, double hora, double longitud, double latitud, double huso,
                                  double clave);

// The same from the interpolated values: Greenwich hour angle, declination
// and distance.
PosicionLuna altura_azimut_luna(double gha, double declinacion, double distancia, double longitud, double latitud);

// "ddd mm": the degrees truncated toward zero, right-aligned in three, a
// blank, the minutes rounded (halves up) in two digits; minutes of 60 carry
// one degree away from zero. An altitude between -1 and 0 shows "-0"
// ("-0 30"). For the azimuth `altura` is false.
QString texto_angulo_luna(double grados, bool altura);

// " ddddddd,ddd": a blank, the whole kilometres, the decimal comma and the
// first three decimals, truncated (a whole number gets ",000").
QString texto_distancia_luna(double km);

// "hh:mm" of a time in hours: minutes rounded halves to even, 60 carried into
// the hour. `dias` receives 1 when the time rounds to 24:00, which is then
// written "00:00" (of the next day), else 0.
QString HORA_A_HHMM(double horas, int* dias = nullptr);

namespace pedidos {
struct Pedido;
}

// ALT_AZI_LUNA, the computing entry of request kind 5: the Moon's altitude,
// azimuth and distance at the run's instants, start + i x step for i = 0 to
// the count (each taken to the whole second), at the stored request's place.
// Reads B_LUNA once, computes every row before writing any (a missing day
// stops the request with one platform::ErrorDatos and nothing written), fills
// MULTIPLE_LU and writes the report (INFORME_ALT_AZI_LUNA).
FormaInforme ALT_AZI_LUNA(const pedidos::Pedido& p);
