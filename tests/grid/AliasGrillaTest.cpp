// The grid's base statement naming its columns in every alias form the
// server reads: each loads paged, sorts, jumps pages and searches dates and
// codes through the column behind the alias.
#include "BaseGrilla.h"
#include "platform/ui/TextBox.h"

#include <QComboBox>
#include <QLabel>

namespace {

// Seven rows chosen for the searches and sorts below: dates with and without a time, a code padded
// with blanks, a NULL description, and descriptions with ñ, a doubled quote, brackets and a
// percent sign. The statements read the view, not the table.
const QString kAlias = QString::fromUtf8(
    "CREATE TABLE ALIAS_PRUEBA (ID INTEGER PRIMARY KEY, COD VARCHAR(10), DESCRIPCION VARCHAR(60), F DATETIME);\n"
    "INSERT INTO ALIAS_PRUEBA VALUES "
    "(1, '000123', 'Cañería PVC', '2024-01-29'),"
    "(2, '000124', 'Codo O''Higgins', '2024-02-01 08:30:00'),"
    "(3, '  0125 ', 'ÑANDÚ válvula', '2024-02-01'),"
    "(4, '001000', 'Llave de paso', '2024-01-30'),"
    "(5, '000007', NULL, '2023-12-31 23:59:59'),"
    "(6, '000042', 'Brida ñ', '2024-02-02'),"
    "(7, '000090', 'Tubo [2m] 100%', '2024-01-15');\n"
    "CREATE VIEW V_ALIAS_PRUEBA AS SELECT * FROM ALIAS_PRUEBA;");

class AliasGrilla : public BaseGrilla {
protected:
    AliasGrilla() : BaseGrilla(0) {}

    // The base fixture is set up first because `base` must be ready before the script can create
    // the table and view.
    void SetUp() override {
        BaseGrilla::SetUp();
        base.Ejecutar(kAlias);
    }

    // Each search clicks ACTUALIZAR, then sets the field and the text, then clicks BUSCAR. The
    // tests rely on this when they run several searches in a row.
    void Buscar(const QString& campo, const QString& texto) {
        grilla->Toolbar1_ButtonClick("ACTUALIZAR");
        grilla->CboFiltroCampo()->setCurrentText(campo);
        grilla->TxtBuscar()->SetText(texto);
        grilla->Toolbar1_ButtonClick("BUSCAR");
    }

    // The IDs of every page, in page order.
    QStringList IdsEnTodasLasPaginas() {
        QStringList ids;
        // Pages run from 1 through UltimaPagina inclusive, and blank ID cells are dropped. The
        // grid is left on the last page.
        for (int p = 1; p <= grilla->UltimaPagina(); ++p) {
            grilla->CargarPagina(p);
            for (const QString& id : Valores("ID"))
                if (!id.isEmpty()) ids << id;
        }
        return ids;
    }

    // The message boxes shown since the `desde`th notice.
    QStringList Mensajes(size_t desde) {
        QStringList m;
        // Only MsgBox notices from index `desde` on are counted, so notices from earlier loop
        // passes or from start-up do not count against this statement.
        for (size_t i = desde; i < op.Avisos().size(); ++i)
            if (op.Avisos()[i].tipo == vq::TipoAviso::MsgBox) m << op.Avisos()[i].texto;
        return m;
    }
};

}  // namespace

