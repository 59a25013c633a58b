// The T-SQL translator: each rule gives the expected SQLite text and, run on
// the fixture database, the rows the server would have returned.
#include "BaseTemporal.h"
#include "platform/ado/sqlite/Traductor.h"

using namespace vq;
using prueba::BaseTemporal;

namespace {

QString Traduccion(const QString& tsql) {
    auto s = sqlite::Traducir(tsql);
    EXPECT_EQ(s.size(), 1u) << tsql.toStdString();
    return s.empty() ? QString() : s.front().texto;
}

struct Caso {
    const char* tsql;
    const char* sqlite;
    std::vector<QString> filas;
};

const Caso kCasos[] = {
    {"SELECT TOP 2 ID FROM ART ORDER BY ID", "SELECT ID FROM ART ORDER BY ID COLLATE vq_texto LIMIT 2", {"1", "2"}},
    {"SELECT TOP 1  * FROM ART with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='B2'",
     "SELECT * FROM ART WHERE LTRIM(RTRIM(CODIGO)) ='B2' COLLATE vq_texto LIMIT 1",
     {"2|B2|Tuerca|NULL|0.05|10.25|False|2024-02-01|nota larga"}},
    {"select top (2) ID from ART order by ID desc", "select ID from ART order by ID COLLATE vq_texto desc LIMIT 2", {"5", "4"}},
    {"SELECT DISTINCT TOP 1 ACTIVO FROM ART ORDER BY ACTIVO", "SELECT DISTINCT ACTIVO FROM ART GROUP BY 1 COLLATE vq_texto ORDER BY ACTIVO COLLATE vq_texto LIMIT 1",
     {"False"}},
    {"SELECT TOP 100 PERCENT ID FROM ART WHERE ID > 3 ORDER BY ID", "SELECT ID FROM ART WHERE ID > 3 ORDER BY ID COLLATE vq_texto",
     {"4", "5"}},
    {"SELECT TOP 2 ID FROM ART WHERE ID NOT IN (SELECT TOP 2 ID FROM ART ORDER BY ID) ORDER BY ID",
     "SELECT ID FROM ART WHERE ID COLLATE vq_texto NOT IN (SELECT ID FROM ART ORDER BY ID COLLATE vq_texto LIMIT 2) ORDER "
     "BY ID COLLATE vq_texto LIMIT 2", {"3", "4"}},
    // The paged grid's page statement (page 2 of 2 rows, active articles by code).
    {"SELECT  [CODIGO], ID  FROM (SELECT TOP 2 *  FROM ART WHERE ID NOT IN (SELECT TOP 2 ID FROM ART  where "
     "ACTIVO=1  ORDER BY CODIGO)  and ACTIVO=1 ORDER BY CODIGO) AS Paginacion  where ACTIVO=1 ORDER BY CODIGO",
     "SELECT  `CODIGO`, ID  FROM (SELECT *  FROM ART WHERE ID COLLATE vq_texto NOT IN (SELECT ID FROM ART "
     " where ACTIVO=1  ORDER BY CODIGO COLLATE vq_texto LIMIT 2)  and ACTIVO=1 ORDER BY CODIGO COLLATE vq_texto LIMIT 2) "
     "AS Paginacion  "
     "where ACTIVO=1 ORDER BY CODIGO COLLATE vq_texto",
     {"D4|4"}},
    {"SELECT ID, (SELECT TOP 1 CODIGO FROM ART b WHERE b.ID < a.ID ORDER BY b.ID DESC) AS [previo] FROM dbo.ART a "
     "WHERE ID <= 2 ORDER BY ID",
     "SELECT ID, (SELECT CODIGO FROM ART b WHERE b.ID COLLATE vq_texto < a.ID ORDER BY b.ID COLLATE vq_texto DESC "
     "LIMIT 1) AS `previo` FROM ART a WHERE ID <= 2 ORDER BY ID COLLATE vq_texto",
     {"1|NULL", "2|A1"}},
    // The family tree's statement: TOP 100 PERCENT outside, TOP 1 in a scalar subquery.
    {"SELECT     TOP 100 PERCENT IdFamilia, Descripcion, (SELECT     TOP 1 idfamilia FROM v_ta_familias a   Where "
     "a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia))))  ORDER BY "
     "idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' ORDER BY IdFamilia",
     "SELECT     IdFamilia, Descripcion, (SELECT     idfamilia FROM v_ta_familias a   Where a.IdFamilia COLLATE "
     "vq_texto < b.IdFamilia And (LENGTH(RTRIM(LTrim(RTrim(a.IdFamilia)))) < "
     "LENGTH(RTRIM(LTrim(RTrim(b.IdFamilia)))))  ORDER BY idfamilia COLLATE vq_texto DESC LIMIT 1) AS `relative` "
     "FROM V_TA_FAMILIAS b Where IdFamilia<>'' COLLATE vq_texto ORDER BY IdFamilia COLLATE vq_texto",
     {"1|Ferreteria|", "11|Tornillos|1", "12|Tuercas|1", "2|Pinturas|", "21|Latex|2"}},
    {"SELECT ID FROM ART WITH (NOLOCK) WHERE ID=1", "SELECT ID FROM ART WHERE ID=1", {"1"}},
    {"SELECT a.ID FROM ART a WITH(NOLOCK, ROWLOCK) INNER JOIN MOV m with (nolock) ON m.IDART = a.ID WHERE m.TC='XX'",
     "SELECT a.ID FROM ART a INNER JOIN MOV m ON m.IDART COLLATE vq_texto = a.ID WHERE ((m.TC >= 'XX' AND "
     "m.TC < 'xx!') AND m.TC='XX' COLLATE vq_texto)", {"2"}},
    {"SELECT ID FROM ART (nolock) WHERE ID=1", "SELECT ID FROM ART WHERE ID=1", {"1"}},
    {"SELECT ID FROM dbo.ART WHERE [dbo].ART.ID=3", "SELECT ID FROM ART WHERE ART.ID=3", {"3"}},
    {"SELECT ISNULL(DESCRIPCION,'(sin)') AS D FROM ART WHERE ID=4", "SELECT IFNULL(DESCRIPCION,'(sin)') AS D FROM ART WHERE ID=4",
     {"(sin)"}},
    {"SELECT LEN('ab  '), LEN(CODIGO) FROM ART WHERE ID=1", "SELECT LENGTH(RTRIM('ab  ')), LENGTH(RTRIM(CODIGO)) FROM ART WHERE ID=1",
     {"2|2"}},
    {"SELECT SUBSTRING(DESCRIPCION,1,3) FROM ART WHERE ID=1", "SELECT SUBSTR(DESCRIPCION,1,3) FROM ART WHERE ID=1", {"Tor"}},
    {"SELECT CHARINDEX('UER', DESCRIPCION), CHARINDEX('o', 'Tornillo', 3), CHARINDEX('z', DESCRIPCION) FROM ART WHERE ID=2",
     "SELECT CHARINDEX('UER', DESCRIPCION), CHARINDEX('o', 'Tornillo', 3), CHARINDEX('z', DESCRIPCION) FROM ART WHERE ID=2",
     {"2|8|0"}},
    {"SELECT TOP 1 CONVERT(INT,NUMERO) AS NUMERO FROM MOV WHERE TC='TRP' ORDER BY NUMERO DESC",
     "SELECT vq_entero(NUMERO, 'int') AS NUMERO FROM MOV WHERE ((TC >= 'TRP' AND TC < 'trp!') AND "
     "TC='TRP' COLLATE vq_texto) ORDER BY NUMERO COLLATE vq_texto DESC LIMIT 1", {"10"}},
    {"SELECT CONVERT(NVARCHAR,[ALTA],103) AS [ALTA], CONVERT(VARCHAR(10), ALTA, 112) FROM ART WHERE ID <= 3 ORDER BY ID",
     "SELECT vq_convertir(`ALTA`, 103, 30) AS `ALTA`, vq_convertir(ALTA, 112, 10) FROM ART WHERE "
     "ID <= 3 ORDER BY ID COLLATE vq_texto",
     {"15/01/2024|20240115", "01/02/2024|20240201", "NULL|NULL"}},
    {"SELECT CONVERT(VARCHAR(5), ALTA, 103), CONVERT(CHAR(12), ALTA, 103) + '|' FROM ART WHERE ID=1",
     "SELECT vq_convertir(ALTA, 103, 5), vq_fijo(vq_convertir(ALTA, 103), 12) || '|' FROM ART WHERE ID=1",
     {"15/01|15/01/2024  |"}},
    {"SELECT CONVERT(VARCHAR(3), DESCRIPCION), CONVERT(nvarchar(max), PESO) FROM ART WHERE ID=1",
     "SELECT vq_texto(DESCRIPCION, 3), vq_texto(PESO) FROM ART WHERE ID=1", {"Tor|0.1"}},
    {"SELECT CODIGO + ' - ' + DESCRIPCION FROM ART WHERE ID=1", "SELECT vq_mas(vq_mas(CODIGO, ' - '), DESCRIPCION) FROM ART WHERE ID=1",
     {"A1 - Tornillo"}},
    {"SELECT RTRIM(CODIGO) + RTRIM(DESCRIPCION), ID + 1 FROM ART WHERE ID=2",
     "SELECT RTRIM(CODIGO) || RTRIM(DESCRIPCION), vq_mas(ID, 1) FROM ART WHERE ID=2", {"B2Tuerca|3"}},
    {"SELECT UPPER(DESCRIPCION) + LOWER(CODIGO) FROM ART WHERE ID=1",
     "SELECT vq_mayusculas(DESCRIPCION) || vq_minusculas(CODIGO) FROM ART WHERE ID=1", {"TORNILLOa1"}},
    {"SELECT ID FROM ART WHERE DESCRIPCION LIKE '%' + 'erca' + '%'",
     "SELECT ID FROM ART WHERE vq_parecido(DESCRIPCION, '%' || 'erca' || '%')", {"2"}},
    {"SELECT ('[' + (CODIGO + ']')) + '!' FROM ART WHERE ID=3", "SELECT vq_mas((vq_mas('[', (vq_mas(CODIGO, ']')))), '!') FROM ART WHERE ID=3",
     {"[C3]!"}},
    // Literals and quoted names are never touched; comments are dropped.
    {"SELECT 'SELECT TOP 5 x with(nolock) dbo.ISNULL(''a'')' AS T FROM ART WHERE ID=1",
     "SELECT 'SELECT TOP 5 x with(nolock) dbo.ISNULL(''a'')' AS T FROM ART WHERE ID=1", {"SELECT TOP 5 x with(nolock) dbo.ISNULL('a')"}},
    {"SELECT ID FROM ART WHERE DESCRIPCION = 'Clavo TOP' AND CODIGO = N'E5'",
     "SELECT ID FROM ART WHERE ((DESCRIPCION >= 'CLAVO TOP' AND DESCRIPCION < 'clavo top!') AND DESCRIPCION = "
     "'Clavo TOP' COLLATE vq_texto) AND ((CODIGO >= 'E5' AND CODIGO < 'e5!') AND CODIGO = 'E5' COLLATE vq_texto)", {"5"}},
    {"SELECT [ID], [DESCRIPCION] AS [Desc ]]x] FROM [ART] WHERE [ID]=1",
     "SELECT `ID`, `DESCRIPCION` AS `Desc ]x` FROM `ART` WHERE `ID`=1", {"1|Tornillo"}},
    {"SELECT TOP 1 ID -- TOP 9 with(nolock)\nFROM ART /* ISNULL( */ ORDER BY ID",
     "SELECT ID  \nFROM ART   ORDER BY ID COLLATE vq_texto LIMIT 1", {"1"}},
    {"Select TOP 1 * from MOV  with(nolock) ", "Select * from MOV LIMIT 1", {"1|1|5|9|TRP"}},
};

class Traductor : public BaseTemporal {};

TEST_F(Traductor, CadaReglaDaElTextoYLasFilasEsperadas) {
    Connection cn;
    cn.Open(Cadena());
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.tsql);
        EXPECT_EQ(Traduccion(QString::fromUtf8(c.tsql)), QString::fromUtf8(c.sqlite));
        Recordset rs = cn.Execute(QString::fromUtf8(c.tsql));
        EXPECT_EQ(Filas(rs), c.filas);
    }
}

