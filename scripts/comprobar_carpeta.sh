#!/usr/bin/env bash
# Checks the system's folder that the build assembles:
#   scripts/comprobar_carpeta.sh [--programa-abierto] [BUILD_DIR]
# The check builds a tree of its own beside BUILD_DIR (BUILD_DIR-comprobacion,
# the tests' and speed programs' targets left unbuilt, the compiler cache
# shared) and uses that tree's system's folder; the folder where the user
# runs the program (BUILD_DIR/sistema) is never removed, written or locked.
# 1. Building the program alone, or the driver alone, leaves the folder whole:
#    every file of the delivered list ENTREGA.txt beside the program, the seal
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
# With --programa-abierto, every file of BUILD_DIR/sistema must keep its bytes
# and its inode while the check runs. Where no user runs the program (CI=true)
# the folder is held meanwhile as the running program holds it (its lock),
# and any change there fails the check; on a developer's desk the check
# never takes the lock from the user: a program open there holds it itself,
# and a change made while a program there held it is only told (it may be
# the user's).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
abierto=0
if [ "${1:-}" = "--programa-abierto" ]; then abierto=1; shift; fi
build="$(cd "${1:-$raiz/build}" && pwd)"
usuario="$build/sistema"
# The check's own tree, as deep as BUILD_DIR, so that the compiler cache
# sees the same commands in both.
arbol="$build-comprobacion"
sistema="$arbol/sistema"
entrega="$arbol/entrega"
lista="$entrega/ENTREGA.txt"
[ -f "$build/CMakeCache.txt" ] || { echo "comprobar_carpeta: $build no es un árbol compilado" >&2; exit 1; }
falla=0
fallo() { echo "comprobar_carpeta: $*" >&2; falla=1; }
trabajo="$(mktemp -d)"
cerrojos=()
terminar() {
  local p
  for p in "${cerrojos[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$trabajo"
}
trap terminar EXIT

# Holds the lock of the system's folder $1 as the running program holds it
# (a lock of the whole file VELDRANA.LCK, by its open file) until killed;
# writes in $2 "tomado" once held, or "ocupado" when another holds it.
# Its process number is in $cerrojo_pid.
tomar_cerrojo() {
  perl -e 'open(my $f, "+>>", $ARGV[0]) or die "$ARGV[0]: $!";
           my $l = pack("s s x4 q q i x4", 1, 0, 0, 0, 0);   # F_WRLCK from the start, whole file
           my $r = fcntl($f, 37, $l) ? "tomado" : ($!{EAGAIN} || $!{EACCES}) ? "ocupado" : die "F_OFD_SETLK: $!";
           open(my $o, ">", "$ARGV[1].p") or die; print $o "$r\n"; close($o); rename("$ARGV[1].p", $ARGV[1]) or die;
           sleep 3600 if $r eq "tomado";' \
    "$1/VELDRANA.LCK" "$2" &
  cerrojo_pid=$!
  cerrojos+=("$cerrojo_pid")
  while [ ! -e "$2" ] && kill -0 "$cerrojo_pid" 2>/dev/null; do sleep 0.1; done
}
# Whether a process holds the lock of the system's folder $1, looked at
# without taking it (nor making the lock file).
cerrojo_ajeno() {
  [ -e "$1/VELDRANA.LCK" ] && command -v perl >/dev/null && perl -e '
    open(my $f, "<", $ARGV[0]) or exit 1;
    my $l = pack("s s x4 q q i x4", 1, 0, 0, 0, 0);     # is a whole-file F_WRLCK free?
    fcntl($f, 36, $l) or exit 1;                         # F_OFD_GETLK
    exit((unpack("s", $l) == 2) ? 1 : 0);                # F_UNLCK: nobody holds it' "$1/VELDRANA.LCK"
}
soltar_cerrojo() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Every entry of a folder: name, kind, size, inode and, for a file, its
# digest.
listar() {
  (cd "$1" && find . -mindepth 1 -printf '%p\t%y\t%s\t%i\n' | LC_ALL=C sort | while IFS=$'\t' read -r n y s i; do
    h=-
    [ "$y" != f ] || h="$(sha256sum < "$n")"
    printf '%s\t%s\t%s\t%s\t%s\n' "$n" "$y" "$s" "$i" "$h"
  done)
}

