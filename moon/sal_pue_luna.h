#pragma once
// Moonrise, moonset and transit day by day (the Moon's rise and set request),
// and the two forms of their report.
//
// Each day's events start from the day's transit across the place's meridian,
// found from the Moon's daily transit over longitude 0 (D_FTRANSITO), and
// from the hour angle at which the Moon stands on the horizon, turned into
// time from the passage over Greenwich at the rate of the Moon's hour angle
// (the daily change of the transit, interpolated between the day before's
// and the day after's to the middle of that stretch); the estimate is
// refined with the Moon's distance and declination at the estimated instant
// (B_LUNA) until two estimates agree within 0.008 h, or after six passes.
// A day is marked " B/H " or " S/H " only where the Moon's altitude at the
// culmination on that side of the transit (the transit itself, or the lower
// culmination) keeps it below or above the horizon; wherever it crosses the
// horizon the estimates keep to the hour angles between the two.
// The horizon is at a zenith distance of 90° 34' plus the semidiameter
// (0.272493 Earth radii at the Moon's distance) less the horizontal parallax
// (Earth radius 6378.137 km). Times are zone times in hours; the place's
// longitude is east positive, the latitude north positive, the zone east
// positive.
#include "foundations/informe.h"
#include "moon/tabla_luna.h"
#include "moon/tabla_luna_trabajo.h"

#include <QString>
#include <vector>

namespace pedidos {
struct Pedido;
}

struct LugarLuna {
  double longitud = 0, latitud = 0, huso = 0;
};

// A day's transit data prepared from T(d-2) .. T(d+2): the transit over
// longitude 0 in UT hours (above 24 when day d has none and the next day's
// early passage stands for it), its changes from the day before (dA) and to
// the day after (dB), and the factors (dA + 24) / 24 and (dB + 24) / 24 of a
// whole day before or after the passage. The rise and set take their rate
// from dA and dB at the middle of their own stretch of time instead, and the
// local transit from dA or dB by the longitude; the factors are kept as the
// day's transit data, not used by those.
struct DatosTransito {
  double transito = 0, dA = 0, dB = 0, fA = 1, fB = 1;
};
DatosTransito prepara_transitos(const TransitosLuna& t);

// TRANSITO_LOCAL: the zone time of the transit across the place's meridian,
// in hours from 0 h of day `clave` (below 0 or at 24 and above when it falls
// on a neighbouring day), and the Moon's distance (km) and declination at
// 12 h UT of the day.
struct TransitoLocal {
  double hora = 0;
  double distancia = 0, declinacion = 0;
};
TransitoLocal TRANSITO_LOCAL(const TablaLuna& tabla, double clave, const DatosTransito& d, const LugarLuna& lugar);

// Cosine of the hour angle at which the Moon's upper limb touches the horizon.
double coseno_horizonte(double distancia, double declinacion, double latitud);

// INTERPOLA_LUNA: the horizon cosine at `ut` hours of UT after 0 h of day
// `clave`, from the distance and declination interpolated there.
double INTERPOLA_LUNA(const TablaLuna& tabla, double clave, double ut, double latitud);

// A moonrise or moonset: a marker (" B/H " the Moon below the horizon all
// day, " S/H " above it), or a time 0 <= hora < 24 on the day `clave`
// (the computed day, the day before or the day after).
struct EventoLuna {
  QString marca;
  double hora = 0;
  double clave = 0;
};
// SALIDA_LUNA and PUESTA_LUNA of day `clave`, around its local transit.
EventoLuna SALIDA_LUNA(const TablaLuna& tabla, double clave, const DatosTransito& d, const TransitoLocal& t,
                       const LugarLuna& lugar);
EventoLuna PUESTA_LUNA(const TablaLuna& tabla, double clave, const DatosTransito& d, const TransitoLocal& t,
                       const LugarLuna& lugar);

// FORMATEA_EVENTO, for the rise and the set alike: the event's date (dd/mm/yy), Julian
// day number (the date's 0 h key + 2450000.5) and time (hh:mm, minutes
// rounded halves to even; a time that rounds to 24:00 is 00:00 of the next
// date). A marker keeps the computed day's date.
struct TextoEvento {
  QString fecha;
  double juliano = 0;
  QString hora;
};
TextoEvento FORMATEA_EVENTO(const EventoLuna& e);

// The rows of the rise, transit and set run for the days `primer_dia` - 1
// to `primer_dia` + dias (day keys), numbered 1, 2, ..., each around the
// first local transit at or after 0 h of its date (the date's own transit,
// else the next; its date as printed, to the minute): rise and set halves,
// the transit's altitude, time and azimuth (" -- --" and "-- --" when the
// Moon is below the horizon at transit), and the rise and set azimuths; with
// the FECHA_TRAN rows, one per transit, dated the day the transit happens.
struct FilasSalidaPuesta {
  std::vector<FilaLu> filas;
  std::vector<FilaFechaTran> transitos;
};
FilasSalidaPuesta CICLO_DIAS_LUNA(const TablaLuna& luna, const TablaTransitos& transitos, const LugarLuna& lugar,
                                  double primer_dia, long dias);

// ARMA_TRANSICION: the daily table from the MULTIPLE_LU rows: a " B/H " in
// either event makes both " B/H " and empties the transit ("-- -- ",
// "-- --"); marker azimuths "--- --" (below) and "*** **" (above).
std::vector<FilaTransicion> ARMA_TRANSICION(const std::vector<FilaLu>& filas);

// ARMA_TRANSICION_I: for each of `dias` days from `primer_dia`, the moonrise,
// moonset and transit dated that day (of two rows with that date, the later,
// but a time before a " B/H " or " S/H " marker: a marker stands only for a
// day without such an event), blanks when there is none.
std::vector<FilaTransicionI> ARMA_TRANSICION_I(const std::vector<FilaTransicion>& tabla,
                                               const std::vector<FilaFechaTran>& transitos, double primer_dia,
                                               long dias);

// The computing entry of request kind 4: the place and date of the stored
// request, `cantidad` days, the report of MODO_SP_LUNA (1 events of the day
// and transit, 0 given by the transit). Reads the Moon's tables once, computes
// every row before writing any (a missing day stops the request with one
// platform::ErrorDatos and nothing written), fills MULTIPLE_LU, FECHA_TRAN,
// MUL_TRANSICION and MUL_TRANSICION_I and writes the report.
FormaInforme CALC_SAL_PUE_LUNA(const pedidos::Pedido& p);
