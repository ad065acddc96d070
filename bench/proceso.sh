#!/usr/bin/env bash
# Whole-process times of the headless driver: `veldrana-run --help` and one
# request of every kind (a year of days from 01/01/2026, or 1,000 instants 10
# minutes apart; kind 1 with 30,000 instants too), at Buenos Aires, each run
# REPETITIONS times on a copy of the system's folder, each run after a run of
# `--help`. Prints the median and the fastest wall time of each, the median
# of its ratios to the `--help` run before it, and the load average before
# and after.
#
#   bench/proceso.sh [BUILD_DIR] [REPETITIONS]
#   bench/proceso.sh --strace [BUILD_DIR]
#   bench/proceso.sh --instrucciones [BUILD_DIR]
#   bench/proceso.sh --contra OTHER_BUILD_DIR [BUILD_DIR] [REPETITIONS]
#
# With --strace it runs each request once under `strace -c -f` and prints
# how many fdatasync and fsync calls it made (strace must be installed).
# With --instrucciones it runs each request once under valgrind's callgrind
# and prints the instructions the whole process executed: a figure that does
# not depend on the machine's load (valgrind must be installed).
# With --contra it runs each request with this build and with another one
# (an earlier commit built elsewhere, on a copy of its own system folder), in
# turn, the first of each pair alternating, and prints both medians and the median of the ratios of each pair:
# taken pair by pair, the ratio holds while the machine's speed drifts.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
modo=tiempo
if [ "${1:-}" = "--strace" ]; then
  modo=strace
  shift
elif [ "${1:-}" = "--instrucciones" ]; then
  modo=instrucciones
  shift
elif [ "${1:-}" = "--contra" ]; then
  modo=contra
  otro_build="${2:?--contra lleva la carpeta de la otra compilación}"
  shift 2
fi
build="${1:-$raiz/build}"
veces="${2:-21}"
run="$build/bin/veldrana-run"
[ -x "$run" ] || { echo "No se encuentra $run" >&2; exit 2; }

