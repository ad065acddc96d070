#!/usr/bin/env bash
# Installs what is missing, builds the program and its system's folder (not
# the tests nor the speed programs: scripts/probar.sh builds everything, in
# build/ configured the same way, scripts/configurar.sh), and starts the
# almanac.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/dependencias.sh"
. "$raiz/scripts/configurar.sh"
configurar_arbol "$raiz/build"
cmake --build "$raiz/build" -j"$(nproc)" --target veldrana
exec "$raiz/build/sistema/veldrana" "$@"
