// The control's shell: properties and their storage, menu marks, events,
// layout, clearing, and the main window's use of it on the demo database.
#include "BaseGrilla.h"
#include "data/DB_Dll.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// Collects the action texts in menu order, so a comparison also sees the "» " that marks the entry
// in force and the two spaces an unmarked entry gets after a change.
QStringList Textos(QMenu* m) {
    QStringList t;
    for (QAction* a : m->actions()) t << a->text();
    return t;
}

}  // namespace

// A grid built without reading properties keeps its constructor values. The search mark on the
// second entry matches Find() == 2, and the order mark on the first entry matches Order() == 1.
TEST(PropiedadesGrilla, ANewInstanceStartsFromItsDefaults) {
    DiRaRiruUDB g;
    EXPECT_EQ(g.PageSize(), 4000);
    EXPECT_EQ(g.PrimaryKey(), "ID");
    EXPECT_EQ(g.Find(), 2);
    EXPECT_EQ(g.Order(), 1);
    EXPECT_EQ(g.AlignCommandBar(), 2);
    EXPECT_EQ(g.AlignFilterBar(), 1);
    EXPECT_EQ(g.FormatDate(), 103);
    EXPECT_EQ(g.OrdenSent(), 0);
    EXPECT_EQ(g.PaginaActual(), 1);
    EXPECT_EQ(g.UltimaPagina(), 0);
    EXPECT_FALSE(g.isEnabled());
    EXPECT_EQ(g.CboRegistros()->currentText(), "");
    // The menus mark the modes in force.
    EXPECT_EQ(Textos(g.MenuBuscar()), (QStringList{QString::fromUtf8("Buscar en Página Actual"),
                                                   QString::fromUtf8("» Buscar en todas las Páginas")}));
    EXPECT_EQ(Textos(g.MenuOrden()), (QStringList{QString::fromUtf8("» Ordemaniento Individual"),
                                                  QString::fromUtf8("Ordenamiento Múltiple")}));
    // SetSql appends one space, so "SELECT * FROM T" is read back as "SELECT * FROM T ".
    g.SetSql("SELECT * FROM T");
    EXPECT_EQ(g.sql(), "SELECT * FROM T ");
}

TEST(PropiedadesGrilla, StoredPropertiesTakeTheirReadDefaultsAndMarkTheMenus) {
    DiRaRiruUDB g;
    // An empty bag yields the read defaults, which are not the constructor's: PageSize becomes 5
    // instead of 4000, and AnchoColFijo becomes true.
    g.ReadProperties({});
    EXPECT_EQ(g.PageSize(), 5);
    EXPECT_TRUE(g.AnchoColFijo());
    EXPECT_EQ(Textos(g.MenuBuscar()), (QStringList{QString::fromUtf8("Buscar en Página Actual"),
                                                   QString::fromUtf8("» Buscar en todas las Páginas")}));
    EXPECT_EQ(Textos(g.MenuOrden()), (QStringList{QString::fromUtf8("» Ordemaniento Individual"),
                                                  QString::fromUtf8("Ordenamiento Múltiple")}));

    // The bag mixes good values with a PageSize that is not a number. The bad entry is skipped and
    // 4000 stays. SQL is stored without the extra space that SetSql adds.
    BolsaPropiedades bolsa{{"SQL", "SELECT a FROM T"}, {"PageSize", "no es numero"}, {"Find", 1}, {"FormatDate", 112}};
    DiRaRiruUDB h;
    h.ReadProperties(bolsa);
    EXPECT_EQ(h.sql(), "SELECT a FROM T");  // stored as read
    EXPECT_EQ(h.PageSize(), 4000);          // a bad value is passed over
    EXPECT_EQ(h.Find(), 1);
    EXPECT_EQ(h.FormatDate(), 112);
    EXPECT_EQ(Textos(h.MenuBuscar()).first(), QString::fromUtf8("» Buscar en Página Actual"));
}

