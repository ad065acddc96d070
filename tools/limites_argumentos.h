#pragma once
// The ranges of the driver's values: a request takes only what the general
// dialog's controls can hold. The day stepper stays within its month, the
// month list holds 1 to 12, the year box shows 2026 and cannot be edited, the
// time lists hold 0 to 23 hours and 0 to 59 minutes and seconds, and the
// place steppers hold 0 to 81 degrees of latitude, 0 to 179 of longitude,
// 0 to 13 hours of zone and 0 or 30 minutes of zone (minutes and seconds of
// arc 0 to 59); the count box holds 1 to 30000 and the interval box 1 to 366
// (the kinds that step by days hide it, and take 1). A value with no
// hemisphere ticked is written with the sign "0" and its first number in
// full ("003:00"); "03:00" is a value without its sign. What the dialog
// refuses for the request itself (a missing hemisphere, a zone against its
// longitude, a run past the year's end) is left to it.
#include "tools/ejecutor.h"

#include <QString>

namespace ejecutor {

// The one year of the general dialog.
inline constexpr int kAnioDelDialogo = 2026;
// What the count and interval boxes hold.
inline constexpr int kCantidadMaxima = 30000;
inline constexpr int kIntervaloMaximo = 366;

// Takes arguments whose forms leer_argumentos has already checked. False,
// with a Spanish reason that names the argument in `error`, when a value lies
// outside what the dialog's control holds.
bool verificar_limites(const Argumentos& a, QString& error);

// The time alone (--time, of the form h:m:s already checked), as
// verificar_limites checks it.
bool verificar_hora(const Argumentos& a, QString& error);

// The place alone (--lat, --lon, --zone), as verificar_limites checks it: for
// the kinds that take no date or time.
bool verificar_lugar(const Argumentos& a, QString& error);

// A coordinate argument of the form sD:M[:S] already checked, whose first
// number has at most `cifras` digits: false, with the reason, when it has no
// sign, a value other than zero whose "0" stands for no hemisphere only when
// the first number is written in full ("03:00" is 3 hours without a sign,
// "003:00" 3 hours with no hemisphere ticked).
bool verificar_signo(const char* argumento, const QString& valor, int cifras, QString& error);

}  // namespace ejecutor
