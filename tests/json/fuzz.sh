#!/usr/bin/env bash
# Builds the JSON reader and script evaluator with libFuzzer and the address
# and undefined-behaviour sanitizers (clang), and fuzzes them.
#   tests/json/fuzz.sh [seconds=30] [more libFuzzer options]
# The program and the growing corpus stay in build-fuzz-json/ (FUZZ_DIR to
# change it); a crashing input is written there as crash-*.
set -euo pipefail
RAIZ="$(cd "$(dirname "$0")/../.." && pwd)"
SEGUNDOS="${1:-30}"
[ $# -gt 0 ] && shift
SALIDA="${FUZZ_DIR:-$RAIZ/build-fuzz-json}"
mkdir -p "$SALIDA/corpus"
cp -n "$RAIZ"/tests/json/fuzz/corpus/* "$SALIDA/corpus/"

# Qt is built for position-independent code: -fPIC is required with it.
clang++ -std=c++20 -g -O1 -fPIC -Wall -Wextra \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$RAIZ/src" -I"$RAIZ/tests/json" $(pkg-config --cflags Qt6Core) \
    "$RAIZ"/src/json/*.cpp "$RAIZ"/tests/json/fuzz/fuzz_json.cpp \
    $(pkg-config --libs Qt6Core) -o "$SALIDA/fuzz_json"

cd "$SALIDA"
exec ./fuzz_json -max_total_time="$SEGUNDOS" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -dict="$RAIZ/tests/json/fuzz/json.dict" "$@" corpus