TEST(PropiedadesGrilla, WritingLeavesOutValuesEqualToTheirDefault) {
    DiRaRiruUDB g;
    BolsaPropiedades bolsa;
    // A fresh grid writes nine keys. PageSize 4000 is written because it differs from the read
    // default of 5. Find, FormatDate and SQL are left out because they equal their defaults.
    g.WriteProperties(bolsa);
    EXPECT_EQ(bolsa.keys(), (QStringList{"AnchoColFijo", "Campos", "CamposSel", "Columnas", "OcultarOrdenar",
                                         "OrdenSent", "OrderBy", "OrdinalSel", "PageSize"}));
    EXPECT_EQ(bolsa["PageSize"], vq::Variant(4000L));
    g.SetFind(1);
    g.SetFormatDate(112);
    g.SetSql("SELECT * FROM T");
    // Writing into the same bag again adds the three changed values. The round trip through h
    // shows that Find, PageSize and SQL come back unchanged.
    g.WriteProperties(bolsa);
    EXPECT_EQ(bolsa["Find"], vq::Variant(1));
    EXPECT_EQ(bolsa["FormatDate"], vq::Variant(112));
    EXPECT_EQ(bolsa["SQL"], vq::Variant("SELECT * FROM T "));
    DiRaRiruUDB h;
    h.ReadProperties(bolsa);
    EXPECT_EQ(h.Find(), 1);
    EXPECT_EQ(h.PageSize(), 4000);
    EXPECT_EQ(h.sql(), g.sql());
}

TEST(PropiedadesGrilla, EveryLetTellsTheHostAndMenuClicksMarkTheirEntry) {
    DiRaRiruUDB g;
    QStringList claves;
    // Each setter and each menu click reports its property name. The expected list shows the
    // repeated click on an entry already marked adding nothing, while the two different Toolbar2
    // clicks each add "Order".
    g.PropertyChanged = [&](const QString& k) { claves << k; };
    g.SetSql("x");
    g.SetPageSize(10);
    g.SetOrdenSent(2);
    // Menu entries are numbered from 1. Clicking entry 1 sets Find to 1 and moves the "» " there;
    // the other entry is left with two spaces.
    g.Toolbar1_ButtonMenuClick(1);
    EXPECT_EQ(g.Find(), 1);
    EXPECT_EQ(Textos(g.MenuBuscar()), (QStringList{QString::fromUtf8("» Buscar en Página Actual"),
                                                   QString::fromUtf8("  Buscar en todas las Páginas")}));
    g.Toolbar1_ButtonMenuClick(1);  // already marked: nothing at all
    g.Toolbar2_ButtonMenuClick(2);
    EXPECT_EQ(g.Order(), 2);
    EXPECT_EQ(Textos(g.MenuOrden()).last(), QString::fromUtf8("» Ordenamiento Múltiple"));
    g.Toolbar2_ButtonMenuClick(1);
    EXPECT_EQ(g.Order(), 1);
    EXPECT_EQ(Textos(g.MenuOrden()), (QStringList{QString::fromUtf8("» Ordemaniento Individual"),
                                                  QString::fromUtf8("  Ordenamiento Múltiple")}));
    EXPECT_EQ(claves, (QStringList{"SQL", "PageSize", "OrdenSent", "Find", "Order", "Order"}));
    g.SetFind(7);  // stored; no entry to mark
    EXPECT_EQ(g.Find(), 7);
}

TEST(PropiedadesGrilla, LayoutFollowsTheControlsSize) {
    DiRaRiruUDB g;
    // Move takes twips. For 12000 × 6000, the grid is 12000 − 100 wide and 6000 − 1000 − 300 high,
    // with its top at 400. The tolerance of 15 twips absorbs the rounding to pixels.
    g.Move(0, 0, 12000, 6000);
    const auto* grid = g.MsFlexGrid;
    EXPECT_NEAR(vq::PixelesATwipsY(grid->height()), 6000 - 1000 - 300, 15);
    EXPECT_NEAR(vq::PixelesATwipsX(grid->width()), 12000 - 100, 15);
    EXPECT_NEAR(grid->Top(), 400, 15);
    g.SetAlignCommandBar(1);
    // The second Move passes a height that differs from the first by one twip. The grid top goes
    // from 400 to 500 once the command bar is aligned with 1.
    g.Move(0, 0, 12000, 6001);
    EXPECT_NEAR(grid->Top(), 500, 15);  // under the command bar
}

