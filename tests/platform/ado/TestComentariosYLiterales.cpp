// Comments and literals on the embedded database as the server reads them: a
// "--" comment ends at a bare CR too, block comments nest, two literals never
// run into one and a backtick (a name quote to the engine only) is refused.
#include "ComoServidor.h"
#include "platform/ado/sqlite/Traductor.h"

using namespace vq;
using namespace prueba::servidor;

namespace {

const std::vector<Caso>& Lecturas() {
    static const std::vector<Caso> c = {
        // "--" ends at CR, LF or CR LF; what follows is code.
        Lee("SELECT COUNT(*) FROM MOVS -- solo el depósito 0001\rWHERE IDDEPOSITO = '0001'", {"3"}),
        Lee("SELECT COUNT(*) FROM MOVS -- solo el depósito 0002\nWHERE IDDEPOSITO = '0002'", {"1"}),
        Lee("SELECT COUNT(*) FROM MOVS -- l'apóstrofo no abre nada\r\nWHERE IDDEPOSITO = '0002'", {"1"}),
        Lee("SELECT 'x--y' -- z\r, N'Ñandú' -- fin", {"x--y|Ñandú"}),
        Lee("SELECT ID FROM MOVS --\rWHERE ID = 2", {"2"}),
        Lee("SELECT 1 /* dos\rlíneas */ + 1", {"2"}),
        Lee("SELECT 1 -- /* no abre\r+ 1", {"2"}),
        Lee("SELECT 1/**/+/**/2", {"3"}),
        // Block comments nest: each "/*" needs its "*/".
        Lee("SELECT 6 /* /* */ -1 -- */", {"6"}),
        Lee("SELECT 6 /* a /* b */ c */ - 1", {"5"}),
        Lee("SELECT 6 /* /* /* */ */ -1 */", {"6"}),
        Lee("SELECT 6 /* 'no es un literal */ - 1", {"5"}),
        ErrorServidor("SELECT 6 /* /* */ - 1", 113),
        // Literals never merge, whatever lies between them.
        Lee("SELECT 'a'N'b'", {"a"}),
        Lee("SELECT 'it''s'N'x', N'D''Ocampo'", {"it's|D'Ocampo"}),
        Lee("SELECT N'a'+N'b', 'a'+'b'", {"ab|ab"}),
        Lee("SELECT 'a'/* c */'b'", {"a"}),
        Lee("SELECT 1 - -1, 2 - /* x */ -1", {"2|3"}),
        Lee("SELECT [it's] = 'D''Ocampo' FROM dbo.MOVS WHERE ID = 1", {"D'Ocampo"}),
        // The engine reads a backtick as a name's quote; the server has no such character.
        ErrorServidor("SELECT `ID` FROM MOVS", 102),
        ErrorServidor("SELECT ID FROM MOVS WHERE NUMERO = '7' OR `1` = 1", 102),
        Lee("SELECT 'a`b', [c`d] = 1", {"a`b|1"}),
    };
    return c;
}

TEST_F(ComoServidor, ComentariosYLiteralesSeLeenComoEnElServidor) {
    for (const Caso& c : Lecturas()) Comprobar(c);
}

TEST_F(ComoServidor, UnLiteralJuntoAOtroNombraLaColumna) {
    Recordset rs;
    rs.Open(QStringLiteral("SELECT 'a'N'b'"), cn);
    EXPECT_EQ(rs.Fields()[0].Name(), QStringLiteral("b"));
}

// A write whose condition follows a comment ended by a bare CR (the batch
// runner joins statements with one): only the rows of the condition change.
struct Escritura {
    const char* tsql;
    long afectadas;
    const char* lectura;
    std::vector<const char*> filas;
};

const Escritura kEscrituras[] = {
    {"DELETE FROM MOVS -- solo el 0002\rWHERE IDDEPOSITO = '0002'", 1, "SELECT ID FROM MOVS ORDER BY ID",
     {"1", "2", "4"}},
    {"DELETE MOVS /* a /* b */ */ WHERE ID = 4", 1, "SELECT COUNT(*) FROM MOVS", {"3"}},
    {"UPDATE MOVS SET NUMERO = 'X' -- del lote\rWHERE NROLOTE = 'L251215-21'", 2,
     "SELECT ID FROM MOVS WHERE NUMERO = 'X' ORDER BY ID", {"1", "4"}},
    {"UPDATE MOVS SET NUMERO = N'it''s' /* l'x */ --\rWHERE ID = 2", 1, "SELECT NUMERO FROM MOVS WHERE ID = 2",
     {"it's"}},
    {"DELETE FROM MOVS WHERE ID = 1 -- uno\rDELETE FROM MOVS WHERE ID = 2 -- dos\r", 2,
     "SELECT ID FROM MOVS ORDER BY ID", {"3", "4"}},
};

TEST_F(ComoServidor, UnaEscrituraTrasUnComentarioCambiaSoloSusFilas) {
    for (const Escritura& e : kEscrituras) {
        SCOPED_TRACE(e.tsql);
        cn.BeginTrans();
        long afectadas = -1;
        cn.Execute(QString::fromUtf8(e.tsql), &afectadas);
        EXPECT_EQ(afectadas, e.afectadas);
        ComprobarLectura(e.lectura, e.filas);
        cn.RollbackTrans();
    }
}

TEST(EscrituraDeTokens, DosLiteralesNuncaSeUnenAlQuitarLoQueHayEntreEllos) {
    const struct {
        const char* tsql;
        const char* sqlite;  // null: refused with the server's 102, a literal where a name is read
    } casos[] = {
        {"SELECT ''dbo.''", nullptr},
        {"SELECT 'a'dbo.'b'", nullptr},
        {"SELECT x FROM T(NOLOCK)'a'", nullptr},
        {"SELECT 'a'N'b'", "SELECT 'a' 'b'"},
        {"SELECT x'41', 1 - -1", "SELECT x '41', 1 - -1"},  // x'41' is a blob to the engine
        {"SELECT 1/**/2, a--\rFROM T", "SELECT 1 2, a \rFROM T"},
        {"SELECT 1 /* x */", "SELECT 1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tsql);
        try {
            const auto r = sqlite::Traducir(QString::fromUtf8(c.tsql));
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0].texto, QString::fromUtf8(c.sqlite ? c.sqlite : "(rechazada)"));
        } catch (const FalloProveedor& e) {
            EXPECT_FALSE(c.sqlite) << e.what();
            EXPECT_EQ(e.Errores().front().NativeError(), 102);
        }
    }
}

TEST(EscrituraDeTokens, LleganSinCambiosAlServidor) { LleganSinCambiosAlServidor(Lecturas()); }

}  // namespace
