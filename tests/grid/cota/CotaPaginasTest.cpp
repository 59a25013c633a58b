// The cost of a page does not grow without bound with its position: on the
// pending-lines view of 100,000 rows, at the default page size, the last
// page costs at most three times the first, and loading holds one page of
// rows, never the whole result (the count and the field discovery read one
// row each). The reload after a saved line costs at most twice a plain read
// of the same lines.
#include "MemoriaContada.h"
#include "LecturaPlana.h"
#include "TablaPrueba.h"
#include "common/BaseDemo.h"
#include "data/ModGlobalDatos.h"
#include "grid/DiRaRiruUDB.h"
#include "platform/ui/FlexGrid.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int kFilas = 100000;
constexpr size_t kMB = 1024 * 1024;

class CotaPaginas : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        previo_ = qgetenv("VI000VE_DATA");
        base_ = new BaseDemo(BaseDemo::Contenido::SoloEsquema);
        base_->UsarComoCarpetaDatos();
        base_->Ejecutar(PendientesPrueba(kFilas));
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
        QElapsedTimer t;
        t.start();
        grilla_->CargarGrid();
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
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
    size_t picoPrimera = 0, picoUltima = 0;
    double primera = 1e12, ultima = 1e12;
    for (int i = 0; i < 5; ++i) {
        primera = std::min(primera, Medir(1, picoPrimera));
        ultima = std::min(ultima, Medir(grilla_->UltimaPagina(), picoUltima));
    }
    EXPECT_EQ(grilla_->MsFlexGrid->Rows(), 4001);
    RecordProperty("primera_ms", static_cast<int>(primera));
    RecordProperty("ultima_ms", static_cast<int>(ultima));
    RecordProperty("pico_primera_kb", static_cast<int>(picoPrimera / 1024));
    RecordProperty("pico_ultima_kb", static_cast<int>(picoUltima / 1024));
    RecordProperty("pico_carga_kb", static_cast<int>(picoCarga_ / 1024));
    EXPECT_LE(ultima, 3 * primera) << "primera " << primera << " ms, ultima " << ultima << " ms";
    // All 100,000 rows would take some 50 MB here; a page of 4,000 a few.
    EXPECT_LT(picoPrimera, 16 * kMB);
    EXPECT_LT(picoUltima, 2 * picoPrimera + kMB);
    EXPECT_LT(picoCarga_, 2 * picoPrimera + kMB) << "the count or the discovery read more than a row";
}

// The reload after a saved line (the count kept) against a plain LIMIT/OFFSET
// read of a table holding the same lines, on the same file: at most twice,
// first page and last.
TEST_F(CotaPaginas, TheReloadAfterASavedLineCostsAtMostTwiceAPlainReadOfTheSameLines) {
    base_->Ejecutar("CREATE TABLE PLANO AS SELECT * FROM Stk_Quirsen_Sin_Zudozed WHERE iddeposito = '   1'");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(base_->Archivo()).constData(), &db), SQLITE_OK);
    for (const int pagina : {1, grilla_->UltimaPagina()}) {
        grilla_->CargarPagina(pagina);
        const QByteArray plano = "SELECT * FROM PLANO LIMIT 4000 OFFSET " + QByteArray::number((pagina - 1) * 4000);
        double recarga = 1e12, lectura = 1e12;
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer t;
            t.start();
            grilla_->CargarPaginas();
            recarga = std::min(recarga, static_cast<double>(t.nsecsElapsed()) / 1e6);
            t.restart();
            ASSERT_EQ(LeerPlano(db, plano.constData()), 4000);
            lectura = std::min(lectura, static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        EXPECT_EQ(grilla_->MsFlexGrid->Rows(), 4001);
        RecordProperty("recarga_" + std::to_string(pagina) + "_ms", static_cast<int>(recarga));
        RecordProperty("lectura_" + std::to_string(pagina) + "_ms", static_cast<int>(lectura));
        EXPECT_LE(recarga, 2 * lectura) << "pagina " << pagina << ": recarga " << recarga << " ms, lectura " << lectura
                                        << " ms";
    }
    sqlite3_close(db);
}

namespace {

// A plain view of 1,000,000 rows: the embedded database skips the rows before
// the last page while it walks the key, so that page costs about what the
// first one does.
class CotaVistaSimple : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        previo_ = qgetenv("VI000VE_DATA");
        base_ = new BaseDemo(BaseDemo::Contenido::SoloEsquema);
        base_->UsarComoCarpetaDatos();
        base_->Ejecutar(TablaPrueba(1000000));
        gUsuarioLogeado = "DEMO";
        grilla_ = new DiRaRiruUDB;
        grilla_->pConnString = kCadenaDemo;
        grilla_->SetSql("SELECT * FROM V_PRUEBA_GRILLA");
        grilla_->LoadDiRARiru();
    }
    static void TearDownTestSuite() {
        delete grilla_;
        delete base_;
        gDBPrincipal.Liberar();
        qputenv("VI000VE_DATA", previo_);
    }

    static double Medir(int pagina) {
        grilla_->CargarPagina(pagina);
        QElapsedTimer t;
        t.start();
        grilla_->CargarGrid();
        return static_cast<double>(t.nsecsElapsed()) / 1e6;
    }

    static inline BaseDemo* base_ = nullptr;
    static inline DiRaRiruUDB* grilla_ = nullptr;
    static inline QByteArray previo_;
};

}  // namespace

TEST_F(CotaVistaSimple, TheLastPageOfAMillionRowsCostsAtMostOneAndAHalfTimesTheFirst) {
    ASSERT_EQ(grilla_->UltimaPagina(), 250);
    double primera = 1e12, ultima = 1e12;
    for (int i = 0; i < 15; ++i) {
        primera = std::min(primera, Medir(1));
        ultima = std::min(ultima, Medir(grilla_->UltimaPagina()));
    }
    EXPECT_EQ(grilla_->MsFlexGrid->TextMatrix(4000, 0), "1000000");
    RecordProperty("primera_ms", static_cast<int>(primera));
    RecordProperty("ultima_ms", static_cast<int>(ultima));
    EXPECT_LE(ultima, 1.5 * primera) << "primera " << primera << " ms, ultima " << ultima << " ms";
}