TEST(EventosGrilla, InnerControlEventsReachTheContainerWithTheirArguments) {
    DiRaRiruUDB g;
    // A new instance is disabled (see the defaults test), so it is enabled first to receive the
    // events.
    g.setEnabled(true);  // as after a load
    QStringList vistos;
    g.GrillaKeyPress = [&](int& k) { vistos << QStringLiteral("GrillaKeyPress %1").arg(k); };
    g.EditKeyPress = [&](int& k) {
        if (k == 'a') k = 'B';
    };
    g.EditChange = [&] { vistos << "EditChange"; };
    g.EditKeyDown = [&](int& k, int&) { vistos << QStringLiteral("EditKeyDown %1").arg(k); };
    g.GrillaClick = [&] { vistos << "GrillaClick"; };
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // On the grid the key arrives as the character code: 97 for 'a'. On the editor, EditKeyDown
    // reports the Qt key code 65, and EditKeyPress turns 'a' into 'B' before it is typed. That
    // typing raises EditChange. GrillaKeyPress is not raised from the editor.
    QApplication::sendEvent(g.MsFlexGrid, &a);
    g.txtEdit->show();
    QApplication::sendEvent(g.txtEdit, &a);
    EXPECT_EQ(g.txtEdit->Text(), "B");  // the changed character reaches the editor
    g.MsFlexGrid->Click();
    EXPECT_EQ(vistos, (QStringList{"GrillaKeyPress 97", "EditKeyDown 65", "EditChange", "GrillaClick"}));
}

class ControlGrilla : public BaseGrilla {};

TEST_F(ControlGrilla, LoadAppendsABlankFindsTheTableAndShowsTheSortTools) {
    DiRaRiruUDB& g = Cargar("SELECT * FROM V_PRUEBA_GRILLA where ID <= 5 ORDER BY ID");
    // Each load appends one more space to the statement: two after the first load, three after the
    // second.
    EXPECT_TRUE(g.sql().endsWith("ORDER BY ID  "));
    EXPECT_EQ(g.ConString(), Cadena());
    EXPECT_TRUE(g.DbGrilla()->gOpenFlag);
    EXPECT_FALSE(g.ImgOrdenAsc()->isHidden());
    EXPECT_TRUE(g.CmdColumnas()->isHidden());
    g.SetOcultarOrdenar(true);
    g.SetColumnas(true);
    g.LoadDiRARiru();
    EXPECT_TRUE(g.sql().endsWith("ORDER BY ID   "));
    // With OcultarOrdenar set, the three sort buttons and Toolbar2 are hidden. With Columnas set,
    // the chooser button becomes visible.
    for (QToolButton* b : {g.ImgOrdenAsc(), g.ImgOrdenDesc(), g.ImgOrdenN(), g.Toolbar2()}) EXPECT_TRUE(b->isHidden());
    EXPECT_FALSE(g.CmdColumnas()->isHidden());
    // Two loads leave two entries in cargadas, both 1.
    EXPECT_EQ(cargadas, (std::vector<int32_t>{1, 1}));
}

