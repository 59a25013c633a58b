// A company database made by the schema before the stock tables (kept in
// tests/fixtures/schema_anterior.sql) or by an earlier stock section is
// brought up to date when the program opens it: same rows everywhere, the
// same view results (codes in another case merged into one group), and from
// then on the views follow new movements. A current file and the statistics
// database are left as they are.
#include "common/BaseDemo.h"
#include "common/VariableEntorno.h"
#include "db/ComparacionStock.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/sqlite/ActualizacionEsquema.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <gtest/gtest.h>
#include <mutex>
#include <map>
#include <sqlite3.h>

namespace {

const QStringList kTablas = {"V_MV_STOCK_QUIRSEN", "Aux_V_MV_STOCK_QUIRSEN", "MA_POSICIONES", "V_MA_ARTICULOS",
                             "V_TA_Deposito", "TA_USUARIOS", "TA_CONFIGURACION"};
const QStringList kVistas = {"ac_saldoslayout", "Stk_Quirsen_Sin_Zudozed", "Stk_Quirsen_Sin_zudozed_cpte",
                             "VT_MA_ARTICULOS"};

QString Fixture(const QString& nombre) {
    QFile f(QStringLiteral(VQ_FIXTURES_DIR) + "/" + nombre);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("falta " + nombre.toStdString());
    return QString::fromUtf8(f.readAll());
}

// Movements the demo lacks: blank and NULL batches and units, a cancelled
// row, a document placed in part.
const char* kMovimientosExtra =
    "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA,TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,IDUNIDADBASE,CANTIDAD,NROLOTE,"
    "IDDEPOSITO,IDPOSICION,USUARIO,ANULADO) VALUES "
    "('2026-03-10','ING','0001','00000900','R','                    00042','  UN',12.5,'   ','   1','A-01','DEMO',0),"
    "('2026-03-10','REM','0001','00000901','R','                    00042','',-4.25,NULL,'   1',NULL,'DEMO',0),"
    "('2026-03-10','REM','0001','00000902','R','                    00042',NULL,-3,'','   1',NULL,'DEMO',0),"
    "('2026-03-10','TRP','0001','00000903','X','                    00042','  UN',2,NULL,'   1',NULL,'DEMO',0),"
    "('2026-03-10','REM','0001','00000904','R','                    00042','  UN',-99,NULL,'   1',NULL,'DEMO',1);";

// A file's schema but the document index, which an upgrade keeps as the
// file had it.
const char* kDocumentos = "SELECT sql FROM sqlite_master WHERE name = 'IX_MV_STOCK_QUIRSEN_COMPROBANTE'";
std::vector<QStringList> Esquema(const QString& archivo) {
    return BaseDemo::Consultar(archivo, "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE "
                                        "'sqlite_%' AND name <> 'IX_MV_STOCK_QUIRSEN_COMPROBANTE' ORDER BY type, name");
}

class Actualizacion : public ::testing::Test {
protected:
    void SetUp() override { Crear(); }
    // The demo on the schema before the stock tables, then `despues`.
    void Crear(const QString& despues = {}) {
        QFile::remove(base.Archivo());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(base.Archivo()).constData(), &db), SQLITE_OK);
        const QByteArray sql =
            (Fixture("schema_anterior.sql") + BaseDemo::Script("demo.sql") + kMovimientosExtra + despues).toUtf8();
        const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK);
    }
    void Sql(const QString& sql) const { base.Ejecutar(sql); }
    QString Valor(const QString& sql) const { return base.Valor(sql); }
    // Everything a view returns, in a fixed order.
    std::vector<QStringList> Vista(const QString& vista) const {
        return base.Filas("SELECT * FROM " + vista + " ORDER BY 1,2,3,4,5,6");
    }
    std::map<QString, QString> Cuentas() const {
        std::map<QString, QString> c;
        for (const QString& t : kTablas) c[t] = Valor("SELECT COUNT(*) FROM " + t);
        return c;
    }
    // Opens the file the way the program does.
    void AbrirComoPrograma() const {
        VariableEntorno datos("VI000VE_DATA", base.Carpeta());
        vq::Connection cn;
        cn.Open("PROVIDER=SQLOLEDB;Server=(sqlite);Database =DEMO;UId=DEMO;Pwd=DEMO;");
        vq::Recordset rs;
        rs.Open("SELECT TOP 1 * FROM ac_saldoslayout", cn);
        cn.Close();
    }

    BaseDemo base{BaseDemo::Contenido::SoloEsquema};
};

