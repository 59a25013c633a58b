// The grid worked from the keyboard as an operator does: the window shown
// and active, the focus given, and every key sent to the focus widget.
#include "BaseGrilla.h"
#include "common/Teclado.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QToolButton>

namespace {

class TeclasGrilla : public BaseGrilla {
protected:
    TeclasGrilla() : BaseGrilla(25) {}

    // The loaded grid on screen, active, with the focus on the widget given
    // (the inner grid unless told).
    void Mostrar(QWidget* foco = nullptr) {
        grilla->show();
        grilla->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grilla.get()));
        Enfocar(foco ? foco : &G());
    }
    void Enfocar(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
    static void Pulsar(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

    // The row number the fixed column shows on the current row.
    QString NumeroActual() { return G().TextMatrix(G().Row(), 0); }

    // The row wholly shown between the header and the grid's lower edge.
    bool EnVista(int fila) {
        const int arriba = G().TopRow();
        if (fila < arriba) return false;
        int alto = 0;
        for (int r = 0; r < G().FixedRows(); ++r) alto += vq::TwipsAPixelesY(G().RowHeight(r));
        for (int r = arriba; r <= fila; ++r) alto += vq::TwipsAPixelesY(G().RowHeight(r));
        return alto <= G().viewport()->height();
    }

    QToolButton* Boton(const char* clave) {
        for (QToolButton* b : grilla->findChildren<QToolButton*>())
            if (b->toolTip() == QLatin1String(clave)) return b;
        ADD_FAILURE() << "sin botón " << clave;
        return nullptr;
    }
};

}  // namespace

// 25 rows, 10 to a page: pages of 10, 10 and 5 rows, in a grid too low to
// show a whole page at once.
TEST_F(TeclasGrilla, PagingKeysLandOnTheFirstOrLastRowOfTheNewPageInSight) {
    DiRaRiruUDB& g = Cargar("SELECT * FROM V_PRUEBA_GRILLA", 10);
    grilla->resize(700, 240);
    Mostrar();
    ASSERT_EQ(g.UltimaPagina(), 3);
    ASSERT_TRUE(EnVista(1));
    ASSERT_FALSE(EnVista(10)) << "the fixture must scroll within a page";
    for (int i = 0; i < 9; ++i) Pulsar(Qt::Key_Down);
    ASSERT_EQ(NumeroActual(), "10");

    struct Paso {
        Qt::Key tecla;
        int32_t pagina;
        const char* numero;  // shown on the current row
        int fila;            // the current row of the page
    } const pasos[] = {
        {Qt::Key_Down, 1, "10", 10},    // the first press on the last row only arms
        {Qt::Key_Down, 2, "11", 1},     // the second turns the page
        {Qt::Key_Up, 2, "11", 1},       // arms
        {Qt::Key_Up, 1, "10", 10},      // back to the last row of the page before
        {Qt::Key_PageDown, 2, "11", 1},
        {Qt::Key_PageDown, 3, "21", 1},
        {Qt::Key_PageUp, 2, "20", 10},
        {Qt::Key_PageUp, 1, "10", 10},
        {Qt::Key_PageDown, 2, "11", 1},
        {Qt::Key_Down, 2, "12", 2},     // away from the edges the arrows only move
        {Qt::Key_Up, 2, "11", 1},
        {Qt::Key_Up, 2, "11", 1},       // arms
        {Qt::Key_Up, 1, "10", 10},
    };
    for (size_t i = 0; i < std::size(pasos); ++i) {
        const Paso& p = pasos[i];
        Pulsar(p.tecla);
        EXPECT_EQ(g.PaginaActual(), p.pagina) << "paso " << i;
        EXPECT_EQ(NumeroActual(), p.numero) << "paso " << i;
        EXPECT_EQ(G().Row(), p.fila) << "paso " << i;
        EXPECT_TRUE(EnVista(G().Row())) << "paso " << i;
        EXPECT_EQ(QApplication::focusWidget(), &G()) << "paso " << i;
    }
    // Going forward the page shows from its top, not scrolled.
    Pulsar(Qt::Key_PageDown);
    EXPECT_EQ(G().TopRow(), 1);
}

