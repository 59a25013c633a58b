// The grid on data real warehouses hold: accented descriptions, codes with
// leading zeros, texts holding "%", "_" and "[", dates with and without a
// time of day, a hidden column. Searches, sorts and column choices are made
// through the grid's own buttons.
#include "BaseGrilla.h"
#include "app/ModInicio.h"
#include "data/DB_Dll.h"
#include "grid/FrmCampos.h"
#include "grid/ModExportarExcel.h"
#include "grid/SentenciasGrilla.h"
#include "platform/ado/Recordset.h"
#include "platform/sheet/LectorXlsx.h"
#include "platform/ui/Colores.h"
#include "platform/ui/TextBox.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Each row is a trap for searching or sorting: '%', '_', '[' and a doubled quote in descriptions;
// codes whose leading zeros must stay text; dates with no time, with 08:30, with 23:59:59 and at
// midnight; two deposits padded with spaces; a repeated code; and two identical descriptions (IDs
// 7 and 8).
const QString kArticulos = QString::fromUtf8(
    "CREATE TABLE ARTICULOS_PRUEBA (ID INTEGER PRIMARY KEY, CODIGO VARCHAR(10), DESCRIPCION VARCHAR(60), "
    "DEPOSITO VARCHAR(4), ALTA DATETIME, CANTIDAD REAL);\n"
    "INSERT INTO ARTICULOS_PRUEBA VALUES "
    "(1, '000123', 'Cañería PVC 100%', '   1', '2024-01-29', 10),"
    "(2, '000124', 'Codo_90 acero', '   1', '2024-02-01 08:30:00', -5),"
    "(3, '000125', 'Tubo [2m] galvanizado', '   1', '2024-02-01', 0),"
    "(4, '001000', 'Llave de paso O''Higgins', '   2', '2024-01-29 17:45:10', 3),"
    "(5, '000007', 'CAÑERÍA cobre', '   1', '2024-02-01 23:59:59', 7),"
    "(6, '000123', 'Cañería 1000 metros', '   2', '2024-03-15', 2),"
    "(7, '000042', 'Válvula esférica', '   1', '2023-12-31 23:59:59', 1),"
    "(8, '000042', 'Válvula esférica', '   1', '2024-02-02 00:00:00', 1),"
    "(9, '000090', 'Codo 90 bronce', '   1', '2024-01-30', 4);\n"
    "CREATE VIEW V_ARTICULOS_PRUEBA AS SELECT * FROM ARTICULOS_PRUEBA;");

const QString kVista = "SELECT * FROM V_ARTICULOS_PRUEBA";

class DatosReales : public BaseGrilla {
protected:
    DatosReales() : BaseGrilla(0) {}

    // The table and view are created only after the base setup has opened the database. The
    // program name is fixed so that saved column choices are keyed the same way in every test.
    void SetUp() override {
        BaseGrilla::SetUp();
        base.Ejecutar(kArticulos);
        gSesion.NombreEjecutable = "Varoviv_OZARIZU_DOVADI";
    }

    // Each call builds a new grid, so the load reads any saved choice as a restarted program
    // would. Columnas is set before loading so the chooser button exists. The default page size
    // keeps all nine rows on one page.
    DiRaRiruUDB& CargarConColumnas(long pageSize = 4000) {
        grilla = std::make_unique<DiRaRiruUDB>();
        grilla->resize(900, 600);
        grilla->pConnString = Cadena();
        grilla->SetColumnas(true);
        grilla->SetSql(kVista);
        grilla->SetPageSize(pageSize);
        grilla->LoadDiRARiru();
        return *grilla;
    }

    // Finds the button by its tooltip. When none matches, it records a failure and returns
    // nullptr.
    QToolButton* Boton(const char* clave) {
        for (QToolButton* b : grilla->findChildren<QToolButton*>())
            if (b->toolTip() == QLatin1String(clave)) return b;
        ADD_FAILURE() << "sin botón " << clave;
        return nullptr;
    }

    // The operator picks the search mode in the menu, types the text and presses "Buscar".
    void Buscar(const QString& campo, const QString& texto, int modo = 2) {
        // Mode is a 1-based menu entry: 1 searches the current page by colouring, 2 searches every
        // page.
        grilla->MenuBuscar()->actions().at(modo - 1)->trigger();
        grilla->CboFiltroCampo()->setCurrentText(campo);
        grilla->TxtBuscar()->SetText(texto);
        Boton("BUSCAR")->click();
    }

