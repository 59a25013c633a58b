// The look-up tree window over a warehouse's codes: 10,000 positions by the
// prefix builder and 5,000 families by the families builder. Each builder
// finds a node's parent through a key-to-node map, so the cost grows with
// the rows, not with their square (test_lookup holds both under a second).
//
//   bench_listas --benchmark_counters_tabular=true
#include "ArbolGrande.h"
#include "common/BaseDemo.h"
#include "data/ModGlobalDatos.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "platform/ui/OperadorQt.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

std::unique_ptr<BaseDemo> base;

void Abrir(int posiciones, int familias) {
    gDBPrincipal.Liberar();
    base = std::make_unique<BaseDemo>(BaseDemo::Contenido::SoloEsquema);
    base->UsarComoCarpetaDatos();
    base->Ejecutar(CrearPosicionesArbol(posiciones) + CrearFamiliasArbol(familias));
    DB_Dll& db = *gDBPrincipal;
    db.gServidor = QStringLiteral("(sqlite)");
    db.gDBName = db.gUsuario = db.gUserPassWord = QStringLiteral("DEMO");
    db.OpenServerADODB(false, 3, {}, false, false);
}

void Construir(benchmark::State& state, const QString& sql) {
    const int filas = static_cast<int>(state.range(0));
    Abrir(filas, filas);
    Lib_FrmCons3Tree arbol;
    for (auto _ : state) {
        arbol.sql = sql;
        arbol.Form_Load();
    }
    state.counters["nodos"] = arbol.Nodos();
    state.SetComplexityN(filas);
}

void BM_ArbolPosiciones(benchmark::State& s) {
    Construir(s, QStringLiteral("SELECT CODIGO, DESCRIPCION FROM ARBOL_POSICIONES ORDER BY CODIGO"));
}
void BM_ArbolFamilias(benchmark::State& s) { Construir(s, QStringLiteral("select * from v_ta_familias")); }

BENCHMARK(BM_ArbolPosiciones)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ArbolFamilias)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vq::InstalarOperador(std::make_unique<vq::OperadorQt>());
    gUsuarioLogeado = "DEMO";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gDBPrincipal.Liberar();
    base.reset();
    return 0;
}
