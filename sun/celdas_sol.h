#pragma once
// Texts of the Sun tables' cells: times of the instant table, hour angle,
// declination, equation of time, semidiameter, parallax, altitude, azimuth
// and distance. Every number text uses the decimal comma of the regional
// setting in force.
#include <QString>

// Time x in hours as "hh:mm": minutes rounded halves to even, 60 carried
// into the hour (23.995 gives "24:00"; the instant table rolls that over to
// the next date itself). x is taken to the whole second first: every instant
// of the almanac falls on a whole second.
QString HORA_TEXTO_SOL(double horas);
// The same rule, the two-digit hour and minute texts apart.
void HORA_TEXTO_SOL_2(double horas, QString& hora, QString& minuto);

// Local hour angle, 0 to 360 degrees: "ddd mm,m" with the degrees
// right-aligned in three; minutes rounded to a tenth, a rounded 60 carried
// into the degrees ("124 00,0").
QString texto_angulo_horario(double lha);
// Declination in degrees: "sdd mm,m", s a blank or "-"; no carry ("23 60,0").
QString texto_declinacion(double declinacion);
// Equation of time in minutes: "smm ss,s", s a blank or "-"; no carry.
QString texto_ecuacion_tiempo(double minutos);
// Semidiameter in minutes of arc for an Earth-Sun distance r (AU), cut to
// four characters ("16,2"). The radian conversion takes 3.14, as the
// almanac's tables always have.
QString texto_semidiametro(double r);
// Horizontal parallax in seconds of arc for distance r (AU), cut to four
// characters ("8,94").
QString texto_paralaje(double r);

// Altitude in degrees: degrees right-aligned in four ("-0" between -1 and 0),
// a blank, minutes rounded halves away from zero, no carry ("  45 60").
QString texto_altura(double altura);
// Azimuth in degrees: degrees right-aligned in three, a blank, minutes.
QString texto_azimut(double azimut);
// Earth-Sun distance in AU with nine decimals ("0,983290000").
QString texto_distancia(double r);
