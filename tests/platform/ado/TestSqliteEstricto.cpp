// The embedded backend refuses what the server refuses instead of guessing:
// malformed texts, arithmetic whose meaning it cannot tell, unknown
// double-quoted names, and a recordset source that does more than read.
// Searches fold the case of every letter, and the file stays valid for the
// stock engine.
#include "BaseTemporal.h"
#include "platform/ado/Proveedores.h"
#include "platform/ado/sqlite/ErroresSqlite.h"
#include "platform/ado/sqlite/TextoUnicode.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace vq;
using prueba::BaseTemporal;

namespace {

class Estricto : public BaseTemporal {
protected:
    void SetUp() override {
        BaseTemporal::SetUp();
        cn.Open(Cadena());
    }
    long Contar(const char* tabla) { return BaseTemporal::Contar(cn, tabla); }
    Connection cn;
};

struct Rechazo {
    QString texto;
    long nativo;
};

// Each text runs after a DELETE in the same script: nothing of it may run.
TEST_F(Estricto, UnTextoMalformadoOAmbiguoEsUnErrorYNoEjecutaNada) {
    const Rechazo casos[] = {
        {QStringLiteral("SELECT ID FROM ART WHERE CODIGO = 'A1") + QChar(0) + QStringLiteral("' OR 1=1"), 102},
        {QStringLiteral("SELECT ID FROM ART") + QChar(0), 102},
        {"SELECT ID FROM ART WHERE DESCRIPCION = 'Tornillo", sqlite::kComillaSinCerrar},
        {"SELECT ID FROM ART WHERE DESCRIPCION = 'Té ''La Selva''", sqlite::kComillaSinCerrar},
        {"SELECT [ID FROM ART", sqlite::kComillaSinCerrar},
        {"SELECT \"ID FROM ART", sqlite::kComillaSinCerrar},
        {"SELECT ID FROM ART /* sin cerrar", sqlite::kComentarioSinCerrar},
        // Two dates added, a number less a date: no form of the program's.
        {"SELECT ID FROM ART WHERE ALTA > GETDATE() + GETDATE()", 102},
        {"SELECT 1 - GETDATE()", 102},
    };
    for (const Rechazo& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        try {
            cn.Execute(QStringLiteral("DELETE FROM MOV\r") + c.texto);
            ADD_FAILURE() << "no falló";
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), err::kErrorsInCommand);
            ASSERT_EQ(cn.Errors().Count(), 1);
            EXPECT_EQ(cn.Errors()[0].NativeError(), c.nativo) << e.what();
        }
        EXPECT_EQ(Contar("MOV"), 3) << "se ejecutó parte del texto";
    }
}

struct Cuenta {
    const char* tsql;
    const char* resultado;
};

// What the server computes and the translation keeps.
TEST_F(Estricto, LaAritmeticaQueSePuedeSaberSigueFuncionando) {
    const Cuenta casos[] = {
        {"SELECT ID + 1 FROM ART WHERE ID = 2", "3"},
        {"SELECT PESO + -1 FROM ART WHERE ID = 4", "1.5"},
        {"SELECT CANTIDAD - 1 FROM MOV WHERE ID = 1", "4"},
        {"SELECT ISNULL(PRECIO, 0) + PESO FROM ART WHERE ID = 2", "0.05"},
        {"SELECT SUM(CANTIDAD) + COUNT(*) FROM MOV", "12"},
        {"SELECT (ID * 2) + PESO FROM ART WHERE ID = 4", "10.5"},
        {"SELECT CONVERT(INT, NUMERO) + IDART FROM MOV WHERE ID = 2", "12"},
        {"SELECT -SUM(CANTIDAD) FROM MOV WHERE CANTIDAD < 0", "3"},
        {"SELECT RTRIM(CODIGO) + '-' + CONVERT(VARCHAR, ID) FROM ART WHERE ID = 3", "C3-3"},
        // Operands whose type only the values tell: texts join, numbers add.
        {"SELECT CODIGO + DESCRIPCION FROM ART WHERE ID = 1", "A1Tornillo"},
        {"SELECT a.CODIGO + m.NUMERO FROM ART a JOIN MOV m ON m.IDART = a.ID WHERE m.ID = 1", "A19"},
        {"SELECT MAX(CODIGO) + MIN(CODIGO) FROM ART", "E5A1"},
        {"SELECT CANTIDAD - NUMERO + '' FROM MOV WHERE ID = 1", "-4"},
        {"SELECT '20240101' - 1", "20240100"},
        {"SELECT RTRIM(NUMERO) - 1 FROM MOV WHERE ID = 2", "9"},
    };
    for (const Cuenta& c : casos) {
        SCOPED_TRACE(c.tsql);
        Recordset rs = cn.Execute(c.tsql);
        EXPECT_EQ(rs.Fields()[0].Value().ToString(), QString::fromUtf8(c.resultado));
    }
}

