// A file the whole suite shares: made by the stock sqlite3 shell with an
// index on UPPER() and a view and a trigger that read "TRP" as a text, then
// written by the program, then read again by the shell. Objects already in
// the file keep their meaning on every connection; the program's own text
// functions never take the engine's names.
#include "BaseTemporal.h"


using namespace vq;
using prueba::BaseTemporal;

namespace {

const char* const kHechoPorOtraHerramienta = R"SQL(
CREATE TABLE ART (ID INTEGER PRIMARY KEY, CODIGO VARCHAR(25) COLLATE NOCASE NOT NULL UNIQUE,
                  DESCRIPCION VARCHAR(50), STOCK REAL NOT NULL DEFAULT 0);
CREATE INDEX IX_ART_DESCRIPCION ON ART (UPPER(DESCRIPCION));
CREATE TABLE MOV (ID INTEGER PRIMARY KEY, IDART INTEGER NOT NULL, TC VARCHAR(4), CANTIDAD REAL NOT NULL);
CREATE VIEW V_TRANSFERENCIAS AS SELECT IDART, SUM(CANTIDAD) AS CANTIDAD FROM MOV WHERE TC = "TRP" GROUP BY IDART;
CREATE TRIGGER TR_MOV_TRP AFTER INSERT ON MOV WHEN NEW.TC = "TRP"
BEGIN UPDATE ART SET STOCK = STOCK + NEW.CANTIDAD WHERE ID = NEW.IDART; END;
INSERT INTO ART (ID, CODIGO, DESCRIPCION) VALUES (1, 'A1', 'Tornillo'), (2, 'b2', 'tuerca');
INSERT INTO MOV (IDART, TC, CANTIDAD) VALUES (1, 'TRP', 5), (1, 'REM', 7);
)SQL";

class ArchivoCompartido : public BaseTemporal {
protected:
    void SetUp() override {
        BaseTemporal::SetUp();
        archivo_ = Carpeta() + QStringLiteral("/TIENDA.sqlite");
        Shell(QString::fromUtf8(kHechoPorOtraHerramienta));
    }

    QStringList Shell(const QString& sql) { return prueba::ShellSqlite(archivo_, sql); }

    QString archivo_;
};

TEST_F(ArchivoCompartido, ElShellLoVeSanoYSuVistaResponde) {
    {
        Connection cn;
        cn.Open(Cadena(QStringLiteral("TIENDA")));
        // The program writes rows the index on UPPER() holds, with letters the
        // engine's UPPER and the program's fold differently.
        cn.Execute(QString::fromUtf8(
            "INSERT INTO ART (ID, CODIGO, DESCRIPCION) VALUES (3, 'ñ-03', 'cañería ñandú'), (4, '000123', "
            "'Ábaco d''Ángel')\r\nUPDATE ART SET DESCRIPCION = 'tornillo ÿ' WHERE ID = 1\r\nDELETE ART WHERE ID = 2"));
        cn.Execute("INSERT INTO MOV (IDART, TC, CANTIDAD) VALUES (3, 'TRP', 2.5), (4, 'REM', 9)");  // fires the trigger
        Recordset vista = cn.Execute("SELECT IDART, CANTIDAD FROM V_TRANSFERENCIAS ORDER BY IDART");
        EXPECT_EQ(Filas(vista), (std::vector<QString>{"1|5", "3|2.5"}));
        Recordset stock = cn.Execute("SELECT ID, STOCK FROM ART ORDER BY ID");
        EXPECT_EQ(Filas(stock), (std::vector<QString>{"1|5", "3|2.5", "4|0"}));
        // The program's own statements keep its meaning of UPPER and LIKE ...
        Recordset mayus = cn.Execute(QString::fromUtf8(
            "SELECT ID FROM ART WHERE UPPER(DESCRIPCION) = 'CAÑERÍA ÑANDÚ' OR DESCRIPCION LIKE 'ábaco%' ORDER BY ID"));
        EXPECT_EQ(Filas(mayus), (std::vector<QString>{"3", "4"}));
        // A row the shell writes while the program's connection is open is
        // found and changed by the program.
        Shell(QString::fromUtf8("INSERT INTO ART (ID, CODIGO, DESCRIPCION) VALUES (5, 'c5', 'árbol');"));
        long cambiadas = 0;
        cn.Execute(QString::fromUtf8("UPDATE ART SET DESCRIPCION = 'Árbol ñ' WHERE UPPER(DESCRIPCION) = 'ÁRBOL'"),
                   &cambiadas);
        EXPECT_EQ(cambiadas, 1);
        // ... and read a double-quoted word as a name, as the server does.
        const VbError e = Falla(cn, "SELECT ID FROM ART WHERE CODIGO = \"A1\"");
        ASSERT_EQ(cn.Errors().Count(), 1);
        EXPECT_EQ(cn.Errors()[0].NativeError(), err::kInvalidColumn) << e.what();
    }
    EXPECT_EQ(Shell("PRAGMA integrity_check;"), QStringList{"ok"});
    EXPECT_EQ(Shell("SELECT IDART, CANTIDAD FROM V_TRANSFERENCIAS ORDER BY IDART;"), (QStringList{"1|5.0", "3|2.5"}));
    // The index answers the shell's own UPPER for the rows the program wrote.
    EXPECT_EQ(Shell(QString::fromUtf8("SELECT ID FROM ART INDEXED BY IX_ART_DESCRIPCION "
                                      "WHERE UPPER(DESCRIPCION) IN (UPPER('cañería ñandú'), UPPER('tornillo ÿ'), "
                                      "UPPER('Árbol ñ')) ORDER BY ID;")),
              (QStringList{"1", "3", "5"}));
}

// A prefix search on an indexed code (the look-up lists' "campo LIKE
// 'texto%'") is the engine's LIKE, which walks the index; any other pattern
// is the program's, with the same rows as before.
TEST_F(ArchivoCompartido, LaBusquedaPorPrefijoUsaElIndice) {
    Connection cn;
    cn.Open(Cadena(QStringLiteral("TIENDA")));
    cn.Execute(QString::fromUtf8("INSERT INTO ART (ID, CODIGO, DESCRIPCION) VALUES (3, 'ñ-03', 'x'), (4, 'B20', 'y'), "
                                 "(5, '  B3', 'z'), (6, 'b_1', 'w'), (7, 'Ñ-07', 'v')"));
    struct {
        const char* condicion;
        std::vector<QString> ids;
        bool indice;
    } casos[] = {
        {"CODIGO LIKE 'b%'", {"2", "4", "6"}, true},
        {"CODIGO LIKE 'B2%'", {"2", "4"}, true},
        {"CODIGO LIKE 'b!_%' ESCAPE '!'", {"6"}, true},
        {"CODIGO LIKE '  b%'", {"5"}, true},
        {"CODIGO LIKE 'ñ%'", {"3", "7"}, true},
        {"CODIGO LIKE '[ab]%'", {"1", "2", "4", "6"}, false},
        {"CODIGO NOT LIKE '%b%'", {"1", "3", "7"}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.condicion);
        const QString sql = QStringLiteral("SELECT ID FROM ART WHERE %1 ORDER BY ID").arg(QString::fromUtf8(c.condicion));
        Recordset rs = cn.Execute(sql);
        EXPECT_EQ(Filas(rs), c.ids);
        Recordset plan = cn.Execute(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        QString detalle;
        for (const QString& f : Filas(plan)) detalle += f + QLatin1Char('\n');
        EXPECT_EQ(detalle.contains(QStringLiteral("SEARCH ART USING")), c.indice) << detalle.toStdString();
    }
}

}  // namespace