TEST_F(AliasGrilla, EveryAliasFormLoadsPagedSortsJumpsAndSearchesThroughItsColumn) {
    struct Forma {
        const char* alta;
        const char* codigo;
    };
    // The eight pairs put the alias on either side, bare or with AS, with =, in brackets, in
    // double quotes or in single quotes.
    const Forma formas[] = {
        {"F AS Alta", "COD AS Codigo"},   {"Alta = F", "Codigo = COD"},     {"F Alta", "COD Codigo"},
        {"F AS [Alta]", "[Codigo] = COD"}, {"F [Alta]", "COD [Codigo]"},    {"\"Alta\" = F", "COD \"Codigo\""},
        {"F 'Alta'", "'Codigo' = COD"},    {"F AS 'Alta'", "COD AS \"Codigo\""},
    };
    for (const Forma& f : formas) {
        const QString sql = QStringLiteral("SELECT %1, %2, DESCRIPCION, ID FROM V_ALIAS_PRUEBA").arg(f.alta, f.codigo);
        SCOPED_TRACE(sql.toStdString());
        const size_t avisos = op.Avisos().size();
        // Seven rows in pages of 3 give 3 pages: 3, 3 and 1.
        DiRaRiruUDB& g = Cargar(sql, 3);
        EXPECT_EQ(Mensajes(avisos), QStringList{});
        EXPECT_EQ(g.LblPaginas()->text(), QString::fromUtf8("        Página        1 de 3"));
        EXPECT_EQ(G().TextMatrix(0, 1), "Alta");
        EXPECT_EQ(G().TextMatrix(0, 2), "Codigo");
        // Row 2 holds 08:30 on 2024-02-01 but shows only its date, the same as row 3.
        EXPECT_EQ(Valores("Alta"), (QStringList{"29/01/2024", "01/02/2024", "01/02/2024"}));  // dates, not their texts
        EXPECT_EQ(Valores("Codigo").at(2), "  0125 ");
        EXPECT_EQ(G().ColWidth(Columna("ID")), 0);

        G().SetCol(Columna("Alta"));
        g.ImgOrdenAsc_Click();
        // Sorted by F ascending the IDs run 5, 7, 1 | 4, 3, 2 | 6, so the first page is 5, 7, 1,
        // the last is 6 and the middle is 4, 3, 2.
        EXPECT_EQ(Valores("ID"), (QStringList{"5", "7", "1"}));
        g.cmdUltimo_Click();
        EXPECT_EQ(Valores("ID"), QStringList{"6"});
        g.CargarPagina(2);
        EXPECT_EQ(Valores("ID"), (QStringList{"4", "3", "2"}));

        // "1/2/24" matches both rows dated 2024-02-01, including the one with a time, and they
        // keep the date order 3 then 2.
        Buscar("Alta", "1/2/24");
        EXPECT_EQ(IdsEnTodasLasPaginas(), (QStringList{"3", "2"}));  // the sort by date still holds
        // "  0125 " contains "012" but not "0012", so only 000123 and 000124 match.
        Buscar("Codigo", "0012");
        EXPECT_EQ(IdsEnTodasLasPaginas(), (QStringList{"1", "2"}));
        // Row 3 matches through "Ñ" in upper case, and the NULL description of row 5 matches
        // nothing.
        Buscar("Todos", "ñ");
        EXPECT_EQ(IdsEnTodasLasPaginas(), (QStringList{"1", "3", "6"}));
        EXPECT_EQ(Mensajes(avisos), QStringList{});
    }
}

// A subquery in the select list, a table alias and a bracketed name with
// blanks: each loads paged, sorts, jumps and searches on the statement's own
// table and condition.
TEST_F(AliasGrilla, ASubqueryATableAliasAndABracketedNameLoadPaged) {
    // This view name has blanks and a non-ASCII letter, so it can only be written in brackets.
    base.Ejecutar("CREATE VIEW [Vista Alias Ñandú] AS SELECT * FROM ALIAS_PRUEBA");
    const char* const sentencias[] = {
        "SELECT ID, COD, (SELECT COUNT(*) FROM ALIAS_PRUEBA b WHERE b.COD < V_ALIAS_PRUEBA.COD) AS Previos "
        "FROM V_ALIAS_PRUEBA WHERE ID <> 4",
        "SELECT a.ID, a.COD FROM V_ALIAS_PRUEBA a WHERE a.ID <> 4",
        "SELECT p.ID, p.COD FROM V_ALIAS_PRUEBA AS p WHERE p.ID <> 4 AND EXISTS (SELECT 1 FROM ALIAS_PRUEBA q WHERE "
        "q.ID = p.ID)",
        "SELECT ID, COD FROM [Vista Alias Ñandú] WHERE ID <> 4",
    };
    for (const char* sentencia : sentencias) {
        const QString sql = QString::fromUtf8(sentencia);
        SCOPED_TRACE(sql.toStdString());
        const size_t avisos = op.Avisos().size();
        // With ID 4 excluded, six rows in pages of 2 again give 3 pages.
        DiRaRiruUDB& g = Cargar(sql, 2);
        EXPECT_EQ(Mensajes(avisos), QStringList{});
        EXPECT_EQ(g.LblPaginas()->text(), QString::fromUtf8("        Página        1 de 3"));
        EXPECT_EQ(IdsEnTodasLasPaginas(), (QStringList{"1", "2", "3", "5", "6", "7"}));
        G().SetCol(Columna("COD"));
        g.ImgOrdenAsc_Click();
        // "  0125 " starts with blanks, so in ascending order it sorts before every code made only
        // of digits.
        EXPECT_EQ(IdsEnTodasLasPaginas(), (QStringList{"3", "5", "6", "7", "1", "2"}));
        Buscar("COD", "0012");
        EXPECT_EQ(IdsEnTodasLasPaginas(), (QStringList{"1", "2"}));
        EXPECT_EQ(Mensajes(avisos), QStringList{});
    }
}