# Copies the data files of a build's system folder (not its programs).
copiar_sistema() {
  local f
  for f in "$1/sistema"/*; do
    if [ -f "$f" ] && [ ! -x "$f" ]; then cp "$f" "$2/"; fi
  done
}

carpeta="$(mktemp -d)"
trap 'rm -rf "$carpeta"' EXIT
copiar_sistema "$build" "$carpeta"

lugar=(--lat -34:36:00 --lon -058:22:00 --zone -03:00)
desde=(--date 01/01/2026 --time 00:00:00)
anio=(--count 365 --interval 1 --unit dias)
mil=(--count 999 --interval 10 --unit minutos)

casos=(
  "help|--help"
  "1 Sol ángulo horario, 1.000 instantes|--kind 1 ${desde[*]} ${lugar[*]} ${mil[*]}"
  "1 Sol ángulo horario, 30.000 instantes|--kind 1 ${desde[*]} ${lugar[*]} --count 30000 --interval 10 --unit minutos"
  "2 Sol salida y puesta, 365 días|--kind 2 ${desde[*]} ${lugar[*]} ${anio[*]}"
  "3 Sol altura y azimut, 1.000 instantes|--kind 3 ${desde[*]} ${lugar[*]} ${mil[*]}"
  "4 Luna salida y puesta, modo 1|--kind 4 --mode 1 ${desde[*]} ${lugar[*]} ${anio[*]}"
  "4 Luna salida y puesta, modo 0|--kind 4 --mode 0 ${desde[*]} ${lugar[*]} ${anio[*]}"
  "5 Luna altura y azimut, 1.000 instantes|--kind 5 ${desde[*]} ${lugar[*]} ${mil[*]}"
)
for p in 1 2 3 4; do
  nombre=([1]=Marte [2]=Júpiter [3]=Saturno [4]=Venus)
  casos+=("6 ${nombre[$p]} ángulo horario, 365 días|--kind 6 --planet $p ${desde[*]} ${lugar[*]} ${anio[*]}")
  casos+=("7 ${nombre[$p]} altura y azimut, 365 días|--kind 7 --planet $p ${desde[*]} ${lugar[*]} ${anio[*]}")
  casos+=("8 ${nombre[$p]} salida y puesta, 365 días|--kind 8 --planet $p ${desde[*]} ${lugar[*]} ${anio[*]}")
done
casos+=(
  "9 Tiempo sidéreo, 365 días|--kind 9 ${desde[*]} ${lugar[*]} ${anio[*]}"
  "ilu Iluminación, 366 días|--kind ilu ${lugar[*]}"
  "sid Sidéreo a oficial|--kind sid --date 15/03/2026 --time 17:48:27 --lon -058:22:54 --zone -03:00"
  "fases Fase de la Luna|--kind fases --date 15/03/2026 --zone -03:00"
)

ejecutar() {
  local args="$1" programa="${2:-$run}" dir="${3:-$carpeta}"
  if [ "$args" = "--help" ]; then
    "$programa" --help >/dev/null
  else
    # shellcheck disable=SC2086
    "$programa" --folder "$dir" $args >/dev/null 2>&1
  fi
}

# Milliseconds between two $EPOCHREALTIME readings.
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b - a) * 1000 }'; }
mediana() { local o; o=($(printf '%s\n' "$@" | sort -g)); echo "${o[$(($# / 2))]}"; }

if [ "$modo" = contra ]; then
  otro="$otro_build/bin/veldrana-run"
  [ -x "$otro" ] || { echo "No se encuentra $otro" >&2; exit 2; }
  carpeta_b="$(mktemp -d)"
  trap 'rm -rf "$carpeta" "$carpeta_b"' EXIT
  copiar_sistema "$otro_build" "$carpeta_b"
  echo "Carga antes: $(cut -d' ' -f1-3 /proc/loadavg); $veces pares; A $run; B $otro"
  printf '%-44s %9s %9s %7s\n' "Pedido" "A ms" "B ms" "A/B"
  for c in "${casos[@]}"; do
    nombre="${c%%|*}"
    args="${c#*|}"
    ejecutar "$args" && ejecutar "$args" "$otro" "$carpeta_b" || { echo "$nombre: el pedido falló" >&2; exit 1; }
    a=() b=() r=()
    # The side that runs first in a pair is slower on these machines: each
    # pair starts with the other side than the pair before it.
    for ((i = 0; i < veces; i++)); do
      if ((i % 2 == 0)); then
        t0=$EPOCHREALTIME; ejecutar "$args"; t1=$EPOCHREALTIME
        ejecutar "$args" "$otro" "$carpeta_b"; t2=$EPOCHREALTIME
        a+=("$(ms "$t0" "$t1")") b+=("$(ms "$t1" "$t2")")
      else
        t0=$EPOCHREALTIME; ejecutar "$args" "$otro" "$carpeta_b"; t1=$EPOCHREALTIME
        ejecutar "$args"; t2=$EPOCHREALTIME
        a+=("$(ms "$t1" "$t2")") b+=("$(ms "$t0" "$t1")")
      fi
      r+=("$(awk -v x="${a[-1]}" -v y="${b[-1]}" 'BEGIN { printf "%.3f", x / y }')")
    done
    printf '%-44s %9s %9s %7s\n' "$nombre" "$(mediana "${a[@]}")" "$(mediana "${b[@]}")" "$(mediana "${r[@]}")"
  done
  echo "Carga después: $(cut -d' ' -f1-3 /proc/loadavg)"
  exit 0
fi

if [ "$modo" = strace ]; then
  command -v strace >/dev/null || { echo "Falta strace" >&2; exit 2; }
  printf '%-44s %10s %7s\n' "Pedido" "fdatasync" "fsync"
  for c in "${casos[@]}"; do
    nombre="${c%%|*}"
    args="${c#*|}"
    salida="$(mktemp)"
    if [ "$args" = "--help" ]; then
      strace -c -f -o "$salida" "$run" --help >/dev/null
    else
      # shellcheck disable=SC2086
      strace -c -f -o "$salida" "$run" --folder "$carpeta" $args >/dev/null 2>&1 || true
    fi
    fds="$(awk '$NF == "fdatasync" {print $4}' "$salida")"
    fs="$(awk '$NF == "fsync" {print $4}' "$salida")"
    printf '%-44s %10s %7s\n' "$nombre" "${fds:-0}" "${fs:-0}"
    rm -f "$salida"
  done
  exit 0
fi

if [ "$modo" = instrucciones ]; then
  command -v valgrind >/dev/null || { echo "Falta valgrind" >&2; exit 2; }
  printf '%-44s %14s\n' "Pedido" "instrucciones"
  for c in "${casos[@]}"; do
    nombre="${c%%|*}"
    args="${c#*|}"
    salida="$(mktemp)"
    if [ "$args" = "--help" ]; then
      valgrind --tool=callgrind --callgrind-out-file=/dev/null "$run" --help >/dev/null 2>"$salida"
    else
      # shellcheck disable=SC2086
      valgrind --tool=callgrind --callgrind-out-file=/dev/null "$run" --folder "$carpeta" $args >/dev/null \
        2>"$salida" || true
    fi
    printf '%-44s %14s\n' "$nombre" "$(awk '/Collected :/ {print $NF}' "$salida")"
    rm -f "$salida"
  done
  exit 0
fi

echo "Carga antes: $(cut -d' ' -f1-3 /proc/loadavg); $veces repeticiones; $run"
# Each run of a request follows a run of --help: "÷ help" is the median of
# the ratios of those pairs, which holds while the machine's speed drifts.
printf '%-44s %10s %10s %7s\n' "Pedido" "mediana ms" "mínimo ms" "÷ help"
for c in "${casos[@]}"; do
  nombre="${c%%|*}"
  args="${c#*|}"
  ejecutar "$args" || { echo "$nombre: el pedido falló" >&2; exit 1; }
  tiempos=() razones=()
  for ((i = 0; i < veces; i++)); do
    t0=$EPOCHREALTIME
    ejecutar --help
    t1=$EPOCHREALTIME
    ejecutar "$args"
    t2=$EPOCHREALTIME
    tiempos+=("$(ms "$t1" "$t2")")
    razones+=("$(awk -v a="$t0" -v b="$t1" -v c="$t2" 'BEGIN { printf "%.3f", (c - b) / (b - a) }')")
  done
  orden=($(printf '%s\n' "${tiempos[@]}" | sort -g))
  printf '%-44s %10s %10s %7s\n' "$nombre" "$(mediana "${tiempos[@]}")" "${orden[0]}" "$(mediana "${razones[@]}")"
done
echo "Carga después: $(cut -d' ' -f1-3 /proc/loadavg)"
