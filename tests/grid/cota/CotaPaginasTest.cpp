// The cost of a page, against a raw SQLite read of the same rows measured in
// the same run (alternating, the thread's processor time on one core, best
// of enough runs): on the pending-lines view of
// 100,000 rows, at the default page size, page 1 costs at most one and a half raw reads
// and the last page at most three times the first; loading holds one page of
// rows, never the whole result (the count and the field discovery read one
// row each). The reload after a saved line costs at most two plain reads of
// the same lines, and the first load (fields, count and page 1) at most one
// and a half raw counts and page reads.
#include "MemoriaContada.h"
#include "Medicion.h"
#include "VistaPrueba.h"
#include "LecturaPlana.h"
#include "TablaPrueba.h"
#include "common/BaseDemo.h"
#include "common/BasesGuardadas.h"
#include "common/ShellSqlite.h"
#include "data/ModGlobalDatos.h"
#include "grid/DiRaRiruUDB.h"
#include "grid/Orden.h"
#include "platform/ui/FlexGrid.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <tuple>

namespace {

constexpr int kFilas = 100000;
constexpr size_t kMB = 1024 * 1024;

// The raw reference: every cell's text of the statement's rows, in milliseconds.
double MedirPlano(sqlite3* db, const char* sql) {
    const Cronometro t;
    EXPECT_EQ(LeerPlano(db, sql), 4000);
    return t.Ms();
}

// The window's idle time: the event loop runs until the grid has no idle
// work left (a count waiting, keys to learn), for at most a minute.
void Ocioso(DiRaRiruUDB& g) {
    QElapsedTimer t;
    t.start();
    do QCoreApplication::processEvents();
    while (g.TrabajoPendiente() && t.elapsed() < 60000);
}

class CotaPaginas : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FijarNucleo();
        previo_ = qgetenv("VI000VE_DATA");
        base_ = new BaseDemo(BaseDemo::Contenido::SoloEsquema);
        base_->UsarComoCarpetaDatos();
        CargarGuardada(*base_, PendientesPrueba(kFilas) +
                                   "\nCREATE TABLE PLANO AS SELECT * FROM Stk_Quirsen_Sin_Zudozed WHERE iddeposito = '   1'");
        gUsuarioLogeado = "DEMO";
        grilla_ = new DiRaRiruUDB;
        grilla_->pConnString = kCadenaDemo;
        grilla_->SetSql(kSentenciaPendientes);
        memoria::ReiniciarPico();
        const size_t antes = memoria::EnUso();
        grilla_->LoadDiRARiru();
        picoCarga_ = memoria::Pico() - antes;
    }
    static void TearDownTestSuite() {
        delete grilla_;
        delete base_;
        gDBPrincipal.Liberar();
        qputenv("VI000VE_DATA", previo_);
    }

    // Time of loading the page again, in milliseconds, and the most memory
    // the load took.
    static double Medir(int pagina, size_t& pico) {
        grilla_->CargarPagina(pagina);
        memoria::ReiniciarPico();
        const size_t antes = memoria::EnUso();
        const Cronometro t;
        grilla_->CargarGrid();
        const double ms = t.Ms();
        pico = std::max(pico, memoria::Pico() - antes);
        return ms;
    }

    static inline BaseDemo* base_ = nullptr;
    static inline DiRaRiruUDB* grilla_ = nullptr;
    static inline size_t picoCarga_ = 0;
    static inline QByteArray previo_;
};

}  // namespace

