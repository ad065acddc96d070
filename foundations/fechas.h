#pragma once
// Calendar dates and Julian days.
//
// Both conversions count in the Gregorian calendar extended backwards (no
// switch to the Julian calendar before 1582; 2100 is no leap year).
//
// GREG_A_JULIANO turns a date text dd/mm/yyyy and a fraction of the day into
// a reduced Julian date (JD - 2450000; 0 h of a day ends in .5), the key of
// the Access ephemeris tables. JULIANO_A_FECHA turns a Julian day number back
// into the short date text dd/mm/yy.
#include <QString>

// Reduced Julian date (JD - 2450000) of a date text and a day fraction.
//  fecha:    dd/mm/yyyy read by position: day characters 1-2, month 4-5,
//            year 7-10; the separators are not read. Each piece is the number
//            its digits spell (blank or empty: 0), so "5/1/2026" is day 5,
//            month 0. A day past the end of the month runs on into the next
//            (31/02/2026 is 03/03/2026).
//  fraccion: part of the day since 0 h (hours / 24), added unchanged; it may
//            lie outside 0..1.
// 01/01/2026 with fraction 0 gives 11041.5.
double GREG_A_JULIANO(const QString& fecha, double fraccion);
// The same from the day, month and year as numbers.
double GREG_A_JULIANO(double dia, double mes, double anio, double fraccion);

// The civil date whose noon the Julian day number counts, as dd/mm/yy.
//  valor: only its whole part counts (2461042.99 is day 2461042). For the
//         date of an instant whose Julian date is JD pass JD + 0.5 (a reduced
//         date at 0 h plus 2450000.5).
// Day and month have two digits; the year part is characters 3 and 4 of the
// year's decimal text, so years of fewer than four digits give a short or
// empty part (year 1 gives "01/01/").
QString JULIANO_A_FECHA(double valor);
// The same, from a number text in the almanac's form ("2461042,5"): the
// digits before the decimal separator are the day number.
QString JULIANO_A_FECHA(const QString& valor);

// The same routine under the second name some callers use.
inline QString JULIANO_A_FECHA_2(double valor) { return JULIANO_A_FECHA(valor); }
inline QString JULIANO_A_FECHA_2(const QString& valor) { return JULIANO_A_FECHA(valor); }

// dd/mm/yyyy of a day key yyyymmdd (a day walk's PasoDias::clave), as rows
// and messages name a day: 20260315 gives "15/03/2026".
QString FECHA_DMA(double clave);

// Day, month and year of a Julian day number (whole part of z), as numbers.
struct FechaCivil {
  int dia = 0;
  int mes = 0;
  int anio = 0;
};
FechaCivil fecha_de_juliano(double z);

// The key of the day `dias` days after (before, when negative) the day of a
// key; -1 for a key that is no date.
double clave_vecina(double clave, int dias);

// The whole days in an offset of `horas` hours beyond half a day either way:
// n such that horas - 24 n lies from -12 to 12, both included, with the
// fewest days taken (an offset of exactly 12 h either way keeps n = 0). A zone
// and a longitude's zone, or a zone's date and a place's mean date, are
// compared on this circle of 24 hours.
int dias_de_vuelta(double horas);

// Whole days by which the zone's date runs ahead of the place's mean date,
// for a place at `longitud` degrees (east positive) keeping the zone `huso`
// hours (east positive): 1 where the zone is more than 12 h east of the
// place's mean time, -1 where it is more than 12 h west, else 0. The events
// of the zone's date D lie around the mean day D minus these days.
int dias_del_huso(double longitud, double huso);
