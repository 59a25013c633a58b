// The paged grid over a 100,000-row view: the first and the last page, at
// the default page size, on the program's pending-lines view and on a plain
// view over a table. Each page asks the database for that page only; on the
// embedded database a page past the middle is read from the end, so the last
// page costs about what the first does (test_grid_cota bounds it). The grid
// holds one page of rows (heap_MB stays the same for both). bench_grilla_lado
// sets these loads side by side with plain SQLite reads.
//
//   bench_grilla --benchmark_counters_tabular=true
#include "TablaPrueba.h"
#include "common/BaseDemo.h"
#include "data/ModGlobalDatos.h"
#include "grid/DiRaRiruUDB.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/OperadorQt.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

namespace {

constexpr int kFilas = 100000;

// One database and one loaded grid per statement for the whole run.
struct Escenario {
    std::unique_ptr<BaseDemo> base;
    std::unique_ptr<DiRaRiruUDB> grilla;
};

// Released before the application object goes.
Escenario escenarios[2];

Escenario& Preparar(bool pendientes) {
    Escenario& e = escenarios[pendientes ? 1 : 0];
    if (e.grilla) return e;
    e.base = std::make_unique<BaseDemo>(BaseDemo::Contenido::SoloEsquema);
    e.base->UsarComoCarpetaDatos();
    e.base->Ejecutar(pendientes ? PendientesPrueba(kFilas) : TablaPrueba(kFilas));
    e.grilla = std::make_unique<DiRaRiruUDB>();
    e.grilla->pConnString = kCadenaDemo;
    e.grilla->SetSql(pendientes ? kSentenciaPendientes : QStringLiteral("SELECT * FROM V_PRUEBA_GRILLA"));
    e.grilla->LoadDiRARiru();
    return e;
}

void CargarPagina(benchmark::State& state, bool pendientes, bool ultima) {
    DiRaRiruUDB& g = *Preparar(pendientes).grilla;
    g.CargarPagina(ultima ? g.UltimaPagina() : 1);
    for (auto _ : state) g.CargarGrid();
    state.counters["filas_en_pantalla"] = g.MsFlexGrid->Rows() - 1;
    state.counters["paginas"] = g.UltimaPagina();
    state.counters["heap_MB"] = static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

void BM_VistaSimple_Primera(benchmark::State& s) { CargarPagina(s, false, false); }
void BM_VistaSimple_Ultima(benchmark::State& s) { CargarPagina(s, false, true); }
void BM_Pendientes_Primera(benchmark::State& s) { CargarPagina(s, true, false); }
void BM_Pendientes_Ultima(benchmark::State& s) { CargarPagina(s, true, true); }

BENCHMARK(BM_VistaSimple_Primera)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VistaSimple_Ultima)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pendientes_Primera)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pendientes_Ultima)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vq::InstalarOperador(std::make_unique<vq::OperadorQt>());
    gUsuarioLogeado = "DEMO";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (Escenario& e : escenarios) e = {};
    gDBPrincipal.Liberar();
    return 0;
}
