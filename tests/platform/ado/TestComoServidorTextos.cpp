// Texts compared, sorted and grouped as the server's collation has them
// (case of A-Z and ñ á é í ó ú ü ignored, accents kept, trailing blanks
// ignored, leading ones counted, the Spanish order) in every construct the
// translator writes; one rule, the same as a fold in the engine's built-in
// functions and as the program's collation; an index on the column, or on
// UPPER(column) made by the sqlite3 shell, still serves.
#include "ComoServidor.h"
#include "platform/ado/sqlite/ReglaTexto.h"

#include <algorithm>
#include <sqlite3.h>

using namespace vq;
using namespace prueba::servidor;

namespace {

// Twins the rule takes as one: ñ/Ñ, accents in both cases, trailing blanks;
// leading blanks and zeros keep codes apart; NULL and blank.
const char* const kFauna = R"SQL(
CREATE TABLE FAUNA (
    ID     INTEGER PRIMARY KEY,
    NOM    VARCHAR(30) COLLATE NOCASE,
    DESCR  VARCHAR(40),
    CODIGO VARCHAR(8)  COLLATE NOCASE
);
CREATE INDEX IX_FAUNA_NOM ON FAUNA (NOM);
CREATE INDEX IX_FAUNA_DESCR ON FAUNA (UPPER(DESCR));
INSERT INTO FAUNA VALUES
    (1, 'ÑU', 'ñu del sur', '  01'),
    (2, 'ñu', 'Ñandú', '01'),
    (3, 'Ñandú', 'ábaco', '  01 '),
    (4, 'ÑANDÚ ', 'ÁBACO', NULL),
    (5, 'ábaco', 'nuez', ''),
    (6, 'Zorro', 'O''Higgins', '  1'),
    (7, NULL, 'zócalo', ' '),
    (8, 'abaco', 'Ábaco ', '001');
)SQL";

