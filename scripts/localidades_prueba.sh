#!/usr/bin/env bash
# Makes, with localedef, the locales whose decimal mark is not a point that
# the tests run under, into a folder of the build (no root needed, the
# machine's locales untouched): LOCPATH=DIR LC_ALL=es_AR.UTF-8 then selects
# one. A locale already made is left as it is.
#
#   scripts/localidades_prueba.sh DIR [NAME...]     (names such as es_AR;
#                                                    es_AR de_DE ps_AF when none)
#
# The locale sources come with Debian's `locales` package.
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "Uso: $0 CARPETA [LOCALIDAD...]" >&2
  exit 2
fi
carpeta=$1
shift
nombres=("$@")
[ ${#nombres[@]} -gt 0 ] || nombres=(es_AR de_DE ps_AF)
mkdir -p "$carpeta"
for n in "${nombres[@]}"; do
  destino="$carpeta/$n.UTF-8"
  [ -f "$destino/LC_NUMERIC" ] && continue
  if [ ! -f "/usr/share/i18n/locales/$n" ]; then
    echo "$0: falta la fuente de la localidad $n (paquete locales)" >&2
    exit 1
  fi
  # Made beside its place and moved there whole, so that a run stopped half
  # way leaves no locale half made.
  borrador=$(mktemp -d "$carpeta/.$n.XXXXXX")
  trap 'rm -rf "$borrador"' EXIT
  # localedef ends with 1 for mere warnings of the source: the locale is
  # judged by its files.
  localedef -i "$n" -f UTF-8 "$borrador/$n.UTF-8" >/dev/null 2>&1 || true
  if [ ! -f "$borrador/$n.UTF-8/LC_NUMERIC" ]; then
    echo "$0: localedef no pudo hacer la localidad $n.UTF-8" >&2
    exit 1
  fi
  rm -rf "$destino"
  mv "$borrador/$n.UTF-8" "$destino"
  rm -rf "$borrador"
  trap - EXIT
done
