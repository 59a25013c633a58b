// The picker's balance statement reads the balances kept per position:
// loading an article held in 1,000 positions and proposing costs about the
// same whether the movement table holds 100,000 or 1,000,000 rows, and
// whether the article has 1 or 100 movements in each position (at most 1.5
// times, the fastest of alternating loads compared, with a millisecond of
// slack for timer noise on so short a load).
#include "Escenarios.h"
#include "exits/EntornoExits.h"
#include "exits/SelectorPosiciones.h"

#include <QElapsedTimer>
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
    QElapsedTimer t;
    t.start();
    s.Cargar(db);
    const double ms = t.nsecsElapsed() / 1e6;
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

}  // namespace
