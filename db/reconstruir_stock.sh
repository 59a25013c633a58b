#!/bin/sh
# Rebuilds the stock tables of a company database from its movements, in one
# transaction, as opening a file of an earlier schema does: after a bulk load
# made without the stock triggers, or after any doubt (db/revisar_stock.sql
# shows the differences first).
#   db/reconstruir_stock.sh DEMO.sqlite
set -eu
[ $# -eq 1 ] && [ -f "$1" ] || { echo "uso: $0 ARCHIVO.sqlite" >&2; exit 2; }
dir=$(dirname "$0")
{
    # As the program's upgrade: the dropped tables' pages need no zeroing, and
    # the sorts of the index builds may share a few threads.
    printf '.output /dev/null\nPRAGMA secure_delete = FAST;\nPRAGMA threads = 4;\n.output stdout\n'
    echo "BEGIN IMMEDIATE;"
    sed -n '/^-- Stock balances and pending lines$/,/^-- end of stock section$/p' "$dir/schema.sql"
    echo "COMMIT;"
} | sqlite3 -bail "$1"