TEST_F(CotaPaginas, TheLastPageCostsAtMostThreeTimesTheFirstAndLoadingHoldsOnePage) {
    ASSERT_EQ(grilla_->PageSize(), 4000);
    ASSERT_EQ(grilla_->UltimaPagina(), 25);
    // The two pages alternate and each keeps its best time, so a load on the
    // machine that comes and goes weighs on both alike.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(base_->Archivo()).constData(), &db), SQLITE_OK);
    size_t picoPrimera = 0, picoUltima = 0;
    const Mejores contraPlano = Alternar([&] { return Medir(1, picoPrimera); },
                                         [&] { return MedirPlano(db, "SELECT * FROM PLANO LIMIT 4000"); });
    const Mejores contraPrimera = Alternar([&] { return Medir(grilla_->UltimaPagina(), picoUltima); },
                                           [&] { return Medir(1, picoPrimera); });
    sqlite3_close(db);
    const double primera = std::min(contraPlano.programa, contraPrimera.referencia);
    const double plano = contraPlano.referencia, ultima = contraPrimera.programa;
    RecordProperty("plano_ms", static_cast<int>(plano));
    EXPECT_LE(primera, 1.5 * plano) << "primera " << primera << " ms, lectura plana " << plano << " ms";
    EXPECT_EQ(grilla_->MsFlexGrid->Rows(), 4001);
    RecordProperty("primera_ms", static_cast<int>(primera));
    RecordProperty("ultima_ms", static_cast<int>(ultima));
    RecordProperty("pico_primera_kb", static_cast<int>(picoPrimera / 1024));
    RecordProperty("pico_ultima_kb", static_cast<int>(picoUltima / 1024));
    RecordProperty("pico_carga_kb", static_cast<int>(picoCarga_ / 1024));
    EXPECT_LE(ultima, 3 * contraPrimera.referencia) << "primera " << contraPrimera.referencia << " ms, ultima " << ultima << " ms";
    // All 100,000 rows would take some 50 MB here; a page of 4,000 a few.
    EXPECT_LT(picoPrimera, 16 * kMB);
    EXPECT_LT(picoUltima, 2 * picoPrimera + kMB);
    EXPECT_LT(picoCarga_, 2 * picoPrimera + kMB) << "the count or the discovery read more than a row";
}

// The reload after a saved line (the count kept) against a plain LIMIT/OFFSET
// read of a table holding the same lines, on the same file: at most twice
// (it measures some 1.3-1.6 times with the thread pinned), first page and
// last.
TEST_F(CotaPaginas, TheReloadAfterASavedLineCostsAtMostTwoPlainReadsOfTheSameLines) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(base_->Archivo()).constData(), &db), SQLITE_OK);
    for (const int pagina : {1, grilla_->UltimaPagina()}) {
        grilla_->CargarPagina(pagina);
        const QByteArray plano = "SELECT * FROM PLANO LIMIT 4000 OFFSET " + QByteArray::number((pagina - 1) * 4000);
        const auto [recarga, lectura] = Alternar([] {
                const Cronometro t;
                grilla_->CargarPaginas();
                return t.Ms();
            },
            [&] { return MedirPlano(db, plano.constData()); });
        EXPECT_EQ(grilla_->MsFlexGrid->Rows(), 4001);
        RecordProperty("recarga_" + std::to_string(pagina) + "_ms", static_cast<int>(recarga));
        RecordProperty("lectura_" + std::to_string(pagina) + "_ms", static_cast<int>(lectura));
        EXPECT_LE(recarga, 2 * lectura) << "pagina " << pagina << ": recarga " << recarga << " ms, lectura " << lectura
                                        << " ms";
    }
    sqlite3_close(db);
}

// The first load as the window does it (its connection opened, the fields
// found, the lines counted, page 1 shown) against a raw count and a read of
// page 1 of a table holding the same lines: at most one and a half times.
TEST_F(CotaPaginas, TheFirstLoadCostsAtMostOneAndAHalfRawCountsAndPageReads) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(base_->Archivo()).constData(), &db), SQLITE_OK);
    // The program's page cache: the count walks more pages than a page read.
    sqlite3_exec(db, "PRAGMA cache_size=-8192", nullptr, nullptr, nullptr);
    const auto [carga, plana] = Alternar([] {
            const Cronometro t;
            grilla_->LoadDiRARiru();
            return t.Ms();
        },
        [&] {
            const Cronometro t;
            LeerPlano(db, "SELECT COUNT(*) FROM PLANO");
            EXPECT_EQ(LeerPlano(db, "SELECT * FROM PLANO LIMIT 4000"), 4000);
            return t.Ms();
        });
    sqlite3_close(db);
    EXPECT_EQ(grilla_->MsFlexGrid->Rows(), 4001);
    EXPECT_EQ(grilla_->UltimaPagina(), 25);
    RecordProperty("carga_ms", static_cast<int>(carga));
    RecordProperty("plana_ms", static_cast<int>(plana));
    EXPECT_LE(carga, 1.5 * plana) << "primera carga " << carga << " ms, cuenta y pagina planas " << plana << " ms";
}