TEST_F(Actualizacion, AnEarlierDatabaseIsUpgradedKeepingEveryRowAndResult) {
    ASSERT_EQ(Valor("PRAGMA user_version"), "0");
    const auto cuentas = Cuentas();
    std::map<QString, std::vector<QStringList>> vistas;
    for (const QString& v : kVistas) vistas[v] = Vista(v);
    ASSERT_FALSE(vistas["Stk_Quirsen_Sin_zudozed_cpte"].empty());

    AbrirComoPrograma();

    EXPECT_EQ(Valor("PRAGMA user_version"), QString::number(vq::sqlite::VersionEsquema()));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM sqlite_master WHERE name = 'STK_SALDOS'"), "1");
    EXPECT_EQ(Valor("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Cuentas(), cuentas);
    for (const QString& v : kVistas) EXPECT_EQ(Vista(v), vistas[v]) << v.toStdString();

    // From now on the views follow the movements.
    Sql("INSERT INTO V_MV_STOCK_QUIRSEN (FECHA,TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,IDUNIDADBASE,CANTIDAD,NROLOTE,"
        "IDDEPOSITO,IDPOSICION,USUARIO,ANULADO) VALUES ('2026-03-12','TRP','0001','00000905','X',"
        "'                    00042',NULL,-1.5,'','   1','A-01','DEMO',0)");
    EXPECT_EQ(Valor("SELECT saldoarticulo FROM ac_saldoslayout WHERE idposicion = 'A-01' AND NROLOTE IS NULL AND "
                    "idunidadarticulo = '  UN' AND IDARTICULO = '                    00042'"),
              "12.5");
    EXPECT_EQ(Valor("SELECT saldoarticulo FROM ac_saldoslayout WHERE idposicion = 'A-01' AND NROLOTE IS NULL AND "
                    "idunidadarticulo IS NULL AND IDARTICULO = '                    00042'"),
              "-1.5");
}

TEST_F(Actualizacion, TheUpgradeTellsHowFarItGot) {
    std::vector<int> avisos;
    vq::sqlite::AlActualizar([&](int porcentaje) { avisos.push_back(porcentaje); });
    AbrirComoPrograma();
    AbrirComoPrograma();  // up to date: nothing to tell
    vq::sqlite::AlActualizar({});
    ASSERT_GT(avisos.size(), 3u);
    EXPECT_EQ(avisos.front(), 0);
    EXPECT_EQ(avisos.back(), 100);
    EXPECT_TRUE(std::is_sorted(avisos.begin(), avisos.end()));
    // The statements that read every movement weigh the most: some progress shows before the end.
    EXPECT_GT(std::count_if(avisos.begin(), avisos.end(), [](int p) { return p > 0 && p < 100; }), 3);
}

// What the start-up is told, in order with the statements the upgrade runs
// (each traced as it starts): the share follows what each part costs, and
// 100 comes only once the commit is done.
TEST_F(Actualizacion, TheShareFollowsTheCostOfTheWorkAndIs100OnlyOnceCommitted) {
    struct Suceso {
        QString sentencia;  // empty: a notice
        int porcentaje = -1;
    };
    // The statements run on the upgrade's own thread, the notices come on this one.
    struct Registro {
        std::mutex m;
        std::vector<Suceso> sucesos;
        void Agregar(Suceso s) {
            const std::lock_guard l(m);
            sucesos.push_back(std::move(s));
        }
    } registro;
    std::vector<Suceso>& sucesos = registro.sucesos;
    vq::sqlite::AlActualizar([&](int p) { registro.Agregar({{}, p}); });
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(base.Archivo()).constData(), &db), SQLITE_OK);
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void* v, void*, void* x) {
            static_cast<Registro*>(v)->Agregar({QString::fromUtf8(static_cast<const char*>(x)).trimmed()});
            return 0;
        },
        &registro);
    const bool hecha = vq::sqlite::ActualizarEsquema(db) == SQLITE_OK;
    sqlite3_close(db);
    vq::sqlite::AlActualizar({});
    ASSERT_TRUE(hecha);

    // The share told when each statement starts (its text without the
    // section's comments before it; a trigger's own statements are left out).
    int porcentaje = -1;
    std::vector<std::pair<QString, int>> alEmpezar;
    for (const Suceso& s : sucesos) {
        if (s.sentencia.isEmpty()) porcentaje = s.porcentaje;
        if (s.sentencia.startsWith("-- TRIGGER")) continue;
        QString texto = s.sentencia;
        while (texto.startsWith("--")) texto = texto.section('\n', 1).trimmed();
        if (!texto.isEmpty()) alEmpezar.emplace_back(texto, porcentaje);
    }
    auto empieza = [&](const char* inicio) {
        return std::find_if(alEmpezar.begin(), alEmpezar.end(), [&](const auto& e) { return e.first.startsWith(inicio); });
    };
    const auto saldos = empieza("INSERT INTO STK_SALDOS");
    ASSERT_NE(saldos, alEmpezar.end());
    // Dropping and defining triggers and views is next to nothing beside
    // grouping a million movements.
    EXPECT_LE(saldos->second, 20);
    EXPECT_GE(std::next(saldos)->second - saldos->second, 15) << "grouping every movement is a large share";
    const auto commit = empieza("COMMIT");
    ASSERT_NE(commit, alEmpezar.end());
    EXPECT_LT(commit->second, 100);
    EXPECT_GE(commit->second, 75);
    const auto cien = std::find_if(sucesos.begin(), sucesos.end(), [](const Suceso& s) { return s.porcentaje == 100; });
    const auto confirmada = std::find_if(sucesos.begin(), sucesos.end(), [](const Suceso& s) { return s.sentencia == "COMMIT"; });
    EXPECT_GT(cien, confirmada) << "100 % told before the commit";
}

