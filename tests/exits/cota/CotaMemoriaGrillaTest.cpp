// Loading the main window's grid of pending lines holds what one page
// needs, not the deposit's whole list: the most the program's own blocks
// take while the grid loads 1,000,000 pending lines is at most 1.5 times
// what they take with 10,000 (the smaller of three alternating loads each).
// The process's peak (database pages included) is recorded beside it: the
// count of the lines passes every line's index entry through the engine's
// page cache and memory map, which grow up to the bounds the connection
// sets, not with anything the program keeps.
#include "Escenarios.h"
#include "MemoriaProceso.h"
#include "common/VariableEntorno.h"
#include "data/ModGlobalDatos.h"
#include "grid/DiRaRiruUDB.h"
#include "grid/cota/MemoriaContada.h"

#include <gtest/gtest.h>

namespace {

struct Pico {
    size_t programaKb = SIZE_MAX;  // blocks of the program (operator new)
    long procesoKb = LONG_MAX;     // the process's resident peak
};

Pico PicoCarga(BaseDemo& base) {
    VariableEntorno datos("VI000VE_DATA", base.Carpeta());
    gUsuarioLogeado = "DEMO";
    Pico p;
    {
        DiRaRiruUDB grilla;
        grilla.pConnString = kCadenaDemo;
        grilla.SetSql(kSentenciaPendientes);
        memoria_proceso::ReiniciarPico();
        memoria::ReiniciarPico();
        const size_t antes = memoria::EnUso();
        grilla.LoadDiRARiru();
        p.programaKb = (memoria::Pico() - antes) / 1024;
        p.procesoKb = memoria_proceso::PicoKb();
        EXPECT_EQ(grilla.UltimaPagina(),
                  (base.Valor("SELECT COUNT(*) FROM Stk_Quirsen_Sin_Zudozed").toInt() + 3999) / 4000);
    }
    gDBPrincipal.Liberar();
    return p;
}

TEST(CotaMemoriaGrilla, PendingGridLoadMemoryDoesNotGrowWithThePendingLines) {
    BaseDemo& chica = escenarios::Pendientes(10000);
    BaseDemo& grande = escenarios::Pendientes(1000000);
    Pico c, g;
    for (int i = 0; i < 3; ++i) {
        const Pico pc = PicoCarga(chica), pg = PicoCarga(grande);
        c = {std::min(c.programaKb, pc.programaKb), std::min(c.procesoKb, pc.procesoKb)};
        g = {std::min(g.programaKb, pg.programaKb), std::min(g.procesoKb, pg.procesoKb)};
    }
    RecordProperty("programa_kb_10000", static_cast<int>(c.programaKb));
    RecordProperty("programa_kb_1000000", static_cast<int>(g.programaKb));
    RecordProperty("proceso_kb_10000", static_cast<int>(c.procesoKb));
    RecordProperty("proceso_kb_1000000", static_cast<int>(g.procesoKb));
    EXPECT_LE(g.programaKb, c.programaKb * 3 / 2)
        << "10,000 lines: " << c.programaKb << " KiB; 1,000,000: " << g.programaKb << " KiB (process peak "
        << c.procesoKb << " and " << g.procesoKb << " KiB)";
    // The whole process, database pages included, as the operator sees it.
    EXPECT_LE(g.procesoKb, c.procesoKb * 3 / 2)
        << "process peak, 10,000 lines: " << c.procesoKb << " KiB; 1,000,000: " << g.procesoKb << " KiB";
}

}  // namespace
