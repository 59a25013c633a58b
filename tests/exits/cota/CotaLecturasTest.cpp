// The save's numbering, the recall and the report read their rows by index
// whatever the size of the tables around them: each is timed against the
// raw indexed read of the same rows in the same run (alternating, fastest
// against fastest), at a small and a large table, and the ratio must stay
// flat; the line save against a raw write of the same rows. Beside each, the
// plan of the statement as the program's connection runs it.
#include "Escenarios.h"
#include "LecturaCruda.h"
#include "exits/Comprobante.h"
#include "exits/EntornoExits.h"
#include "exits/GrabacionLinea.h"
#include "exits/Recuperacion.h"
#include "exits/ReporteAsignacion.h"

#include <gtest/gtest.h>

namespace {

namespace mp = movimientos_prueba;
using lectura_cruda::Alternar;
using lectura_cruda::Crudo;

std::unique_ptr<DB_Dll> Abrir(BaseDemo& base) {
    VariableEntorno datos("VI000VE_DATA", base.Carpeta());
    auto db = std::make_unique<DB_Dll>();
    AbrirDemo(*db);
    return db;
}

// Every row of the program's read of `sql`.
int LeerPrograma(DB_Dll& db, const QString& sql) {
    vq::Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    int filas = 0;
    for (; !rs.Eof(); rs.MoveNext()) ++filas;
    db.CierraRecordset(rs);
    return filas;
}

void Propiedad(const std::string& clave, double valor) {
    testing::Test::RecordProperty(clave, QString::number(valor, 'f', 3).toStdString());
}

// ------------------------------------------------------------ numbering

// The save's read of the last number (inside its write transaction) against
// the raw read of the index's end, with `n` transfer rows.
double RazonNumeracion(int n) {
    BaseDemo& base = escenarios::Base(escenarios::Transferencias(n));
    const auto db = Abrir(base);
    Crudo crudo(base);
    sqlite3_stmt* ultimo = crudo.Preparar(escenarios::kUltimoCrudo);
    const QString plan = escenarios::PlanPrograma(*db, SentenciaUltimoNumero(true));
    EXPECT_TRUE(plan.contains("USING INDEX IX_MV_STOCK_QUIRSEN_NUMERO")) << plan.toStdString();
    EXPECT_FALSE(plan.contains("TEMP B-TREE")) << plan.toStdString();
    long leido = 0;
    const auto programa = [&] {
        db->gCnn.BeginTrans();
        vq::Recordset rs;
        rs.Open(db->ConvertirSentencia(SentenciaUltimoNumero(true)), db->gCnn, 0, 1);
        leido = rs.Fields()["NUMERO"].Value().ToLong();
        rs.Close();
        db->gCnn.RollbackTrans();
    };
    const auto cruda = [&] {
        crudo.Exec("BEGIN IMMEDIATE");
        Crudo::Recorrer(ultimo);
        crudo.Exec("ROLLBACK");
    };
    const auto [p, c] = Alternar(31, programa, cruda);
    EXPECT_EQ(leido, n);
    Propiedad("ms_" + std::to_string(n), p);
    Propiedad("ms_crudo_" + std::to_string(n), c);
    return p / c;
}

// Sorting every transfer to find the last one costs a thousand index reads
// at a million rows.
TEST(CotaLecturas, TheNumberingReadsTheEndOfItsIndex) {
    gUsuarioLogeado = "DEMO";
    const double mil = RazonNumeracion(1000), millon = RazonNumeracion(1000000);
    Propiedad("razon_1000", mil);
    Propiedad("razon_1000000", millon);
    EXPECT_LE(millon, 1.5 * mil) << "1,000 transfers: " << mil << " raw reads; 1,000,000: " << millon;
}

// ------------------------------------------------------- recall and report

const ClaveComprobante kDocumento{"0001", "00000001", "X"};

struct Razones {
    double grupos, reporte;
};

Razones RazonesDocumento(int articulos) {
    BaseDemo& base = escenarios::Base(escenarios::Catalogo(articulos));
    const auto db = Abrir(base);
    Crudo crudo(base);
    const QString grupos = SentenciaGrupos(*db, kDocumento);
    const QString reporte = SentenciaReporte(*db, {{"V_MV_Stock_QUIRSEN", "TC", "TRP"},
                                                   {"V_MV_Stock_QUIRSEN", "sucursal", kDocumento.sucursal},
                                                   {"V_MV_Stock_QUIRSEN", "numero", kDocumento.numero},
                                                   {"V_MV_Stock_QUIRSEN", "letra", kDocumento.letra}});
    Razones r{};
    for (const auto& [leido, cruda, razon] : {std::tuple{grupos, escenarios::kGruposCrudos, &r.grupos}, std::tuple{reporte, escenarios::kReporteCrudo, &r.reporte}}) {
        const QString& sql = leido;  // a lambda captures a variable, not a structured binding (clang 14)
        SCOPED_TRACE(sql.toStdString());
        const QString plan = escenarios::PlanPrograma(*db, sql);
        EXPECT_TRUE(plan.contains("SEARCH a USING INDEX IX_V_MA_ARTICULOS_PLIEGUE") ||
                    plan.contains("SEARCH V_MA_ARTICULOS USING INDEX IX_V_MA_ARTICULOS_PLIEGUE"))
            << plan.toStdString();
        EXPECT_FALSE(plan.contains("SCAN")) << plan.toStdString();
        sqlite3_stmt* st = crudo.Preparar(cruda);
        int programa = 0, referencia = 0;
        const auto [p, c] = Alternar(31, [&] { programa = LeerPrograma(*db, sql); },
                                     [&] { referencia = Crudo::Recorrer(st); });
        EXPECT_EQ(programa, 10);
        EXPECT_EQ(referencia, 10);
        *razon = p / c;
    }
    return r;
}

// A join that no index serves reads every article for each of the
// document's rows: its cost grows a thousand times from 50 articles to 50,000.
TEST(CotaLecturas, TheRecallAndTheReportSeekTheirArticles) {
    gUsuarioLogeado = "DEMO";
    const Razones pocos = RazonesDocumento(50), muchos = RazonesDocumento(50000);
    Propiedad("recuperacion_50", pocos.grupos);
    Propiedad("recuperacion_50000", muchos.grupos);
    Propiedad("reporte_50", pocos.reporte);
    Propiedad("reporte_50000", muchos.reporte);
    EXPECT_LE(muchos.grupos, 1.5 * pocos.grupos) << pocos.grupos << " then " << muchos.grupos << " raw reads";
    EXPECT_LE(muchos.reporte, 1.5 * pocos.reporte) << pocos.reporte << " then " << muchos.reporte << " raw reads";
}

// ------------------------------------------------------------ line save

// Saving a line that takes from 10 positions (a new document every tenth,
// numbered) against a raw transaction writing the same 11 rows, with the
// article in 1,000 and in 4,000 positions: fastest against fastest of 300
// alternations. The save also re-reads the document, the line's pending
// quantity and the positions' balances inside its transaction; a read that
// scans (the balances of every position of the article, checked one by one
// under the rule) grows with the positions, and so does the ratio.
constexpr double kCotaGrabacion = 2.0;

double RazonGrabacion(int posiciones) {
    BaseDemo base(BaseDemo::Contenido::SoloEsquema);  // the saves change it: a copy of its own
    CargarGuardada(base, mp::CargaMasiva(mp::Script(100000, 1, posiciones)));
    base.Ejecutar(mp::PendienteParaGrabar());
    OperadorPrueba op;
    VariableEntorno datos("VI000VE_DATA", base.Carpeta());
    gDBPrincipal.Liberar();
    gUsuarioLogeado = "DEMO";
    AbrirDemo(*gDBPrincipal);
    GrabadorLinea grabador(*gDBPrincipal);
    // The header's look-ups of the motive and the deposit seek their masters.
    for (const char* consulta : {"SELECT TOP 1  * FROM V_TA_MotivoStock with(nolock)  WHERE LTRIM(RTRIM(IdMotivoStock)) ='6'",
                                 "SELECT TOP 1  * FROM V_TA_Deposito with(nolock)  WHERE LTRIM(RTRIM(IdDeposito)) ='1'"}) {
        const QString plan = escenarios::PlanPrograma(*gDBPrincipal, consulta);
        EXPECT_TRUE(plan.contains("SEARCH V_TA_")) << consulta << "\n" << plan.toStdString();
        EXPECT_FALSE(plan.contains("SCAN V_TA_")) << consulta << "\n" << plan.toStdString();
    }
    Crudo crudo(base);
    sqlite3_stmt* insertar = crudo.Preparar(
        "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA,TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,IDUNIDADBASE,CANTIDAD,NROLOTE,"
        "IDDEPOSITO,IDPOSICION,USUARIO,ANULADO,idmotivostock) VALUES ('2026-03-10','TRP','0002','00000000','X',"
        "'                    99999','  UN',?,'LB','   1',?,'DEMO',0,'   6')");
    const auto cruda = [&] {
        crudo.Exec("BEGIN IMMEDIATE");
        for (int i = 1; i <= 11; ++i) {
            sqlite3_bind_double(insertar, 1, i <= 10 ? -1 : 10);
            const QByteArray pos = QString("Z-%1").arg(i * 97, 4, 10, QChar('0')).toLatin1();
            if (i <= 10) sqlite3_bind_text(insertar, 2, pos.constData(), -1, SQLITE_TRANSIENT);
            else sqlite3_bind_null(insertar, 2);
            sqlite3_step(insertar);
            sqlite3_reset(insertar);
        }
        crudo.Exec("COMMIT");
    };
    LineaAGrabar l = mp::LineaDiezPosiciones();
    int i = 0;
    bool grabadas = true;
    const auto programa = [&] {
        const ResultadoGrabacion r = grabador.Grabar(l, i++ % 10 == 0);
        grabadas = grabadas && r.grabada;
        l.sucursal = r.sucursal;
        l.numero = r.numero;
        l.letra = r.letra;
    };
    const auto [p, c] = Alternar(300, programa, cruda, lectura_cruda::Reloj::Pared);
    gDBPrincipal.Liberar();
    EXPECT_TRUE(grabadas);
    EXPECT_TRUE(op.Avisos().empty());
    Propiedad("ms_grabacion_" + std::to_string(posiciones), p);
    Propiedad("ms_cruda_" + std::to_string(posiciones), c);
    return p / c;
}

TEST(CotaLecturas, ALineSaveCostsWhatARawWriteOfItsRowsDoes) {
    const double mil = RazonGrabacion(1000), cuatroMil = RazonGrabacion(4000);
    Propiedad("razon_1000", mil);
    Propiedad("razon_4000", cuatroMil);
    EXPECT_LE(mil, kCotaGrabacion);
    EXPECT_LE(cuatroMil, kCotaGrabacion);
    EXPECT_LE(cuatroMil, 1.25 * mil) << "the ratio grows with the positions: " << mil << " then " << cuatroMil;
}

}  // namespace
