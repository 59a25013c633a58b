// The expression-and-alias pairs of the grid's base statement.
#include "Impresion.h"
#include "grid/Equivalencias.h"

#include <gtest/gtest.h>

namespace {

using Pares = std::vector<std::pair<QString, QString>>;

// Runs ArmarEquivalencias on the statement and flattens each element, in order, into a (Campo,
// Alias) pair. The trailing element with an empty field and an empty alias is kept, so callers pop
// it before comparing.
Pares ParesDe(const QString& sql) {
    Pares p;
    for (const EquivalenciaCampo& e : ArmarEquivalencias(sql)) p.emplace_back(e.Campo, e.Alias);
    return p;
}

// One statement paired with the field-and-alias pairs it must yield, in the order its items
// appear.
struct Caso {
    const char* sql;
    Pares pares;  // without the closing empty element
};

// Only two items, Cantidadneg and CantidadATransferir, carry "as". The other select items name no
// alias, and the quoted text in the WHERE clause lies after FROM, so exactly two pairs are
// expected.
const QString kPendientes = QStringLiteral(
    "SELECT IdArticulo,Descripcion,NroLote,idDeposito,idPosicion,idUnidadARTICULO,Cantidadneg as Cantidad,"
    "CantidadATransferir as Transferir, Cantidades, Posiciones,id from Stk_Quirsen_Sin_Zudozed where "
    "iddeposito='   1' and Cantidad < 0 ");

}  // namespace