TEST_F(Traductor, GetDateDaLaFechaYHoraLocalEnTextoIso) {
    EXPECT_EQ(Traduccion("select  getDate() as fecha"), "select  datetime('now','localtime') as fecha");
    Connection cn;
    cn.Open(Cadena());
    Recordset rs = cn.Execute("select  getDate() as fecha");
    const QString f = rs.Fields()["fecha"].Value().ToString();
    const QDateTime leida = QDateTime::fromString(f, "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(leida.isValid()) << f.toStdString();
    EXPECT_LE(std::abs(leida.secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(Traductor, DeleteSinFromBorraLasFilasDeLaCondicion) {
    EXPECT_EQ(Traduccion("DELETE MOV WHERE TC = 'TRP'"),
              "DELETE FROM MOV WHERE ((TC >= 'TRP' AND TC < 'trp!') AND TC = 'TRP' COLLATE vq_texto)");
    EXPECT_EQ(Traduccion("delete from MOV where ID=1"), "delete from MOV where ID=1");
    Connection cn;
    cn.Open(Cadena());
    long n = 0;
    cn.Execute("DELETE MOV WHERE TC = 'TRP'", &n);
    EXPECT_EQ(n, 2);
    Recordset rs = cn.Execute("SELECT COUNT(*) FROM MOV");
    EXPECT_EQ(rs.Fields()[0].Value().ToLong(), 1);
}

struct CasoDivision {
    const char* texto;
    std::vector<sqlite::ClaseSentencia> clases;
};

TEST(DivisionDeSentencias, SeparaSoloDondeEmpiezaOtraInstruccion) {
    using C = sqlite::ClaseSentencia;
    const CasoDivision casos[] = {
        {"BEGIN TRANSACTION \r\r\r INSERT INTO MOV VALUES (1)\r INSERT INTO MOV VALUES (2)\r", {C::Iniciar, C::Sql, C::Sql}},
        {"SELECT ID,\r\n CODIGO\r\nFROM ART\r\nWHERE ID IN\r\n(SELECT IDART\r\nFROM MOV)\r\nORDER BY ID", {C::Sql}},
        {"INSERT INTO T (a)\nSELECT a FROM U", {C::Sql}},
        {"SELECT a FROM T\nUNION ALL\nSELECT a FROM U", {C::Sql}},
        {"UPDATE T\nSET a = 1\nWHERE b = 2\nSET NOCOUNT OFF", {C::Sql}},
        {"SET NOCOUNT ON\nUPDATE T SET a = 1\nSELECT a FROM T", {C::Sql, C::Sql}},
        {"CREATE TRIGGER tr AFTER INSERT ON T\nBEGIN\n INSERT INTO U VALUES (1);\n UPDATE T SET a = 1;\nEND;\nSELECT 1",
         {C::Sql, C::Sql}},
        {"SELECT 1; SELECT 2;", {C::Sql, C::Sql}},
        {"DELETE FROM A\nGO\nDELETE FROM B", {C::Sql, C::Sql}},
        {"COMMIT TRANSACTION", {C::Confirmar}},
        {"ROLLBACK TRAN", {C::Deshacer}},
        {"begin tran guardar\ncommit", {C::Iniciar, C::Confirmar}},
        {"   \r\n  -- nada\r\n", {}},
    };
    for (const CasoDivision& c : casos) {
        SCOPED_TRACE(c.texto);
        std::vector<C> clases;
        for (const auto& s : sqlite::Traducir(c.texto)) clases.push_back(s.clase);
        EXPECT_EQ(clases, c.clases);
    }
}

class SinTraduccion : public BaseTemporal {};

TEST_F(SinTraduccion, FallaConError102YNoEjecutaNada) {
    const char* const casos[] = {
        "SELECT ID FROM (SELECT TOP 10 PERCENT ID FROM ART) q",
        "SELECT TOP 5 WITH TIES ID FROM ART ORDER BY 1",
        "SELECT ID FROM ART WHERE ID = ?",
        "WHILE EXISTS (SELECT 1 FROM ART) DELETE FROM MOV",
        "EXEC sp_recalcular",
        "SELECT CONVERT(DATETIME, '15/01/2024', 107)",
        "SELECT CONVERT(NVARCHAR, ALTA, 999) FROM ART",
        "SET DATEFORMAT dmy",
        "UPDATE TOP (1) ART SET PESO = 0",
    };
    Connection cn;
    cn.Open(Cadena());
    for (const char* tsql : casos) {
        SCOPED_TRACE(tsql);
        const QString script = QStringLiteral("DELETE FROM MOV\r") + QString::fromUtf8(tsql);
        try {
            cn.Execute(script);
            ADD_FAILURE() << "no falló";
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), err::kErrorsInCommand);
            ASSERT_EQ(cn.Errors().Count(), 1);
            EXPECT_EQ(cn.Errors()[0].NativeError(), err::kSyntax);
            EXPECT_TRUE(e.Description().startsWith("No se puede traducir la instrucción") ||
                        e.Description().startsWith("La base de datos incorporada no admite"))
                << e.what();
        }
        Recordset rs = cn.Execute("SELECT COUNT(*) FROM MOV");
        EXPECT_EQ(rs.Fields()[0].Value().ToLong(), 3) << "se ejecutó parte del texto";
    }
}

}  // namespace
