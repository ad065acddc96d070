#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (windows offscreen).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/dependencias.sh"
"$raiz/scripts/compilar.sh"
# Building the program alone, or the driver alone, gives a whole system's
# folder, and a rebuild keeps the user's databases: checked in a build tree
# of the check's own, while build/sistema is held as the running program
# holds it and keeps every file's bytes and inode.
"$raiz/scripts/comprobar_carpeta.sh" --programa-abierto "$raiz/build"
cd "$raiz/build"
# Golden files are compared here, never rewritten.
unset VELDRANA_REGENERAR_DORADAS
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