namespace {

// A plain view of 1,000,000 rows: the embedded database skips the rows before
// the last page while it walks the key, so that page costs about what the
// first one does.
class CotaVistaSimple : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        vista_.Crear(1000000);
        base_ = vista_.base;
        grilla_ = vista_.grilla;
    }
    static void TearDownTestSuite() { vista_.Liberar(); }

    static double Medir(int pagina) {
        grilla_->CargarPagina(pagina);
        const Cronometro t;
        grilla_->CargarGrid();
        return t.Ms();
    }

    static inline VistaPrueba vista_;
    static inline BaseDemo* base_ = nullptr;
    static inline DiRaRiruUDB* grilla_ = nullptr;
};

}  // namespace

// Walking the rows before it would cost the last page some ten first pages;
// its first key is learned from the end and the page read on from it, so it
// costs at most one and a half first pages.
TEST_F(CotaVistaSimple, TheLastPageOfAMillionRowsNeverWalksTheRowsBeforeIt) {
    ASSERT_EQ(grilla_->UltimaPagina(), 250);
    const auto [ultima, primera] = Alternar([] { return Medir(grilla_->UltimaPagina()); }, [] { return Medir(1); });
    Medir(grilla_->UltimaPagina());
    EXPECT_EQ(grilla_->MsFlexGrid->TextMatrix(4000, 0), "1000000");
    RecordProperty("primera_ms", static_cast<int>(primera));
    RecordProperty("ultima_ms", static_cast<int>(ultima));
    EXPECT_LE(ultima, 1.5 * primera) << "primera " << primera << " ms, ultima " << ultima << " ms";
}

// Page 1 costs a few raw reads of a page, and the next page from one in the
// middle reads on from its last key: it costs what page 1 does, not the walk
// over half a million rows.
TEST_F(CotaVistaSimple, PageOneAndTheNextFromTheMiddleCostAFewRawReadsOfAPage) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(base_->Archivo()).constData(), &db), SQLITE_OK);
    const auto [primera, plano] = Alternar(
        [] { return Medir(1); }, [&] { return MedirPlano(db, "SELECT * FROM PRUEBA_GRILLA ORDER BY ID LIMIT 4000"); });
    const Mejores siguiente = Alternar([] {
                                     grilla_->CargarPagina(125);
                                     const Cronometro t;
                                     grilla_->cmdSiguiente_Click();
                                     return t.Ms();
                                 },
                                 [] { return Medir(1); });
    sqlite3_close(db);
    grilla_->CargarPagina(125);
    grilla_->cmdSiguiente_Click();
    EXPECT_EQ(grilla_->MsFlexGrid->TextMatrix(1, 0), "500001");
    RecordProperty("primera_ms", static_cast<int>(primera));
    RecordProperty("siguiente_ms", static_cast<int>(siguiente.programa));
    RecordProperty("plano_ms", static_cast<int>(plano));
    EXPECT_LE(primera, 3.5 * plano) << "primera " << primera << " ms, lectura plana " << plano << " ms";
    EXPECT_LE(siguiente.programa, 1.5 * siguiente.referencia)
        << "primera " << siguiente.referencia << " ms, siguiente " << siguiente.programa << " ms";
}