TEST_F(Estricto, UnNombreEntreComillasDoblesQueNoExisteEsUnaColumnaInvalida) {
    for (const char* sql : {"SELECT \"NOEXISTE\" FROM ART", "SELECT ID FROM ART WHERE CODIGO = \"A1\"",
                            "UPDATE ART SET NOTA = \"texto\" WHERE ID = 1"}) {
        SCOPED_TRACE(sql);
        const VbError e = Falla(cn, sql);
        EXPECT_EQ(e.Number(), err::kErrorsInCommand);
        ASSERT_EQ(cn.Errors().Count(), 1);
        EXPECT_EQ(cn.Errors()[0].NativeError(), err::kInvalidColumn);
    }
    Recordset rs = cn.Execute("SELECT \"CODIGO\" AS \"Código\", [DESCRIPCION] FROM ART WHERE ID = 1");
    EXPECT_EQ(Filas(rs), std::vector<QString>{"A1|Tornillo"});
    EXPECT_EQ(rs.Fields()[0].Name(), QString::fromUtf8("Código"));
}

// ---------------------------------------------------------------- case

struct Busqueda {
    const char* condicion;
    std::vector<QString> ids;
};

TEST_F(Estricto, LikeUpperYLowerIgnoranLaCajaDeTodaLetra) {
    cn.Execute(QString::fromUtf8(
        "INSERT INTO ART (ID, CODIGO, DESCRIPCION) VALUES (6, '000123', 'CAÑERÍA 1/2'), (7, 'ñ-01', 'Ñandú de "
        "cerámica'), (8, 'B-1', 'Té ''La Selva'' [x25]'), (9, '50%', 'Cien_por_ciento'), (10, 'Σ', 'ΣΊΣΥΦΟΣ')"));
    const Busqueda casos[] = {
        {"DESCRIPCION LIKE '%cañería%'", {"6"}},
        {"DESCRIPCION LIKE N'%CERÁMICA'", {"7"}},
        {"CODIGO LIKE 'Ñ%'", {"7"}},
        {"DESCRIPCION LIKE '%σίσυφος%'", {"10"}},
        {"DESCRIPCION LIKE '%TÉ ''la selva''%'", {"8"}},
        {"CODIGO LIKE '[a-b]%'", {"1", "2", "8"}},
        {"CODIGO LIKE '[^a-d]%' AND ID < 6", {"5"}},
        {"CODIGO LIKE '[0-9]%'", {"6", "9"}},
        {"DESCRIPCION LIKE '%[[]x25]%'", {"8"}},
        {"CODIGO LIKE '50[%]'", {"9"}},
        {"DESCRIPCION LIKE 'cien!_%' ESCAPE '!'", {"9"}},
        {"DESCRIPCION LIKE '%[x2%'", {}},  // a "[" never closed: the server's pattern matches nothing
        {"DESCRIPCION NOT LIKE '%a%' AND ID < 6", {"1"}},
        {"NOTA LIKE '%'", {"2", "4"}},
        {"UPPER(DESCRIPCION) = 'ÑANDÚ DE CERÁMICA'", {"7"}},
        {"LOWER(CODIGO) = 'ñ-01'", {"7"}},
        {"UPPER(DESCRIPCION) LIKE UPPER('%ÍA 1/2')", {"6"}},
        // Whole operands on either side, whatever surrounds them.
        {"CASE WHEN ID > 6 THEN CODIGO ELSE DESCRIPCION END LIKE 'ñ%'", {"7"}},
        {"(ID = 1 OR RTRIM(CODIGO) + DESCRIPCION LIKE '%-01ñandú%')", {"1", "7"}},
        {"DESCRIPCION NOT LIKE 'cien!_%' ESCAPE '!' AND ID > 7", {"8", "10"}},
        {"UPPER(DESCRIPCION) LIKE 'ÑAND%' AND LOWER(CODIGO) NOT LIKE '%[a-z]' ESCAPE '!'", {"7"}},
        {"ID IN (SELECT ID FROM ART WHERE DESCRIPCION LIKE '%ñerí%')", {"6"}},
    };
    for (const Busqueda& c : casos) {
        SCOPED_TRACE(c.condicion);
        Recordset rs = cn.Execute(QStringLiteral("SELECT ID FROM ART WHERE %1 ORDER BY ID").arg(QString::fromUtf8(c.condicion)));
        EXPECT_EQ(Filas(rs), c.ids);
    }
    Recordset top = cn.Execute(QString::fromUtf8("SELECT TOP 1 ID FROM ART WHERE ID > 7 AND DESCRIPCION LIKE '%É%'"));
    EXPECT_EQ(Filas(top), std::vector<QString>{"8"});
    Recordset rs = cn.Execute("SELECT UPPER('ñandú àéîõü'), LOWER('ÀÉÎÕÜ Ñ'), UPPER(NULL), LOWER(12)");
    EXPECT_EQ(Filas(rs), std::vector<QString>{QString::fromUtf8("ÑANDÚ ÀÉÎÕÜ|àéîõü ñ|NULL|12")});
    EXPECT_EQ(Falla(cn, "SELECT 'a' LIKE 'a' ESCAPE 'xy'").Number(), err::kErrorsInCommand);
}

