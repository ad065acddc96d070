#pragma once
// The illuminated fraction of the Moon's disc at 12 h UT of a date, from the
// Moon's Greenwich hour angle and declination (the 12 h row of B_LUNA in
// LUNA.mdb), the Sun's (SI_SO.MDB, its 0 h row plus half the day's change) and
// the Greenwich hour angle of Aries (SI_SI.DBF, likewise): both hour angles
// become right ascensions, the elongation E follows from
//   cos E = sin(dec_sol) sin(dec_luna) + cos(dec_luna) cos(dec_sol) cos(ar_sol - ar_luna),
// and the lit fraction is (1 - cos E) / 2, taking the phase angle as 180°
// minus the elongation. Angles in degrees.
#include <QString>

// The values at 12 h UT.
struct AstrosMediodia {
  double angulo_sol = 0, declinacion_sol = 0;  // 0 h values
  double cte_angulo_sol = 0, cte_declin_sol = 0;  // changes over the day
  double angulo_aries = 0, cte_aries = 0;  // 0 h value and change
  double angulo_luna = 0, declinacion_luna = 0;  // at 12 h
};

// k, the lit fraction in percent (0 .. 100), not rounded.
double fraccion_iluminada(const AstrosMediodia& a);

// k as shown: rounded half up (49.5 gives 50).
int porcentaje_mostrado(double k);

// The values of the date dd/mm/yyyy from the three tables. A table or a day
// that is missing raises platform::ErrorDatos naming it.
AstrosMediodia lee_astros_mediodia(const QString& fecha);

// The shown percentage of the date dd/mm/yyyy, as a whole number; raises
// like lee_astros_mediodia.
int PORCENTAJE_ILUMINADO(const QString& fecha);
