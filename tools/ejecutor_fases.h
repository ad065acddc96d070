#pragma once
// --kind fases of the headless driver: what the phase dialog does for one
// zone and date. It builds the zone's phase list (LUN_LOC of F_LUNA.mdb in
// the folder) and runs "Calcular Fase" through the same code as the dialog,
// then prints the result dialog's texts on standard output, one a line:
//   Label1=... Label2=... Label3=... Label4=... Label5=... Label6=... Label8=...
//   Picture1=<picture index, 0 to 29>
// Refusals (a zone other than 00:00 without its sign, a date the dialog
// cannot give) print their message on standard error.
#include "tools/ejecutor.h"

#include <QString>
#include <QStringList>

struct ResultadoFase;

namespace ejecutor {

// Checks the arguments of --kind fases (--folder, --date dd/mm/yyyy, --zone
// sHH:MM with hours 00 to 13 and minutes 00 or 30, nothing else) and marks
// the request as a phase request.
bool leer_fases(Argumentos& a, const QString& modo, const QString& planeta, QString& error);

// The lines printed for a result.
QStringList lineas_fase(const ResultadoFase& r);

// Runs the phase request in the folder already set; 0 when the result was
// printed, 1 when it was refused or stopped.
int ejecutar_fases(const Argumentos& a);

}  // namespace ejecutor