TEST_F(Actualizacion, TheUpgradedFileMatchesAFreshOneAndIsLeftAloneAfterwards) {
    const QString documentos = Valor(kDocumentos);
    AbrirComoPrograma();
    // The earlier schema's document index finds the same rows: it stays as it was.
    EXPECT_EQ(Valor(kDocumentos), documentos);
    BaseDemo nueva(BaseDemo::Contenido::SoloEsquema);
    EXPECT_EQ(Esquema(base.Archivo()), Esquema(nueva.Archivo()));

    const QString version = Valor("PRAGMA schema_version");
    const QString datos = Valor("SELECT COUNT(*) || '/' || TOTAL(SALDO) FROM STK_SALDOS");
    AbrirComoPrograma();
    EXPECT_EQ(Valor("PRAGMA schema_version"), version);
    EXPECT_EQ(Valor("SELECT COUNT(*) || '/' || TOTAL(SALDO) FROM STK_SALDOS"), datos);
}

// Files of the earlier stock sections: the ninth (tests/fixtures/
// seccion_stock_9.sql) folded each row's codes in one view whose triggers
// added and took alike; the sixth is the ninth with a document share deleted
// by a trigger on every change of its rows; the fifth is the ninth with the
// indexes the save's re-read of a pending line and the balances' unique key
// needed; the fourth also had two of the movement table's indexes as they
// were (the pending lines' not holding what their grouping reads, the
// numbering's over every type); the third
// (tests/fixtures/seccion_stock_3.sql) grouped codes by their exact bytes;
// the second also looked the description up per line; the first also had no
// stored rounded sum, and its open lines' index rounded the sum itself.
const char* kSextaSeccion =
    "DROP TRIGGER TR_STK_PENDIENTES_CPTE_VACIO;"
    "CREATE TRIGGER TR_STK_PENDIENTES_CPTE_VACIO AFTER UPDATE OF FILAS, CREDITOS ON STK_PENDIENTES_CPTE "
    "WHEN new.FILAS = 0 AND new.CREDITOS = 0 BEGIN DELETE FROM STK_PENDIENTES_CPTE WHERE rowid = new.rowid; END;"
    "PRAGMA user_version = 6;";
const char* kQuintaSeccion =
    "CREATE INDEX IX_MV_STOCK_QUIRSEN_PENDIENTES ON V_MV_STOCK_QUIRSEN (IDDEPOSITO, IDARTICULO, NROLOTE, "
    "IDUNIDADBASE, CANTIDAD, IDPOSICION, ANULADO) WHERE IDPOSICION IS NULL AND ANULADO = 0;"
    "CREATE UNIQUE INDEX UX_STK_SALDOS ON STK_SALDOS (IDDEPOSITO, IDARTICULO, IFNULL(NROLOTE, '') COLLATE NOCASE, "
    "IDPOSICION, IFNULL(IDUNIDAD, '') COLLATE NOCASE);"
    "PRAGMA user_version = 5;";
const char* kCuartaSeccion =
    "DROP INDEX IX_MV_STOCK_QUIRSEN_GRUPO; DROP INDEX IX_MV_STOCK_QUIRSEN_NUMERO;"
    "CREATE INDEX IX_MV_STOCK_QUIRSEN_GRUPO ON V_MV_STOCK_QUIRSEN (IDDEPOSITO, IDARTICULO, "
    "(CASE WHEN TRIM(NROLOTE) <> '' THEN NROLOTE END) COLLATE NOCASE, "
    "(CASE WHEN TRIM(IDUNIDADBASE) <> '' THEN IDUNIDADBASE END) COLLATE NOCASE, ID) "
    "WHERE IDPOSICION IS NULL AND ANULADO = 0;"
    "CREATE INDEX IX_MV_STOCK_QUIRSEN_NUMERO ON V_MV_STOCK_QUIRSEN (TC, CAST(NUMERO AS INTEGER) COLLATE NOCASE);"
    "PRAGMA user_version = 4;";