    // Every ID the search left, over all pages.
    QStringList IdsEnTodasLasPaginas() {
        QStringList ids;
        // Starts from page 1 and then presses Next for each later page. Empty ID cells are
        // skipped, so blank rows add nothing.
        grilla->CargarPagina(1);
        for (int p = 1; p <= grilla->UltimaPagina(); ++p) {
            if (p > 1) grilla->cmdSiguiente_Click();
            for (const QString& id : Valores("ID"))
                if (!id.isEmpty()) ids << id;
        }
        return ids;
    }

    // Rows coloured by the current-page search.
    QStringList IdsMarcados() {
        QStringList ids;
        for (int r = 1; r < G().Rows(); ++r)
            for (int c = 1; c < G().Cols(); ++c)
                if (G().CellBackColor(r, c) == vq::RGB(192, 232, 232)) {
                    ids << G().TextMatrix(r, Columna("ID"));
                    break;
                }
        return ids;
    }

    // For each requested column, finds its current row and clicks ImgSube until it reaches its
    // target position. Columns already placed above it stay where they are. For {"CANTIDAD",
    // "ALTA", "CODIGO"}, they end up in positions 0, 1 and 2. Then exactly those first rows are
    // marked.
    void Elegir(const QStringList& columnas) {
        op->ManejarModalDe<FrmCampos>([columnas](FrmCampos& w) {
            // The asked columns are moved up to the top in their order, then marked.
            for (int destino = 0; destino < columnas.size(); ++destino) {
                int actual = 0;
                while (w.LstLista->item(actual)->text() != columnas[destino]) ++actual;
                w.LstLista->setCurrentRow(actual);
                for (; actual > destino; --actual) w.ImgSube->click();
            }
            for (int i = 0; i < w.LstLista->count(); ++i)
                w.LstLista->item(i)->setCheckState(i < columnas.size() ? Qt::Checked : Qt::Unchecked);
            w.CmdAplica->click();
        });
        grilla->CmdColumnas()->click();
    }

    // Only message boxes fail the test; other kinds of notice are ignored.
    void SinMensajes() {
        for (const vq::Aviso& a : op.Avisos())
            if (a.tipo == vq::TipoAviso::MsgBox) ADD_FAILURE() << a.texto.toStdString();
    }
};

struct CasoBusqueda {
    const char* campo;
    const char* texto;
    QStringList ids;
};

}  // namespace

// Each case runs on a fresh load, once across all pages and once by colouring. "100%" must not
// match "1000", and "0001" matches 000123, 000124, 000125 and the second 000123 as substrings, but
// not 001000.
TEST_F(DatosReales, TheSearchTextIsMatchedLiterallyInBothModes) {
    const CasoBusqueda casos[] = {
        {"DESCRIPCION", "100%", {"1"}},          // not "Cañería 1000 metros"
        {"DESCRIPCION", "Codo_90", {"2"}},       // not "Codo 90 bronce"
        {"DESCRIPCION", "[2m]", {"3"}},
        {"Todos", "o'higgins", {"4"}},
        {"DESCRIPCION", "%", {"1"}},
        {"CODIGO", "0001", {"1", "2", "3", "6"}},  // leading zeros are text
        {"DESCRIPCION", "!", {}},
    };
    for (const CasoBusqueda& c : casos) {
        SCOPED_TRACE(c.texto);
        Cargar(kVista);
        Buscar(QString::fromUtf8(c.campo), QString::fromUtf8(c.texto));
        EXPECT_EQ(IdsEnTodasLasPaginas(), c.ids) << "todas las páginas";
        Cargar(kVista);
        Buscar(QString::fromUtf8(c.campo), QString::fromUtf8(c.texto), 1);
        EXPECT_EQ(IdsMarcados(), c.ids) << "página actual";
    }
}

// A date matches the whole day. "01/02/2024" finds rows at 00:00, 08:30 and 23:59:59. It does not
// find ID 8 at 2024-02-02 00:00:00, which only "2/2/2024", typed without leading zeros, finds.
TEST_F(DatosReales, ADateFindsTheWholeDayWhateverTimeItCarries) {
    const CasoBusqueda casos[] = {
        {"ALTA", "01/02/2024", {"2", "3", "5"}},
        {"ALTA", "29/01/2024", {"1", "4"}},
        {"ALTA", "31/12/2023", {"7"}},
        {"Todos", "2/2/2024", {"8"}},
    };
    for (const CasoBusqueda& c : casos) {
        SCOPED_TRACE(c.texto);
        Cargar(kVista);
        Buscar(QString::fromUtf8(c.campo), QString::fromUtf8(c.texto));
        EXPECT_EQ(IdsEnTodasLasPaginas(), c.ids);
    }
}