if [ "$abierto" = 1 ]; then
  [ -d "$usuario" ] || { echo "comprobar_carpeta: falta $usuario" >&2; exit 1; }
  cerrojo_habia=0
  [ ! -e "$usuario/VELDRANA.LCK" ] || cerrojo_habia=1
  cerrojo_usuario=""
  if [ "${CI:-}" = true ] && command -v perl >/dev/null; then
    tomar_cerrojo "$usuario" "$trabajo/.usuario"
    cerrojo_usuario="$cerrojo_pid"
    # "ocupado": the program is open there already.
    [ -s "$trabajo/.usuario" ] || { echo "comprobar_carpeta: no se pudo tomar el cerrojo de $usuario" >&2; exit 1; }
  fi
  cerrojo_estado="$(cat "$trabajo/.usuario" 2>/dev/null || true)"
  listar "$usuario" > "$trabajo/antes"
  if [ -n "${VELDRANA_COMPROBACION_DE_PRUEBA:-}" ]; then
    # Only the test of this script sets it: a command of its own, run in
    # place of the check in its own tree (given BUILD_DIR as $1). Said
    # first, so that a check so replaced is never taken for one that ran.
    echo "comprobar_carpeta: aviso: la comprobación se reemplazó por la orden de VELDRANA_COMPROBACION_DE_PRUEBA:" \
      "$VELDRANA_COMPROBACION_DE_PRUEBA" >&2
    "$BASH" -c "$VELDRANA_COMPROBACION_DE_PRUEBA" comprobacion "$build" || falla=1
  else
    "$BASH" "${BASH_SOURCE[0]}" "$build" || falla=1
  fi
  listar "$usuario" > "$trabajo/despues"
  if ! cmp -s "$trabajo/antes" "$trabajo/despues"; then
    # Held by this check all along, no program or request could use the
    # folder: the change is the check's own. Otherwise a program open there
    # (that held the lock when the check came, or holds it now) may have
    # made it.
    if [ "$cerrojo_estado" != tomado ] && { [ "$cerrojo_estado" = ocupado ] || cerrojo_ajeno "$usuario"; }; then
      # The program open there may have written it meanwhile.
      echo "comprobar_carpeta: aviso: $usuario cambió mientras el programa estaba abierto allí:" >&2
    else
      fallo "la comprobación cambió $usuario, donde corre el programa:"
    fi
    diff "$trabajo/antes" "$trabajo/despues" >&2 || true
  fi
  if [ -n "$cerrojo_usuario" ]; then
    soltar_cerrojo "$cerrojo_usuario"
    # As the program does when it lets go.
    if [ "$cerrojo_habia" = 0 ] && [ "$(cat "$trabajo/.usuario")" = tomado ]; then rm -f "$usuario/VELDRANA.LCK"; fi
  fi
  exit $falla
fi

# --- The check's own tree --------------------------------------------------------
# Configured as the scripts configure build/ (scripts/configurar.sh), with
# BUILD_DIR's build type, without the speed programs; only the targets below
# are built. Its system's folder starts empty.
. "$raiz/scripts/configurar.sh"
tipo="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")"
configurar_arbol "$arbol" -DCMAKE_BUILD_TYPE="${tipo:-RelWithDebInfo}" -DVELDRANA_BANCOS=OFF
rm -rf "$sistema"
mkdir -p "$sistema"

# The files the program writes, as the one list of the system's files gives
# them (every role but Sellado); the files veldrana-datos makes (its
# databases and their copies).
def="$raiz/platform/archivos_sistema.def"
mapfile -t escritos < <(sed -n -E \
  's/^VELDRANA_ARCHIVO\("([^"]+)", *(TrabajoConCopiaVacia|DatosConCopiaEntregada|Informe),.*/\1/p' "$def")
