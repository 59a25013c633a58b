// Other programs' writes to the movement table, each with the stock triggers
// against the same SQL on a copy without them (tests/exits/cota/
// EscritoresStock.h); the ratio is a counter:
//   BM_Documento/n        one imported document of n lines without position;
//   BM_Pendientes/anular  100,000 pending lines cancelled (UPDATE ANULADO);
//   BM_Pendientes/borrar  the same lines deleted;
//   BM_Mezcla/vacia       100,000 mixed rows inserted into an empty file;
//   BM_Mezcla/millon      the same into a file of 1,000,000 movements;
//   BM_Borrar             BORRAR of a transfer document of 1,000 lines.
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

}  // namespace

BENCHMARK_MAIN();
