#pragma once
// The almanac's text rules for numbers, in one place:
//  - the number of a text: its leading number, blanks skipped, "." as the
//    point, 0 when the text spells none ("", "X", "XX");
//  - numbers written through format masks ("0", "00", "#0", "#0.0",
//    "#0.000000000"), halves rounded away from zero, decimal comma;
//  - whole counts made from real numbers, halves rounded to even;
//  - Int (towards minus infinity) and Fix (towards zero).
// None of them follows the process's locale (which Qt takes from the
// environment at start): the point of a number read and the comma of one
// written are the almanac's own.
#include <QString>
#include <cstdint>

namespace platform {

// Leading number of a text. Blanks anywhere are skipped; reading stops at the
// first character that cannot continue a number. "12,5" reads as 12.
double val(const QString& texto);

// The number a C text spells from its start, read as the C library's atof
// reads it in the "C" locale, whatever the process's locale: blanks skipped,
// an optional sign, "." as the point, an exponent; 0 when it spells none,
// infinity or zero beyond a double's range. The reading of the numbers of
// the dBASE tables.
double numero_c(const char* texto);

// Formats a number through a mask of '0' and '#' digits with an optional
// point: '0' before the point sets the least number of integer digits, each
// '0' after it one decimal. Halves are rounded away from zero on the number's
// decimal text (15 significant digits), so 0.15 gives "0,2" with "#0.0".
// The decimal separator is the one of the regional setting in force.
QString formato(double x, const QString& mascara);

// The digits formato writes for |x| with `decimales` decimals, as one whole
// number m worth m / 10^decimales (formato(2.345, "0.00") -> 235). False,
// with m = 0, for a number that is not finite or digits that do not fit in
// 18; 0 <= decimales <= 18.
bool cifras_fijas(double x, int decimales, long long& m);

// Whole number nearest to x, halves to even (2.5 -> 2, 3.5 -> 4).
long long redondeo_par(double x);

// A 16-bit copy of a count: halves to even, held within the 16-bit range.
std::int16_t entero16(double x);

// Int and Fix.
double vb_int(double x);
double vb_fix(double x);

// General number form: up to 15 significant digits, no trailing zeros,
// the regional decimal separator ("0,5", "-3", "58,375").
QString numero_general(double x);

// n blanks; a negative count gives none.
QString espacios(long long n);

// A whole number in at least two digits, a zero put in front of 0..9
// ("07", "23", "123"); a negative one keeps its sign ("-5").
QString dos_cifras(long long n);

// The number spelt by the `cuantas` characters of `texto` from `desde`, all
// digits 0 to 9 ("07" is 7); -1 when one is not such a digit or the text
// ends before them.
int numero_de_cifras(QStringView texto, qsizetype desde, qsizetype cuantas);

}  // namespace platform
