// The exits at warehouse scale, each row side by side with its reference in
// one process (the two alternate, the fastest of each is kept, the ratio is
// a counter):
//   BM_Selector            the picker's load and proposal for an article in
//       1,000 and 4,000 positions against the raw read of the same rows (the
//       statement with the plain joins an index serves), and with 100
//       movements in each position against 1 (a 1,000,000-row table);
//   BM_GrabarLinea         1,000 saves of a line taking from 10 positions,
//       against a raw prepared transaction writing the same 11 rows; the
//       first saves against the last;
//   BM_Numeracion          the save's read of the last document number with
//       1,000,000 transfer rows against 1,000, and each against the raw read
//       of its index's end;
//   BM_Documento           the recall's and the report's statements of a
//       10-row document against the raw read of their rows, with 50 and
//       50,000 articles;
//   BM_Arranque            opening the database and learning the pending
//       view's fields, 1,000,000 pending lines against the demo;
//   BM_MemoriaGrilla       the most memory loading the pending grid takes,
//       1,000,000 pending lines against 10,000 (process peak RSS).
//
//   bench_exits --benchmark_counters_tabular=true
#include "common/BaseDemo.h"
#include "common/VariableEntorno.h"
#include "data/ModGlobalDatos.h"
#include "exits/Cantidad.h"
#include "exits/Comprobante.h"
#include "exits/GrabacionLinea.h"
#include "exits/Recuperacion.h"
#include "exits/ReporteAsignacion.h"
#include "exits/SelectorPosiciones.h"
#include "exits/cota/Escenarios.h"
#include "exits/cota/LecturaCruda.h"
#include "exits/cota/MemoriaProceso.h"
#include "grid/DiRaRiruUDB.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/OperadorGuionado.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace {

namespace mp = movimientos_prueba;

using lectura_cruda::Alternar;
using lectura_cruda::Crudo;
using lectura_cruda::Ms;

// A database object of its own on a scenario's file, opened as the start-up does.
std::unique_ptr<DB_Dll> Abrir(const BaseDemo& base) {
    VariableEntorno datos("VI000VE_DATA", base.Carpeta());
    auto db = std::make_unique<DB_Dll>();
    db->gServidor = "(sqlite)";
    db->gDBName = db->gUsuario = db->gUserPassWord = "DEMO";
    db->OpenServerADODB(false, 3, {}, false, false);
    return db;
}

void CargarSelector(DB_Dll& db) {
    SelectorPosiciones s;
    escenarios::PedirArticulo(s);
    s.Cargar(db);
    benchmark::DoNotOptimize(s.CantidadEnGrilla());
}

void BM_Selector(benchmark::State& state) {
    BaseDemo& historia = escenarios::Movimientos(1000000, 100);
    BaseDemo& simple = escenarios::Movimientos(1000000);
    const auto dbHistoria = Abrir(historia), dbSimple = Abrir(simple);
    for (auto _ : state) {
        // Against the raw read of the same rows, at 1,000 and 4,000 positions.
        for (int posiciones : {1000, 4000}) {
            BaseDemo& base = escenarios::Movimientos(100000, 1, posiciones);
            const auto db = Abrir(base);
            Crudo crudo(base);
            sqlite3_stmt* saldos = crudo.Preparar(escenarios::kSaldosCrudos);
            const auto [programa, referencia] =
                Alternar(15, [&] { CargarSelector(*db); }, [&] { Crudo::Recorrer(saldos); });
            const std::string n = std::to_string(posiciones);
            state.counters["programa_" + n + "_ms"] = programa;
            state.counters["crudo_" + n + "_ms"] = referencia;
            state.counters["razon_crudo_" + n] = programa / referencia;
        }
        const auto [conHistoria, sinHistoria] =
            Alternar(7, [&] { CargarSelector(*dbHistoria); }, [&] { CargarSelector(*dbSimple); });
        state.counters["1_por_posicion_ms"] = sinHistoria;
        state.counters["razon_historia"] = conHistoria / sinHistoria;
    }
}