TEST_F(DatosReales, SortingByADateOrdersEveryPageOnTheStoredValue) {
    // Nine rows at three a page. Ascending by stored value: 2023-12-31 (7), 01-29 with no time
    // (1), 01-29 17:45 (4), 01-30 (9), then 02-01 at 00:00, 08:30 and 23:59 (3, 2, 5), then 02-02
    // (8) and 03-15 (6).
    DiRaRiruUDB& g = Cargar(kVista, 3);
    G().SetCol(Columna("ALTA"));
    g.ImgOrdenAsc()->click();
    // By the shown text 01/02 would come before 29/01 and 31/12/2023 last.
    EXPECT_EQ(IdsEnTodasLasPaginas(), (QStringList{"7", "1", "4", "9", "3", "2", "5", "8", "6"}));
    G().SetCol(Columna("ALTA"));
    g.ImgOrdenDesc()->click();
    g.cmdPrimero_Click();
    EXPECT_EQ(Valores("ID"), (QStringList{"6", "8", "5"}));
    EXPECT_EQ(Valores("ALTA"), (QStringList{"15/03/2024", "02/02/2024", "01/02/2024"}));
}

// Descending over 15 rows, five a page: the last page is read from the end
// and holds 01/02 before 30/01 and 29/01, the reverse of their text order.
TEST_F(DatosReales, TheLastPageOfADateSortFollowsTheDatesNotTheirTexts) {
    // Adds IDs 10 to 15 dated 2024-03-10 to 03-15, giving 15 rows and 3 pages. Descending,
    // positions 11 to 15 are 3, 9, 4, 1 and 7.
    for (int i = 10; i <= 15; ++i)
        base.Ejecutar(QString("INSERT INTO ARTICULOS_PRUEBA VALUES (%1, '0002%1', 'Brida %1', '   1', '2024-03-%1', 1)").arg(i));
    DiRaRiruUDB& g = Cargar(kVista, 5);
    G().SetCol(Columna("ALTA"));
    g.ImgOrdenDesc()->click();
    g.cmdUltimo_Click();
    EXPECT_EQ(Valores("ID"), (QStringList{"3", "9", "4", "1", "7"}));
    EXPECT_EQ(Valores("ALTA"), (QStringList{"01/02/2024", "30/01/2024", "29/01/2024", "29/01/2024", "31/12/2023"}));
}

