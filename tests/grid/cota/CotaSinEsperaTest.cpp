// What the operator does at once, before the grid has had any idle time, on
// a plain view of 1,000,000 rows: a jump to a far page right after a load,
// a search that matches nearly every row, page 1 after another program wrote. Each against the raw indexed
// read of the same rows and page 1, alternating in one loop, best with best.
#include "LecturaPlana.h"
#include "VistaPrueba.h"
#include "common/ShellSqlite.h"
#include "grid/Orden.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TextBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class CotaSinEspera : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        vista_.Crear(1000000);
        grilla_ = vista_.grilla;
        sqlite3_open(QFile::encodeName(vista_.base->Archivo()).constData(), &db_);
        sqlite3_exec(db_, "PRAGMA cache_size=-8192", nullptr, nullptr, nullptr);  // the program's page cache
    }
    static void TearDownTestSuite() {
        sqlite3_close(db_);
        vista_.Liberar();
    }

    static double Plano(const char* sql) {
        int filas = 0;
        const double ms = Medir([&] { filas = LeerPlano(db_, sql); });
        EXPECT_EQ(filas, 4000) << sql;
        return ms;
    }
    static double Pagina1() {
        grilla_->CargarPagina(1);
        return Medir([] { grilla_->CargarGrid(); });
    }
    // The window's idle time, until the grid has no idle work left.
    static void Ocioso() {
        QElapsedTimer t;
        t.start();
        do QCoreApplication::processEvents();
        while (grilla_->TrabajoPendiente() && t.elapsed() < 60000);
    }

    static inline VistaPrueba vista_;
    static inline DiRaRiruUDB* grilla_ = nullptr;
    static inline sqlite3* db_ = nullptr;
};

}  // namespace

// A load (its count, page 1), then at once a jump to the middle page: it
// reads on from the page's key, walking none of the half a million rows
// before it, and costs at most one and a half loads of page 1; either way.
TEST_F(CotaSinEspera, AFarJumpRightAfterALoadCostsAtMostOneAndAHalfPageOnes) {
    for (const auto& [orden, primera] : {std::pair{"", "496001"}, std::pair{" Order by [ID] Desc ", "504000"}}) {
        SCOPED_TRACE(orden);
        grilla_->SetOrdenSent(orden::kMantener);
        grilla_->SetOrderBy(orden);
        const auto saltar = [&, primera = primera] {
            grilla_->LoadDiRARiru();
            EXPECT_EQ(grilla_->UltimaPagina(), 250);
            const double ms = Medir([] { grilla_->CargarPagina(125); });
            EXPECT_EQ(grilla_->MsFlexGrid->TextMatrix(1, 0), "496001");  // the row's number
            EXPECT_EQ(grilla_->MsFlexGrid->TextMatrix(1, grilla_->MsFlexGrid->Cols() - 1), primera);  // its key
            return ms;
        };
        const auto [salto, pagina1] = AlternarRondas(7, saltar, Pagina1);
        const double plano = Plano("SELECT * FROM PRUEBA_GRILLA WHERE ID > 496000 ORDER BY ID LIMIT 4000");
        RecordProperty(std::string("salto") + (*orden ? "_desc" : "") + "_us", static_cast<int>(salto * 1000));
        RecordProperty(std::string("pagina1") + (*orden ? "_desc" : "") + "_us", static_cast<int>(pagina1 * 1000));
        RecordProperty("plano_us", static_cast<int>(plano * 1000));
        EXPECT_LE(salto, 1.5 * pagina1) << "salto " << salto << " ms, pagina 1 " << pagina1 << " ms, plano " << plano;
    }
    grilla_->SetOrdenSent(orden::kNatural);
    grilla_->SetOrderBy("");
    grilla_->LoadDiRARiru();
}

// A search on all pages that matches all but one row in a thousand: its
// page 1 is read and shown first, the matches counted after it in idle
// time. The search costs at most one and a half raw indexed reads of its
// page; once idle, the page list is the count's.
TEST_F(CotaSinEspera, ASearchMatchingNearlyEveryRowShowsItsPageBeforeCounting) {
    grilla_->CboFiltroCampo()->setCurrentText("DESCRIPCION");
    const auto buscar = [] {
        grilla_->TxtBuscar()->SetText("articulo");
        const double ms = Medir([] { grilla_->Toolbar1_ButtonClick("BUSCAR"); });
        EXPECT_EQ(grilla_->MsFlexGrid->Rows(), 4001);
        grilla_->Toolbar1_ButtonClick("ACTUALIZAR");
        return ms;
    };
    const auto [busqueda, plano] = AlternarRondas(7, buscar, [] {
        return Plano("SELECT * FROM PRUEBA_GRILLA WHERE DESCRIPCION LIKE '%articulo%' ORDER BY ID LIMIT 4000");
    });
    RecordProperty("busqueda_us", static_cast<int>(busqueda * 1000));
    RecordProperty("plano_us", static_cast<int>(plano * 1000));
    EXPECT_LE(busqueda, 1.5 * plano) << "busqueda " << busqueda << " ms, lectura plana " << plano << " ms";
    grilla_->TxtBuscar()->SetText("articulo");
    grilla_->Toolbar1_ButtonClick("BUSCAR");
    Ocioso();
    EXPECT_EQ(grilla_->UltimaPagina(), 250);  // 999,000 matches
    EXPECT_TRUE(grilla_->LblPaginas()->text().endsWith("1 de 250")) << grilla_->LblPaginas()->text().toStdString();
    grilla_->Toolbar1_ButtonClick("ACTUALIZAR");
}

// Page 1 after the stock sqlite3 shell wrote a row: read and shown before
// the rows are counted again (idle time counts them after it), at most one
// and a half raw indexed reads of the page; once idle, the page list stands.
TEST_F(CotaSinEspera, PageOneAfterTheShellWroteCostsAtMostOneAndAHalfRawReads) {
    grilla_->CargarPagina(1);
    Ocioso();
    int escritas = 0;
    const auto programa = [&] {
        prueba::ShellSqlite(vista_.base->Archivo(),
                            QString("UPDATE PRUEBA_GRILLA SET IMPORTE = IMPORTE + 1 WHERE ID = %1;").arg(++escritas));
        QCoreApplication::processEvents();  // the ended shell process's own events, not the grid's
        const double ms = Medir([] { grilla_->CargarPaginas(); });
        EXPECT_EQ(grilla_->MsFlexGrid->Rows(), 4001);
        Ocioso();
        EXPECT_EQ(grilla_->UltimaPagina(), 250);
        return ms;
    };
    const auto [pagina, plano] =
        AlternarRondas(15, programa, [] { return Plano("SELECT * FROM PRUEBA_GRILLA ORDER BY ID LIMIT 4000"); });
    RecordProperty("pagina1_tras_escritor_us", static_cast<int>(pagina * 1000));
    RecordProperty("plano_us", static_cast<int>(plano * 1000));
    EXPECT_LE(pagina, 1.5 * plano) << "pagina 1 " << pagina << " ms, lectura plana " << plano << " ms";
}