const char* kSegundaSeccion =
    "DROP TRIGGER TR_MA_ARTICULOS_ALTA; DROP TRIGGER TR_MA_ARTICULOS_BAJA; DROP TRIGGER TR_MA_ARTICULOS_CAMBIO;"
    "DROP VIEW STK_DESCRIPCION;"
    "DROP INDEX IX_STK_PENDIENTES_ARTICULO; DROP VIEW Stk_Quirsen_Sin_Zudozed; DROP TRIGGER TR_STK_AJUSTE;"
    "ALTER TABLE STK_PENDIENTES DROP COLUMN DESCRIPCION;"
    "CREATE VIEW Stk_Quirsen_Sin_Zudozed AS SELECT IDARTICULO AS IdArticulo, (SELECT a.DESCRIPCION FROM "
    "V_MA_ARTICULOS a WHERE a.IDARTICULO = p.IDARTICULO) AS Descripcion, NROLOTE COLLATE NOCASE AS NroLote, "
    "IDDEPOSITO AS idDeposito, '' AS idPosicion, IDUNIDAD COLLATE NOCASE AS idUnidadARTICULO, "
    "SUMA_REDONDA + 0 AS Cantidad, -SUMA_REDONDA + 0 AS Cantidadneg, 0.0 AS CantidadATransferir, "
    "'' AS Cantidades, '' AS Posiciones, PRIMERA AS id FROM STK_PENDIENTES p WHERE SUMA_REDONDA < 0;"
    "PRAGMA user_version = 2;";
const char* kPrimeraSeccion =
    "DROP VIEW Stk_Quirsen_Sin_Zudozed; DROP INDEX IX_STK_PENDIENTES_ABIERTAS;"
    "ALTER TABLE STK_PENDIENTES DROP COLUMN SUMA_REDONDA;"
    "CREATE INDEX IX_STK_PENDIENTES_ABIERTAS ON STK_PENDIENTES (IDDEPOSITO, PRIMERA, SUMA) "
    "WHERE ROUND(SUMA, 4) < 0;"
    "CREATE VIEW Stk_Quirsen_Sin_Zudozed AS SELECT IDARTICULO AS IdArticulo, (SELECT a.DESCRIPCION FROM "
    "V_MA_ARTICULOS a WHERE a.IDARTICULO = p.IDARTICULO) AS Descripcion, NROLOTE COLLATE NOCASE AS NroLote, "
    "IDDEPOSITO AS idDeposito, '' AS idPosicion, IDUNIDAD COLLATE NOCASE AS idUnidadARTICULO, "
    "ROUND(SUMA, 4) + 0 AS Cantidad, -ROUND(SUMA, 4) + 0 AS Cantidadneg, 0.0 AS CantidadATransferir, "
    "'' AS Cantidades, '' AS Posiciones, PRIMERA AS id FROM STK_PENDIENTES p WHERE ROUND(SUMA, 4) < 0;"
    "PRAGMA user_version = 1;";