// The folding matcher on its own: the cases the server's LIKE settles.
TEST(ParecidoSinCaja, ComodinesClasesYEscape) {
    struct {
        const char* texto;
        const char* patron;
        bool coincide;
    } casos[] = {
        {"cañería", "CAÑERÍA", true},      {"abc", "a_c", true},     {"ac", "a_c", false},
        {"abc", "%", true},                {"", "%", true},          {"", "_", false},
        {"aXbXc", "a%b%c", true},          {"aXbXd", "a%b%c", false}, {"mississippi", "%iss%ppi", true},
        {"b", "[a-c]", true},              {"B", "[a-c]", true},     {"d", "[a-c]", false},
        {"d", "[^a-c]", true},             {"[", "[", false},        {"a]", "a]", true},
        {"-", "[a-]", true},               {"ÉL", "[é]l", true},     {"ab", "a%%b", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(sqlite::Parecido(QString::fromUtf8(c.texto), QString::fromUtf8(c.patron)), c.coincide)
            << c.texto << " LIKE " << c.patron;
    EXPECT_TRUE(sqlite::Parecido("100%", "100!%", U'!'));
    EXPECT_FALSE(sqlite::Parecido("1000", "100!%", U'!'));
    EXPECT_TRUE(sqlite::Parecido("a[b]", "a![b]", U'!'));
}

std::vector<QString> ComprobarIntegridad(const QString& archivo) {
    sqlite3* db = nullptr;
    std::vector<QString> r;
    sqlite3_open_v2(archivo.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) r.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r;
}

// The program's database: writes through the program's connection leave a
// file the stock engine (and its shell) checks as sound, and no index, view
// or trigger of the schema uses a function of the program's own, which the
// stock engine does not have.
TEST(EsquemaDelPrograma, ElArchivoSigueValidoParaElMotorSinLasFuncionesPropias) {
    QTemporaryDir dir;
    const QByteArray previo = qgetenv("VI000VE_DATA");
    qputenv("VI000VE_DATA", dir.path().toUtf8());
    const QString archivo = dir.filePath("DEMO.sqlite");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(archivo.toUtf8().constData(), &db), SQLITE_OK);
        // The scripts hold no double-quoted text either: they load as the program's connection reads.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        for (const char* nombre : {"schema.sql", "demo.sql"}) {
            QFile f(QStringLiteral(VQ_DB_DIR "/") + nombre);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nombre;
            char* error = nullptr;
            ASSERT_EQ(sqlite3_exec(db, f.readAll().constData(), nullptr, nullptr, &error), SQLITE_OK) << error;
        }
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL",
                           -1, &st, nullptr);
        static const QRegularExpression propia(QStringLiteral("\\b(vq_\\w+|CHARINDEX)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            QString sinComentarios = sql;
            sinComentarios.remove(QRegularExpression(QStringLiteral("--[^\n]*|'[^']*'")));
            EXPECT_FALSE(propia.match(sinComentarios).hasMatch())
                << reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) << " "
                << reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    {
        Connection cn;
        cn.Open("PROVIDER=SQLOLEDB;Server=(sqlite);Database =DEMO;UId=DEMO;Pwd=demo;");
        cn.Execute(QString::fromUtf8("UPDATE TA_CONFIGURACION SET VALOR = UPPER('cañería ñandú') WHERE 1 = 0"));
        cn.Execute(QString::fromUtf8(
            "BEGIN TRANSACTION\rINSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, "
            "IDUNIDADBASE, CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) SELECT TOP 5 FECHA, 'TRP', "
            "SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, -CANTIDAD, LOWER('LOTE-Ñ'), IDDEPOSITO, IDPOSICION, "
            "UPPER('usuário'), 0 FROM V_MV_STOCK_QUIRSEN WHERE NOT IDPOSICION IS NULL AND IDPOSICION LIKE '%-%'\r"
            "COMMIT TRANSACTION"));
    }
    EXPECT_EQ(ComprobarIntegridad(archivo), std::vector<QString>{"ok"});
    const QString shell = QStandardPaths::findExecutable("sqlite3");
    if (!shell.isEmpty()) {
        QProcess p;
        p.start(shell, {archivo, "PRAGMA integrity_check; PRAGMA foreign_key_check;"});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), "ok");
    }
    qputenv("VI000VE_DATA", previo);
}

