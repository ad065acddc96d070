#!/usr/bin/env bash
# Builds everything into build-san/ with AddressSanitizer and
# UndefinedBehaviorSanitizer, any finding stopping the program at once, and
# runs every test there (windows offscreen). The build's own tools (the
# ephemeris generator, the databases) run instrumented too.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
banderas="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# One allocation of the C library's own, made once by setlocale() under a
# locale of LOCPATH, is not ours to free.
export LSAN_OPTIONS="suppressions=$raiz/tests/support/lsan.supp:print_suppressions=0"
lanzador=()
if command -v ccache >/dev/null; then lanzador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
# Optimised at -O1, as sanitizers are usually run, with line tables only
# (-g1): quicker to build, and a finding's stack still names each function,
# file and line. The speed programs are left out.
cmake -S "$raiz" -B "$raiz/build-san" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lanzador[@]}" \
  -DVELDRANA_BANCOS=OFF -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DCMAKE_C_FLAGS="$banderas" -DCMAKE_CXX_FLAGS="$banderas" \
  -DCMAKE_EXE_LINKER_FLAGS="$banderas" -DCMAKE_SHARED_LINKER_FLAGS="$banderas" >/dev/null
cmake --build "$raiz/build-san" -j"$(nproc)"
cd "$raiz/build-san"
# The repeats of the window and printing tests under other machines' fonts
# (names ending .dejavu, .urw) run the same code on other letters' sizes:
# the plain build runs them; here every test runs once, under the C locale
# (scripts/probar.sh runs them under es_AR).
LC_ALL=C QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" -E '[.](dejavu|urw)$'
