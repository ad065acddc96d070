#!/usr/bin/env bash
# Installs what is missing, builds, and starts the almanac.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/dependencias.sh"
"$raiz/scripts/compilar.sh"
exec "$raiz/build/sistema/veldrana" "$@"