// A jump to the middle page reads on from the key the first jump learned
// (that one walks the rows before the page once, as a read by position
// walks them every time; its cost is recorded): later jumps there cost at
// most one and a half times a jump to page 1.
TEST_F(CotaVistaSimple, AJumpToTheMiddlePageCostsAtMostOneAndAHalfTimesAJumpToTheFirst) {
    const auto saltar = [](int pagina) {
        grilla_->CargarPagina(pagina == 1 ? 125 : 1);
        const Cronometro t;
        grilla_->CargarPagina(pagina);
        return t.Ms();
    };
    grilla_->CargarPagina(1);
    grilla_->Toolbar1_ButtonClick("ACTUALIZAR");  // counted again on page 1: nothing learned
    const double primerSalto = saltar(125);
    EXPECT_EQ(grilla_->MsFlexGrid->TextMatrix(1, 0), "496001");
    const auto [medio, primera] = Alternar([&] { return saltar(125); }, [&] { return saltar(1); });
    saltar(125);
    EXPECT_EQ(grilla_->MsFlexGrid->TextMatrix(1, 0), "496001");
    EXPECT_EQ(grilla_->MsFlexGrid->TextMatrix(4000, grilla_->MsFlexGrid->Cols() - 1), "500000");
    RecordProperty("primer_salto_ms", static_cast<int>(primerSalto));
    RecordProperty("medio_ms", static_cast<int>(medio));
    RecordProperty("primera_ms", static_cast<int>(primera));
    EXPECT_LE(medio, 1.5 * primera) << "salto a la primera " << primera << " ms, a la del medio " << medio << " ms";
}

// The reload after a line saved by another connection (the window's own
// connection is another one too): the file changed, so the lines are counted
// again and the keys that place pages are learned again, from the nearer
// end, never by skipping every line before the page. Any page's reload costs
// at most one and a half reloads of page 1 (and its count, which follows it
// in idle time) after the same kind of save, in
// the lines' own order and sorted on a column an index gives (the newest
// first, as the operator's header click writes it). The fastest of 41
// alternations: of 21, one in six runs read 1.7 with a build of eight jobs
// beside the test.
TEST_F(CotaPaginas, AnyPagesReloadAfterASavedLineCostsAtMostOneAndAHalfPageOnes) {
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(base_->Archivo()).constData(), &otra), SQLITE_OK);
    sqlite3_busy_timeout(otra, 5000);
    // A line placed in part, then the placement undone: the pending view changes either way.
    int guardadas = 0;
    const auto guardar = [&] {
        const char* sql = ++guardadas % 2
                              ? "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, "
                                "IDUNIDADBASE, CANTIDAD, NROLOTE, IDDEPOSITO, ANULADO) VALUES ('2026-01-16', 'TRP', "
                                "'0001', '00000001', 'X', printf('%25d', 90001), '  UN', 1, 'L0000500', '   1', 0)"
                              : "DELETE FROM V_MV_STOCK_QUIRSEN WHERE TC = 'TRP' AND NUMERO = '00000001'";
        ASSERT_EQ(sqlite3_exec(otra, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(otra);
    };
    // Page 1 is shown before its count, which idle time runs after it: here
    // it runs at once, and counts for page 1.
    const auto recargar = [&](int pagina) {
        grilla_->CargarPagina(pagina);
        guardar();
        const Cronometro t;
        grilla_->CargarPaginas();
        grilla_->ContarPendiente();
        return t.Ms();
    };
    for (const auto& [orden, nombre, plano] : {std::tuple{"", "", "ORDER BY id"},
                                               std::tuple{" Order by [id] Desc ", "desc_", "ORDER BY id DESC"}}) {
        grilla_->SetOrdenSent(orden::kMantener);
        grilla_->SetOrderBy(orden);
        for (const int pagina : {13, 25, 9}) {
            const auto [lejana, primera] = AlternarRondas(41, [&] { return recargar(pagina); }, [&] { return recargar(1); });
            recargar(pagina);
            EXPECT_EQ(grilla_->PaginaActual(), pagina);
            EXPECT_EQ(grilla_->MsFlexGrid->TextMatrix(1, 0), QString::number((pagina - 1) * 4000 + 1));
            EXPECT_EQ(grilla_->MsFlexGrid->TextMatrix(1, grilla_->MsFlexGrid->Cols() - 1).toStdString(),
                      base_->Filas(QStringLiteral("SELECT id FROM Stk_Quirsen_Sin_Zudozed %1 LIMIT 1 OFFSET %2").arg(plano).arg((pagina - 1) * 4000))
                          .at(0)
                          .value(0).toStdString()) << orden << pagina;
            const std::string prefijo = "recarga_" + std::string(nombre);
            RecordProperty(prefijo + std::to_string(pagina) + "_ms", static_cast<int>(lejana));
            RecordProperty(prefijo + "1_antes_de_" + std::to_string(pagina) + "_ms", static_cast<int>(primera));
            EXPECT_LE(lejana, 1.5 * primera) << orden << " pagina " << pagina << ": " << lejana << " ms, pagina 1: " << primera << " ms";
        }
    }
    grilla_->SetOrdenSent(orden::kNatural);
    sqlite3_close(otra);
}

namespace {

// The view of 100,000 rows with an index on its date (some 270 rows a date).
class CotaVistaOrdenada : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vista_.Crear(kFilas, "\nCREATE INDEX IX_PRUEBA_GRILLA_ALTA ON PRUEBA_GRILLA (ALTA);"); }
    static void TearDownTestSuite() { vista_.Liberar(); }
    static inline VistaPrueba vista_;
};

}  // namespace

