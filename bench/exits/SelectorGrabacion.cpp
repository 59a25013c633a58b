// The position picker and the line save over a large movement table:
//   BM_Selector/100000, BM_Selector/1000000  load and propose for an article
//       held in 1,000 positions (the balance query reaches the table through
//       its index, so both cost about the same; test_exits_cota enforces at
//       most 1.5 times);
//   BM_GrabarLinea/1000000  save a line taking 1 from each of 10 positions,
//       in one write transaction through the batch runner (the first
//       iteration numbers the document, the others add lines to it).
//
//   bench_exits --benchmark_counters_tabular=true
#include "common/BaseDemo.h"
#include "exits/Cantidad.h"
#include "exits/GrabacionLinea.h"
#include "exits/MovimientosPrueba.h"
#include "exits/SelectorPosiciones.h"
#include "data/ModGlobalDatos.h"
#include "platform/ui/OperadorGuionado.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

namespace mp = movimientos_prueba;

// One database per size for the whole run; the shared database object is
// opened on the one in use.
std::map<int, std::unique_ptr<BaseDemo>> bases;
int abierta = 0;

DB_Dll& Abrir(int filas) {
    auto& base = bases[filas];
    if (!base) {
        base = std::make_unique<BaseDemo>(BaseDemo::Contenido::SoloEsquema);
        base->Ejecutar(mp::Script(filas));
    }
    if (abierta != filas) {
        base->UsarComoCarpetaDatos();
        gDBPrincipal.Liberar();
        DB_Dll& db = *gDBPrincipal;
        db.gServidor = "(sqlite)";
        db.gDBName = db.gUsuario = db.gUserPassWord = "DEMO";
        db.OpenServerADODB(false, 3, {}, false, false);
        abierta = filas;
    }
    return *gDBPrincipal;
}

void BM_Selector(benchmark::State& state) {
    DB_Dll& db = Abrir(static_cast<int>(state.range(0)));
    size_t filas = 0;
    for (auto _ : state) {
        SelectorPosiciones s;
        s.eIdDeposito = "1";
        s.eIdArticulo = mp::kArticulo;
        s.eNroLote = mp::kLote;
        s.eCantidadPedida = LeerCantidad("5000000").value();
        s.Cargar(db);
        filas = s.Filas().size();
        benchmark::DoNotOptimize(s.CantidadEnGrilla());
    }
    state.counters["posiciones"] = static_cast<double>(filas);
}

void BM_GrabarLinea(benchmark::State& state) {
    DB_Dll& db = Abrir(static_cast<int>(state.range(0)));
    GrabadorLinea grabador(db);
    LineaAGrabar l;
    l.modoAlta = true;
    l.deposito = "1";
    l.motivo = "6";
    l.articulo = mp::kArticulo;
    l.lote = mp::kLote;
    l.unidad = "UN";
    l.usuario = "DEMO";
    l.fecha = QDate::currentDate();
    QStringList posiciones, cantidades;
    for (int i = 1; i <= 10; ++i) {
        posiciones << QString("Z-%1").arg(i * 97, 4, 10, QChar('0'));
        cantidades << "1";
    }
    l.posiciones = "|" + posiciones.join('|') + "|";
    l.cantidades = "|" + cantidades.join('|') + "|";
    l.transferir = "10";
    bool numerar = true;
    int64_t grabadas = 0;
    for (auto _ : state) {
        const ResultadoGrabacion r = grabador.Grabar(l, numerar);
        if (!r.grabada) {
            state.SkipWithError("la linea no se grabo");
            break;
        }
        numerar = false;
        l.sucursal = r.sucursal;
        l.numero = r.numero;
        l.letra = r.letra;
        ++grabadas;
    }
    state.counters["lineas"] = static_cast<double>(grabadas);
}

BENCHMARK(BM_Selector)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrabarLinea)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No message may appear: one would mean a failed save.
    vq::InstalarOperador(std::make_unique<vq::OperadorGuionado>());
    gUsuarioLogeado = "DEMO";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gDBPrincipal.Liberar();
    bases.clear();
    return 0;
}
