#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (windows offscreen).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/dependencias.sh"
"$raiz/scripts/compilar.sh"
# Building the program alone, or the driver alone, gives a whole system's
# folder.
"$raiz/scripts/comprobar_carpeta.sh" "$raiz/build"
cd "$raiz/build"
# Golden files are compared here, never rewritten.
unset VELDRANA_REGENERAR_DORADAS
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
