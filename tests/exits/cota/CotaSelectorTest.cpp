// The picker's load costs what the raw indexed read of its rows does, at
// 1,000 and at 4,000 positions. Its balance statement reads the balances kept per position:
// loading an article held in 1,000 positions and proposing costs about the
// same whether the movement table holds 100,000 or 1,000,000 rows, and
// whether the article has 1 or 100 movements in each position (at most 1.5
// times, the fastest of alternating loads compared, with a millisecond of
// slack for timer noise on so short a load).
#include "Escenarios.h"
#include "LecturaCruda.h"
#include "exits/EntornoExits.h"
#include "exits/SelectorPosiciones.h"
#include "platform/ado/sqlite/RevisionPaginas.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

namespace mp = movimientos_prueba;

// A database object of its own on the scenario's file.
std::unique_ptr<DB_Dll> Abrir(BaseDemo& base) {
    VariableEntorno datos("VI000VE_DATA", base.Carpeta());
    auto db = std::make_unique<DB_Dll>();
    AbrirDemo(*db);
    return db;
}

// One load and proposal, in milliseconds.
double Cargar(DB_Dll& db) {
    SelectorPosiciones s;
    escenarios::PedirArticulo(s);
    const double ms = lectura_cruda::Ms([&] { s.Cargar(db); });
    EXPECT_EQ(s.Filas().size(), size_t(mp::kPosiciones));
    EXPECT_EQ(s.CantidadEnGrilla(), s.eCantidadPedida);  // 50 positions of 100,000
    return ms;
}

// The two databases' loads alternate; each keeps its fastest.
std::pair<double, double> Comparar(BaseDemo& a, BaseDemo& b) {
    gUsuarioLogeado = "DEMO";
    const auto dbA = Abrir(a), dbB = Abrir(b);
    double mejorA = 1e9, mejorB = 1e9;
    for (int i = 0; i < 7; ++i) {
        mejorA = std::min(mejorA, Cargar(*dbA));
        mejorB = std::min(mejorB, Cargar(*dbB));
    }
    return {mejorA, mejorB};
}

TEST(CotaSelector, TheBalanceQueryCostDoesNotGrowWithTheMovementTable) {
    const auto [chica, grande] = Comparar(escenarios::Movimientos(100000), escenarios::Movimientos(1000000));
    RecordProperty("ms_100000", QString::number(chica).toStdString());
    RecordProperty("ms_1000000", QString::number(grande).toStdString());
    EXPECT_LE(grande, 1.5 * chica + 1.0) << "100,000 rows: " << chica << " ms; 1,000,000 rows: " << grande << " ms";
}

TEST(CotaSelector, TheBalanceQueryCostDoesNotGrowWithTheArticlesHistory) {
    const auto [una, cien] = Comparar(escenarios::Movimientos(1000000), escenarios::Movimientos(1000000, 100));
    RecordProperty("ms_1_por_posicion", QString::number(una).toStdString());
    RecordProperty("ms_100_por_posicion", QString::number(cien).toStdString());
    EXPECT_LE(cien, 1.5 * una + 1.0) << "1 movement per position: " << una << " ms; 100: " << cien << " ms";
}

// The program's load of the article held in `posiciones` positions against
// the raw read of the same rows, alternated in one run: the ratio of the
// fastest of 101 (a few milliseconds each, in this thread's processor time;
// 31 read 1.6 at times with a build of eight jobs beside the test, its
// compilers taking the caches).
double RazonCruda(int posiciones) {
    BaseDemo& base = escenarios::Movimientos(100000, 1, posiciones);
    const auto db = Abrir(base);
    // The open's check of every page runs beside the first reads: timed
    // after it, as the operator's picker runs.
    if (const auto revision = vq::sqlite::RevisionPaginas::De(base.Archivo())) revision->Sana();
    lectura_cruda::Crudo crudo(base);
    sqlite3_stmt* saldos = crudo.Preparar(escenarios::kSaldosCrudos);
    SelectorPosiciones s;
    escenarios::PedirArticulo(s);
    // The positions are read from the masters by an index of their codes' folds.
    const QString plan = escenarios::PlanPrograma(*db, s.SentenciaPosiciones(*db));
    EXPECT_TRUE(plan.contains("SEARCH MA_POSICIONES USING INDEX IX_MA_POSICIONES_PLIEGUE")) << plan.toStdString();
    EXPECT_FALSE(plan.contains("SCAN")) << plan.toStdString();
    int filas = 0;
    const auto [programa, referencia] = lectura_cruda::Alternar(
        101, [&] { s.Cargar(*db); }, [&] { filas = lectura_cruda::Crudo::Recorrer(saldos); });
    EXPECT_EQ(s.Filas().size(), size_t(posiciones));
    EXPECT_EQ(filas, posiciones);
    testing::Test::RecordProperty("ms_" + std::to_string(posiciones), QString::number(programa).toStdString());
    testing::Test::RecordProperty("ms_crudo_" + std::to_string(posiciones), QString::number(referencia).toStdString());
    return programa / referencia;
}

// Loading and proposing costs at most 1.5 raw reads of the same balances,
// at 1,000 positions and at 4,000: a join that no index serves reads the
// positions once per balance, and its ratio grows with them.
TEST(CotaSelector, TheLoadCostsWhatARawIndexedReadOfItsRowsDoes) {
    gUsuarioLogeado = "DEMO";
    const double mil = RazonCruda(1000), cuatroMil = RazonCruda(4000);
    RecordProperty("razon_1000", QString::number(mil, 'f', 2).toStdString());
    RecordProperty("razon_4000", QString::number(cuatroMil, 'f', 2).toStdString());
    EXPECT_LE(mil, 1.5);
    EXPECT_LE(cuatroMil, 1.5);
    EXPECT_LE(cuatroMil, 1.25 * mil) << "the ratio grows with the positions: " << mil << " then " << cuatroMil;
}

}  // namespace
