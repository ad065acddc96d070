# Sourced by the scripts that build (ejecutar.sh, compilar.sh and the folder
# check's own tree, comprobar_carpeta.sh): the one way a build tree of this
# checkout is configured, so that the start command and the test command
# give build/ the same compile commands, and a build of one goes on from
# what the other built.
#   configurar_arbol BUILD_DIR [CMAKE_OPTION...]
# The options come after the common ones (a later -D of the same variable
# wins). Through the compiler cache when there is one, shared with the other
# build trees of the checkout: paths are taken relative to the checkout, and
# a tree's own folder is left out of what the cache compares (the cache's
# settings are exported, for the build that follows in the same script).
configurar_arbol() {
  local raiz arbol lanzador=()
  raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  arbol=$1
  shift
  if command -v ccache >/dev/null; then
    lanzador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$raiz" CCACHE_NOHASHDIR=1
  fi
  cmake -S "$raiz" -B "$arbol" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lanzador[@]}" "$@" >/dev/null
}
