#pragma once
// A driver run holds its system folder for the whole request: one request at
// a time in a folder, and a request that fails leaves the last report whole.
#include "tools/ejecutor.h"

#include <functional>

namespace ejecutor {

// ejecutar() under the folder's lock, with the report files kept aside until
// the request succeeds. A folder still held after platform::kEsperaCarpeta gives "La
// carpeta del sistema está en uso por otro cálculo." and 1; a request that
// ends with 1 puts the report files of the last complete report back.
// `despues`, when given, runs after a request that succeeded, still under the
// lock (a printout of the report just written), and gives the exit code.
int ejecutar_en_carpeta(const Argumentos& a, const std::function<int()>& despues = {});

}  // namespace ejecutor