// Every form of alias: the page reads each column under its alias (no
// fallback to one unpaged page), and sorting, searching and the export
// reach the column or the whole expression behind it.
TEST_F(DatosReales, EveryAliasFormPagesSortsSearchesAndExports) {
    VQ_REQUIERE_UNZIP();
    // Covers four alias forms: double-quoted, single-quoted, bare, and an alias over a
    // concatenated expression. Nine rows at three a page give three pages, which shows the paged
    // statement was used.
    const QString sql = QString::fromUtf8(
        "SELECT CODIGO AS \"Código\", DESCRIPCION AS 'Descripción', ALTA AS Alta, "
        "CODIGO + ' - ' + DESCRIPCION AS Nombre, ID FROM V_ARTICULOS_PRUEBA");
    DiRaRiruUDB& g = Cargar(sql, 3);
    SinMensajes();
    EXPECT_EQ(g.UltimaPagina(), 3);
    QStringList encabezados;
    // Only visible columns are kept, so the hidden key is left out.
    for (int c = 1; c < G().Cols(); ++c)
        if (G().ColWidth(c) > 0) encabezados << G().TextMatrix(0, c);
    EXPECT_EQ(encabezados, QString::fromUtf8("Código Descripción Alta Nombre").split(' '));
    EXPECT_EQ(Valores("Alta").first(), "29/01/2024");
    EXPECT_EQ(Valores("Nombre").first(), QString::fromUtf8("000123 - Cañería PVC 100%"));

    G().SetCol(Columna("Alta"));
    g.ImgOrdenAsc()->click();
    EXPECT_EQ(IdsEnTodasLasPaginas(), (QStringList{"7", "1", "4", "9", "3", "2", "5", "8", "6"}));
    G().SetCol(Columna("Nombre"));
    // Descending by the expression, "001000 - …" (4) comes first, then "000125 - …" (3) and
    // "000124 - …" (2).
    g.ImgOrdenDesc()->click();
    g.cmdPrimero_Click();
    EXPECT_EQ(Valores("ID"), (QStringList{"4", "3", "2"}));

    // "1/2/24" uses a short year and no leading zeros. "000042 - V" must match the whole
    // expression. Each result is sorted because the Nombre order still in force decides page
    // order.
    const CasoBusqueda casos[] = {
        {"Alta", "1/2/24", {"2", "3", "5"}},
        {"Nombre", "000042 - V", {"7", "8"}},
        {"Código", "00012", {"1", "2", "3", "6"}},
        {"Descripción", "o'higgins", {"4"}},
        {"Todos", "1/2/24", {"2", "3", "5"}},
    };
    for (const CasoBusqueda& c : casos) {
        SCOPED_TRACE(c.texto);
        // Refreshing before each case keeps the previous search from narrowing the next one.
        g.Toolbar1_ButtonClick("ACTUALIZAR");
        Buscar(QString::fromUtf8(c.campo), QString::fromUtf8(c.texto));
        QStringList ids = IdsEnTodasLasPaginas();
        ids.sort();
        EXPECT_EQ(ids, c.ids);
    }
    SinMensajes();

    g.Toolbar1_ButtonClick("ACTUALIZAR");  // the first page, still by Nombre descending
    QStringList abiertos;
    // The replacement records the path instead of opening the workbook. The previous handler is
    // returned so it can be put back right after the click.
    const AbrirLibro previo = FijarAbrirLibro([&](const QString& a) {
        abiertos << a;
        return true;
    });
    QTemporaryDir dir;
    op->ResponderArchivo(dir.filePath("alias.xlsx"));
    Boton("Excel")->click();
    FijarAbrirLibro(previo);
    ASSERT_EQ(abiertos.size(), 1);
    const HojaLeida l = LeerXlsx(abiertos[0]);
    QStringList exportados;
    // The fifth header cell, F1, is empty, which the trailing space in the expected text produces.
    // E2 holds the Nombre of the first row in the current order: ID 4.
    for (const char* celda : {"B1", "C1", "D1", "E1", "F1"}) exportados << l.celdas.value(celda).valor;
    EXPECT_EQ(exportados, QString::fromUtf8("Código Descripción Alta Nombre ").split(' '));
    EXPECT_EQ(l.celdas.value("E2").valor, QString::fromUtf8("001000 - Llave de paso O'Higgins"));
}

TEST_F(DatosReales, TodosSearchesOnlyTheColumnsTheOperatorSees) {
    for (int modo : {1, 2}) {
        for (bool oculta : {false, true}) {
            SCOPED_TRACE(QStringLiteral("modo %1 oculta %2").arg(modo).arg(oculta).toStdString());
            Cargar(kVista);
            if (oculta) G().SetColWidth(Columna("DESCRIPCION"), 0);  // as a container hides a working column
            Buscar("Todos", QString::fromUtf8("Válvula"), modo);
            const QStringList esperado = oculta ? QStringList{} : QStringList{"7", "8"};
            EXPECT_EQ(modo == 1 ? IdsMarcados() : IdsEnTodasLasPaginas(), esperado);
        }
    }
}

TEST_F(DatosReales, ASearchStartedOnALaterPageShowsTheFirstPageOfItsResults) {
    // Nine rows at two a page give five pages. "0001" leaves four rows, so two pages, and the grid
    // returns to page 1.
    DiRaRiruUDB& g = Cargar(kVista, 2);
    g.cmdUltimo_Click();
    ASSERT_EQ(g.PaginaActual(), 5);
    Buscar("CODIGO", "0001");
    EXPECT_EQ(g.PaginaActual(), 1);
    EXPECT_EQ(g.LblPaginas()->text(), QString::fromUtf8("        Página        1 de 2"));
    EXPECT_EQ(Valores("ID"), (QStringList{"1", "2"}));
}

