#pragma once
// The Julian date of an instant given as a civil date and a time of day.
//
// Dates are read in the Gregorian calendar extended backwards (no switch to
// the Julian calendar before 1582). The time of day enters as it is given:
// no zone is applied, so the result is a Julian date in UT only when the time
// is UT. A date at 0 h ends in .5: 1 January 2026 at 0 h is 2461041.5.
//
// The day number is the Fliegel and Van Flandern formula that the rest of the
// almanac uses (GREG_A_JULIANO, foundations/fechas.h).
#include <QString>
#include <optional>

// A Gregorian leap year: divisible by 4, century years only when divisible by
// 400 (2000 is one, 1900 and 2100 are not).
bool IsLeapYear(int anio);

// True when day, month and year name a date of the Gregorian calendar
// (months 1 to 12, days 1 to the month's length; years from 1).
bool fecha_existe(int dia, int mes, int anio);

// Day, month and year of a date text read day first: the pieces between
// "/" signs, each the number its leading digits spell ("01/01/2026").
struct FechaTexto {
  int dia = 0;
  int mes = 0;
  int anio = 0;
};
FechaTexto leer_fecha(const QString& fecha);

// Part of the day since 0 h of a time: (h + m / 60 + s / 3600) / 24.
double fraccion_del_dia(double horas, double minutos, double segundos);

// The Julian date of a date text (day first, see leer_fecha) at a fraction of
// the day: the day number of the date - 0.5 + fraccion. None when the text
// names no calendar date (29 February of a common year, 31 April, month 0).
std::optional<double> JULIANO_EXACTO(const QString& fecha, double fraccion);

// The Julian date at 0 h of a date text split in two for the calendar grid:
// `prefijo`, the first three digits of its decimal text ("246" for every day
// of 2026), and `resto`, the date less the prefix followed by four zeros
// (1041.5 for 1 January 2026). The text must name a calendar date with a
// Julian day of seven digits (the years 1900 to 3100).
struct PartesJuliano {
  QString prefijo;
  double resto = 0;
};
PartesJuliano JULIANO_PARTES(const QString& fecha);
