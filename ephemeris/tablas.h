#pragma once
// The content of every daily ephemeris table the almanac reads, computed in
// memory: one row per UT day at 0 h for the Sun, Aries and the planets; a row
// every 20 minutes for the Moon; the Moon's daily transit over Greenwich; the
// principal phases of the Moon.
//
// Days are UT days. Keys: JD_REDUCIDO (Julian date - 2450000, 0 h UT ends in
// .5) and the date as the number yyyymmdd. Angles in degrees, the Sun's and
// planets' distances in AU, the Moon's in km, equation of time in minutes.
#include <functional>
#include <string>
#include <vector>

namespace efemerides {

struct Fecha {
  int anio = 0, mes = 0, dia = 0;
};

// JD_REDUCIDO of 0 h UT of a date, and the date of the UT day holding an
// instant given as JD_REDUCIDO.
double jd_reducido(const Fecha& f);
Fecha fecha_de(double dia);
// The date as the number yyyymmdd.
int clave(const Fecha& f);

// First and last UT day of every table: a month's margin around 2026, so
// that no reader's look-up of the day before or after ever meets an edge.
inline constexpr Fecha PRIMER_DIA{2025, 12, 1};
inline constexpr Fecha ULTIMO_DIA{2027, 1, 31};

// Rows of the Moon table per day: one every 20 minutes.
inline constexpr int FILAS_LUNA_POR_DIA = 72;
// TRANSITO of a day on which the Moon does not cross the Greenwich meridian.
inline constexpr double SIN_TRANSITO = 99;

// A body at 0 h UT of a day, and its changes to 0 h of the next day. The
// hour-angle change keeps the full turn (close to 360, never reduced), so
// that angulo + cte_angulo, less 360 (720 when the angle wraps), is the next
// row's angulo.
struct FilaDiaria {
  Fecha fecha;
  double dia = 0;  // JD_REDUCIDO
  double angulo = 0, declinacion = 0, distancia = 0;
  double cte_angulo = 0, cte_declin = 0;
};

// The Sun's row adds the equation of time (apparent - mean solar time, so a
// positive value brings noon before 12 h mean time): 4 * (ANGULO - 180)
// minutes, the angle taken in (-180, 180].
struct FilaSol : FilaDiaria {
  double eq_tiempo = 0, cte_eq_tie = 0;
};

// Greenwich hour angle of Aries (apparent sidereal time) and its change.
struct FilaAries {
  Fecha fecha;
  double dia = 0;
  double angulo = 0, cte_angulo = 0;
};

struct FilaLuna {
  double dia = 0;  // the row's instant, day key + n/72
  Fecha fecha;     // UT date of the row
  double angulo = 0, declinacion = 0, distancia_km = 0;
};

struct Transito {
  double dia = 0;   // day key, 0 h UT
  double hora = 0;  // UT hours of the upper transit over longitude 0, or SIN_TRANSITO
};

// A principal phase, its instant rounded to the nearest minute (a round-up
// to 24:00 becomes 00:00 of the next day).
struct Fase {
  Fecha fecha;            // UT date after rounding
  int hora = 0, minuto = 0;
  std::string luna;       // "LN", "CC", "LL", "CM"
  double f_jul = 0;       // JD_REDUCIDO of 0 h UT of fecha
  double instante = 0;    // the exact instant, JD_REDUCIDO of UT
};

struct Tablas {
  std::vector<FilaSol> sol;
  std::vector<FilaAries> aries;
  std::vector<FilaDiaria> venus, marte, jupiter, saturno;
  std::vector<FilaLuna> luna;
  std::vector<Transito> transitos;
  std::vector<Fase> fases;
};

// Computes every table over PRIMER_DIA..ULTIMO_DIA. The DE405 table must be
// open (jpl::abrir). Raises platform::ErrorDatos when a computation fails.
Tablas calcular_tablas();

// The phase at instant `dia` (JD_REDUCIDO of UT), rounded to the minute.
Fase fase_al_minuto(double dia, const std::string& luna);

// A value rounded to 11 decimals, the precision the tables keep.
double redondea(double x);

// Root of f in [a, b], where f(a) <= 0 < f(b) (or the reverse), to within
// `tolerancia` in the argument. f must be continuous on the interval.
double raiz(const std::function<double(double)>& f, double a, double b, double tolerancia);

}  // namespace efemerides
