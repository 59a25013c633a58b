#!/usr/bin/env bash
# The upgrade of a large file of an earlier schema, on a real X server: while
# it runs, the "Conectando Base de Datos" window is painted and what it says
# moves. Screenshots are the server's own screen file; the window's rows are
# read from it, and a read counts only when two reads in a row agree (the
# server may be writing it). "During the upgrade" is while the sqlite3 shell
# still reads the earlier version from the file (the upgrade's transaction
# is not yet committed).
#   actualizacion_visible.sh <program> <db folder> <fixtures folder>
# Exits 77 (skipped) only when Xvfb cannot start.
set -uo pipefail
PROGRAMA="$1"
DB="$2"
FIXTURES="$3"
MOVIMIENTOS=300000  # a few seconds of upgrade on a loaded machine
ESPERA=120          # seconds for the whole start-up

# The X server, the window manager and the data folder ($TMP/datos).
source "$(dirname "$0")/servidor_x.sh"
BASE="$VI000VE_DATA/DEMO.sqlite"
{ cat "$FIXTURES/schema_anterior.sql" "$DB/demo.sql"
  sed -e "s/{FILAS}/$MOVIMIENTOS/g" -e "s/{GRUPOS}/$((MOVIMIENTOS + 1))/g" "$FIXTURES/movimientos_anteriores.sql"
} | sqlite3 -bail "$BASE" >/dev/null || falla "la base de un esquema anterior"
sqlite3 -bail "$VI000VE_DATA/KT_RESUMENDIARI.sqlite" <"$DB/estadisticas.sql" >/dev/null || falla "la base de estadísticas"
VERSION="$(grep -o 'PRAGMA user_version = [0-9]*' "$DB/schema.sql" | tail -1 | grep -o '[0-9]*$')"
version() { sqlite3 "$BASE" "PRAGMA user_version" 2>/dev/null; }
[ "$(version)" = 0 ] || falla "la base de prueba no es del esquema anterior"

# The screen file: its header says where the pixels start and a row's length.
PANTALLA="$TMP/Xvfb_screen0"
read -r -a CABECERA <<<"$(od -An -tu4 --endian=big -N 100 -w100 "$PANTALLA")"
INICIO=$((CABECERA[0] + CABECERA[19] * 12))  # header, then the colour map
FILA=${CABECERA[12]}
# The window's pixels (its position and size from the server), one line of
# hexadecimal words per row.
vista_de() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)" || return 1
  ((WIDTH > 0 && HEIGHT > 0)) || return 1
  dd if="$PANTALLA" iflag=skip_bytes,count_bytes skip=$((INICIO + Y * FILA)) count=$((HEIGHT * FILA)) status=none |
    od -An -v -tx4 -w"$FILA" | cut -d' ' -f$((X + 2))-$((X + WIDTH + 1))
}

"$PROGRAMA" "@server=(sqlite);@dbname=DEMO;@usuario=DEMO;@Password=demo;@DEPOSITO=1;" >"$TMP/programa.log" 2>&1 &
PROGRAMA_PID=$!
PIDS+=($PROGRAMA_PID)
mkdir -p "$TMP/vistas"
durante=0
limite=$((SECONDS + ESPERA))
ahora_ms() { date +%s%3N; }
ultima=""       # the last picture read
desde=0         # when it was first read (ms)
quieta=0        # the longest time one picture was read again and again (ms)
while [ "$(version)" != "$VERSION" ]; do
  ((SECONDS < limite)) || falla "la actualización no terminó: $(cat "$TMP/programa.log")"
  kill -0 "$PROGRAMA_PID" 2>/dev/null || falla "el programa terminó: $(cat "$TMP/programa.log")"
  ventana="$(xdotool search --onlyvisible --name '^Conectando Base de Datos$' 2>/dev/null | head -1)"
  if [ -n "$ventana" ] && vista_de "$ventana" >"$TMP/a" && vista_de "$ventana" >"$TMP/b" && cmp -s "$TMP/a" "$TMP/b" &&
     [ "$(version)" = 0 ]; then
    durante=$((durante + 1))
    suma="$(md5sum <"$TMP/a" | cut -c1-32)"
    cp "$TMP/a" "$TMP/vistas/$suma"
    t=$(ahora_ms)
    if [ "$suma" != "$ultima" ]; then
      ultima="$suma"
      desde=$t
    fi
    ((t - desde > quieta)) && quieta=$((t - desde))
  fi
  sleep 0.1
done

# Painted: no picture of the window is black, or nearly so (a row of pixels
# is not a painted window: at most nine in ten of its pixels may be black).
# And it moved: at least three different pictures while the upgrade ran
# ("Iniciando", then two or more of "Actualizando ... N % hecho, S s"),
# never read the same for more than two seconds running.
distintas=0
for vista in "$TMP/vistas"/*; do
  [ -e "$vista" ] || continue
  read -r negros total < <(tr -s ' ' '\n' <"$vista" | grep -v '^$' |
    awk '/^(ff|00)?000000$/ { n++ } END { print n + 0, NR }')
  ((total > 0 && negros * 10 <= total * 9)) ||
    falla "la ventana estaba negra durante la actualización ($negros de $total píxeles negros)"
  distintas=$((distintas + 1))
done
((quieta <= 2000)) || falla "la ventana mostró lo mismo durante $quieta ms seguidos de la actualización"
((durante > 0)) || falla "la ventana \"Conectando Base de Datos\" no se vio durante la actualización"
((distintas >= 3)) || falla "la ventana mostró $distintas imagen(es) distinta(s) en $durante lecturas durante la actualización"

# The upgraded file agrees with its movements.
diferencias="$(sqlite3 "$BASE" <"$DB/revisar_stock.sql")"
[ -z "$diferencias" ] || falla "el stock no coincide con los movimientos: $diferencias"
echo "La actualización de $MOVIMIENTOS movimientos se vio: $distintas imágenes distintas en $durante lecturas" \
  "(a lo sumo $quieta ms sin cambio)."
