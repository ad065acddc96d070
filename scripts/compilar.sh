#!/usr/bin/env bash
# Configures and builds everything into build/ (the system's folder is
# build/sistema), configured as the start command configures it
# (scripts/configurar.sh): after scripts/ejecutar.sh it builds only what that
# left unbuilt, and puts into build/sistema only what it makes anew.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
. "$raiz/scripts/configurar.sh"
configurar_arbol "$raiz/build"
cmake --build "$raiz/build" -j"$(nproc)"