mapfile -t de_datos < <(sed -n -E 's/^VELDRANA_ARCHIVO\("([^"]+)", *[A-Za-z]+, *"([^"]*)", *Datos\)$/\1\n\2/p' "$def" |
  sed '/^$/d')
[ ${#escritos[@]} -gt 0 ] && [ ${#de_datos[@]} -gt 0 ] ||
  { echo "comprobar_carpeta: no se leyeron los archivos de $def" >&2; exit 1; }

# --- 1. One target alone gives the whole folder --------------------------------
# (The first, into the empty folder.)
for objetivo in veldrana veldrana-run; do
  # The seal list, a sealed table, a work database and the guide.
  for quitar in SELLOS.txt SI_SO.DBF ENTRA.MDB Ayuda_e.html; do rm -f "$sistema/$quitar"; done
  cmake --build "$arbol" --target "$objetivo" -j"$(nproc)" >/dev/null
  faltan=()
  while IFS= read -r nombre; do
    [ -z "$nombre" ] || [ -f "$sistema/$nombre" ] || faltan+=("$nombre")
  done < "$lista"
  [ ${#faltan[@]} -eq 0 ] || fallo "tras compilar solo $objetivo, faltan en $sistema: ${faltan[*]}"
done

# --- 2. A rebuild keeps what the user keeps -------------------------------------
# The user's requests: a stored request and work rows, and the phases' work
# table (LUN_LOC of F_LUNA.mdb).
run="$arbol/bin/veldrana-run"
"$run" --folder "$sistema" --kind 1 --date 05/03/2026 --time 09:30:00 --lat -34:36:00 --lon -058:22:00 \
  --zone -03:00 --count 10 --interval 30 --unit minutos >/dev/null 2>"$trabajo/.corrida" ||
  fallo "la corrida en $sistema falló: $(cat "$trabajo/.corrida")"
"$run" --folder "$sistema" --kind fases --date 05/03/2026 --zone -03:00 >/dev/null 2>"$trabajo/.corrida" ||
  fallo "la corrida de fases en $sistema falló: $(cat "$trabajo/.corrida")"
for nombre in ENTRA.MDB F_LUNA.mdb MULTIPLE.MDB; do
  ! cmp -s "$sistema/$nombre" "$entrega/$nombre" || fallo "la corrida no cambió $nombre: la prueba no prueba nada"
done
# The folder held as the running program holds it.
cerrojo=""
if command -v perl >/dev/null; then
  tomar_cerrojo "$sistema" "$trabajo/.cerrojo"
  cerrojo="$cerrojo_pid"
  [ "$(cat "$trabajo/.cerrojo" 2>/dev/null)" = tomado ] || fallo "no se pudo tomar el cerrojo de $sistema"
fi
declare -A antes nodo
for nombre in "${escritos[@]}"; do antes[$nombre]="$(sha256sum < "$sistema/$nombre")"; done
while IFS= read -r nombre; do
  [ -n "$nombre" ] && nodo[$nombre]="$(stat -c %i "$sistema/$nombre")"
done < "$lista"
# The databases of veldrana-datos made anew: every file it delivers is put
# into the folder again, the seal list after them.
for nombre in "${de_datos[@]}"; do rm -f "$entrega/$nombre"; done
cmake --build "$arbol" --target veldrana -j"$(nproc)" >/dev/null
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
[ -z "$cerrojo" ] || soltar_cerrojo "$cerrojo"

# --- 3. The tests of the delivered tables, the folder used ----------------------
cmake --build "$arbol" --target test_ephemeris test_data -j"$(nproc)" >/dev/null
(cd "$arbol" && QT_QPA_PLATFORM=offscreen ctest -R '^(Tablas|Entregadas|CarpetaDePrueba)\.' --no-tests=error \
  -j"$(nproc)" --output-on-failure >/dev/null 2>&1) || fallo "las pruebas de las tablas entregadas leyeron la carpeta del usuario"
exit $falla
