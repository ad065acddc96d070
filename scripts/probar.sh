#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (windows offscreen).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/dependencias.sh"
# build/ configured as the start command configures it: what that built is
# not built again, and build/sistema gets only what this build makes anew.
"$raiz/scripts/compilar.sh"
# Building the program alone, or the driver alone, gives a whole system's
# folder, and a rebuild keeps the user's databases: checked in a build tree
# of the check's own, while every file of build/sistema, where the program
# may be open, keeps its bytes and inode.
"$raiz/scripts/comprobar_carpeta.sh" --programa-abierto "$raiz/build"
cd "$raiz/build"
# Golden files are compared here, never rewritten.
unset VELDRANA_REGENERAR_DORADAS
# Every test runs under the locale of a desktop set up for Argentina (LANG
# alone: no LC_* variable, no LANGUAGE, as such a desktop starts programs;
# decimal comma, Spanish words of the C library), with the locales the build
# makes. The tests' repeats of label `regional` run under C, as the sanitizer
# run (scripts/sanitizar.sh) does: both locales are covered.
env $(compgen -e | grep -E '^(LC_.*|LANGUAGE)$' | sed 's/^/-u /') LANG=es_AR.UTF-8 LOCPATH="$raiz/build/localidades" \
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
