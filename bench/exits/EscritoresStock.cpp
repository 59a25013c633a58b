// Other programs' writes to the movement table, each with the stock triggers
// against the same SQL on a copy without them (tests/exits/cota/
// EscritoresStock.h); the ratio is a counter:
//   BM_Formas/historia    an import of 10,000 mixed rows in each shape a
//                         writer has: one literal INSERT a row (as the
//                         sqlite3 shell is fed a script: razon_literal), one
//                         prepared INSERT run a row (razon_preparada), one
//                         INSERT ... SELECT (razon_conjunto), into an empty
//                         file (historia:0) or one of 200,000 movements (1);
//   BM_Documento/n        one imported document of n lines without position;
//   BM_Pendientes/anular  100,000 pending lines cancelled (UPDATE ANULADO);
//   BM_Pendientes/borrar  the same lines deleted;
//   BM_Mezcla/vacia       100,000 mixed rows inserted into an empty file;
//   BM_Mezcla/millon      the same into a file of 1,000,000 movements;
//   BM_Borrar             BORRAR of a transfer document of 1,000 lines;
//   BM_Suelo/mezcla/sin_rechazo
//                         the least any row trigger adds: the document of
//                         20,000 lines (mezcla:0) or the mixed rows into an
//                         empty file (1) with the stock triggers replaced by
//                         a single trigger that only writes the stock
//                         tables' rows (no first-row upkeep, no credits, no
//                         deletes), with the refusal of REPLACE kept (0) or
//                         dropped too (1).
//
//   bench_exits_escritores --benchmark_counters_tabular=true
#include "exits/cota/EscritoresStock.h"

#include <benchmark/benchmark.h>

