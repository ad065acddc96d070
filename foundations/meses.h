#pragma once
// The length of a calendar month, for every body and dialog that walks or
// checks dates.
#include <cmath>

// ---------------------------------------------------------------------------
// dias_del_mes: the days of month `mes` (1 = January .. 12 = December).
//
// Given:    mes       the month number
//           bisiesto  whether the year is a leap year (the caller's rule)
// Returned: 28..31, or 0 for a month number outside 1..12.
//
// The leap rule stays with the caller: the day-by-day tables and the date
// checks of the dialogs take every fourth year (bisiesto_cada_cuatro), the
// printed calendars the Gregorian rule. The two agree from 1901 to 2099.
// ---------------------------------------------------------------------------
inline int dias_del_mes(int mes, bool bisiesto) {
  switch (mes) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return bisiesto ? 29 : 28;
    default: return 0;
  }
}

// ---------------------------------------------------------------------------
// bisiesto_cada_cuatro: the almanac's own leap rule, every year divisible by
// 4 (2100 included). Given the year as a number; a year with a fraction is
// not a leap year.
// ---------------------------------------------------------------------------
inline bool bisiesto_cada_cuatro(double anio) { return std::fmod(anio, 4.0) == 0; }
