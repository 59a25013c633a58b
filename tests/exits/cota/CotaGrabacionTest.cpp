// Saving a line that takes from 10 positions costs the same after a
// thousand saves on those positions as the first time: the re-checks inside
// the write transaction (pending quantity, document state, balances) read
// indexes and the kept balances, never the history. The fastest of the
// first twenty saves against the fastest of the last twenty, at most 1.2 times
// (and half a millisecond of timer slack), on a million movements.
#include "Escenarios.h"
#include "exits/EntornoExits.h"
#include "exits/GrabacionLinea.h"

#include <QElapsedTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

namespace mp = movimientos_prueba;

constexpr int kGrabaciones = 1000;
constexpr int kLineasPorDocumento = 10;

TEST(CotaGrabacion, TheThousandthSaveCostsWhatTheFirstDid) {
    BaseDemo& base = escenarios::Movimientos(1000000);
    base.Ejecutar(mp::PendienteParaGrabar());
    OperadorPrueba op;
    VariableEntorno datos("VI000VE_DATA", base.Carpeta());
    gDBPrincipal.Liberar();
    gUsuarioLogeado = "DEMO";
    AbrirDemo(*gDBPrincipal);
    GrabadorLinea grabador(*gDBPrincipal);
    LineaAGrabar l = mp::LineaDiezPosiciones();
    std::vector<double> ms;
    for (int i = 0; i < kGrabaciones; ++i) {
        // A new document every few lines, as operators save them.
        const bool numerar = i % kLineasPorDocumento == 0;
        QElapsedTimer t;
        t.start();
        const ResultadoGrabacion r = grabador.Grabar(l, numerar);
        ms.push_back(t.nsecsElapsed() / 1e6);
        ASSERT_TRUE(r.grabada) << "save " << i;
        l.sucursal = r.sucursal;
        l.numero = r.numero;
        l.letra = r.letra;
    }
    gDBPrincipal.Liberar();
    EXPECT_TRUE(op.Avisos().empty());
    const double primeras = *std::min_element(ms.begin(), ms.begin() + 20);
    const double ultimas = *std::min_element(ms.end() - 20, ms.end());
    RecordProperty("ms_primeras", QString::number(primeras).toStdString());
    RecordProperty("ms_ultimas", QString::number(ultimas).toStdString());
    EXPECT_LE(ultimas, 1.2 * primeras + 0.5) << "first saves " << primeras << " ms; last " << ultimas << " ms";
    EXPECT_EQ(base.Valor("SELECT saldoarticulo FROM ac_saldoslayout WHERE idposicion = 'Z-0097' AND "
                         "IDARTICULO = '                    99999'"),
              QString::number(100000 - kGrabaciones) + ".0");
}

}  // namespace
