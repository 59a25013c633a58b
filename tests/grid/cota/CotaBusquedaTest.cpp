// The cost of a search on all pages and of page 1, against a raw SQLite read
// of the same rows measured in the same run (alternating, the thread's
// processor time on one core, best of enough runs), on a plain view of
// 100,000 rows with a date column: a search that finds less than a page costs
// at most two raw filtered reads of its rows (its first page is its count: the
// rows are walked once); page 1 and the first load, a date converted in
// every row, at most one and a half raw reads, as the pending lines' grid
// (CotaPaginasTest).
#include "LecturaPlana.h"
#include "VistaPrueba.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TextBox.h"

#include <QComboBox>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class CotaBusqueda : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        vista_.Crear(100000);
        grilla_ = vista_.grilla;
        sqlite3_open(QFile::encodeName(vista_.base->Archivo()).constData(), &db_);
        // The program's page cache.
        sqlite3_exec(db_, "PRAGMA cache_size=-8192", nullptr, nullptr, nullptr);
    }
    static void TearDownTestSuite() {
        sqlite3_close(db_);
        vista_.Liberar();
    }

    // The raw read, in milliseconds; `filas` gets its rows.
    static double Plano(const QByteArray& sql, int& filas) {
        return Medir([&] { filas = LeerPlano(db_, sql.constData()); });
    }

    static inline VistaPrueba vista_;
    static inline DiRaRiruUDB* grilla_ = nullptr;
    static inline sqlite3* db_ = nullptr;
};

}  // namespace

TEST_F(CotaBusqueda, ASearchCostsAtMostTwoRawFilteredReadsOfTheSameRows) {
    struct Caso {
        const char* campo;
        const char* texto;
        const char* condicion;  // the raw read's, on the columns that can hold the text
    } const casos[] = {
        {"DESCRIPCION", "o'brien", "DESCRIPCION LIKE '%o''brien%'"},
        {"Todos", "o'brien", "CODIGO LIKE '%o''brien%' OR DESCRIPCION LIKE '%o''brien%'"},
        {"Todos", "no existe", "CODIGO LIKE '%no existe%' OR DESCRIPCION LIKE '%no existe%'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const QByteArray plano = QByteArray("SELECT * FROM PRUEBA_GRILLA WHERE ") + c.condicion + " ORDER BY ID LIMIT 4000";
        int filas = 0, mostradas = 0;
        const auto [busqueda, lectura] = Alternar([&] {
                grilla_->CboFiltroCampo()->setCurrentText(c.campo);
                grilla_->TxtBuscar()->SetText(c.texto);
                const double ms = Medir([] { grilla_->Toolbar1_ButtonClick("BUSCAR"); });
                mostradas = grilla_->MsFlexGrid->Rows() - 1;
                grilla_->Toolbar1_ButtonClick("ACTUALIZAR");
                return ms;
            },
            [&] { return Plano(plano, filas); });
        EXPECT_EQ(mostradas, std::max(filas, 1));  // no rows show one empty row
        RecordProperty(std::string("busqueda_") + c.campo + "_ms", static_cast<int>(busqueda));
        EXPECT_LE(busqueda, 2 * lectura) << "busqueda " << busqueda << " ms, lectura filtrada " << lectura << " ms";
    }
}

// Page 1 loaded again: the rows, a date in style 103 in each, the widths and
// the row numbers, against a raw read of every cell of the same rows.
TEST_F(CotaBusqueda, PageOneCostsAtMostOneAndAHalfRawReads) {
    grilla_->CargarPagina(1);
    int filas = 0;
    const auto [pagina, lectura] = Alternar([] { return Medir([] { grilla_->CargarGrid(); }); },
        [&] { return Plano("SELECT * FROM PRUEBA_GRILLA ORDER BY ID LIMIT 4000", filas); });
    EXPECT_EQ(filas, 4000);
    EXPECT_EQ(grilla_->MsFlexGrid->Rows(), 4001);
    RecordProperty("pagina_ms", static_cast<int>(pagina));
    RecordProperty("lectura_ms", static_cast<int>(lectura));
    EXPECT_LE(pagina, 1.5 * lectura) << "pagina 1 " << pagina << " ms, lectura plana " << lectura << " ms";
}

// The first load as a window does it (its connection opened again, the
// fields found, the rows counted, page 1 shown) against a raw count and a raw
// read of page 1, as the pending lines' grid holds its own (CotaPaginas).
TEST_F(CotaBusqueda, TheFirstLoadCostsAtMostOneAndAHalfRawCountsAndPageReads) {
    int filas = 0;
    const auto [carga, lectura] = Alternar([] { return Medir([] { grilla_->LoadDiRARiru(); }); },
        [&] {
            return Medir([&] {
                LeerPlano(db_, "SELECT COUNT(*) FROM PRUEBA_GRILLA");
                filas = LeerPlano(db_, "SELECT * FROM PRUEBA_GRILLA ORDER BY ID LIMIT 4000");
            });
        });
    EXPECT_EQ(filas, 4000);
    EXPECT_EQ(grilla_->UltimaPagina(), 25);
    RecordProperty("carga_ms", static_cast<int>(carga));
    RecordProperty("lectura_ms", static_cast<int>(lectura));
    EXPECT_LE(carga, 1.5 * lectura) << "primera carga " << carga << " ms, cuenta y pagina planas " << lectura << " ms";
}
