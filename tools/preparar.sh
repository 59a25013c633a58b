#!/usr/bin/env bash
# Shared by ./run and ./test: installs the Debian packages the build needs when
# any is missing, then configures and builds into build/: the ninja targets
# given as arguments (./run: the program), or everything (./test).
set -euo pipefail

PAQUETES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libsqlite3-dev sqlite3 unixodbc-dev odbcinst libsqliteodbc
          tdsodbc libxlsxwriter-dev googletest libgtest-dev libgmock-dev libbenchmark-dev poppler-utils unzip
          qt6-translations-l10n xvfb xdotool matchbox-window-manager)

faltantes=()
for p in "${PAQUETES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltantes+=("$p")
done
if [ ${#faltantes[@]} -gt 0 ]; then
  echo "Instalando paquetes: ${faltantes[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${faltantes[@]}"
fi

RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake -S "$RAIZ" -B "$RAIZ/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$RAIZ/build" "$@"