// Enter on a focused button of the grid's bars presses it, as Space does.
TEST_F(TeclasGrilla, EnterPressesTheFocusedToolButton) {
    DiRaRiruUDB& g = Cargar("SELECT * FROM V_PRUEBA_GRILLA", 10);
    Mostrar();
    const struct {
        const char* boton;
        int32_t pagina;
    } pasos[] = {{"Página Siguiente", 2}, {"Última Página", 3}, {"Página Anterior", 2}, {"Primer Página", 1}};
    for (const auto& p : pasos) {
        QToolButton* boton = nullptr;
        for (QToolButton* b : grilla->findChildren<QToolButton*>())
            if (b->toolTip() == QString::fromUtf8(p.boton)) boton = b;
        ASSERT_NE(boton, nullptr) << p.boton;
        Enfocar(boton);
        Pulsar(Qt::Key_Return);
        EXPECT_EQ(g.PaginaActual(), p.pagina) << p.boton;
    }
    Enfocar(Boton("ACTUALIZAR"));
    const size_t cargas = cargadas.size();
    Pulsar(Qt::Key_Enter);
    EXPECT_GT(cargadas.size(), cargas);

    // The export asks where to write: cancelling the question is the proof.
    Enfocar(Boton("Excel"));
    op->ResponderArchivo("");
    Pulsar(Qt::Key_Return);
    ASSERT_EQ(op.Avisos().size(), 1u);
    EXPECT_EQ(op.Aviso(0).tipo, vq::TipoAviso::DialogoArchivo);
}

TEST_F(TeclasGrilla, AtTheEndsThePagingKeysMoveWithinThePage) {
    DiRaRiruUDB& g = Cargar("SELECT * FROM V_PRUEBA_GRILLA", 10);
    grilla->resize(700, 240);
    Mostrar();
    Pulsar(Qt::Key_PageUp);  // page 1: no page before it
    EXPECT_EQ(g.PaginaActual(), 1);
    EXPECT_EQ(NumeroActual(), "1");
    Pulsar(Qt::Key_Up);
    Pulsar(Qt::Key_Up);
    EXPECT_EQ(g.PaginaActual(), 1);
    EXPECT_EQ(NumeroActual(), "1");
    Pulsar(Qt::Key_PageDown);
    Pulsar(Qt::Key_PageDown);
    ASSERT_EQ(g.PaginaActual(), 3);
    ASSERT_EQ(NumeroActual(), "21");
    Pulsar(Qt::Key_PageDown);  // the last page: down to its last row
    EXPECT_EQ(g.PaginaActual(), 3);
    EXPECT_EQ(NumeroActual(), "25");
    Pulsar(Qt::Key_Down);
    Pulsar(Qt::Key_Down);
    EXPECT_EQ(g.PaginaActual(), 3);
    EXPECT_EQ(NumeroActual(), "25");
    EXPECT_EQ(cargadas, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(TeclasGrilla, AContainerThatTakesTheKeyKeepsThePage) {
    DiRaRiruUDB& g = Cargar("SELECT * FROM V_PRUEBA_GRILLA", 10);
    Mostrar();
    g.GrillaKeyDown = [](int& k, int&) {
        if (k == vq::vbKeyPageDown) k = 0;
    };
    Pulsar(Qt::Key_PageDown);
    EXPECT_EQ(g.PaginaActual(), 1);
    EXPECT_EQ(NumeroActual(), "1");
    // The opposite arrow disarms: after Down, Up, Down the last row needs
    // two more presses.
    g.GrillaKeyDown = nullptr;
    for (int i = 0; i < 9; ++i) Pulsar(Qt::Key_Down);
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down}) Pulsar(k);
    EXPECT_EQ(g.PaginaActual(), 1);
    EXPECT_EQ(NumeroActual(), "10");
    Pulsar(Qt::Key_Down);
    EXPECT_EQ(g.PaginaActual(), 2);
    EXPECT_EQ(NumeroActual(), "11");
}

// ---- The search box.

class BuscadorGrilla : public TeclasGrilla {
protected:
    void SetUp() override {
        TeclasGrilla::SetUp();
        base.Ejecutar(
            "UPDATE PRUEBA_GRILLA SET DESCRIPCION = CASE ID "
            "WHEN 3 THEN 'Piña colada' WHEN 4 THEN 'Harina O''Brien' WHEN 5 THEN 'Oferta 50% _x_ caja' "
            "WHEN 6 THEN '¿Qué? importado' WHEN 7 THEN 'Ñandú de peluche' ELSE DESCRIPCION END");
    }

    // Types the text into the search box from the focus and presses Enter.
    // (QTest types ASCII only; Escribir sends each character as its key.)
    void BuscarTecleando(const QString& texto) {
        Enfocar(grilla->TxtBuscar());
        grilla->TxtBuscar()->selectAll();
        Pulsar(Qt::Key_Delete);
        Escribir(QApplication::focusWidget(), texto);
        EXPECT_EQ(grilla->TxtBuscar()->Text(), texto);
        Pulsar(Qt::Key_Return);
    }
};