TEST_F(DatosReales, MovedColumnsKeepTheirDatesByNameInTheSearch) {
    CargarConColumnas();
    Elegir({"CANTIDAD", "ALTA", "CODIGO"});
    ASSERT_EQ(G().TextMatrix(0, 1), "CANTIDAD");
    ASSERT_EQ(G().TextMatrix(0, 2), "ALTA");
    Buscar("ALTA", "01/02/2024");
    SinMensajes();
    EXPECT_EQ(IdsEnTodasLasPaginas(), (QStringList{"2", "3", "5"}));
    Boton("ACTUALIZAR")->click();
    // "7" is searched in CANTIDAD, which now sits in the first column.
    Buscar("CANTIDAD", "7");  // a number, never taken for a date
    SinMensajes();
    EXPECT_EQ(IdsEnTodasLasPaginas(), QStringList{"5"});
}

TEST_F(DatosReales, AfterARestartTheSavedChoiceMarksTheChooserAndFillsTheSearchList) {
    CargarConColumnas();
    Elegir({"DESCRIPCION", "ALTA"});
    DiRaRiruUDB& g = CargarConColumnas();  // the program started again
    QStringList busqueda;
    for (int i = 0; i < g.CboFiltroCampo()->count(); ++i) busqueda << g.CboFiltroCampo()->itemText(i);
    EXPECT_EQ(busqueda, (QStringList{"Todos", "DESCRIPCION", "ALTA"}));
    QStringList marcadas;
    op->ManejarModalDe<FrmCampos>([&marcadas](FrmCampos& w) {
        for (int i = 0; i < w.LstLista->count(); ++i)
            if (w.LstLista->item(i)->checkState() == Qt::Checked) marcadas << w.LstLista->item(i)->text();
        w.CmdAplica->click();  // unchanged
    });
    g.CmdColumnas()->click();
    EXPECT_EQ(marcadas, (QStringList{"DESCRIPCION", "ALTA"}));
    EXPECT_EQ(g.CamposSel(), "[DESCRIPCION], CONVERT(NVARCHAR,[ALTA],103) AS [ALTA], ID");
    Buscar("ALTA", "29/01/2024");
    EXPECT_EQ(IdsEnTodasLasPaginas(), (QStringList{"1", "4"}));
}

TEST_F(DatosReales, AnAliasSavedWithTheColumnsSurvivesARestart) {
    const QString conAlias = "SELECT CODIGO, DESCRIPCION as Articulo, CANTIDAD as Stock, ID FROM V_ARTICULOS_PRUEBA";
    auto cargar = [&] {
        grilla = std::make_unique<DiRaRiruUDB>();
        grilla->resize(900, 600);
        grilla->pConnString = Cadena();
        grilla->SetColumnas(true);
        grilla->SetSql(conAlias);
        grilla->LoadDiRARiru();
    };
    cargar();
    Elegir({"Articulo", "Stock"});
    ASSERT_EQ(Valores("Articulo").first(), QString::fromUtf8("Cañería PVC 100%"));
    cargar();
    // The choice is kept under the aliases, so the restarted load's page statement must read those
    // alias names.
    EXPECT_EQ(grilla->CamposSel(), "[Articulo],[Stock],ID");
    // The page statement reads the chosen columns under their aliases (not
    // the whole base statement after a failed page).
    QStringList encabezados;
    for (int c = 1; c < G().Cols(); ++c) encabezados << G().TextMatrix(0, c);
    EXPECT_EQ(encabezados, (QStringList{"Articulo", "Stock", "ID"}));
    EXPECT_EQ(Valores("Articulo").first(), QString::fromUtf8("Cañería PVC 100%"));
}

TEST_F(DatosReales, AdjustingKeepsHiddenColumnsHiddenAndLongTextsWhole) {
    Cargar(kVista);
    const int oculta = Columna("DEPOSITO");
    G().SetColWidth(oculta, 0);
    const int d = Columna("DESCRIPCION");
    G().SetTextMatrix(1, d, QString(24, QLatin1Char('X')));
    // Adjusting keeps a width of 0 and widens the description until its 24-character text fits.
    Boton("AJUSTACOL")->click();
    EXPECT_EQ(G().ColWidth(oculta), 0);
    EXPECT_GE(G().ColWidth(d), G().TextWidth(G().TextMatrix(1, d)));
}

