// Saving a line that takes from 10 positions costs the same after a
// thousand saves on those positions as the first time: the re-checks inside
// the write transaction (pending quantity, document state, balances) read
// indexes and the kept balances, never the history. Two copies of one file
// of a million movements, one after a thousand saves and one fresh, saved
// to by turns in one loop: the fastest of twenty saves on each, at most 1.2
// times (and half a millisecond of timer slack).
#include "Escenarios.h"
#include "common/Cronometro.h"
#include "exits/EntornoExits.h"
#include "exits/GrabacionLinea.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

namespace mp = movimientos_prueba;

constexpr int kGrabaciones = 1000;
constexpr int kLineasPorDocumento = 10;

// Saves the line `veces` times (a new document every few lines, as operators
// save them); the milliseconds of each.
std::vector<double> Grabar(GrabadorLinea& grabador, LineaAGrabar& l, int veces, int& hechas) {
    std::vector<double> ms;
    for (int i = 0; i < veces; ++i, ++hechas) {
        const bool numerar = hechas % kLineasPorDocumento == 0;
        const Cronometro t;  // this thread's processor time: cores other builds take count for neither side
        const ResultadoGrabacion r = grabador.Grabar(l, numerar);
        ms.push_back(t.Ms());
        EXPECT_TRUE(r.grabada) << "save " << hechas;
        l.sucursal = r.sucursal;
        l.numero = r.numero;
        l.letra = r.letra;
    }
    return ms;
}

// The line's statements run on the save's own file (the program's runner
// writes to the shared database object, which is one of the two).
EjecutorScript En(DB_Dll& db) {
    return [&db](QStringList& sentencias, bool& fallo) {
        fallo = false;
        for (const QString& s : sentencias) db.gCnn.Execute(db.ConvertirSentencia(s), nullptr, -1);
    };
}

TEST(CotaGrabacion, TheThousandthSaveCostsWhatTheFirstDid) {
    BaseDemo& base = escenarios::Movimientos(1000000);
    base.Ejecutar(mp::PendienteParaGrabar());
    base.Ejecutar("VACUUM INTO '" + base.Carpeta() + "/NUEVA.sqlite'");
    OperadorPrueba op;
    VariableEntorno datos("VI000VE_DATA", base.Carpeta());
    gDBPrincipal.Liberar();
    gUsuarioLogeado = "DEMO";
    AbrirDemo(*gDBPrincipal);
    DB_Dll nueva;
    AbrirDemo(nueva, "NUEVA");
    GrabadorLinea usada(*gDBPrincipal, En(*gDBPrincipal)), fresca(nueva, En(nueva));
    LineaAGrabar lu = mp::LineaDiezPosiciones(), lf = lu;
    int hechasUsada = 0, hechasFresca = 0;
    Grabar(usada, lu, kGrabaciones, hechasUsada);
    std::vector<double> primeras, ultimas;
    for (int i = 0; i < 20; ++i) {
        primeras.push_back(Grabar(fresca, lf, 1, hechasFresca)[0]);
        ultimas.push_back(Grabar(usada, lu, 1, hechasUsada)[0]);
    }
    gDBPrincipal.Liberar();
    EXPECT_TRUE(op.Avisos().empty());
    const double primera = *std::min_element(primeras.begin(), primeras.end());
    const double ultima = *std::min_element(ultimas.begin(), ultimas.end());
    RecordProperty("ms_primeras", QString::number(primera).toStdString());
    RecordProperty("ms_ultimas", QString::number(ultima).toStdString());
    EXPECT_LE(ultima, 1.2 * primera + 0.5) << "first saves " << primera << " ms; after a thousand " << ultima << " ms";
    EXPECT_EQ(base.Valor("SELECT saldoarticulo FROM ac_saldoslayout WHERE idposicion = 'Z-0097' AND "
                         "IDARTICULO = '                    99999'"),
              QString::number(100000 - hechasUsada) + ".0");
}

}  // namespace
