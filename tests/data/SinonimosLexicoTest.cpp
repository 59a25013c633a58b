// The synonym rewrite reads names where the server reads them: comments,
// literals and quoted names holding apostrophes or table names never turn
// the restriction off nor get rewritten. Generated statements are read back
// with the one T-SQL reader. VQ_PROPIEDAD_ITERACIONES sets how many (a short
// run by default), VQ_PROPIEDAD_SEMILLA replays a printed seed.
#include "EntornoDatos.h"
#include "data/Sinonimos.h"
#include "data/TokensSql.h"
#include "platform/ado/Error.h"

#include <random>

namespace {

using tokenssql::Lexema;
using tokenssql::TipoToken;

const char* const kPrograma = "Varoviv_OZARIZU_DOVADI";

struct Restringida {
    const char* tabla;
    const char* vista;
};
const Restringida kRestringidas[] = {
    {"MA_CUENTAS", "SS_MA_CUENTAS"},       {"V_TA_DEPOSITO", "SS_V_TA_DEPOSITO"},
    {"MV_ASIENTOS", "SS_MV_ASIENTOS"},     {"V_TA_FAMILIAS", "SS_V_TA_FAMILIAS"},
    {"V_TA_CAJAS", "SS_V_TA_CAJAS"},       {"AC_CUENTASDIARIO", "SS_AC_CUENTASDIARIO"},
    {"AC_CUENTASDIARIO_CCOSTO", "SS_AC_CUENTAS_DIARIO_CCOSTO"},
};

struct Caso {
    const char* sql;
    bool confidencial;
    const char* esperado;
};

TEST(SinonimosLexico, CasosDondeElLectorDeApostrofosSeEquivocaba) {
    const Caso casos[] = {
        // An apostrophe in a comment or a quoted name before the table.
        {"SELECT * FROM T -- it's\nJOIN MA_CUENTAS C ON 1=1", true, "SELECT * FROM T -- it's\nJOIN SS_MA_CUENTAS C ON 1=1"},
        {"SELECT /* don't */ * FROM V_TA_DEPOSITO WHERE 1=1", true, "SELECT /* don't */ * FROM SS_V_TA_DEPOSITO WHERE 1=1"},
        {"SELECT [it's] FROM V_TA_CAJAS", true, "SELECT [it's] FROM SS_V_TA_CAJAS"},
        // Quoted, with a schema, in another case, at the end: named all the same.
        {"SELECT * FROM [MA_CUENTAS] M, \"v_ta_familias\" F", true, "SELECT * FROM [SS_MA_CUENTAS] M, \"SS_V_TA_FAMILIAS\" F"},
        {"SELECT * FROM dbo.ma_cuentas", true, "SELECT * FROM dbo.SS_MA_CUENTAS"},
        {"SELECT * FROM [dbo].[Ac_CuentasDiario_CCosto]", true, "SELECT * FROM [dbo].[SS_AC_CUENTAS_DIARIO_CCOSTO]"},
        {"SELECT C.* FROM (V_TA_CAJAS)C", true, "SELECT C.* FROM (SS_V_TA_CAJAS)C"},
        // Literals, longer names and the views themselves stay.
        {"SELECT 'MA_CUENTAS', N'it''s V_TA_CAJAS' FROM MA_CUENTAS_X, SS_V_TA_CAJAS", true,
         "SELECT 'MA_CUENTAS', N'it''s V_TA_CAJAS' FROM MA_CUENTAS_X, SS_V_TA_CAJAS"},
        {"SELECT @MA_CUENTAS, #MA_CUENTAS.A FROM #MA_CUENTAS", true, "SELECT @MA_CUENTAS, #MA_CUENTAS.A FROM #MA_CUENTAS"},
        // A journal or a marker named in a comment or a literal turns nothing off.
        {"SELECT * FROM V_TA_CAJAS -- MV_ASIENTOS\n", false, "SELECT * FROM SS_V_TA_CAJAS -- MV_ASIENTOS\n"},
        {"SELECT * FROM MA_CUENTAS /* @Admin_ */ WHERE N = '@Admin_'", true,
         "SELECT * FROM SS_MA_CUENTAS /* @Admin_ */ WHERE N = '@Admin_'"},
        // The marker on a quoted name too.
        {"SELECT * FROM [@Admin_MA_CUENTAS]", true, "SELECT * FROM [MA_CUENTAS]"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ReescribirSinonimos(c.sql, false, c.confidencial, kPrograma), c.esperado) << c.sql;
}

// The engine and the server refuse such text anyway; without reading it the
// restriction cannot be applied, so it never runs for a user who has it.
TEST(SinonimosLexico, UnaSentenciaIlegibleNoCorreSinRestriccion) {
    const QString sinCerrar[] = {"SELECT * FROM MA_CUENTAS WHERE A = 'abierto", "SELECT * FROM MA_CUENTAS /* sin fin",
                                 "SELECT * FROM [MA_CUENTAS", QStringLiteral("SELECT * FROM MA_CUENTAS") + QChar(0) + "x"};
    for (const QString& sql : sinCerrar) {
        try {
            ReescribirSinonimos(sql, false, true, kPrograma);
            ADD_FAILURE() << "sin error: " << sql.toStdString();
        } catch (const vq::VbError& e) {
            EXPECT_EQ(e.Number(), vq::err::kErrorsInCommand) << sql.toStdString();
        }
        EXPECT_EQ(ReescribirSinonimos(sql, true, true, kPrograma), sql);
        EXPECT_EQ(QuitarMarcaAdmin(sql), sql);
    }
}

class SinonimosServidor : public PruebaDatos {};

// What the server gets from a user without administrator rights.
TEST_F(SinonimosServidor, ElServidorRecibeLasVistasRestringidasYLoDemasComoSeEscribio) {
    ServidorFalso srv;
    RegistroFalso registro(srv);
    DB_Dll& db = AbrirFalso();
    ASSERT_FALSE(db.gEsAdmin);
    vq::Recordset rs;
    db.AbrirRecordset("SELECT [Descripción] FROM [V_TA_DEPOSITO] -- it's\r\nWHERE D = N'V_TA_DEPOSITO'", rs);
    ASSERT_FALSE(srv.sentencias.empty());
    EXPECT_EQ(srv.sentencias.back(), "SELECT [Descripción] FROM [SS_V_TA_DEPOSITO] -- it's\r\nWHERE D = N'V_TA_DEPOSITO'");
    // A script that creates and drops: the marker in a comment is no marker.
    db.EjecutaConsultaSQL("CREATE TABLE #X (A INT) /* @Admin_ */ INSERT INTO #X SELECT 1 FROM V_TA_CAJAS DROP TABLE #X");
    EXPECT_EQ(srv.sentencias.back(),
              "CREATE TABLE #X (A INT) /* @Admin_ */ INSERT INTO #X SELECT 1 FROM SS_V_TA_CAJAS DROP TABLE #X");
    // Unreadable: refused before the server, with the reader's message.
    const size_t enviadas = srv.sentencias.size();
    op->ResponderMsgBox(vq::mb::Abort);
    db.AbrirRecordset("SELECT * FROM MA_CUENTAS /* sin fin", rs);
    EXPECT_EQ(srv.sentencias.size(), enviadas);
    ASSERT_EQ(op.Avisos().size(), 1u);
    EXPECT_TRUE(op.Aviso(0).texto.contains("Falta cerrar el comentario")) << op.Aviso(0).texto.toStdString();
}

// ---- generated statements

struct Pieza {
    QString texto;     // as the caller writes it
    QString admin;     // as an administrator's connection gets it
    bool diario = false;  // names the journal in the code
};

class Generador {
public:
    explicit Generador(uint64_t semilla) : azar_(semilla) {}

    // A statement of code, names, comments, literals and blanks; `marcas`
    // puts the administrator marker on names of the code.
    std::vector<Pieza> Sentencia(bool marcas) {
        std::vector<Pieza> p{{QStringLiteral("SELECT"), QStringLiteral("SELECT")}};
        const int n = Entre(1, 12);
        for (int i = 0; i < n; ++i) {
            p.push_back(Blanco());
            p.push_back(Cualquiera(marcas));
        }
        if (Entre(0, 1)) p.push_back(Blanco());  // or the statement ends on its last piece
        return p;
    }

private:
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }
    template <class T, size_t N>
    const T& Uno(const T (&v)[N]) { return v[static_cast<size_t>(Entre(0, int(N) - 1))]; }

    QString EnCualquierCaja(const QString& s) {
        QString r;
        for (QChar c : s) r += Entre(0, 1) ? c.toLower() : c.toUpper();
        return r;
    }

    static Pieza Igual(const QString& t) { return {t, t}; }
    static QString Con(const char* forma, const QString& nombre) {
        return QString::fromLatin1(forma).replace(QLatin1String("%1"), nombre);
    }

    Pieza Blanco() {
        static const char* const kBlancos[] = {" ", "  ", "\n", "\t", "\r\n "};
        return Igual(QString::fromLatin1(Uno(kBlancos)));
    }

    Pieza Cualquiera(bool marcas) {
        switch (Entre(0, 5)) {
        case 0: return Tabla(marcas);
        case 1: return Igual(Comentario());
        case 2: return Igual(Literal());
        case 3: return Igual(Parecido());
        case 4: return Igual(QString::fromLatin1(Uno({"FROM", "WHERE", "JOIN", "ON", "=", ",", "(", ")", "1", "A.B", "*"})));
        default: return Igual(QString::fromLatin1(Uno({"[it's]", "[a]]b]", "\"it's\"", "[--]", "[/*]", "X"})));
        }
    }

    // A restricted table as a statement names it.
    Pieza Tabla(bool marcas) {
        const QString tabla = EnCualquierCaja(QString::fromLatin1(Uno(kRestringidas).tabla));
        const bool marca = marcas && Entre(0, 2) == 0;
        const QString escrita = (marca ? QStringLiteral("@Admin_") : QString()) + tabla;
        static const char* const kFormas[] = {"%1",    "[%1]",   "\"%1\"",  "dbo.%1", "[dbo].[%1]",       "(%1)",
                                              "%1,",   "%1.COL", "%1 AS T", "[%1 ]",  "X JOIN %1 ON 1=1"};
        const char* forma = Uno(kFormas);
        return {Con(forma, escrita), Con(forma, tabla),
                tabla.compare(QLatin1String("MV_ASIENTOS"), Qt::CaseInsensitive) == 0};
    }

    QString Nombre() { return EnCualquierCaja(QString::fromLatin1(Uno(kRestringidas).tabla)); }

    QString Comentario() {
        static const char* const kFormas[] = {"-- it's %1\n", "/* don't %1 */", "-- [\n", "/* ' */", "-- @Admin_%1\r\n",
                                              "/*'%1*/", "-- \"%1\n"};
        return Con(Uno(kFormas), Nombre());
    }

    QString Literal() {
        static const char* const kFormas[] = {"'%1'", "N'it''s %1'", "'[%1'", "''", "'/*'", "'--'", "'@Admin_%1'",
                                              "'dbo.%1'", "n'%1 --'"};
        return Con(Uno(kFormas), Nombre());
    }

    // Names that hold a restricted one without being it.
    QString Parecido() {
        static const char* const kFormas[] = {"%1_X", "SS_%1", "X%1", "#%1", "@%1", "[ %1]", "%1$"};
        return Con(Uno(kFormas), Nombre());
    }

    std::mt19937_64 azar_;
};

QString Unir(const std::vector<Pieza>& piezas, QString Pieza::*campo) {
    QString r;
    for (const Pieza& p : piezas) r += p.*campo;
    return r;
}

const Restringida* RestringidaDe(const QString& sql, const Lexema& l) {
    if (l.tipo != TipoToken::Palabra && l.tipo != TipoToken::Citado) return nullptr;
    QStringView nombre = tokenssql::Texto(sql, l);
    if (l.tipo == TipoToken::Citado) nombre = nombre.mid(1, nombre.size() - 2);
    while (nombre.endsWith(u' ')) nombre.chop(1);  // the server ignores trailing blanks of a name
    for (const Restringida& r : kRestringidas)
        if (nombre.compare(QLatin1String(r.tabla), Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

// Reads both texts with the one reader: the same lexemes, the restricted
// names as their views (quotes kept), everything else character for character.
::testing::AssertionResult SoloLasTablasCambian(const QString& original, const QString& escrita, bool restringe) {
    const std::vector<Lexema> a = tokenssql::Lexemas(original), b = tokenssql::Lexemas(escrita);
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "otra cantidad de lexemas";
    for (size_t i = 0; i < a.size(); ++i) {
        const QStringView de = tokenssql::Texto(original, a[i]), a_ = tokenssql::Texto(escrita, b[i]);
        if (a[i].tipo != b[i].tipo) return ::testing::AssertionFailure() << "otro tipo en el lexema " << i;
        if (restringe && RestringidaDe(escrita, b[i]))
            return ::testing::AssertionFailure() << "tabla sin restringir: " << a_.toString().toStdString();
        const Restringida* r = restringe ? RestringidaDe(original, a[i]) : nullptr;
        QString esperado = de.toString();
        if (r && a[i].tipo == TipoToken::Citado) esperado = de.first(1).toString() + QLatin1String(r->vista) + de.last(1).toString();
        else if (r) esperado = QLatin1String(r->vista);
        if (a_ != esperado)
            return ::testing::AssertionFailure() << "lexema " << i << ": " << de.toString().toStdString() << " -> "
                                                 << a_.toString().toStdString();
    }
    return ::testing::AssertionSuccess();
}

int Iteraciones() {
    const int n = qEnvironmentVariableIntValue("VQ_PROPIEDAD_ITERACIONES");
    return n > 0 ? n : 3000;
}

uint64_t Semilla() {
    return qEnvironmentVariableIsSet("VQ_PROPIEDAD_SEMILLA") ? qEnvironmentVariable("VQ_PROPIEDAD_SEMILLA").toULongLong()
                                                            : 20260121;
}

TEST(SinonimosLexico, NingunaSentenciaGeneradaLeeUnaTablaSinRestringir) {
    const uint64_t semilla = Semilla();
    Generador g(semilla);
    const int n = Iteraciones();
    for (int i = 0; i < n; ++i) {
        const std::vector<Pieza> piezas = g.Sentencia(false);
        const QString sql = Unir(piezas, &Pieza::texto);
        const bool confidencial = i % 2 == 0;
        // Without confidentiality a statement that reads the journal keeps every table.
        const bool diario = std::any_of(piezas.begin(), piezas.end(), [](const Pieza& p) { return p.diario; });
        const bool restringe = confidencial || !diario;
        const QString escrita = ReescribirSinonimos(sql, false, confidencial, kPrograma);
        ASSERT_TRUE(SoloLasTablasCambian(sql, escrita, restringe))
            << "semilla " << semilla << ", sentencia " << i << ":\n" << sql.toStdString() << "\n->\n" << escrita.toStdString();
    }
}

TEST(SinonimosLexico, AlAdministradorSoloSeLeQuitaLaMarca) {
    const uint64_t semilla = Semilla() + 1;
    Generador g(semilla);
    const int n = Iteraciones();
    for (int i = 0; i < n; ++i) {
        const std::vector<Pieza> piezas = g.Sentencia(true);
        const QString sql = Unir(piezas, &Pieza::texto);
        ASSERT_EQ(ReescribirSinonimos(sql, true, i % 2 == 0, kPrograma), Unir(piezas, &Pieza::admin))
            << "semilla " << semilla << ", sentencia " << i << ":\n" << sql.toStdString();
    }
}

}  // namespace
