// Search on the current page and on all pages, sorting by the images, and
// how a page is formatted.
#include "BaseGrilla.h"
#include "platform/ui/Colores.h"
#include "platform/ui/Operador.h"
#include "platform/ui/TextBox.h"

#include <QComboBox>
#include <QLabel>

namespace {

const QString kVista = "SELECT * FROM V_PRUEBA_GRILLA";

class BusquedaGrilla : public BaseGrilla {
protected:
    // An all-pages search for the text in the field (entry of the search combo).
    void Buscar(const QString& campo, const QString& texto) {
        grilla->CboFiltroCampo()->setCurrentText(campo);
        grilla->TxtBuscar()->SetText(texto);
        grilla->Toolbar1_ButtonClick("BUSCAR");
    }
    int64_t Filas() { return static_cast<int64_t>(grilla->UltimaPagina() - 1) * grilla->PageSize() + G().Rows() - 1; }
};

}  // namespace

TEST_F(BusquedaGrilla, AllPagesFindsTextsWithAnApostropheAndNarrowsWithEachSearch) {
    DiRaRiruUDB& g = Cargar(kVista, 500);
    Buscar("DESCRIPCION", "o'brien");
    EXPECT_EQ(g.UltimaPagina(), 1);
    EXPECT_EQ(Valores("ID"), (QStringList{"7", "1007", "2007", "3007", "4007", "5007", "6007", "7007", "8007", "9007"}));
    EXPECT_EQ(g.TxtBuscar()->Text(), "o'brien");  // the search still applies
    Buscar("Todos", "9007");
    EXPECT_EQ(Valores("ID"), QStringList{"9007"});
    g.Toolbar1_ButtonClick("actualizar");
    EXPECT_EQ(g.UltimaPagina(), 20);
    // Text that tries to end the literal is only ever searched for.
    Buscar("CODIGO", "x'); DELETE FROM PRUEBA_GRILLA; --");
    EXPECT_EQ(G().Rows(), 2);
    EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM PRUEBA_GRILLA"), "10000");
}

TEST_F(BusquedaGrilla, DatesAreSearchedAsDates) {
    DiRaRiruUDB& g = Cargar(kVista, 500);
    Buscar("Todos", "02/01/2024");  // ALTA of every ID with ID mod 365 = 1
    EXPECT_EQ(Filas(), 28);
    g.Toolbar1_ButtonClick("ACTUALIZAR");
    // Over all columns a text that is no date leaves the date column out.
    Buscar("Todos", "Articulo 12");
    EXPECT_EQ(Filas(), 111);  // 12, 120..129, 1200..1299
    // A date field and a text that is no date: the operator is told, nothing changes.
    op->ResponderMsgBox(vq::mb::OK, QString::fromUtf8("Debe Ingresar un Formato de Fecha Válido."));
    const size_t cargas = cargadas.size();
    Buscar("ALTA", "enero");
    EXPECT_EQ(op.Avisos().back().estilo, vq::mb::Information);
    EXPECT_EQ(op.Avisos().back().titulo, "Aviso al Usuario");
    EXPECT_EQ(cargadas.size(), cargas);
    EXPECT_EQ(g.TxtBuscar()->Text(), "enero");
}

TEST_F(BusquedaGrilla, AllColumnsLeaveADateColumnOutForOtherText) {
    base.Ejecutar("CREATE VIEW V_FECHAS AS SELECT ID, ALTA, CODIGO FROM PRUEBA_GRILLA WHERE ID <= 40");
    Cargar("SELECT ALTA, CODIGO FROM V_FECHAS", 10);  // and the hidden key ID
    Buscar("Todos", "5");
    EXPECT_EQ(Valores("ID"), (QStringList{"5", "15", "25", "35"}));
}

TEST_F(BusquedaGrilla, ASearchWithoutMatchesShowsAnEmptyPageAndIsDropped) {
    DiRaRiruUDB& g = Cargar(kVista, 500);
    Buscar("DESCRIPCION", "no existe");
    EXPECT_EQ(g.UltimaPagina(), 1);
    ASSERT_EQ(G().Rows(), 2);
    EXPECT_EQ(G().TextMatrix(1, Columna("ID")), "");
    EXPECT_EQ(G().TextMatrix(0, Columna("DESCRIPCION")), "DESCRIPCION");
    g.CargarPaginas();  // counted again, without the dropped search
    EXPECT_EQ(g.UltimaPagina(), 20);
}