TEST_F(ControlGrilla, InicializaClearsAndDisablesUntilTheNextLoad) {
    DiRaRiruUDB& g = Cargar("SELECT * FROM V_PRUEBA_GRILLA where ID <= 5");
    g.txtEdit->SetText("12");
    g.txtEdit->show();
    // Inicializa disables the grid, hides and empties the editor, sets OrdenSent to 3 and blanks
    // the first data cell. Only the next LoadDiRARiru restores the data and enables the grid.
    g.Inicializa();
    EXPECT_FALSE(g.isEnabled());
    EXPECT_TRUE(g.txtEdit->isHidden());
    EXPECT_EQ(g.txtEdit->Text(), "");
    EXPECT_EQ(g.OrdenSent(), 3);
    EXPECT_EQ(G().TextMatrix(1, 1), "");
    g.LoadDiRARiru();
    EXPECT_TRUE(g.isEnabled());
    EXPECT_EQ(G().TextMatrix(1, 1), "C000001");
}

TEST_F(ControlGrilla, SettingConStringConnectsTheGridsOwnDatabaseObject) {
    DiRaRiruUDB g;
    // Setting the connection string alone, with no load, opens the grid's database object and
    // copies the string into pConnString.
    g.SetConString(Cadena());
    ASSERT_NE(g.DbGrilla(), nullptr);
    EXPECT_TRUE(g.DbGrilla()->gOpenFlag);
    EXPECT_EQ(g.pConnString, Cadena());
}

// The main window's load over the pending-lines view of the demo company.
class GrillaPendientes : public BaseGrilla {
protected:
    GrillaPendientes() : BaseGrilla(0, BaseDemo::Contenido::Demo) {}
};

TEST_F(GrillaPendientes, PendingLinesOfADepositPageAndSortByTheAliasedQuantity) {
    // Page size is 5, so the last page is the row count rounded up over 5. For example, 12 rows
    // give (12 + 4) / 5 = 3.
    DiRaRiruUDB& g = Cargar(
        "SELECT IdArticulo,Descripcion,NroLote,idDeposito,idPosicion,idUnidadARTICULO,Cantidadneg as Cantidad,"
        "CantidadATransferir as Transferir, Cantidades, Posiciones,id from Stk_Quirsen_Sin_Zudozed where "
        "iddeposito='   1' and Cantidad < 0",
        5);
    const QString filas = base.Valor("SELECT COUNT(*) FROM Stk_Quirsen_Sin_Zudozed WHERE iddeposito='   1'");
    ASSERT_GT(filas.toInt(), 5);
    EXPECT_EQ(g.UltimaPagina(), (filas.toInt() + 4) / 5);
    QStringList encabezados;
    for (int c = 1; c < G().Cols(); ++c) encabezados << G().TextMatrix(0, c).toUpper();
    EXPECT_EQ(encabezados, (QStringList{"IDARTICULO", "DESCRIPCION", "NROLOTE", "IDDEPOSITO", "IDPOSICION",
                                        "IDUNIDADARTICULO", "CANTIDAD", "TRANSFERIR", "CANTIDADES", "POSICIONES",
                                        "ID"}));
    // Column 11 is ID. The statement already reads id, yet it appears once, with width 0.
    EXPECT_EQ(G().ColWidth(11), 0);  // the key the statement reads is the grid's, once and hidden
    // Column 7 is Cantidad, an alias of Cantidadneg. The descending sort must reach the underlying
    // column, so its largest value comes first.
    G().SetCol(7);
    g.ImgOrdenDesc_Click();
    const QString mayor = base.Valor("SELECT MAX(Cantidadneg) FROM Stk_Quirsen_Sin_Zudozed WHERE iddeposito='   1'");
    EXPECT_EQ(G().TextMatrix(1, 7).toDouble(), mayor.toDouble());
    std::vector<double> cantidades;
    // Walking every page with CargarPagina collects every row once. Checking the reversed sequence
    // for ascending order proves a descending order across page boundaries.
    for (int p = 1; p <= g.UltimaPagina(); ++p) {
        g.CargarPagina(p);
        for (int r = 1; r < G().Rows(); ++r) cantidades.push_back(G().TextMatrix(r, 7).toDouble());
    }
    EXPECT_EQ(cantidades.size(), static_cast<size_t>(filas.toInt()));
    EXPECT_TRUE(std::is_sorted(cantidades.rbegin(), cantidades.rend()));
}
