#!/usr/bin/env bash
# The operator's day on a real X server, keyboard only: Xvfb with a window
# manager, keys sent with xdotool to the program on a fresh copy of the demo
# database, and the database checked afterwards with the sqlite3 shell.
#   dia_operador.sh <program> <db folder>
# Exits 77 (skipped) only when Xvfb cannot start.
set -uo pipefail
PROGRAMA="$1"
DB="$2"
ESPERA=20  # seconds for any one window or step, on a loaded machine too

# The X server, the window manager and the data folder ($TMP/datos).
source "$(dirname "$0")/servidor_x.sh"
cat "$DB/schema.sql" "$DB/demo.sql" | sqlite3 -bail "$VI000VE_DATA/DEMO.sqlite" >/dev/null || falla "la base de demostración"
sqlite3 -bail "$VI000VE_DATA/KT_RESUMENDIARI.sqlite" <"$DB/estadisticas.sql" >/dev/null || falla "la base de estadísticas"
cp "$VI000VE_DATA/DEMO.sqlite" "$TMP/antes.sqlite"
consulta() { sqlite3 -bail "${2:-$VI000VE_DATA/DEMO.sqlite}" "$1"; }

# Keys go to the window that has the focus, as the operator's do; a key that
# closes a window is released at once, or the next box would take it held.
tecla() { xdotool key --clearmodifiers --delay 60 "$@"; xdotool keyup "${@: -1}"; }
escribir() { xdotool type --delay 60 "$1"; }
activa() { xdotool getactivewindow getwindowname 2>/dev/null; }
# Waits until the active window's title matches (grep -E); the title read.
esperar_activa() {
  local limite=$((SECONDS + ESPERA)) titulo
  while ((SECONDS < limite)); do
    titulo="$(activa)" && [[ "$titulo" =~ $1 ]] && return 0
    sleep 0.2
  done
  falla "no apareció la ventana \"$1\" (activa: \"$(activa)\")"
}

"$PROGRAMA" "@server=(sqlite);@dbname=DEMO;@usuario=DEMO;@Password=demo;@DEPOSITO=1;" >"$TMP/programa.log" 2>&1 &
PROGRAMA_PID=$!
PIDS+=($PROGRAMA_PID)
VENTANA="$(timeout "$ESPERA" xdotool search --sync --onlyvisible --name '^Asignacion de Posiciones' | head -1)"
[ -n "$VENTANA" ] || falla "la ventana principal no se abrió: $(cat "$TMP/programa.log")"
xdotool windowactivate --sync "$VENTANA" 2>/dev/null || xdotool windowfocus --sync "$VENTANA"
esperar_activa '^Asignacion de Posiciones'


# The focus starts on the document type: Tab through the header and the
# filter to "Cargar >>>", and Enter on it loads the lines; the cursor lands on
# the first line's Transferir cell.
for _ in $(seq 11); do tecla Tab; done
tecla Return
# The window takes no keys while it loads the page (nothing outside it shows
# when that ends): a pause before typing.
sleep 2
escribir 12
tecla Return
esperar_activa '^Seleccion de Posiciones'
# The picker opens on the first position's quantity: more than it holds,
# confirmed by Enter or by F2, is refused with a box; the editor stays open
# on that row with the refused value selected, so what is typed next
# replaces it and F2 saves it. Had the box left the keyboard elsewhere, the
# 12 would be lost and F2 would ask about a shorter grid instead of closing
# the picker.
for confirma in Return F2; do
  escribir 99999
  tecla "$confirma"
  esperar_activa '^Aviso al operador'
  tecla Return
  esperar_activa '^Seleccion de Posiciones'
done
escribir 12
tecla F2
esperar_activa '^Asignacion de Posiciones'

# The line is saved: the cursor is on the next line.
limite=$((SECONDS + ESPERA))
until [ "$(consulta "SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' AND NUMERO='00000002'")" -gt 0 ]; do
  ((SECONDS < limite)) || falla "la línea no se grabó"
  sleep 0.2
done
# F7: the report of the document, previewed with its number in the title;
# Esc closes the preview.
tecla F7
esperar_activa '0001-00000002-X'
tecla Escape
esperar_activa '^Asignacion de Posiciones'
ls "$VI000VE_DATA"/reportes/*.pdf >/dev/null 2>&1 || falla "F7 no escribió el reporte"
# F10 until the program ends: a key that comes while the closed preview still
# holds the window is lost, and closing twice is closing.
limite=$((SECONDS + ESPERA))
while kill -0 "$PROGRAMA_PID" 2>/dev/null; do
  ((SECONDS < limite)) || falla "F10 no cerró el programa"
  tecla F10
  for _ in $(seq 10); do kill -0 "$PROGRAMA_PID" 2>/dev/null && sleep 0.2; done
done
wait "$PROGRAMA_PID"; salida=$?
# F10 closed the program.
[ "$salida" -eq 0 ] || falla "el programa terminó con $salida: $(cat "$TMP/programa.log")"

# One line: its positive row, and the positions' rows taking the same 12.
lineas="$(consulta "SELECT trim(IDARTICULO), NROLOTE, CANTIDAD FROM V_MV_STOCK_QUIRSEN
  WHERE TC='TRP' AND NUMERO='00000002' AND IDPOSICION IS NULL")"
IFS='|' read -r ARTICULO LOTE CANTIDAD <<<"$lineas"
[ "$(wc -l <<<"$lineas")" -eq 1 ] && [ "$CANTIDAD" = 12.0 ] || falla "se grabó \"$lineas\" y no una línea de 12"
posiciones="$(consulta "SELECT SUM(CANTIDAD), COUNT(*) > 0 FROM V_MV_STOCK_QUIRSEN
  WHERE TC='TRP' AND NUMERO='00000002' AND IDPOSICION IS NOT NULL")"
[ "$posiciones" = "-12.0|1" ] || falla "las posiciones suman \"$posiciones\""
# The stock moved once: every stock table agrees with the movements, and the
# line's pending quantity went down by 12.
diferencias="$(sqlite3 "$VI000VE_DATA/DEMO.sqlite" <"$DB/revisar_stock.sql")"
[ -z "$diferencias" ] || falla "el stock no coincide con los movimientos: $diferencias"
pendiente() {
  consulta "SELECT COALESCE(SUM(Cantidadneg), 0) FROM Stk_Quirsen_Sin_Zudozed WHERE IDDEPOSITO = '   1'
    AND trim(IDARTICULO) = '$ARTICULO' AND NROLOTE = '$LOTE'" "$@"
}
antes="$(pendiente "$TMP/antes.sqlite")" ahora="$(pendiente)"
awk -v a="$antes" -v b="$ahora" 'BEGIN { exit !(a - b == 12) }' || falla "lo pendiente pasó de $antes a $ahora"
echo "El día del operador: un valor rechazado con Enter y con F2, luego la línea $ARTICULO $LOTE grabada con 12, el stock movido una vez."