TEST_F(BusquedaGrilla, AnEmptySearchBoxAsksForTheText) {
    DiRaRiruUDB& g = Cargar(kVista, 500);
    g.CboFiltroCampo()->setCurrentText("DESCRIPCION");
    op->ResponderInputBox(" O'Brien 5007", "Campo seleccionado: DESCRIPCION\r\nIngrese el texto que desea buscar "
                                           "para el campo seleccionado: ");
    g.Toolbar1_ButtonClick("BUSCAR");
    EXPECT_EQ(Valores("ID"), QStringList{"5007"});  // the answer is searched as typed
    EXPECT_EQ(g.TxtBuscar()->Text(), " O'Brien 5007");  // and shown in the box
    g.TxtBuscar()->SetText("");
    op->ResponderInputBox("");  // cancelled: counted again, nothing added
    g.Toolbar1_ButtonClick("BUSCAR");
    EXPECT_EQ(Valores("ID"), QStringList{"5007"});
}

TEST_F(BusquedaGrilla, CurrentPageSearchColoursTheMatchesWithoutReading) {
    DiRaRiruUDB& g = Cargar(kVista + " WHERE ID <= 20", 10);
    g.Toolbar1_ButtonMenuClick(1);
    ASSERT_EQ(g.Find(), 1);
    int movimientos = 0;
    g.GrillaEnterCell = [&] { ++movimientos; };
    g.CboFiltroCampo()->setCurrentText("CODIGO");
    g.TxtBuscar()->SetText("c00000");  // C000001 .. C000009 on page 1
    g.Toolbar1_ButtonClick("BUSCAR");
    const long color = vq::RGB(192, 232, 232);
    const int codigo = Columna("CODIGO");
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c < G().Cols(); ++c)
            EXPECT_EQ(G().CellBackColor(r, c), c == codigo && r <= 9 ? color : 0) << r << "," << c;
    EXPECT_EQ(G().Row(), 9);
    EXPECT_EQ(G().Col(), codigo);
    EXPECT_LE(movimientos, 2);  // to the row, then to the column; not one move per match
    EXPECT_EQ(cargadas.size(), 1u);
    // A field no column shows colours nothing.
    G().SetColWidth(codigo, 0);
    g.CboFiltroCampo()->addItem("OTRO");
    g.CboFiltroCampo()->setCurrentText("OTRO");
    g.TxtBuscar()->SetText("1");
    g.Toolbar1_ButtonClick("BUSCAR");
    EXPECT_EQ(G().CellBackColor(1, Columna("ID")), 0);
}

// The same typed date finds the same rows in the shown page and in all
// pages: "1/2/24", "01/02/2024" and "2024-02-01" all name ALTA of ID 31,
// shown as "01/02/2024"; a text that is no date is refused in both.
TEST_F(BusquedaGrilla, BothModesReadATypedDateTheSameWay) {
    DiRaRiruUDB& g = Cargar(kVista + " WHERE ID <= 40", 50);
    const long color = vq::RGB(192, 232, 232);
    const int alta = Columna("ALTA");
    const auto filasColoreadas = [&] {
        QStringList ids;
        for (int r = 1; r < G().Rows(); ++r)
            if (G().CellBackColor(r, alta) == color) ids << G().TextMatrix(r, Columna("ID"));
        return ids;
    };
    for (const char* campo : {"ALTA", "Todos"})
        for (const char* fecha : {"1/2/24", "01/02/2024", "2024-02-01", "1.2.2024"}) {
            SCOPED_TRACE(std::string(campo) + " " + fecha);
            g.Toolbar1_ButtonMenuClick(1);
            Buscar(campo, fecha);
            EXPECT_EQ(filasColoreadas(), QStringList{"31"});
            g.Toolbar1_ButtonMenuClick(2);
            Buscar(campo, fecha);
            EXPECT_EQ(Valores("ID"), QStringList{"31"});
            g.Toolbar1_ButtonClick("ACTUALIZAR");
        }
    for (const int modo : {1, 2}) {
        g.Toolbar1_ButtonMenuClick(modo);
        op->ResponderMsgBox(vq::mb::OK, QString::fromUtf8("Debe Ingresar un Formato de Fecha Válido."));
        Buscar("ALTA", "31/02/2024");
        EXPECT_TRUE(filasColoreadas().isEmpty()) << modo;
        EXPECT_EQ(G().Rows() - 1, 40) << modo;
    }
}

