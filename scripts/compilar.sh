#!/usr/bin/env bash
# Configures and builds everything into build/ (the system's folder is build/sistema).
# Through the compiler cache when there is one, shared with the other build
# trees of the checkout (the folder check's, scripts/comprobar_carpeta.sh):
# paths are taken relative to the checkout, and a tree's own folder is left
# out of what the cache compares.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
lanzador=()
if command -v ccache >/dev/null; then
  lanzador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$raiz" CCACHE_NOHASHDIR=1
fi
cmake -S "$raiz" -B "$raiz/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lanzador[@]}" >/dev/null
cmake --build "$raiz/build" -j"$(nproc)"
