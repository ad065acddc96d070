#!/usr/bin/env bash
# Installs what is missing, builds the program and its system's folder (not
# the tests nor the speed programs: scripts/probar.sh builds everything), and
# starts the almanac.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/dependencias.sh"
cmake -S "$raiz" -B "$raiz/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$raiz/build" -j"$(nproc)" --target veldrana
exec "$raiz/build/sistema/veldrana" "$@"
