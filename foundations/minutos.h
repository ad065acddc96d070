#pragma once
// Degrees (or hours) and minutes as every report and dialog prints them: the
// one place where the minutes of a value are rounded.
//
// Given a value in degrees or hours, the units are the value truncated toward
// zero and the minutes the rest times 60, rounded to whole minutes or to
// tenths (halves away from zero on the number's decimal text, as every
// printed number, or halves to even where a report counts whole minutes).
// Minutes that round to 60 are one more unit (away from zero) and 0 minutes:
// no text ever reads 60 minutes. With a `vuelta` (24 for a time of day, 360
// for an angle kept below a full turn), a carry that reaches it gives 0 units
// and reports the turn, so that the caller can move the date on.
#include <QString>

enum class RedondeoMinutos {
  mitad_arriba,  // halves away from zero, on the decimal text
  mitad_par,     // halves to even
};

struct GradosMinutos {
  long long unidades = 0;  // toward zero; negative for values at or below -1
  bool negativo = false;   // the value is below 0 (a value above -1 prints "-0")
  double minutos = 0;      // 0 <= minutos < 60, rounded
  int vueltas = 0;         // 1 when the carry reached the turn and the units became 0
  // The minutes in two integer digits and the decimals asked for: "05",
  // "05,3" (the regional decimal separator).
  QString texto_minutos(int decimales = 0) const;
  // The units with their sign: "-0" for a negative value above -1.
  QString texto_unidades() const;
};

// The units and rounded minutes of `valor` (degrees or hours).
GradosMinutos grados_minutos(double valor, int decimales = 0,
                             RedondeoMinutos redondeo = RedondeoMinutos::mitad_arriba, double vuelta = 0);

// The same from units already split off and a number of minutes (0 <= m < 60
// before rounding), for callers that count whole seconds first.
GradosMinutos lleva_minutos(long long unidades, bool negativo, double minutos, int decimales = 0,
                            RedondeoMinutos redondeo = RedondeoMinutos::mitad_arriba, double vuelta = 0);