TEST_F(BusquedaGrilla, SortImagesOrderTheWholeQueryAndColourTheHeader) {
    DiRaRiruUDB& g = Cargar("SELECT ID, IMPORTE as Precio, GRUPO FROM V_PRUEBA_GRILLA", 100);
    const int precio = Columna("Precio");
    G().SetCol(precio);
    g.ImgOrdenDesc_Click();
    EXPECT_EQ(g.OrderBy(), " Order by [IMPORTE] Desc ");
    EXPECT_EQ(g.StatusBar1()->text(), " Orden: Precio descendente");
    EXPECT_EQ(Valores("Precio").first(), "15000");
    EXPECT_EQ(G().CellBackColor(0, precio), vq::RGB(238, 214, 238));
    g.cmdUltimo_Click();
    EXPECT_EQ(Valores("Precio").last(), "1.5");
    EXPECT_EQ(G().CellBackColor(0, precio), vq::RGB(238, 214, 238));
    // The alias is searched through its expression.
    g.CboFiltroCampo()->setCurrentText("Precio");
    g.TxtBuscar()->SetText("14998.5");
    g.Toolbar1_ButtonClick("BUSCAR");
    EXPECT_EQ(Valores("ID"), QStringList{"9999"});
    g.Toolbar1_ButtonClick("ACTUALIZAR");
    G().SetCol(Columna("GRUPO"));
    g.ImgOrdenAsc_Click();
    EXPECT_EQ(G().CellBackColor(0, Columna("GRUPO")), vq::RGB(217, 246, 210));
    EXPECT_EQ(G().CellBackColor(0, precio), 0);
    g.ImgOrdenN_Click();
    EXPECT_EQ(g.OrderBy(), "");
    EXPECT_EQ(g.StatusBar1()->text(), " Orden: ");
    EXPECT_EQ(Valores("ID").first(), "1");
    EXPECT_EQ(G().CellBackColor(0, Columna("GRUPO")), 0);
}

TEST_F(BusquedaGrilla, FormattingMovesTheCurrentCellOnlyOnceAndNumbersRowsOverAllPages) {
    DiRaRiruUDB& g = Cargar(kVista, 50);
    g.pColorIntercalado = true;
    G().SetRow(7);
    G().SetCol(Columna("CODIGO"));
    int entradas = 0, salidas = 0;
    g.GrillaEnterCell = [&] { ++entradas; };
    g.GrillaLeaveCell = [&] { ++salidas; };
    int anchoOculto = -1;
    g.PaginaCargada = [&](int32_t&) { anchoOculto = G().ColWidth(Columna("GRUPO")); };
    G().SetColWidth(Columna("GRUPO"), 0);  // hidden by the container
    g.CargarPagina(3);
    EXPECT_EQ(entradas, 1);
    EXPECT_EQ(salidas, 1);
    EXPECT_EQ(G().Row(), 1);
    EXPECT_GT(anchoOculto, 0);  // shown again: the container hides it in PaginaCargada
    EXPECT_EQ(G().TextMatrix(1, 0), "101");
    EXPECT_EQ(G().TextMatrix(50, 0), "150");
    EXPECT_EQ(G().ColWidth(0), G().TextWidth("XXXX"));
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(G().CellBackColor(r, 2), r % 2 == 0 ? vq::vbButtonFace : 0) << r;
}

TEST_F(BusquedaGrilla, AdjustingColumnsFitsTheLongestTextAndTellsTheContainer) {
    DiRaRiruUDB& g = Cargar(kVista + " WHERE ID <= 3", 10);
    int avisos = 0;
    g.ColumnasAjustadas = [&] { ++avisos; };
    G().SetTextMatrix(1, 2, QString(19, 'a'));
    G().SetTextMatrix(2, 3, QString(20, 'b'));
    g.Toolbar1_ButtonClick("AJUSTACOL");
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(G().ColWidth(2), G().TextWidth(QString(19, 'X')) + 500);
    EXPECT_EQ(G().ColWidth(3), G().TextWidth(QString(20, 'X')) + 500);  // long texts are not cut
    op->ResponderArchivo("");  // the export asks for its file; cancelled, nothing happens
    g.Toolbar1_ButtonClick("Excel");
    EXPECT_EQ(avisos, 1);
}