class ComoServidorTextos : public ComoServidor {
protected:
    void SetUp() override {
        ComoServidor::SetUp();
        for (const QString& sql : QString::fromUtf8(kFauna).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!sql.trimmed().isEmpty()) Ejecutar(sql);
    }
    // Straight to the engine, as the sqlite3 shell would.
    void Ejecutar(const QString& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((Carpeta() + QStringLiteral("/TIENDA.sqlite")).toUtf8().constData(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << error;
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // Whether a step of the statement's plan holds every piece.
    bool Busca(const char* tsql, const QStringList& piezas) {
        SCOPED_TRACE(tsql);
        const std::vector<QString> plan = Plan(tsql);
        const bool hay = std::any_of(plan.begin(), plan.end(), [&](const QString& paso) {
            return std::all_of(piezas.begin(), piezas.end(), [&](const QString& p) { return paso.contains(p); });
        });
        if (!hay) ADD_FAILURE() << QStringList(plan.begin(), plan.end()).join(QLatin1Char('\n')).toStdString();
        return hay;
    }
    std::vector<QString> Plan(const char* tsql) {
        Recordset rs = cn.Execute(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(tsql));
        std::vector<QString> r;
        for (QString fila : Leer(rs)) r.push_back(fila.section(QLatin1Char('|'), -1));
        return r;
    }
};

const std::vector<Caso>& Textos() {
    static const std::vector<Caso> c = {
        // IN finds what = finds.
        Lee("SELECT ID FROM FAUNA WHERE NOM = N'ÑU' ORDER BY ID", {"1", "2"}),
        Lee("SELECT ID FROM FAUNA WHERE NOM IN (N'ÑU') ORDER BY ID", {"1", "2"}),
        Lee("SELECT ID FROM FAUNA WHERE NOM IN ('ñandú', 'ZORRO ') ORDER BY ID", {"3", "4", "6"}),
        Lee("SELECT ID FROM FAUNA WHERE NOM NOT IN ('ñandú', 'ñu') ORDER BY ID", {"5", "6", "8"}),
        Lee("SELECT ID FROM FAUNA WHERE NOM = 'ñandú' ORDER BY ID", {"3", "4"}),
        Lee("SELECT ID FROM FAUNA WHERE 'ÑANDÚ' = NOM ORDER BY ID", {"3", "4"}),
        Lee("SELECT ID FROM FAUNA WHERE UPPER(DESCR) = 'ÁBACO' ORDER BY ID", {"3", "4", "8"}),
        Lee("SELECT ID FROM FAUNA WHERE DESCR = 'ñandú' OR DESCR = 'o''higgins' ORDER BY ID", {"2", "6"}),
        // Leading blanks and zeros keep codes apart; trailing blanks do not.
        Lee("SELECT ID FROM FAUNA WHERE CODIGO = '01 ' OR CODIGO = '001' ORDER BY ID", {"2", "8"}),
        Lee("SELECT ID FROM FAUNA WHERE CODIGO IN ('01', '1') ORDER BY ID", {"2"}),
        Lee("SELECT COUNT(*) FROM FAUNA WHERE CODIGO <> ''", {"5"}),
        Lee("SELECT COUNT(*) FROM FAUNA WHERE CODIGO > '  01' AND CODIGO < '01'", {"2"}),
        // Order: á right after a, ñ after n, case aside.
        Lee("SELECT ID FROM FAUNA WHERE NOM < 'ÑANDÚ' ORDER BY ID", {"5", "8"}),
        Lee("SELECT ID FROM FAUNA WHERE NOM BETWEEN 'ABACO' AND 'ñu' ORDER BY ID", {"1", "2", "3", "4", "5", "8"}),
        Lee("SELECT ID FROM FAUNA WHERE NOM > 'nz' AND NOM <= 'ÑU' ORDER BY ID", {"1", "2", "3", "4"}),
        Lee("SELECT NOM FROM FAUNA WHERE ID IN (3, 5, 6, 8) ORDER BY NOM", {"abaco", "ábaco", "Ñandú", "Zorro"}),
        Lee("SELECT DESCR FROM FAUNA WHERE ID IN (2, 5, 6, 7) ORDER BY 1 DESC", {"zócalo", "O'Higgins", "Ñandú", "nuez"}),
        Lee("SELECT MIN(NOM), MAX(NOM) FROM FAUNA WHERE ID > 2", {"abaco|Zorro"}),
        Lee("SELECT MAX(DESCR) FROM FAUNA WHERE ID < 4", {"ñu del sur"}),
        // One group and one row per text, shown in one of its spellings.
        Lee("SELECT COUNT(*) FROM FAUNA GROUP BY NOM ORDER BY NOM", {"1", "1", "1", "2", "2", "1"}),
        Lee("SELECT RTRIM(UPPER(NOM)), COUNT(*) FROM FAUNA WHERE ID < 5 GROUP BY NOM ORDER BY 1", {"ÑANDÚ|2", "ÑU|2"}),
        Lee("SELECT COUNT(*) FROM (SELECT DISTINCT NOM FROM FAUNA WHERE NOM IS NOT NULL) x", {"5"}),
        Lee("SELECT COUNT(*) FROM (SELECT DISTINCT UPPER(DESCR) AS D FROM FAUNA WHERE ID IN (3, 4, 8)) x", {"1"}),
        Lee("SELECT COUNT(DISTINCT CODIGO) FROM FAUNA", {"5"}),
        // UNION drops twins under the rule; dates stay dates, names are the first branch's.
        Lee("SELECT COUNT(*) FROM (SELECT NOM FROM FAUNA WHERE ID IN (1, 3) UNION SELECT 'ñu ' UNION "
            "SELECT DESCR FROM FAUNA WHERE ID = 2) x",
            {"2"}),
        Lee("SELECT COUNT(*) FROM (SELECT CODIGO FROM FAUNA UNION ALL SELECT CODIGO FROM FAUNA UNION "
            "SELECT '01 ') x",
            {"6"}),
        Lee("SELECT IDARTICULO AS Codigo, ALTA FROM ARTICULOS WHERE STOCK > 5 UNION "
            "SELECT IDARTICULO, ALTA FROM ARTICULOS WHERE STOCK = 10 ORDER BY Codigo",
            {"   0003|2026-01-21 00:00:00.000", "   0005|NULL"}),
        Lee("SELECT ID FROM FAUNA WHERE NOM IN (SELECT DESCR FROM FAUNA WHERE ID = 2 UNION SELECT 'zorro') ORDER BY ID",
            {"3", "4", "6"}),
        Rechazo("SELECT * FROM FAUNA UNION SELECT * FROM FAUNA", "UNION de SELECT *"),
        Rechazo("(SELECT NOM FROM FAUNA) UNION (SELECT DESCR FROM FAUNA)", "UNION de consultas entre paréntesis"),
        // A subquery that runs once sorts under the rule (a correlated one keeps the index's order).
        Lee("SELECT x FROM (SELECT TOP 2 NOM AS x FROM FAUNA WHERE NOM IS NOT NULL ORDER BY NOM DESC, ID) t ORDER BY x",
            {"ÑU", "Zorro"}),
        Lee("SELECT ID FROM FAUNA WHERE ID IN (SELECT TOP 3 ID FROM FAUNA WHERE NOM IS NOT NULL ORDER BY NOM, ID) "
            "ORDER BY ID",
            {"3", "5", "8"}),
        // A whole statement in parentheses sorts its result under the rule.
        Lee("(SELECT TOP 3 NOM FROM FAUNA WHERE NOM IS NOT NULL ORDER BY NOM DESC, ID)", {"Zorro", "ÑU", "ñu"}),
        Rechazo("SELECT NOM FROM FAUNA UNION SELECT DESCR FROM FAUNA UNION ALL SELECT 'x'", "UNION seguido de UNION ALL"),
        Rechazo("SELECT NOM FROM FAUNA UNION SELECT DESCR FROM FAUNA EXCEPT SELECT 'x'", "UNION junto a EXCEPT"),
        Rechazo("SELECT NOM FROM FAUNA EXCEPT SELECT DESCR FROM FAUNA", "EXCEPT entre textos"),
        Rechazo("SELECT ID FROM FAUNA WHERE NOM IN (SELECT NOM FROM FAUNA INTERSECT SELECT 'ñu')", "INTERSECT entre textos"),
        Lee("SELECT ID FROM FAUNA WHERE ID < 6 EXCEPT SELECT ID FROM FAUNA WHERE NOM = 'ñu' ORDER BY ID", {"3", "4", "5"}),
        // A join on two columns.
        Lee("SELECT a.ID, b.ID FROM FAUNA a JOIN FAUNA b ON b.DESCR = a.NOM AND b.ID <> a.ID ORDER BY 1, 2",
            {"3|2", "4|2", "5|3", "5|4", "5|8"}),
        // A literal between two comparisons is no comparison the server reads.
        Rechazo("SELECT ID FROM FAUNA WHERE NOM = 'ñu' = 1", "comparaciones encadenadas"),
    };
    return c;
}

TEST_F(ComoServidorTextos, CadaConstruccionComparaComoElServidor) {
    for (const Caso& c : Textos()) Comprobar(c);
}

TEST(ServidorDeTextos, RecibeCadaTextoSinCambios) { LleganSinCambiosAlServidor(Textos()); }

// The fold computed in C++, the fold the engine computes from its built-in
// functions and the program's collation take the same texts as equal.
TEST_F(ComoServidorTextos, ElPliegueYLaColacionSonUnaRegla) {
    const char* const textos[] = {"ñu", "ÑU", "Ñu ", "nu", "ábaco", "ÁBACO", "abaco", "é", "É", "í", "Í", "ó", "Ó",
                                  "ú", "Ú", "ü", "Ü", "u", "  01", "01", "01  ", "O'Higgins", "o'higgins ", "", " ",
                                  "ç", "Ç", "ZÓCALO", "zócalo"};
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite::RegistrarColacionTexto(db);
    auto uno = [&](const QString& sql) {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_step(st);
        const QString r = sqlite3_column_type(st, 0) == SQLITE_NULL ? QStringLiteral("NULL")
                                                                    : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return r;
    };
    EXPECT_EQ(uno(QStringLiteral("SELECT ") + sqlite::PliegueSql("NULL")), "NULL");
    for (const char* a : textos) {
        const QString x = QString::fromUtf8(a);
        EXPECT_EQ(uno(QStringLiteral("SELECT ") + sqlite::PliegueSql(sqlite::LiteralSql(x))), sqlite::Plegar(x)) << a;
        for (const char* b : textos) {
            const QString y = QString::fromUtf8(b);
            const bool iguales = sqlite::Plegar(x) == sqlite::Plegar(y);
            EXPECT_EQ(uno(QStringLiteral("SELECT %1 = %2 COLLATE vq_texto").arg(sqlite::LiteralSql(x), sqlite::LiteralSql(y))),
                      iguales ? "1" : "0") << a << " / " << b;
            EXPECT_EQ(sqlite::CompararTextos(a, b) == 0, iguales) << a << " / " << b;
            EXPECT_EQ(sqlite::CompararTextos(a, b), -sqlite::CompararTextos(b, a)) << a << " / " << b;
        }
    }
    sqlite3_close(db);
    const std::pair<const char*, const char*> orden[] = {{"a", "á"},  {"á", "b"},     {"áb", "ac"}, {"n", "ñ"},
                                                         {"ñ", "o"},  {"ábaco", "ÑANDÚ"}, {" 1", "1"}, {"Ñu", "ñv"}};
    for (const auto& [menor, mayor] : orden) EXPECT_LT(sqlite::CompararTextos(menor, mayor), 0) << menor << " < " << mayor;
}

// The program's col = 'x', UPPER(col) = 'X' and prefix LIKE 'x%' search the
// column's index, or the sqlite3 shell's index on UPPER(col), for texts of
// plain and of Spanish letters.
TEST_F(ComoServidorTextos, LasComparacionesBuscanPorElIndice) {
    const char* const sentencias[] = {
        "SELECT ID FROM FAUNA WHERE NOM = 'zorro'",
        "SELECT ID FROM FAUNA WHERE NOM = 'ñandú'",
        "SELECT ID FROM FAUNA WHERE UPPER(DESCR) = 'ÑANDÚ'",
        "SELECT ID FROM FAUNA WHERE UPPER(DESCR) = 'NUEZ'",
        "SELECT ID FROM FAUNA WHERE NOM LIKE 'ñan%'",
        "SELECT ID FROM FAUNA WHERE NOM LIKE 'zo%'",
    };
    for (const char* s : sentencias) {
        SCOPED_TRACE(s);
        const std::vector<QString> plan = Plan(s);
        ASSERT_FALSE(plan.empty());
        bool indice = false;
        for (const QString& paso : plan) {
            // The list of a value's spellings is made of rows the statement writes, not read.
            const bool deletreos = paso == QLatin1String("SCAN CONSTANT ROW") || paso == QLatin1String("SCAN vq_e");
            EXPECT_FALSE(paso.startsWith(QStringLiteral("SCAN")) && !deletreos) << paso.toStdString();
            indice = indice || (paso.startsWith(QStringLiteral("SEARCH")) && paso.contains(QStringLiteral("INDEX")));
        }
        EXPECT_TRUE(indice);
    }
    Comprobar(Lee("SELECT ID FROM FAUNA WHERE NOM LIKE 'ñan%' ORDER BY ID", {"3", "4"}));
    Comprobar(Lee("SELECT ID FROM FAUNA WHERE UPPER(DESCR) = 'ñandú' ORDER BY ID", {"2"}));
}

// A code written by another program with blanks after it, or in other
// letters' case, is found by = and IN as the server finds it, while every
// column compared with a text still seeks the index it leads, the first of
// several too (a balance's deposit, article and batch).
TEST_F(ComoServidorTextos, UnCodigoConBlancosAlFinalSeHallaPorElIndice) {
    prueba::ShellSqlite(Carpeta() + QStringLiteral("/TIENDA.sqlite"),
                        QString::fromUtf8(R"SQL(
CREATE TABLE SALDO (DEP VARCHAR(4) COLLATE NOCASE, ART VARCHAR(25) COLLATE NOCASE, LOTE VARCHAR(25) COLLATE NOCASE,
                    POS VARCHAR(10), CANT INTEGER);
CREATE INDEX IX_SALDO ON SALDO (DEP, ART, LOTE);
CREATE INDEX IX_SALDO_ART ON SALDO (ART, DEP);
CREATE VIEW V_SALDO AS SELECT DEP AS dep, ART AS art, LOTE AS lote, POS AS pos, CANT AS cant FROM SALDO;
INSERT INTO SALDO VALUES ('   1', 'A-01', 'L1', 'P1', 1), ('   1', 'a-01  ', 'L1 ', 'P2', 2),
    ('   1 ', 'A-01', 'l1', 'p1 ', 4), ('   1', 'A-01' || char(9), 'L1', 'P4', 8), ('   2', 'A-01', 'L1', 'P5', 16),
    ('   1', 'A-011', 'L1', 'P6', 32), (' 1', 'A-01', 'L1', 'P7', 64), ('   1', 'Ñ-01 ', 'L1', 'P8', 128);
)SQL"));
    const Caso casos[] = {
        Lee("SELECT SUM(CANT) FROM SALDO WHERE DEP = '   1' AND ART = 'A-01' AND LOTE = 'L1'", {"7"}),
        Lee("SELECT SUM(v.cant) FROM V_SALDO v WHERE v.dep = '   1 ' AND v.art = 'a-01' AND v.lote = 'l1'", {"7"}),
        Lee("SELECT SUM(CANT) FROM SALDO WHERE DEP IN ('   1', '   2') AND ART = N'A-01'", {"23"}),
        Lee("SELECT SUM(CANT) FROM SALDO WHERE DEP NOT IN ('   1')", {"80"}),
        Lee("SELECT SUM(CANT) FROM SALDO WHERE POS IN ('p1', 'P2 ')", {"7"}),
        Lee("SELECT SUM(s.CANT) FROM SALDO s INNER JOIN SALDO t ON t.ART = s.ART AND t.POS = s.POS "
            "WHERE s.ART = 'A-01 '", {"92"}),
        Lee("SELECT SUM(CANT) FROM SALDO WHERE DEP = '   1' AND ART = 'ñ-01'", {"128"}),
        Lee("SELECT SUM(CANT) FROM SALDO WHERE DEP + 'x' = '   1x'", {"171"}),
        Lee("SELECT SUM(CANT) FROM SALDO WHERE DEP + ART = '   1ñ-01'", {"128"}),
        // A common table expression hides the table of its name.
        Lee("WITH SALDO AS (SELECT 'B-02  ' AS ART) SELECT COUNT(*) FROM SALDO WHERE ART = 'B-02'", {"1"}),
    };
    for (const Caso& c : casos) Comprobar(c);
    // Each statement seeks one index by equality on both columns.
    const char* const planes[] = {
        "SELECT CANT FROM SALDO WHERE DEP = '   1' AND ART = 'A-01' AND LOTE = 'L1'",
        "SELECT cant FROM V_SALDO WHERE dep = '   1' AND art = 'A-01'",
    };
    for (const char* tsql : planes) EXPECT_TRUE(Busca(tsql, {"SEARCH SALDO", "DEP=?", "ART=?"}));
}

// While the file holds no compared code with blanks after it (as the
// program writes them), = and IN are the index's plain equality, which keeps
// its order too (a grid's pages); a code another program writes with blanks
// after it is found by the next run of the same statement.
TEST_F(ComoServidorTextos, SinCodigosConBlancosLaIgualdadConservaElOrdenDelIndice) {
    const QString archivo = Carpeta() + QStringLiteral("/TIENDA.sqlite");
    prueba::ShellSqlite(archivo, QString::fromUtf8(R"SQL(
CREATE TABLE PEND (DEP VARCHAR(4) COLLATE NOCASE, ART VARCHAR(25) COLLATE NOCASE, ID INTEGER, CANT INTEGER);
CREATE INDEX IX_PEND ON PEND (DEP, ID);
CREATE INDEX IX_PEND_ART ON PEND (ART, DEP);
INSERT INTO PEND VALUES ('   1', 'A-01', 3, 1), ('   1', 'a-01', 1, 2), ('   2', 'A-01', 2, 4), ('   1', 'B-02', 4, 8);
)SQL"));
    const char* const pagina = "SELECT TOP 2 ID FROM PEND WHERE DEP = '   1' AND ID > 0 ORDER BY ID";
    EXPECT_TRUE(Busca(pagina, {"SEARCH PEND", "IX_PEND (DEP=? AND ID>?)"}));
    for (const QString& paso : Plan(pagina)) EXPECT_FALSE(paso.contains(QLatin1String("TEMP B-TREE"))) << paso.toStdString();
    EXPECT_TRUE(Busca("SELECT CANT FROM PEND WHERE ART IN ('A-01', 'c') AND DEP = '   1'", {"SEARCH PEND", "ART=?", "DEP=?"}));
    Comprobar(Lee(pagina, {"1", "3"}));
    Comprobar(Lee("SELECT SUM(CANT) FROM PEND WHERE ART IN ('a-01') AND DEP = '   1'", {"3"}));
    prueba::ShellSqlite(archivo, QStringLiteral("INSERT INTO PEND VALUES ('   1  ', 'A-01 ', 2, 16);"));
    Comprobar(Lee(pagina, {"1", "2"}));
    Comprobar(Lee("SELECT SUM(CANT) FROM PEND WHERE ART IN ('a-01') AND DEP = '   1'", {"19"}));
    // A bulk insert in small letters with blanks after, and a REPLACE.
    prueba::ShellSqlite(archivo, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                                                "INSERT INTO PEND SELECT '   1', 'a-01' || substr('   ', 1, i % 3), 100 + i, 0 "
                                                "FROM n; REPLACE INTO PEND VALUES ('   1', 'A-01', 5, 32);"));
    Comprobar(Lee("SELECT SUM(CANT), COUNT(*) FROM PEND WHERE ART = 'A-01' AND DEP = '   1'", {"51|504"}));
    Comprobar(Lee(pagina, {"1", "2"}));
    // Inside a transaction a check's answer is kept only while the connection
    // writes nothing: its own code with blanks after it is found at once.
    const char* const suma = "SELECT SUM(CANT) FROM PEND WHERE ART = 'B-02' AND DEP = '   1'";
    cn.BeginTrans();
    Comprobar(Lee(suma, {"8"}));
    Comprobar(Lee(suma, {"8"}));
    cn.Execute(QStringLiteral("INSERT INTO PEND VALUES ('   1', 'b-02  ', 6, 64)"));
    Comprobar(Lee(suma, {"72"}));
    cn.CommitTrans();
    // Another program's, by the next transaction.
    cn.BeginTrans();
    Comprobar(Lee(suma, {"72"}));
    cn.CommitTrans();
    prueba::ShellSqlite(archivo, QStringLiteral("INSERT INTO PEND VALUES ('   1 ', 'B-02 ', 7, 128);"));
    cn.BeginTrans();
    Comprobar(Lee(suma, {"200"}));
    cn.CommitTrans();
}

// A document's key over four columns is searched on all four in the index
// (a save re-reads its document's rows among a million); a row written by
// another program with blanks after several of its codes is found too, and
// so is one an OR reaches through a column that does not lead the index.
TEST_F(ComoServidorTextos, UnaClaveDeVariasColumnasSeBuscaEnteraPorElIndice) {
    const QString archivo = Carpeta() + QStringLiteral("/TIENDA.sqlite");
    prueba::ShellSqlite(archivo, QString::fromUtf8(R"SQL(
CREATE TABLE MOV (TC VARCHAR(4) COLLATE NOCASE, SUC VARCHAR(4) COLLATE NOCASE, NUM VARCHAR(8) COLLATE NOCASE,
                  LETRA VARCHAR(1) COLLATE NOCASE, CANT INTEGER);
CREATE INDEX IX_MOV ON MOV (TC, SUC, NUM, LETRA);
INSERT INTO MOV VALUES ('TRP', '0001', '00000045', 'R', 1), ('trp', '0001', '00000046', 'R', 2),
                       ('VTA', '0001', '00000045', 'R', 4);
)SQL"));
    const char* const documento = "SELECT SUM(CANT) FROM MOV WHERE TC = 'TRP' AND SUC = '0001' AND NUM = '00000045' AND LETRA = 'r'";
    EXPECT_TRUE(Busca(documento, {"SEARCH MOV", "(TC=? AND SUC=? AND NUM=? AND LETRA=?)"}));
    Comprobar(Lee(documento, {"1"}));
    prueba::ShellSqlite(archivo, QStringLiteral("INSERT INTO MOV VALUES ('TRP ', '0001', '00000045  ', 'R', 8), "
                                                "('XXX', '0001 ', '1', 'R', 16);"));
    Comprobar(Lee(documento, {"9"}));
    Comprobar(Lee("SELECT SUM(CANT) FROM MOV WHERE TC = 'XXX ' OR SUC = '0001'", {"31"}));
    Comprobar(Lee("SELECT SUM(CANT) FROM MOV WHERE NOT NUM = '00000045' AND LETRA = 'R'", {"18"}));
}

// The family tree's parent look-up (the largest shorter code below each
// one) orders codes by the rule: Á1 sorts right after A, before B. While the
// codes are ASCII with no blank at the end, NOCASE's order is the rule's and
// the look-up seeks the key's index instead of sorting every family for each.
TEST_F(ComoServidorTextos, ElPadreDeCadaFamiliaSigueLaRegla) {
    const QString archivo = Carpeta() + QStringLiteral("/TIENDA.sqlite");
    prueba::ShellSqlite(archivo, QStringLiteral("CREATE TABLE FAM (IdFamilia VARCHAR(10) COLLATE NOCASE PRIMARY KEY);"
                                                "INSERT INTO FAM VALUES ('A'), ('B'), ('B2'), ('C'), ('C3');"));
    const char* const padres = "SELECT IdFamilia, (SELECT TOP 1 IdFamilia FROM FAM a WHERE a.IdFamilia < b.IdFamilia "
                               "AND LEN(a.IdFamilia) < LEN(b.IdFamilia) ORDER BY IdFamilia DESC) AS padre FROM FAM b "
                               "ORDER BY IdFamilia";
    EXPECT_TRUE(Busca(padres, {"SEARCH a", "IdFamilia<?"}));
    Comprobar(Lee(padres, {"A|NULL", "B|NULL", "B2|B", "C|NULL", "C3|C"}));
    prueba::ShellSqlite(archivo, QStringLiteral("INSERT INTO FAM VALUES ('Á1'), ('c4 ');"));
    Comprobar(Lee(padres, {"A|NULL", "Á1|A", "B|NULL", "B2|B", "C|NULL", "C3|C", "c4 |C"}));
    Comprobar(Lee("SELECT COUNT(*) FROM FAM a JOIN FAM b ON a.IdFamilia < b.IdFamilia WHERE b.IdFamilia = 'B'", {"2"}));
}

// A number column sorts, joins and groups in the engine's order, which is the
// server's for numbers, and keeps its index (a grid pages by its key); a text
// column sorts by the rule.
TEST_F(ComoServidorTextos, UnaColumnaNumericaConservaSuIndice) {
    // Made by another program while the connection is open.
    prueba::ShellSqlite(Carpeta() + QStringLiteral("/TIENDA.sqlite"),
                QString::fromUtf8("CREATE TABLE RESERVAS (NUM INTEGER, ID INTEGER, NOTA VARCHAR(10));"
                                  "CREATE INDEX IX_RESERVAS ON RESERVAS (NUM);"
                                  "INSERT INTO RESERVAS VALUES (3, 1, 'ñ'), (1, 2, 'Ñ'), (2, 3, NULL);"));
    const char* const sentencias[] = {
        "SELECT NUM, NOTA FROM RESERVAS ORDER BY NUM",
        "SELECT f.NOM FROM FAUNA f JOIN RESERVAS r ON r.NUM = f.ID WHERE f.ID BETWEEN 2 AND 4",
        "SELECT MAX(NUM) FROM RESERVAS",
        "SELECT DISTINCT NUM FROM RESERVAS",
    };
    for (const char* s : sentencias) {
        SCOPED_TRACE(s);
        for (const QString& paso : Plan(s)) {
            EXPECT_FALSE(paso.contains(QStringLiteral("TEMP B-TREE"))) << paso.toStdString();
            EXPECT_FALSE(paso.startsWith(QStringLiteral("SCAN r"))) << paso.toStdString();
        }
    }
    Comprobar(Lee("SELECT NUM FROM RESERVAS ORDER BY NUM", {"1", "2", "3"}));
    Comprobar(Lee("SELECT ID FROM FAUNA ORDER BY NOM, ID", {"7", "8", "5", "3", "4", "1", "2", "6"}));
}

// A view is stored for other tools: the rule goes in as the built-in fold
// (comparisons, duplicates, groups), and an order between texts, which has no
// such form, is refused by name.
TEST_F(ComoServidorTextos, UnaVistaCompartidaPliegaLosTextos) {
    cn.Execute(QString::fromUtf8("CREATE VIEW V_NU AS SELECT NOM, COUNT(*) AS N FROM FAUNA "
                                 "WHERE NOM IN ('ñu', 'ñandú') OR DESCR = 'O''HIGGINS' GROUP BY NOM"));
    Ejecutar(QStringLiteral("CREATE TABLE COPIA AS SELECT N FROM V_NU"));  // the stock engine reads it
    Comprobar(Lee("SELECT N FROM COPIA ORDER BY N", {"1", "2", "2"}));
    // Two text columns, duplicates and a count of them by their folds too.
    cn.Execute("CREATE VIEW V_PAR AS SELECT a.ID AS A, b.ID AS B FROM FAUNA a JOIN FAUNA b ON b.DESCR = a.NOM "
               "AND b.ID <> a.ID");
    cn.Execute("CREATE VIEW V_DIST AS SELECT DISTINCT TOP 100 PERCENT NOM FROM FAUNA ORDER BY NOM");
    cn.Execute("CREATE VIEW V_CUENTA AS SELECT COUNT(DISTINCT NOM) AS N FROM FAUNA");
    Ejecutar(QStringLiteral("CREATE TABLE COPIA2 AS SELECT A * 10 + B AS P FROM V_PAR UNION ALL "
                            "SELECT COUNT(*) FROM V_DIST UNION ALL SELECT N FROM V_CUENTA"));
    Comprobar(Lee("SELECT P FROM COPIA2 ORDER BY P", {"5", "6", "32", "42", "53", "54", "58"}));
    const std::pair<const char*, const char*> rechazos[] = {
        {"CREATE VIEW V_MAL AS SELECT ID FROM FAUNA WHERE NOM < 'ñu'", "una comparación de orden entre textos"},
        {"CREATE VIEW V_MAL AS SELECT a.ID FROM FAUNA a JOIN FAUNA b ON a.NOM < b.DESCR", "una comparación de orden entre textos"},
        {"CREATE VIEW V_MAL AS SELECT TOP 2 NOM FROM FAUNA ORDER BY NOM", "un orden entre textos"},
        {"CREATE VIEW V_MAL AS SELECT MAX(DESCR) AS M FROM FAUNA", "un orden entre textos"},
        {"CREATE VIEW V_MAL AS SELECT NOM FROM FAUNA UNION SELECT DESCR FROM FAUNA", "UNION entre textos"},
        {"CREATE VIEW V_MAL AS SELECT DISTINCT UPPER(NOM) AS U FROM FAUNA", "DISTINCT de una expresión de texto"},
    };
    for (const auto& [sql, motivo] : rechazos) {
        SCOPED_TRACE(sql);
        const VbError e = Falla(cn, QString::fromUtf8(sql));
        EXPECT_TRUE(e.Description().contains(QString::fromUtf8(motivo) + QStringLiteral(" en un objeto"))) << e.what();
    }
}

// The operator's look-ups keep their seeks with codes in every spelling: a
// join of two codes by their folds where a master has an index on them, an
// IN list after the columns an index holds before it, LTRIM(RTRIM(code)) and
// the highest document number from the end of its index.
TEST_F(ComoServidorTextos, LasBusquedasDelOperadorBuscanPorElIndiceConCodigosDeCualquierGrafia) {
    const QString plegada = sqlite::PliegueSql(QStringLiteral("DEP")) + QStringLiteral(", ") +
                            sqlite::PliegueSql(QStringLiteral("POS"));
    prueba::ShellSqlite(Carpeta() + QStringLiteral("/TIENDA.sqlite"), QStringLiteral(R"SQL(
CREATE TABLE POSI (DEP VARCHAR(4) COLLATE NOCASE, POS VARCHAR(10) COLLATE NOCASE, ORDEN INTEGER, PRIMARY KEY (DEP, POS));
CREATE INDEX IX_POSI_PLIEGUE ON POSI (%1);
CREATE TABLE SAL (DEP VARCHAR(4) COLLATE NOCASE, ART VARCHAR(25) COLLATE NOCASE, POS VARCHAR(10) COLLATE NOCASE,
                  CANT INTEGER);
CREATE INDEX IX_SAL ON SAL (DEP, ART, POS);
CREATE TABLE MOT (ID VARCHAR(4) COLLATE NOCASE PRIMARY KEY, NOMBRE VARCHAR(20));
CREATE TABLE NUMS (TC VARCHAR(4) COLLATE NOCASE, NUM VARCHAR(8) COLLATE NOCASE);
CREATE INDEX IX_NUMS ON NUMS (TC, CAST(NUM AS INTEGER) COLLATE NOCASE) WHERE TC = 'TRP';
INSERT INTO POSI VALUES ('   1', 'Ñ-01', 1), ('   1', 'A-02 ', 2), ('   1', 'b-03', 3), ('   2', 'Ñ-01', 4);
INSERT INTO SAL VALUES ('   1', 'X', 'ñ-01 ', 1), ('   1 ', 'X', 'a-02', 2), ('   1', 'X', 'B-03' || char(9), 4),
                       ('   1', 'X', 'Ñ-01', 8), ('   1', 'X', 'c-04', 16);
INSERT INTO MOT VALUES ('   6', 'seis'), (' 6 ', 'otro seis'), ('6', 'seis solo'), ('  06', 'cero seis'), ('  16', 'diez');
INSERT INTO NUMS VALUES ('TRP', '00000010'), ('trp', '9'), ('TRP', '00000011'), ('VTA', '00000099');
)SQL").arg(plegada));
    const char* const union_ = "SELECT SUM(s.CANT), SUM(p.ORDEN) FROM SAL s INNER JOIN POSI p ON s.DEP = p.DEP AND "
                               "s.POS = p.POS WHERE s.ART = 'X'";
    Comprobar(Lee(union_, {"11|4"}));
    EXPECT_TRUE(Busca(union_, {"SEARCH p USING INDEX IX_POSI_PLIEGUE"}));
    // A side the WHERE makes equal to a code joins by that code's fold.
    const char* const constante = "SELECT SUM(s.CANT), SUM(p.ORDEN) FROM SAL s INNER JOIN POSI p ON s.DEP = p.DEP AND "
                                  "s.POS = p.POS WHERE s.ART = 'X' AND s.DEP = '   1 '";
    Comprobar(Lee(constante, {"11|4"}));
    EXPECT_TRUE(Busca(constante, {"SEARCH p USING INDEX IX_POSI_PLIEGUE"}));
    Comprobar(Lee("SELECT COUNT(*) FROM POSI p LEFT JOIN SAL s ON s.DEP = p.DEP AND s.POS = p.POS "
                  "WHERE p.DEP = '   2' AND s.CANT IS NULL", {"1"}));
    const char* const lista = "SELECT SUM(CANT) FROM SAL WHERE DEP = '   1' AND ART = 'x' AND POS IN ('Ñ-01', 'A-02')";
    Comprobar(Lee(lista, {"11"}));
    // Where no compared code has blanks after it, the list is sought after the columns before it.
    EXPECT_TRUE(Busca("SELECT SUM(CANT) FROM SAL WHERE DEP = '   2' AND ART = 'x' AND POS IN ('A-02', 'b-03')",
                      {"SEARCH SAL", "DEP=? AND ART=? AND POS=?"}));
    Comprobar(Lee("SELECT ID FROM FAUNA WHERE LTRIM(RTRIM(CODIGO)) = '  ' ORDER BY ID", {"5", "7"}));
    Comprobar(Lee("SELECT ID FROM FAUNA WHERE RTRIM(CODIGO) = '' OR CODIGO IS NULL ORDER BY ID", {"4", "5", "7"}));
    const char* const motivo = "SELECT COUNT(*) FROM MOT WHERE LTRIM(RTRIM(ID)) = '6'";
    Comprobar(Lee(motivo, {"3"}));
    EXPECT_TRUE(Busca(motivo, {"SEARCH MOT", "ID=?"}));
    const char* const numero = "SELECT TOP 1 CONVERT(INT, NUM) AS N FROM NUMS WHERE TC = 'TRP' ORDER BY CONVERT(INT, NUM) DESC";
    Comprobar(Lee(numero, {"11"}));
    EXPECT_TRUE(Busca(numero, {"SEARCH NUMS USING INDEX IX_NUMS"}));
    for (const QString& paso : Plan(numero)) EXPECT_FALSE(paso.contains(QLatin1String("TEMP B-TREE"))) << paso.toStdString();
    prueba::ShellSqlite(Carpeta() + QStringLiteral("/TIENDA.sqlite"), QStringLiteral("INSERT INTO NUMS VALUES ('Trp  ', '12');"));
    Comprobar(Lee(numero, {"12"}));
}

}  // namespace
