#!/usr/bin/env bash
# Checks the system's folder that the build assembles, on a built tree:
#   scripts/comprobar_carpeta.sh [BUILD_DIR]
# 1. Building the program alone, or the driver alone, leaves it whole: every
#    file of the delivered list ENTREGA.txt beside the program, the seal
#    list among them. Some delivered files are taken away, each target is
#    built alone, and every delivered file must be back.
# 2. A rebuild keeps what the user keeps: after requests were run in the
#    folder (a stored request, work rows, the phases' work table filled) and
#    while the folder's lock is held as the running program holds it, a
#    delivered file made again replaces the tables that no request writes
#    (whole, by a rename) and leaves every database the program writes
#    byte for byte as it was.
# 3. The tests never read the folder the program runs in: with the folder so
#    used, the tests of the delivered tables still pass.
# The files the program writes are put back as they were before the check.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$raiz/build}" && pwd)"
sistema="$build/sistema"
entrega="$build/entrega"
lista="$entrega/ENTREGA.txt"
[ -s "$lista" ] || { echo "comprobar_carpeta: falta $lista (¿se compiló $build?)" >&2; exit 1; }
falla=0
fallo() { echo "comprobar_carpeta: $*" >&2; falla=1; }

# The files the program writes, as the one list of the system's files gives
# them (every role but Sellado).
mapfile -t escritos < <(sed -n -E \
  's/^VELDRANA_ARCHIVO\("([^"]+)", *(TrabajoConCopiaVacia|DatosConCopiaEntregada|Informe),.*/\1/p' \
  "$raiz/platform/archivos_sistema.def")
[ ${#escritos[@]} -gt 0 ] || { echo "comprobar_carpeta: no se leyeron los archivos escritos" >&2; exit 1; }
guardados="$(mktemp -d)"
cerrojo_pid=""
reponer() {
  [ -z "$cerrojo_pid" ] || kill "$cerrojo_pid" 2>/dev/null || true
  for nombre in "${escritos[@]}"; do
    if [ -f "$guardados/$nombre" ]; then cp -p "$guardados/$nombre" "$sistema/$nombre"; fi
  done
  rm -rf "$guardados"
}
trap reponer EXIT
for nombre in "${escritos[@]}"; do
  if [ -f "$sistema/$nombre" ]; then cp -p "$sistema/$nombre" "$guardados/$nombre"; fi
done

# --- 1. One target alone gives the whole folder --------------------------------
for objetivo in veldrana veldrana-run; do
  # The seal list, a sealed table, a work database and the guide.
  for quitar in SELLOS.txt SI_SO.DBF ENTRA.MDB Ayuda_e.html; do rm -f "$sistema/$quitar"; done
  cmake --build "$build" --target "$objetivo" -j"$(nproc)" >/dev/null
  faltan=()
  while IFS= read -r nombre; do
    [ -z "$nombre" ] || [ -f "$sistema/$nombre" ] || faltan+=("$nombre")
  done < "$lista"
  [ ${#faltan[@]} -eq 0 ] || fallo "tras compilar solo $objetivo, faltan en $sistema: ${faltan[*]}"
done
# Whatever a target left out, the whole build puts back.
cmake --build "$build" -j"$(nproc)" >/dev/null

# --- 2. A rebuild keeps what the user keeps -------------------------------------
# The user's requests: a stored request and work rows, and the phases' work
# table (LUN_LOC of F_LUNA.mdb).
run="$build/bin/veldrana-run"
"$run" --folder "$sistema" --kind 1 --date 05/03/2026 --time 09:30:00 --lat -34:36:00 --lon -058:22:00 \
  --zone -03:00 --count 10 --interval 30 --unit minutos >/dev/null 2>"$guardados/.corrida" ||
  fallo "la corrida en $sistema falló: $(cat "$guardados/.corrida")"
"$run" --folder "$sistema" --kind fases --date 05/03/2026 --zone -03:00 >/dev/null 2>"$guardados/.corrida" ||
  fallo "la corrida de fases en $sistema falló: $(cat "$guardados/.corrida")"
for nombre in ENTRA.MDB F_LUNA.mdb MULTIPLE.MDB; do
  ! cmp -s "$sistema/$nombre" "$entrega/$nombre" || fallo "la corrida no cambió $nombre: la prueba no prueba nada"
done
# The folder held as the running program holds it: a lock on VELDRANA.LCK.
cerrojo_habia=0
[ ! -e "$sistema/VELDRANA.LCK" ] || cerrojo_habia=1
if command -v perl >/dev/null; then
  listo="$guardados/.cerrojo"
  perl -e 'open(my $f, "+>>", $ARGV[0]) or die;
           my $l = pack("s s x4 q q i x4", 1, 0, 0, 0, 0);   # F_WRLCK from the start, whole file
           fcntl($f, 37, $l) or die "F_OFD_SETLK: $!";      # F_OFD_SETLK
           open(my $o, ">", $ARGV[1]) or die; close($o); sleep 3600;' \
    "$sistema/VELDRANA.LCK" "$listo" &
  cerrojo_pid=$!
  for _ in $(seq 100); do [ -e "$listo" ] && break; sleep 0.1; done
  [ -e "$listo" ] || fallo "no se pudo tomar el cerrojo de $sistema"
fi
declare -A antes nodo
for nombre in "${escritos[@]}"; do antes[$nombre]="$(sha256sum < "$sistema/$nombre")"; done
while IFS= read -r nombre; do
  [ -n "$nombre" ] && nodo[$nombre]="$(stat -c %i "$sistema/$nombre")"
done < "$lista"
# A source of the generator of the databases made anew: every file it
# delivers is made again, the seal list after them.
touch "$raiz/data/esquema.sql"
cmake --build "$build" --target veldrana -j"$(nproc)" >/dev/null
for nombre in "${escritos[@]}"; do
  [ "${antes[$nombre]}" = "$(sha256sum < "$sistema/$nombre")" ] ||
    fallo "la compilación cambió $nombre, que el usuario había escrito"
done
while IFS= read -r nombre; do
  [ -n "$nombre" ] || continue
  case " ${escritos[*]} " in *" $nombre "*) continue ;; esac
  cmp -s "$sistema/$nombre" "$entrega/$nombre" || fallo "$nombre no es el entregado tras compilar de nuevo"
done < "$lista"
for nombre in SELLOS.txt MESES.mdb MULTIPLE_VACIA.MDB ENTRA_ENTREGADA.MDB SALIDAX.TXT; do
  [ "${nodo[$nombre]}" != "$(stat -c %i "$sistema/$nombre")" ] ||
    fallo "$nombre no se puso de nuevo (por un cambio de nombre) tras compilar"
done
restos="$(find "$sistema" -maxdepth 1 -name '.*.entrega-*' -print)"
[ -z "$restos" ] || fallo "quedaron archivos temporales de la entrega: $restos"
if [ -n "$cerrojo_pid" ]; then
  kill "$cerrojo_pid" 2>/dev/null || true
  wait "$cerrojo_pid" 2>/dev/null || true
  cerrojo_pid=""
  [ "$cerrojo_habia" = 1 ] || rm -f "$sistema/VELDRANA.LCK"
fi

# --- 3. The tests of the delivered tables, the folder used ----------------------
cmake --build "$build" --target test_ephemeris test_data -j"$(nproc)" >/dev/null
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest -R '^(Tablas|Entregadas|CarpetaDePrueba)\.' -j"$(nproc)" \
  --output-on-failure >/dev/null 2>&1) || fallo "las pruebas de las tablas entregadas leyeron la carpeta del usuario"
exit $falla