namespace {

namespace es = escritores;

// `filas`: movement rows the case writes. What the triggers add per row is
// their own work; the ratio also moves with the reference (an index the
// movement table no longer keeps makes the copy without triggers cheaper).
void Informar(benchmark::State& state, const es::Tiempos& t, int filas) {
    state.counters["triggers_ms"] = t.con;
    state.counters["sin_triggers_ms"] = t.sin;
    state.counters["razon"] = t.Razon();
    state.counters["triggers_us_fila"] = (t.con - t.sin) * 1000.0 / filas;
}

const es::Par& Vacia() {
    static const es::Par par(QString{});
    return par;
}

void BM_Formas(benchmark::State& state) {
    static const es::Par historia(es::Historia());
    for (auto _ : state) {
        const es::Formas f = es::MedirFormas(state.range(0) ? historia : Vacia(), 10000, 5);
        state.counters["razon_literal"] = f.literal.Razon();
        state.counters["razon_preparada"] = f.preparada.Razon();
        state.counters["razon_conjunto"] = f.conjunto.Razon();
        state.counters["literal_us_fila"] = f.literal.con / 10.0;  // ms for 10,000 rows: us a row
        state.counters["literal_sin_us_fila"] = f.literal.sin / 10.0;
        state.counters["preparada_us_fila"] = f.preparada.con / 10.0;
        state.counters["preparada_sin_us_fila"] = f.preparada.sin / 10.0;
    }
}
BENCHMARK(BM_Formas)->ArgName("historia")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Documento(benchmark::State& state) {
    const int lineas = static_cast<int>(state.range(0));
    for (auto _ : state) Informar(state, es::Medir(Vacia(), es::Documento(lineas), 3), lineas);
}
BENCHMARK(BM_Documento)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Crecimiento(benchmark::State& state) {
    for (auto _ : state) state.counters["crecimiento_20k_2k"] = es::Crecimiento(Vacia(), 2000, 20000, 5);
}
BENCHMARK(BM_Crecimiento)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Pendientes(benchmark::State& state) {
    static const es::Par par(es::Pendientes(100000));
    for (auto _ : state)
        Informar(state, es::Medir(par, state.range(0) ? es::kBorrarPendientes : es::kAnularPendientes, 3), 100000);
}
BENCHMARK(BM_Pendientes)->ArgName("borrar")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Mezcla(benchmark::State& state) {
    static const es::Par millon(movimientos_prueba::CargaMasiva(movimientos_prueba::Script(1000000)));
    for (auto _ : state) Informar(state, es::Medir(state.range(0) ? millon : Vacia(), es::Mezcla(100000), 3), 100000);
}
BENCHMARK(BM_Mezcla)->ArgName("millon")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Borrar(benchmark::State& state) {
    static const es::Par par(es::Transferencia(1000));
    // BORRAR cancels the document's 2,000 rows: one from a position and one without, a line.
    for (auto _ : state) Informar(state, es::Medir(par, es::kBorrarTransferencia, 5), 2000);
}
BENCHMARK(BM_Borrar)->Iterations(1)->Unit(benchmark::kMillisecond);

// Inserts only, codes as spelled (not folded) in each statement: a floor
// for the ratios above, not a schema.
const QString kSuelo = QStringLiteral(R"(
DROP TRIGGER TR_MV_STOCK_QUIRSEN_ALTA;
DROP TRIGGER TR_MV_STOCK_QUIRSEN_BAJA;
DROP TRIGGER TR_MV_STOCK_QUIRSEN_CAMBIO;
CREATE TRIGGER TR_SUELO_PENDIENTE AFTER INSERT ON V_MV_STOCK_QUIRSEN
WHEN new.ANULADO = 0 AND new.IDPOSICION IS NULL
BEGIN
    INSERT INTO STK_PENDIENTES (P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD, IDDEPOSITO, IDARTICULO, NROLOTE, IDUNIDAD,
                                DESCRIPCION, SUMA, SUMA_REDONDA, COLOCADO, SALIDAS, FILAS, PRIMERA)
    VALUES (new.IDDEPOSITO, new.IDARTICULO, IFNULL(new.NROLOTE, ''), IFNULL(new.IDUNIDADBASE, ''),
            new.IDDEPOSITO, new.IDARTICULO, CASE WHEN TRIM(new.NROLOTE) <> '' THEN new.NROLOTE END,
            CASE WHEN TRIM(new.IDUNIDADBASE) <> '' THEN new.IDUNIDADBASE END,
            (SELECT a.DESCRIPCION FROM V_MA_ARTICULOS a WHERE a.IDARTICULO = new.IDARTICULO),
            new.CANTIDAD, ROUND(new.CANTIDAD, 4), MAX(new.CANTIDAD, 0), MIN(new.CANTIDAD, 0), 1, new.ID)
        ON CONFLICT DO UPDATE
       SET SUMA = SUMA + excluded.SUMA, SUMA_REDONDA = ROUND(SUMA + excluded.SUMA, 4),
           COLOCADO = COLOCADO + excluded.COLOCADO, SALIDAS = SALIDAS + excluded.SALIDAS, FILAS = FILAS + 1,
           PRIMERA = MIN(PRIMERA, new.ID);
    INSERT INTO STK_PENDIENTES_CPTE (TC, CPTE, P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD, IDDEPOSITO, IDARTICULO,
                                     NROLOTE, IDUNIDAD, SALIDAS, FILAS, PRIMERA)
    SELECT new.TC, new.SUCURSAL || new.NUMERO || new.LETRA, new.IDDEPOSITO, new.IDARTICULO,
           IFNULL(new.NROLOTE, ''), IFNULL(new.IDUNIDADBASE, ''), new.IDDEPOSITO, new.IDARTICULO,
           CASE WHEN TRIM(new.NROLOTE) <> '' THEN new.NROLOTE END,
           CASE WHEN TRIM(new.IDUNIDADBASE) <> '' THEN new.IDUNIDADBASE END, new.CANTIDAD, 1, new.ID
     WHERE new.CANTIDAD < 0
        ON CONFLICT DO UPDATE SET SALIDAS = SALIDAS + excluded.SALIDAS, FILAS = FILAS + 1,
           PRIMERA = MIN(IFNULL(PRIMERA, new.ID), new.ID);
END;
CREATE TRIGGER TR_SUELO_SALDO AFTER INSERT ON V_MV_STOCK_QUIRSEN
WHEN new.ANULADO = 0 AND new.IDPOSICION IS NOT NULL
BEGIN
    UPDATE STK_SALDOS SET SALDO = SALDO + new.CANTIDAD, FILAS = FILAS + 1
     WHERE rowid = (SELECT g.rowid FROM STK_SALDOS g
                     WHERE g.IDDEPOSITO = new.IDDEPOSITO AND g.IDARTICULO = new.IDARTICULO
                       AND g.NROLOTE IS CASE WHEN TRIM(new.NROLOTE) <> '' THEN new.NROLOTE END
                       AND g.IDPOSICION = new.IDPOSICION
                       AND g.IDUNIDAD IS CASE WHEN TRIM(new.IDUNIDADBASE) <> '' THEN new.IDUNIDADBASE END);
    INSERT INTO STK_SALDOS (P_DEPOSITO, P_POSICION, P_ARTICULO, P_LOTE, P_UNIDAD, IDDEPOSITO, IDPOSICION, IDARTICULO,
                            NROLOTE, IDUNIDAD, SALDO, FILAS)
    SELECT new.IDDEPOSITO, new.IDPOSICION, new.IDARTICULO, IFNULL(new.NROLOTE, ''), IFNULL(new.IDUNIDADBASE, ''),
           new.IDDEPOSITO, new.IDPOSICION, new.IDARTICULO, CASE WHEN TRIM(new.NROLOTE) <> '' THEN new.NROLOTE END,
           CASE WHEN TRIM(new.IDUNIDADBASE) <> '' THEN new.IDUNIDADBASE END, new.CANTIDAD, 1
     WHERE changes() = 0;
    INSERT INTO STK_ARTICULOS (IDARTICULO, STOCK, FILAS) VALUES (new.IDARTICULO, new.CANTIDAD, 1)
        ON CONFLICT DO UPDATE SET STOCK = STOCK + excluded.STOCK, FILAS = FILAS + 1;
END;
)");

void BM_Suelo(benchmark::State& state) {
    const bool mezcla = state.range(0), sinRechazo = state.range(1);
    static const es::Par conRechazo(QString{}, kSuelo),
        sinRechazoPar(QString{}, kSuelo + "DROP TRIGGER TR_MV_STOCK_QUIRSEN_REEMPLAZO;");
    const int filas = mezcla ? 100000 : 20000;
    const QString sql = mezcla ? es::Mezcla(filas) : es::Documento(filas);
    for (auto _ : state) Informar(state, es::Medir(sinRechazo ? sinRechazoPar : conRechazo, sql, 5), filas);
}
BENCHMARK(BM_Suelo)
    ->ArgNames({"mezcla", "sin_rechazo"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