TEST_F(BuscadorGrilla, TheBoxTakesEveryCharacterAndKeepsTheTextWhileItsSearchIsOn) {
    DiRaRiruUDB& g = Cargar("SELECT * FROM V_PRUEBA_GRILLA", 10);
    Mostrar(g.TxtBuscar());
    g.CboFiltroCampo()->setCurrentText("DESCRIPCION");
    struct {
        const char* texto;
        const char* id;
    } const casos[] = {
        {"Piña", "3"}, {"O'Brien", "4"}, {"50% _x_", "5"}, {"¿Qué?", "6"}, {"Ñandú", "7"},
    };
    for (const auto& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        BuscarTecleando(texto);
        EXPECT_EQ(Valores("ID"), QStringList{c.id}) << c.texto;
        EXPECT_EQ(g.TxtBuscar()->Text(), texto) << c.texto;  // what the rows answer to
        EXPECT_EQ(QApplication::focusWidget(), &G()) << c.texto;
        // Paging keeps it: the search still applies.
        Pulsar(Qt::Key_PageDown);
        EXPECT_EQ(g.TxtBuscar()->Text(), texto) << c.texto;
        Boton("ACTUALIZAR")->click();  // the search is dropped, and its text with it
        EXPECT_EQ(g.TxtBuscar()->Text(), "") << c.texto;
        EXPECT_EQ(g.UltimaPagina(), 3) << c.texto;
    }
}

TEST_F(BuscadorGrilla, TextTypedAfterASearchIsNeverWiped) {
    DiRaRiruUDB& g = Cargar("SELECT * FROM V_PRUEBA_GRILLA", 10);
    Mostrar(g.TxtBuscar());
    g.CboFiltroCampo()->setCurrentText("DESCRIPCION");
    BuscarTecleando(QString::fromUtf8("Ñandú"));
    Enfocar(g.TxtBuscar());
    Pulsar(Qt::Key_End);
    Escribir(QApplication::focusWidget(), " de");
    Boton("ACTUALIZAR")->click();
    EXPECT_EQ(g.TxtBuscar()->Text(), QString::fromUtf8("Ñandú de"));
    EXPECT_EQ(g.UltimaPagina(), 3);
}

TEST_F(BuscadorGrilla, ASearchThatFindsNothingShowsItsTextUntilTheNextLoad) {
    DiRaRiruUDB& g = Cargar("SELECT * FROM V_PRUEBA_GRILLA", 10);
    Mostrar(g.TxtBuscar());
    g.CboFiltroCampo()->setCurrentText("DESCRIPCION");
    BuscarTecleando("no existe");
    ASSERT_EQ(G().Rows(), 2);
    EXPECT_EQ(G().TextMatrix(1, Columna("ID")), "");
    EXPECT_EQ(g.TxtBuscar()->Text(), "no existe");
    g.CargarPaginas();  // counted again without it
    EXPECT_EQ(g.UltimaPagina(), 3);
    EXPECT_EQ(g.TxtBuscar()->Text(), "");
}

TEST_F(BuscadorGrilla, TheInputBoxAnswerAndTheCurrentPageSearchShowInTheBox) {
    DiRaRiruUDB& g = Cargar("SELECT * FROM V_PRUEBA_GRILLA", 10);
    Mostrar(g.TxtBuscar());
    g.CboFiltroCampo()->setCurrentText("DESCRIPCION");
    op->ResponderInputBox(QString::fromUtf8("Piña"));
    Pulsar(Qt::Key_Return);  // an empty box asks for the text
    EXPECT_EQ(Valores("ID"), QStringList{"3"});
    EXPECT_EQ(g.TxtBuscar()->Text(), QString::fromUtf8("Piña"));
    Boton("ACTUALIZAR")->click();

    // On the current page the text stays while its cells are coloured; the
    // next page load drops the colours and the text.
    g.Toolbar1_ButtonMenuClick(1);
    BuscarTecleando("O'Brien");
    EXPECT_NE(G().CellBackColor(4, Columna("DESCRIPCION")), 0);
    EXPECT_EQ(g.TxtBuscar()->Text(), "O'Brien");
    Enfocar(&G());
    Pulsar(Qt::Key_PageDown);
    EXPECT_EQ(g.PaginaActual(), 2);
    EXPECT_EQ(g.TxtBuscar()->Text(), "");
}
