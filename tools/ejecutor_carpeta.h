#pragma once
// A driver run holds its system folder for the whole request: one request at
// a time in a folder, and the folder's report changes whole or not at all.
#include "tools/ejecutor.h"

#include <QString>
#include <functional>

namespace ejecutor {

// What is made of the report just written and takes its place with it, all
// or none (a printout of it): its target, the new file `nuevo` beside it
// that `hacer` makes whole on the disk, and `poner`, which puts that new
// file in place. Each answers 0, or the exit code.
struct ObraDelInforme {
  QString nuevo;
  QString destino;
  std::function<int()> hacer;
  std::function<int()> poner;
};

// ejecutar() under the folder's lock, its report files put in place only
// when the request succeeded (foundations/informe.h, CambioInforme). A
// folder still held after platform::kEsperaCarpeta gives 1 and the lock's
// reason: "La carpeta del sistema está en uso por otro cálculo." when a
// request holds it, "La carpeta del sistema está en uso: el programa
// VELDRANA 2026 está abierto en ella." when the program is open there
// (platform/cerrojo.h). A folder whose databases the engine cannot open for
// its path's length gives 1 and that reason (platform::motivo_carpeta_larga)
// before the lock is taken, nothing made there. A request that ends with 1
// leaves the report files of the last complete report as they were.
// `obra`, when given, is made after a request that succeeded, still under
// the lock, from its report files before they take their places; the
// journal of the change names its new file from before it is made, and
// then with the report files, so that a run killed at any moment leaves,
// once the folder is next taken, the last report beside the old file, or
// the new report beside the new one. Its `poner` runs as the first step of
// putting the report in place, once every report file was found ready. An
// answer other than 0 of either is the exit code, and the folder keeps its
// last report. A report file that then fails to take its place leaves the
// change for the next run to finish.
int ejecutar_en_carpeta(const Argumentos& a, const ObraDelInforme* obra = nullptr);

}  // namespace ejecutor