TEST_F(Actualizacion, FilesOfEarlierStockSectionsAreUpgradedToo) {
    const QString tercera = Fixture("seccion_stock_3.sql");
    const QString novena = Fixture("seccion_stock_9.sql");
    const QString sexta = novena + kSextaSeccion;
    const QString quinta = novena + kQuintaSeccion;
    for (const QString& anterior : {novena, sexta, quinta, quinta + kCuartaSeccion, tercera,
                                    tercera + kSegundaSeccion, tercera + kSegundaSeccion + kPrimeraSeccion}) {
        SCOPED_TRACE(anterior.right(400).toStdString());
        // An article added while that schema kept no description: the upgrade reads it.
        Crear(anterior + "INSERT OR REPLACE INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES "
                       "('                    00042', 'Aceite de maíz ''Don Ñato''');");
        const auto cuentas = Cuentas();
        const QString documentos = Valor(kDocumentos);
        std::map<QString, std::vector<QStringList>> vistas;
        for (const QString& v : kVistas) vistas[v] = Vista(v);
        ASSERT_NE(Valor("SELECT COUNT(*) FROM Stk_Quirsen_Sin_Zudozed WHERE Descripcion = "
                        "'Aceite de maíz ''Don Ñato'''"), "0");

        AbrirComoPrograma();

        EXPECT_EQ(Valor("PRAGMA user_version"), QString::number(vq::sqlite::VersionEsquema()));
        EXPECT_EQ(Valor("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(Cuentas(), cuentas);
        EXPECT_EQ(Valor(kDocumentos), documentos);
        for (const QString& v : kVistas) EXPECT_EQ(Vista(v), vistas[v]) << v.toStdString();
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM STK_PENDIENTES WHERE SUMA_REDONDA IS NOT ROUND(SUMA, 4)"), "0");
        BaseDemo nueva(BaseDemo::Contenido::SoloEsquema);
        EXPECT_EQ(Esquema(base.Archivo()), Esquema(nueva.Archivo()));
    }
}

// Another program wrote the same batch, position and unit in another case,
// the Spanish letters' too, and with trailing blanks.
const char* kGemelos =
    "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA,TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,IDUNIDADBASE,CANTIDAD,NROLOTE,"
    "IDDEPOSITO,IDPOSICION,USUARIO,ANULADO) VALUES "
    "('2026-03-10','REM','0001','00002101','r','                    10001','  UN',-24,'l251215-21','   1',NULL,'IMP',0),"
    "('2026-03-10','ING','0001','00000950','R','                    10001','  un',48,'l251215-21','   1','b-06-2','IMP',0),"
    "('2026-03-10','ING','0001','00000951','R','                    10001','  UN',48,'L251215-21','   1','B-06-2','IMP',0),"
    "('2026-03-10','ING','0001','00000952','R','                    10001','  UN',20,'LOTE-ÑU','   1','Ñ-01-1','IMP',0),"
    "('2026-03-10','ING','0001','00000953','R','                    10001 ','  un ',20,'lote-ñu','   1','ñ-01-1 ','IMP',0),"
    "('2026-03-10','REM','0001','00002102','R','                    10001','  UN',-12,'L260101-14 ','   1',NULL,'IMP',0),"
    "('2026-03-10','REM','0001','00002103','R','                    10001','  UN',-12,'l260101-14','   1',NULL,'IMP',0);";

TEST_F(Actualizacion, CaseVariantTwinsAreMergedIntoOneGroup) {
    for (const QString& anterior : {QString(), Fixture("seccion_stock_3.sql"), Fixture("seccion_stock_7.sql")}) {
        SCOPED_TRACE(anterior.isEmpty() ? "version 0" : anterior.right(40).toStdString());
        Crear(anterior + kGemelos);
        AbrirComoPrograma();
        comparacion_stock::Conexion cn(base.Archivo());
        cn.Ejecutar(VistasPlanas());
        comparacion_stock::CompararVistas(cn, "tras actualizar");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM ac_saldoslayout WHERE idposicion = 'B-06-2' AND "
                        "IDARTICULO = '                    10001' AND NROLOTE = 'L251215-21'"),
                  "1");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM Stk_Quirsen_Sin_Zudozed WHERE idDeposito = '   1' AND "
                        "IdArticulo = '                    10001' AND NroLote = 'L251215-21'"),
                  "1");
        // One group each, under the first spelling written, with the sum.
        EXPECT_EQ(base.Filas("SELECT idposicion, NROLOTE, idunidadarticulo, saldoarticulo FROM ac_saldoslayout "
                             "WHERE NROLOTE LIKE 'lote-%'"),
                  (std::vector<QStringList>{{"Ñ-01-1", "LOTE-ÑU", "  UN", "40.0"}}));
        EXPECT_EQ(base.Filas("SELECT NroLote, Cantidad FROM Stk_Quirsen_Sin_Zudozed WHERE NroLote LIKE 'L260101-14%' "
                             "AND idDeposito = '   1' AND IdArticulo = '                    10001'"),
                  (std::vector<QStringList>{{"L260101-14", "-24.0"}}));
    }
}

TEST_F(Actualizacion, TheStatisticsDatabaseIsNotTouched) {
    const QString archivo = base.ArchivoEstadisticas();
    const auto tablas = BaseDemo::Consultar(archivo, "SELECT name FROM sqlite_master ORDER BY name");
    {
        VariableEntorno datos("VI000VE_DATA", base.Carpeta());
        vq::Connection cn;
        cn.Open("PROVIDER=SQLOLEDB;Server=(sqlite);Database =KT_RESUMENDIARI;UId=sa;Pwd=sa;");
    }
    EXPECT_EQ(BaseDemo::Consultar(archivo, "SELECT name FROM sqlite_master ORDER BY name"), tablas);
    EXPECT_EQ(BaseDemo::Consultar(archivo, "PRAGMA user_version")[0][0], "0");
}

}  // namespace
