// The picker's balance statement reaches the movement table through its
// index: loading an article held in 1,000 positions and proposing costs
// about the same whether the table holds 100,000 or 1,000,000 rows (at most
// 1.5 times, the fastest of several loads compared, with a millisecond of
// slack for timer noise on so short a load).
#include "exits/EntornoExits.h"
#include "exits/MovimientosPrueba.h"
#include "exits/Cantidad.h"
#include "exits/SelectorPosiciones.h"

#include <QElapsedTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

namespace mp = movimientos_prueba;

// The fastest of several loads, in milliseconds.
double Medir(int filas) {
    BaseDemo base(BaseDemo::Contenido::SoloEsquema);
    VariableEntorno datos("VI000VE_DATA", base.Carpeta());
    base.Ejecutar(mp::Script(filas));
    EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN").toInt(), filas);
    gDBPrincipal.Liberar();
    gUsuarioLogeado = "DEMO";
    AbrirDemo(*gDBPrincipal);
    double mejor = 1e9;
    for (int i = 0; i < 7; ++i) {
        SelectorPosiciones s;
        s.eIdDeposito = "1";
        s.eIdArticulo = mp::kArticulo;
        s.eNroLote = mp::kLote;
        s.eUnidadArticulo = "UN";
        s.eCantidadPedida = LeerCantidad("5000000").value();
        QElapsedTimer t;
        t.start();
        s.Cargar(*gDBPrincipal);
        mejor = std::min(mejor, t.nsecsElapsed() / 1e6);
        EXPECT_EQ(s.Filas().size(), size_t(mp::kPosiciones));
        EXPECT_EQ(s.CantidadEnGrilla(), s.eCantidadPedida);  // 50 positions of 100,000
    }
    gDBPrincipal.Liberar();
    return mejor;
}

TEST(CotaSelector, TheBalanceQueryCostDoesNotGrowWithTheMovementTable) {
    const double chica = Medir(100000);
    const double grande = Medir(1000000);
    RecordProperty("ms_100000", QString::number(chica).toStdString());
    RecordProperty("ms_1000000", QString::number(grande).toStdString());
    EXPECT_LE(grande, 1.5 * chica + 1.0) << "100,000 rows: " << chica << " ms; 1,000,000 rows: " << grande << " ms";
}

}  // namespace
