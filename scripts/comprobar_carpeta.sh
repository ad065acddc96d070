#!/usr/bin/env bash
# Checks that building the program alone, or the driver alone, leaves the
# system's folder whole: every file of the delivered list ENTREGA.txt beside
# the program, the seal list SELLOS.txt among them. Run on a built tree:
#   scripts/comprobar_carpeta.sh [BUILD_DIR]
# Some delivered files are taken away from the system's folder, each target
# is built alone, and every delivered file must be back.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
sistema="$build/sistema"
lista="$build/entrega/ENTREGA.txt"
[ -s "$lista" ] || { echo "comprobar_carpeta: falta $lista (¿se compiló $build?)" >&2; exit 1; }
falla=0
for objetivo in veldrana veldrana-run; do
  # The seal list, a sealed table, a work database and the guide.
  for quitar in SELLOS.txt SI_SO.DBF ENTRA.MDB Ayuda_e.html; do rm -f "$sistema/$quitar"; done
  cmake --build "$build" --target "$objetivo" -j"$(nproc)" >/dev/null
  faltan=()
  while IFS= read -r nombre; do
    [ -z "$nombre" ] || [ -f "$sistema/$nombre" ] || faltan+=("$nombre")
  done < "$lista"
  if [ ${#faltan[@]} -gt 0 ]; then
    echo "comprobar_carpeta: tras compilar solo $objetivo, faltan en $sistema: ${faltan[*]}" >&2
    falla=1
  fi
done
# Whatever a target left out, the whole build puts back.
cmake --build "$build" -j"$(nproc)" >/dev/null
exit $falla
