# Sourced by the real-screen tests: Xvfb on a free display, its screen kept
# in the file $TMP/Xvfb_screen0 (XWD format, read by a test as a
# screenshot), a window manager, a temporary folder $TMP removed at exit with
# every process in PIDS, and the program's data folder $TMP/datos.
# Exits 77 (skipped) only when Xvfb cannot start.
falla() { echo "FALLA: $*" >&2; exit 1; }
for herramienta in Xvfb xdotool matchbox-window-manager sqlite3; do
  command -v "$herramienta" >/dev/null || { [ "$herramienta" = Xvfb ] && { echo "SKIP: Xvfb no está instalado"; exit 77; }
                                            falla "$herramienta no está instalado (tools/preparar.sh lo instala)"; }
done

TMP="$(mktemp -d)"
PIDS=()
limpiar() {
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[$i]}" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$TMP"
}
trap limpiar EXIT

# A free display number from the server itself.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -fbdir "$TMP" 3>"$TMP/display" 2>"$TMP/xvfb.log" &
PIDS+=($!)
for _ in $(seq 100); do [ -s "$TMP/display" ] && break; sleep 0.1; done
[ -s "$TMP/display" ] || { echo "SKIP: Xvfb no pudo iniciar: $(tail -1 "$TMP/xvfb.log")"; exit 77; }
export DISPLAY=":$(head -1 "$TMP/display")"
matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
PIDS+=($!)

export VI000VE_DATA="$TMP/datos" VI000VE_INI="$TMP/no-existe.ini" HOME="$TMP" QT_QPA_PLATFORM=xcb
mkdir -p "$VI000VE_DATA"