TEST_F(DatosReales, TheMarksAndThePageLabelTellTheTruthFromTheStart) {
    DiRaRiruUDB nueva;
    auto marcada = [](QMenu* m) {
        for (int i = 0; i < m->actions().size(); ++i)
            if (m->actions().at(i)->text().startsWith(QString::fromUtf8("» "))) return i + 1;
        return 0;
    };
    // A fresh grid's marked entries must equal Find() and Order(), and the label reads "0 de 0"
    // before any load.
    EXPECT_EQ(marcada(nueva.MenuBuscar()), nueva.Find());
    EXPECT_EQ(marcada(nueva.MenuOrden()), nueva.Order());
    EXPECT_EQ(nueva.LblPaginas()->text(), QString::fromUtf8("        Página        0 de 0"));

    DiRaRiruUDB& g = Cargar(kVista + " WHERE CODIGO = 'ninguno'");
    // An empty result still shows one page.
    EXPECT_EQ(g.LblPaginas()->text(), QString::fromUtf8("        Página        1 de 1"));
}

namespace {

// The same page statement in the embedded and in the server form, both run
// on the embedded database, over PRUEBA_GRILLA (GRUPO and ALTA repeat).
class FormasPagina : public BaseGrilla {
protected:
    FormasPagina() : BaseGrilla(1000) {}

    QStringList Ids(const QString& sentencia) {
        vq::Recordset rs;
        // Runs the statement through the grid's database object. A state of 0 means it did not
        // open; returning an empty list then makes the comparison fail.
        grilla->DbGrilla()->AbrirRecordset(sentencia, rs, nullptr, 0, 1, -1, true);
        QStringList ids;
        EXPECT_NE(rs.State(), 0) << sentencia.toStdString();
        if (rs.State() == 0) return ids;
        for (; !rs.Eof(); rs.MoveNext()) ids << rs.Fields()["ID"].Value().ToString();
        return ids;
    }
};

}  // namespace

TEST_F(FormasPagina, TheEmbeddedFormGivesTheServerFormsRowsOnTiesFiltersAndSorts) {
    const QString sql = "SELECT * FROM PRUEBA_GRILLA WHERE IMPORTE > 300 or ID < 10 ";
    Cargar(sql);
    // Every filter is crossed with every order and five offsets. Each page is built in the server
    // form, then in the embedded form, then in the embedded form reading from the end, and all
    // three must return the same IDs.
    const char* ordenes[] = {"", " Order by [GRUPO] Asc ", " Order by [ALTA] Desc , [GRUPO] Asc ", " Order by [ID] Desc "};
    const char* filtros[] = {"", "(GRUPO = 3 or GRUPO = 5)", "( CONVERT(NVARCHAR(4000),[DESCRIPCION]) LIKE '%9%')"};
    constexpr int64_t kTamano = 37;
    for (const char* filtro : filtros) {
        const QString clausula = ArmarWhere(sql, filtro);
        // Renaming COUNT(*) to ID lets the ID helper read the count.
        const int64_t total = Ids(SentenciaConteo("PRUEBA_GRILLA", clausula).replace("COUNT(*)", "COUNT(*) AS ID"))
                                  .value(0)
                                  .toLongLong();
        // This is the start of the last page. For example, total 400 gives (399 / 37) × 37 = 370.
        const int64_t ultima = (total - 1) / kTamano * kTamano;
        for (const char* orden : ordenes)
            // The first pages, one just past the middle, the one before the last, the last.
            for (int64_t desde : {int64_t{0}, kTamano * 5, (total / kTamano / 2 + 1) * kTamano, ultima - kTamano, ultima}) {
                SCOPED_TRACE(QStringLiteral("%1 | %2 | %3 de %4").arg(orden, filtro).arg(desde).arg(total).toStdString());
                PaginaSql p;
                p.tabla = TablaConsulta(sql);
                p.clave = "ID";
                p.clausulaWhere = clausula;
                p.condicionBase = CondicionBase(sql);
                p.filtro = filtro;
                p.orderBy = orden;
                p.tamanoPagina = kTamano;
                p.desplazamiento = desde;
                const QString lista = " [GRUPO], CONVERT(NVARCHAR,[ALTA],103) AS [ALTA], ID";
                const QStringList servidor = Ids(SentenciaPaginaCompleta(lista, p));
                EXPECT_EQ(servidor.size(), std::min(kTamano, total - desde));
                p.motor = vq::Motor::Sqlite;
                EXPECT_EQ(Ids(SentenciaPaginaCompleta(lista, p)), servidor);
                // Setting the total switches offsets past the middle to reading from the end. The
                // rows must still match the server form on ties.
                p.total = total;  // read from the end past the middle
                EXPECT_EQ(Ids(SentenciaPaginaCompleta(lista, p)), servidor);
            }
    }
}
