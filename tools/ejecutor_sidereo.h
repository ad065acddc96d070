#pragma once
// --kind sid of the headless driver: one conversion of the sidereal-to-civil
// dialog SID_A_MEDIO. The time given is the local sidereal time; the checks
// and the conversion are those of the dialog's "Calcular"
// (app/sid_a_medio_solicitud.h), and the notice's time is printed on
// standard output as "Label2=hh:mm:ss". The dialog has no latitude: --lat,
// when given, is read and not used.
#include "tools/ejecutor.h"

namespace ejecutor {

// Reads the arguments of --kind sid (already parsed into `a`; `modo` and
// `planeta` are the texts of --mode and --planet, which it does not take).
// On a fault returns false with the reason in `error`.
bool leer_sidereo(Argumentos& a, const QString& modo, const QString& planeta, QString& error);

// Runs the conversion in the system's folder already set: 0 when the time
// was printed, 1 when the request was refused or stopped (the message goes
// through platform::mensaje).
int ejecutar_sidereo(const Argumentos& a);

}  // namespace ejecutor