// The reload after another connection wrote (the count taken again, the
// keys learned again), sorted on an indexed date either way (the key
// ascending among equal dates): any page's reload reads on from the key of
// the row before it, found walking the index from the nearer end, and costs
// at most one and a half reloads of page 1; each page is the plain read's
// page at its position.
TEST_F(CotaVistaOrdenada, AnyPagesReloadSortedOnAnIndexedDateCostsAtMostOneAndAHalfPageOnes) {
    DiRaRiruUDB& g = *vista_.grilla;
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(vista_.base->Archivo()).constData(), &otra), SQLITE_OK);
    sqlite3_busy_timeout(otra, 5000);
    const auto recargar = [&](int pagina) {
        g.CargarPagina(pagina);
        EXPECT_EQ(sqlite3_exec(otra, "UPDATE PRUEBA_GRILLA SET IMPORTE = IMPORTE + 1 WHERE ID = 7", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        const Cronometro t;
        g.CargarPaginas();
        g.ContarPendiente();  // page 1's count, run in idle time after it
        return t.Ms();
    };
    for (const auto& [orden, nombre, plano] : {std::tuple{" Order by [ALTA] Asc ", "", "ALTA, ID"},
                                               std::tuple{" Order by [ALTA] Desc ", "desc_", "ALTA DESC, ID"}}) {
        g.SetOrdenSent(orden::kMantener);
        g.SetOrderBy(orden);
        g.LoadDiRARiru();
        ASSERT_EQ(g.UltimaPagina(), 25);
        for (const int pagina : {13, 25, 9}) {
            const auto [lejana, primera] = Alternar([&] { return recargar(pagina); }, [&] { return recargar(1); });
            recargar(pagina);
            EXPECT_EQ(g.PaginaActual(), pagina);
            const auto plana = vista_.base->Filas(
                QStringLiteral("SELECT ID FROM PRUEBA_GRILLA ORDER BY %1 LIMIT 1 OFFSET %2").arg(plano).arg((pagina - 1) * 4000));
            EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, g.MsFlexGrid->Cols() - 1).toStdString(), plana.at(0).value(0).toStdString());
            const std::string prefijo = "recarga_" + std::string(nombre);
            RecordProperty(prefijo + std::to_string(pagina) + "_ms", static_cast<int>(lejana));
            RecordProperty(prefijo + "1_antes_de_" + std::to_string(pagina) + "_ms", static_cast<int>(primera));
            EXPECT_LE(lejana, 1.5 * primera) << orden << " pagina " << pagina << ": " << lejana << " ms, pagina 1: " << primera << " ms";
        }
    }
    sqlite3_close(otra);
}

