#pragma once
// A driver run holds its system folder for the whole request: one request at
// a time in a folder, and the folder's report changes whole or not at all.
#include "tools/ejecutor.h"

#include <functional>

namespace ejecutor {

// ejecutar() under the folder's lock, its report files put in place only
// when the request succeeded (foundations/informe.h, CambioInforme). A
// folder still held after platform::kEsperaCarpeta gives "La carpeta del
// sistema está en uso por otro cálculo." and 1; a request that ends with 1
// leaves the report files of the last complete report as they were.
// `despues`, when given, runs after a request that succeeded, still under
// the lock, once its report is ready to take its place (its files and
// journal on the disk) and before it does (a printout of the report just
// written); an answer other than 0 is the exit code, and the folder keeps
// its last report. `poner`, when given, runs as the first step of putting
// the report in place, once every report file was found ready and before
// any takes its place (the printout put in place): an answer other than 0
// is the exit code, and the folder keeps its last report. A report file
// that then fails to take its place leaves the change for the next run to
// finish.
int ejecutar_en_carpeta(const Argumentos& a, const std::function<int()>& despues = {},
                        const std::function<int()>& poner = {});

}  // namespace ejecutor
