// Loading the main window's grid of pending lines holds what one page
// needs, not the deposit's whole list: the most memory the load takes (the
// program's own blocks and the database engine's) with 1,000,000 pending
// lines is at most 1.5 times what it takes with 10,000.
#include "Escenarios.h"
#include "common/VariableEntorno.h"
#include "data/ModGlobalDatos.h"
#include "grid/DiRaRiruUDB.h"
#include "grid/cota/MemoriaContada.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The most memory loading the grid took, in bytes.
size_t PicoCarga(BaseDemo& base) {
    VariableEntorno datos("VI000VE_DATA", base.Carpeta());
    gUsuarioLogeado = "DEMO";
    DiRaRiruUDB grilla;
    grilla.pConnString = "PROVIDER=SQLOLEDB;Server=(sqlite);Database =DEMO;UId=DEMO;Pwd=demo;";
    grilla.SetSql("SELECT IdArticulo,Descripcion,NroLote,idDeposito,idPosicion,idUnidadARTICULO,Cantidadneg as "
                  "Cantidad,CantidadATransferir as Transferir, Cantidades, Posiciones,id from "
                  "Stk_Quirsen_Sin_Zudozed where iddeposito='   1' and Cantidad < 0");
    memoria::ReiniciarPico();
    const size_t antes = memoria::EnUso();
    const sqlite3_int64 motor = sqlite3_memory_used();
    sqlite3_memory_highwater(1);
    grilla.LoadDiRARiru();
    const size_t pico = memoria::Pico() - antes + static_cast<size_t>(sqlite3_memory_highwater(0) - motor);
    gDBPrincipal.Liberar();
    return pico;
}

TEST(CotaMemoriaGrilla, PendingGridLoadMemoryDoesNotGrowWithThePendingLines) {
    BaseDemo& chica = escenarios::Pendientes(10000);
    BaseDemo& grande = escenarios::Pendientes(1000000);
    size_t picoChica = SIZE_MAX, picoGrande = SIZE_MAX;
    for (int i = 0; i < 3; ++i) {
        picoChica = std::min(picoChica, PicoCarga(chica));
        picoGrande = std::min(picoGrande, PicoCarga(grande));
    }
    RecordProperty("kb_10000", static_cast<int>(picoChica / 1024));
    RecordProperty("kb_1000000", static_cast<int>(picoGrande / 1024));
    EXPECT_LE(picoGrande, picoChica * 3 / 2)
        << "10,000 lines: " << picoChica / 1024 << " KiB; 1,000,000: " << picoGrande / 1024 << " KiB";
}

}  // namespace