// Page 1 after the stock sqlite3 shell wrote a pending line (or took it
// away): the page is read and shown first, the lines counted after it, in
// idle time. Page 1 costs at most one and a half raw reads of a page of the
// same lines, and once idle the page list is the new count's.
TEST_F(CotaPaginas, PageOneAfterAnotherProgramWroteCostsAtMostOneAndAHalfRawReads) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(base_->Archivo()).constData(), &db), SQLITE_OK);
    grilla_->SetOrdenSent(orden::kNatural);
    grilla_->LoadDiRARiru();
    Ocioso(*grilla_);
    ASSERT_EQ(grilla_->UltimaPagina(), 25);
    int escritas = 0;
    const auto programa = [&] {
        // One line more makes 100,001 lines: a 26th page.
        prueba::ShellSqlite(base_->Archivo(),
                            ++escritas % 2 ? QStringLiteral(
                                                 "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, "
                                                 "IDARTICULO, IDUNIDADBASE, CANTIDAD, NROLOTE, IDDEPOSITO, ANULADO) VALUES "
                                                 "('2026-01-16', 'REM', '0009', '00000001', 'X', printf('%25d', 90001), "
                                                 "'  UN', -2, 'Ñandú O''Higgins ', '   1', 0);")
                                           : QStringLiteral("DELETE FROM V_MV_STOCK_QUIRSEN WHERE SUCURSAL = '0009';"));
        const Cronometro t;
        grilla_->CargarPaginas();
        const double ms = t.Ms();
        EXPECT_EQ(grilla_->MsFlexGrid->Rows(), 4001);
        Ocioso(*grilla_);
        EXPECT_EQ(grilla_->UltimaPagina(), escritas % 2 ? 26 : 25) << "ronda " << escritas;
        return ms;
    };
    const auto [pagina, plano] =
        AlternarRondas(9, programa, [&] { return MedirPlano(db, "SELECT * FROM PLANO LIMIT 4000"); });
    sqlite3_close(db);
    prueba::ShellSqlite(base_->Archivo(), QStringLiteral("DELETE FROM V_MV_STOCK_QUIRSEN WHERE SUCURSAL = '0009';"));
    RecordProperty("pagina1_tras_escritor_us", static_cast<int>(pagina * 1000));
    RecordProperty("plano_us", static_cast<int>(plano * 1000));
    EXPECT_LE(pagina, 1.5 * plano) << "pagina 1 " << pagina << " ms, lectura plana " << plano << " ms";
}

// The first jump to a far page after page 1 was shown (a reload after
// another program wrote, and the idle time that follows it, where the
// lines are counted and the keys that place the pages learned): it reads on
// from the page's key and costs at most one and a half loads of page 1.
TEST_F(CotaVistaSimple, TheFirstFarJumpAfterAReloadAndItsIdleTimeCostsAtMostOneAndAHalfPageOnes) {
    int escritas = 0;
    double ocioso = 0;
    const auto recargar = [&] {
        grilla_->CargarPagina(1);
        Ocioso(*grilla_);
        prueba::ShellSqlite(base_->Archivo(),
                            QStringLiteral("UPDATE PRUEBA_GRILLA SET IMPORTE = IMPORTE + 1 WHERE ID = %1;").arg(++escritas));
        grilla_->CargarPaginas();
        const Cronometro t;
        Ocioso(*grilla_);
        ocioso = std::max(ocioso, t.Ms());
    };
    // 21 rounds: of 5, a quiet machine read 1.84 once in a clean clone's run.
    const auto [salto, primera] = AlternarRondas(
        21,
        [&] {
            recargar();
            const Cronometro t;
            grilla_->CargarPagina(125);
            const double ms = t.Ms();
            EXPECT_EQ(grilla_->MsFlexGrid->TextMatrix(1, 0), "496001");
            return ms;
        },
        [&] { return Medir(1); });
    RecordProperty("primer_salto_us", static_cast<int>(salto * 1000));
    RecordProperty("primera_us", static_cast<int>(primera * 1000));
    RecordProperty("ocioso_us", static_cast<int>(ocioso * 1000));
    EXPECT_LE(salto, 1.5 * primera) << "primer salto " << salto << " ms, pagina 1 " << primera << " ms";
}