// ---------------------------------------------------------------- reads

TEST_F(Estricto, UnRecordsetAbreUnaSolaInstruccionDeLectura) {
    const char* const rechazados[] = {
        "SELECT * FROM ART; DELETE FROM MOV",
        "SELECT * FROM ART\rDELETE FROM MOV",
        "DELETE FROM MOV",
        "INSERT INTO MOV (IDART, CANTIDAD) VALUES (1, 1)",
        "UPDATE MOV SET CANTIDAD = 0",
        "BEGIN TRANSACTION",
        "SELECT 1; SELECT 2",
        "",
    };
    for (const char* sql : rechazados) {
        SCOPED_TRACE(sql);
        Recordset rs;
        try {
            rs.Open(sql, cn, 0, 1);
            ADD_FAILURE() << "se abrió";
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), err::kErrorsInCommand);
            ASSERT_EQ(cn.Errors().Count(), 1);
            EXPECT_TRUE(e.Description().contains("solo puede tener una instrucción SELECT")) << e.what();
        }
        EXPECT_EQ(rs.State(), 0);
        EXPECT_EQ(Contar("MOV"), 3);
    }
    for (const char* sql : {"SELECT ID FROM MOV ORDER BY ID;", " SELECT ID FROM MOV ORDER BY ID ; ; -- fin",
                            "SET NOCOUNT ON\nSELECT ID FROM MOV with(nolock) ORDER BY ID"}) {
        SCOPED_TRACE(sql);
        Recordset rs;
        rs.Open(sql, cn, 0, 1);
        EXPECT_EQ(Filas(rs), (std::vector<QString>{"1", "2", "3"}));
    }
    // Scripts keep running through Execute.
    cn.Execute("DELETE FROM MOV WHERE ID = 3; SELECT COUNT(*) FROM MOV");
    EXPECT_EQ(Contar("MOV"), 2);
}

}  // namespace