TEST(ArmarEquivalencias, PairsEveryPlainItemAndEndsWithTheEmptyElement) {
    // Each field comes back bracketed when it is a plain name, as in [a.Cod], and parenthesized
    // when it is an expression, as in (ISNULL(a, 0)). Each alias comes back bracketed whatever its
    // quoting. Redundant parentheses around a plain name are dropped, so ((c)) becomes [c].
    const Caso casos[] = {
        {"SELECT a.Cod as Codigo, Nombre as [Nombre Art] FROM T ", {{"[a.Cod]", "[Codigo]"}, {"[Nombre]", "[Nombre Art]"}}},
        {"SELECT * FROM T ", {}},
        {"SELECT [Cod Art] AS Codigo,(Precio) as Importe FROM T ", {{"[Cod Art]", "[Codigo]"}, {"[Precio]", "[Importe]"}}},
        // Any spacing around "as": the original looped for ever on these.
        {"SELECT Cod  as  Codigo, Nom\tAS\tNombre FROM T ", {{"[Cod]", "[Codigo]"}, {"[Nom]", "[Nombre]"}}},
        {"SELECT Cod\r\nas Codigo\r\nFROM T ", {{"[Cod]", "[Codigo]"}}},
        {"SELECT a as b,c as d,e as b FROM T ", {{"[a]", "[b]"}, {"[c]", "[d]"}, {"[e]", "[b]"}}},
        // Expressions stand whole, in parentheses; every quoting of the alias.
        {"SELECT ISNULL(a, 0) as b, Nombre as n FROM T ", {{"(ISNULL(a, 0))", "[b]"}, {"[Nombre]", "[n]"}}},
        {"SELECT CAST(x AS INT) as y, UPPER(z) as w FROM T ", {{"(CAST(x AS INT))", "[y]"}, {"(UPPER(z))", "[w]"}}},
        {"SELECT 'x' as Letra, 1 as Uno, Cod as 'Código', Cod AS \"Cód, Art\" FROM T ",
         {{"('x')", "[Letra]"}, {"(1)", "[Uno]"}, {"[Cod]", "[Código]"}, {"[Cod]", "[Cód, Art]"}}},
        {"SELECT TOP 10 IDARTICULO + ' - ' + DESCRIPCION AS Nombre, FECHA AS Alta FROM T ",
         {{"(IDARTICULO + ' - ' + DESCRIPCION)", "[Nombre]"}, {"[FECHA]", "[Alta]"}}},
        {"SELECT (a + b) as s, ((c)) as d FROM T ", {{"(a + b)", "[s]"}, {"[c]", "[d]"}}},
        // The server's other forms: "alias = expr" and the alias right after the expression.
        {"SELECT Alta = F, [Código] = COD, \"Cant.\" = ISNULL(C, 0), 'Nombre' = A + ' - ' + B FROM T ",
         {{"[F]", "[Alta]"}, {"[COD]", "[Código]"}, {"(ISNULL(C, 0))", "[Cant.]"}, {"(A + ' - ' + B)", "[Nombre]"}}},
        {"SELECT F Alta, COD [Código], C \"Cant\", A + B 'Nombre', x.Cod Codigo FROM T ",
         {{"[F]", "[Alta]"}, {"[COD]", "[Código]"}, {"[C]", "[Cant]"}, {"(A + B)", "[Nombre]"}, {"[x.Cod]", "[Codigo]"}}},
        {"SELECT CASE WHEN Q < 0 THEN 'Sí' END Estado, ISNULL(L, '') Lote, 'a as b' + Cod Texto FROM T ",
         {{"(CASE WHEN Q < 0 THEN 'Sí' END)", "[Estado]"}, {"(ISNULL(L, ''))", "[Lote]"}, {"('a as b' + Cod)", "[Texto]"}}},
        {"SELECT Cod /* as x */ Codigo, Nom -- as y\r\n, 'O''Brien' \"Dueño\" FROM T ",
         {{"[Cod]", "[Codigo]"}, {"('O''Brien')", "[Dueño]"}}},
        // Items that name no alias in any form.
        {"SELECT a.Cod, x COLLATE Modern_Spanish_CI_AS, -1, CASE WHEN Q = 1 THEN 'a' END, @v = Cod, a + b, T.* FROM T ", {}},
        // Aliases that are no name are left out.
        {"SELECT Cod as 2x, Cod as a b, Cod as '' FROM T ", {}},
        {"SELECT Cod as ", {}},
        {" as Codigo FROM T ", {}},
        {"SELECT Cod as [Sin cierre FROM T ", {}},
        {"SELECT Cod FROM T WHERE Nombre = 'uno as dos' ", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        const Equivalencias eq = ArmarEquivalencias(QString::fromUtf8(c.sql));
        // The assertion must stop the case before back() is called, because back() on an empty
        // vector is undefined.
        ASSERT_FALSE(eq.empty());
        EXPECT_TRUE(eq.back().Campo.isEmpty() && eq.back().Alias.isEmpty());
        // ArmarEquivalencias is called a second time through ParesDe. The trailing empty element,
        // already checked above, is popped so that only the real pairs are compared.
        Pares p = ParesDe(QString::fromUtf8(c.sql));
        p.pop_back();
        EXPECT_EQ(p, c.pares);
    }
}

TEST(ArmarEquivalencias, PendingLinesStatementPairsItsTwoAliases) {
    Pares p = ParesDe(kPendientes);
    p.pop_back();
    EXPECT_EQ(p, (Pares{{"[Cantidadneg]", "[Cantidad]"}, {"[CantidadATransferir]", "[Transferir]"}}));
}

// Mode 0 turns an alias into its field and mode 1 turns a field into its alias, matching without
// regard to case. For example, "[CANTIDAD]" with mode 0 matches the alias [Cantidad] and returns
// [Cantidadneg]. A name that matches nothing, such as unbracketed "Cantidad", is returned
// unchanged.
TEST(EquiCampo, TranslatesBothWaysIgnoringCase) {
    const Equivalencias eq = ArmarEquivalencias(kPendientes);
    struct {
        const char* campo;
        int modo;
        const char* esperado;
    } const casos[] = {
        {"[Cantidad]", 0, "[Cantidadneg]"},
        {"[CANTIDAD]", 0, "[Cantidadneg]"},
        {"[transferir]", 0, "[CantidadATransferir]"},
        {"[cantidadneg]", 1, "[Cantidad]"},
        {"[Cantidadneg]", 0, "[Cantidadneg]"},  // a field is no alias: unchanged
        {"[IdArticulo]", 0, "[IdArticulo]"},
        {"Cantidad", 0, "Cantidad"},            // the pairs are bracketed
        {"", 0, ""},                            // the empty element
    };
    for (const auto& c : casos) {
        // Each failure is tagged with the name being translated, so a failing case in the table
        // can be told apart.
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(EquiCampo(eq, QString::fromUtf8(c.campo), c.modo), QString::fromUtf8(c.esperado));
    }
}