void BM_GrabarLinea(benchmark::State& state) {
    // A base of its own: the saves change it.
    BaseDemo base(BaseDemo::Contenido::SoloEsquema);
    base.Ejecutar(mp::CargaMasiva(mp::Script(1000000)) + mp::PendienteParaGrabar());
    base.UsarComoCarpetaDatos();
    gDBPrincipal.Liberar();
    DB_Dll& db = *gDBPrincipal;
    db.gServidor = "(sqlite)";
    db.gDBName = db.gUsuario = db.gUserPassWord = "DEMO";
    db.OpenServerADODB(false, 3, {}, false, false);
    GrabadorLinea grabador(db);
    Crudo crudo(base);
    sqlite3_stmt* insertar = crudo.Preparar(
        "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA,TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,IDUNIDADBASE,CANTIDAD,NROLOTE,"
        "IDDEPOSITO,IDPOSICION,USUARIO,ANULADO,idmotivostock) VALUES ('2026-03-10','TRP','0002','00000000','X',"
        "'                    99999','  UN',?,'LB','   1',?,'DEMO',0,'   6')");
    const auto crudaDiez = [&] {
        crudo.Exec("BEGIN IMMEDIATE");
        for (int i = 1; i <= 11; ++i) {
            if (i <= 10) {
                sqlite3_bind_double(insertar, 1, -1);
                const QByteArray pos = QString("Z-%1").arg(i * 97, 4, 10, QChar('0')).toLatin1();
                sqlite3_bind_text(insertar, 2, pos.constData(), -1, SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_double(insertar, 1, 10);
                sqlite3_bind_null(insertar, 2);
            }
            sqlite3_step(insertar);
            sqlite3_reset(insertar);
        }
        crudo.Exec("COMMIT");
    };
    LineaAGrabar l = mp::LineaDiezPosiciones();
    for (auto _ : state) {
        std::vector<double> programa, cruda;
        for (int i = 0; i < 1000; ++i) {
            // A new document every ten lines.
            const bool numerar = i % 10 == 0;
            ResultadoGrabacion r;
            programa.push_back(Ms([&] { r = grabador.Grabar(l, numerar); }));
            if (!r.grabada) {
                state.SkipWithError("la linea no se grabo");
                return;
            }
            l.sucursal = r.sucursal;
            l.numero = r.numero;
            l.letra = r.letra;
            cruda.push_back(Ms(crudaDiez));
        }
        const auto menor = [](auto a, auto b) { return *std::min_element(a, b); };
        const double primeras = menor(programa.begin(), programa.begin() + 10);
        const double ultimas = menor(programa.end() - 10, programa.end());
        // Best against best over the same 1,000 alternations.
        const double programaMin = menor(programa.begin(), programa.end());
        const double crudaMin = menor(cruda.begin(), cruda.end());
        state.counters["primeras_ms"] = primeras;
        state.counters["ultimas_ms"] = ultimas;
        state.counters["programa_ms"] = programaMin;
        state.counters["cruda_ms"] = crudaMin;
        state.counters["razon_cruda"] = programaMin / crudaMin;
        state.counters["razon_1000"] = ultimas / primeras;
    }
    gDBPrincipal.Liberar();
}

void BM_Numeracion(benchmark::State& state) {
    BaseDemo& chica = escenarios::Base(escenarios::Transferencias(1000));
    BaseDemo& grande = escenarios::Base(escenarios::Transferencias(1000000));
    const auto dbChica = Abrir(chica), dbGrande = Abrir(grande);
    Crudo crudoChica(chica), crudoGrande(grande);
    sqlite3_stmt* finChica = crudoChica.Preparar(escenarios::kUltimoCrudo);
    sqlite3_stmt* finGrande = crudoGrande.Preparar(escenarios::kUltimoCrudo);
    // As the save reads it: inside its write transaction.
    const auto leer = [](DB_Dll& db) {
        db.gCnn.BeginTrans();
        vq::Recordset rs;
        rs.Open(db.ConvertirSentencia(SentenciaUltimoNumero(true)), db.gCnn, 0, 1);
        benchmark::DoNotOptimize(rs.Fields()["NUMERO"].Value().ToLong());
        rs.Close();
        db.gCnn.RollbackTrans();
    };
    const auto crudo = [](Crudo& c, sqlite3_stmt* st) {
        c.Exec("BEGIN IMMEDIATE");
        Crudo::Recorrer(st);
        c.Exec("ROLLBACK");
    };
    for (auto _ : state) {
        const auto [g, cg] = Alternar(21, [&] { leer(*dbGrande); }, [&] { crudo(crudoGrande, finGrande); });
        const auto [c, cc] = Alternar(21, [&] { leer(*dbChica); }, [&] { crudo(crudoChica, finChica); });
        state.counters["1000000_ms"] = g;
        state.counters["1000_ms"] = c;
        state.counters["razon"] = g / c;
        state.counters["razon_crudo_1000000"] = g / cg;
        state.counters["razon_crudo_1000"] = c / cc;
    }
}

// The recall's groups and the report's rows of a 10-row document, against
// the raw read of the same rows, with 50 and 50,000 articles.
void BM_Documento(benchmark::State& state) {
    const ClaveComprobante clave{"0001", "00000001", "X"};
    for (auto _ : state)
        for (int articulos : {50, 50000}) {
            BaseDemo& base = escenarios::Base(escenarios::Catalogo(articulos));
            const auto db = Abrir(base);
            Crudo crudo(base);
            const QString grupos = SentenciaGrupos(*db, clave);
            const QString reporte = SentenciaReporte(*db, {{"V_MV_Stock_QUIRSEN", "TC", "TRP"},
                                                           {"V_MV_Stock_QUIRSEN", "sucursal", clave.sucursal},
                                                           {"V_MV_Stock_QUIRSEN", "numero", clave.numero},
                                                           {"V_MV_Stock_QUIRSEN", "letra", clave.letra}});
            for (const auto& [nombre, leido, cruda] : {std::tuple{"recuperacion_", grupos, escenarios::kGruposCrudos},
                                                       std::tuple{"reporte_", reporte, escenarios::kReporteCrudo}}) {
                const QString& sql = leido;  // a lambda captures a variable, not a structured binding (clang 14)
                sqlite3_stmt* st = crudo.Preparar(cruda);
                const auto [p, c] = Alternar(31, [&] {
                    vq::Recordset rs;
                    db->AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
                    db->CierraRecordset(rs);
                }, [&] { Crudo::Recorrer(st); });
                state.counters[std::string(nombre) + std::to_string(articulos) + "_razon_crudo"] = p / c;
            }
        }
}

void BM_Arranque(benchmark::State& state) {
    static BaseDemo demo(BaseDemo::Contenido::Demo);
    BaseDemo& grande = escenarios::Pendientes(1000000);
    const auto arrancar = [](const BaseDemo& base) {
        const auto db = Abrir(base);
        vq::Recordset rs;
        db->AbrirRecordset("SELECT TOP 1 * FROM Stk_Quirsen_Sin_Zudozed WHERE 1 = 0", rs, &db->gCnn, 2, 3, -1, true);
        benchmark::DoNotOptimize(rs.Fields().Count());
    };
    for (auto _ : state) {
        const auto [g, d] = Alternar(7, [&] { arrancar(grande); }, [&] { arrancar(demo); });
        state.counters["1000000_ms"] = g;
        state.counters["demo_ms"] = d;
        state.counters["razon"] = g / d;
    }
}

// The process's peak resident memory while the grid loads, in MiB.
double PicoCargaGrilla(const BaseDemo& base) {
    VariableEntorno datos("VI000VE_DATA", base.Carpeta());
    long pico = 0;
    {
        DiRaRiruUDB grilla;
        grilla.pConnString = kCadenaDemo;
        grilla.SetSql(kSentenciaPendientes);
        memoria_proceso::ReiniciarPico();
        grilla.LoadDiRARiru();
        pico = memoria_proceso::PicoKb();
    }
    gDBPrincipal.Liberar();
    return pico / 1024.0;
}

void BM_MemoriaGrilla(benchmark::State& state) {
    BaseDemo& chica = escenarios::Pendientes(10000);
    BaseDemo& grande = escenarios::Pendientes(1000000);
    for (auto _ : state) {
        double c = 1e300, g = 1e300;
        for (int i = 0; i < 3; ++i) {
            c = std::min(c, PicoCargaGrilla(chica));
            g = std::min(g, PicoCargaGrilla(grande));
        }
        state.counters["pico_10000_MiB"] = c;
        state.counters["pico_1000000_MiB"] = g;
        state.counters["razon"] = g / c;
    }
}

BENCHMARK(BM_Selector)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrabarLinea)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Numeracion)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Documento)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Arranque)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoriaGrilla)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    return 0;
}
