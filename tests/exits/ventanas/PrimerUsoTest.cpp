// What an operator meets first in the main window at its default size, with
// the keys: the transfer column in view and current after "Cargar", codes
// shown as text, the search box emptied by F3.
#include "exits/ventanas/VentanaPrincipal.h"
#include "platform/ui/Twips.h"

#include <QPushButton>

namespace {

class PrimerUso : public VentanaPrincipal {
protected:
    void Cargar() {
        v->cmdFiltrar->click();
        QApplication::processEvents();
    }
    // The pixel columns of a cell that hold its drawn text (darker than the
    // cell's background), relative to the cell's left edge.
    std::pair<int, int> TintaDe(int fila, int columna) {
        vq::FlexGrid& g = Grilla();
        g.SetRow(fila);
        g.SetCol(columna);
        const QRect celda(vq::TwipsAPixelesX(g.CellLeft()), vq::TwipsAPixelesY(g.CellTop()),
                          vq::TwipsAPixelesX(g.CellWidth()), vq::TwipsAPixelesY(g.CellHeight()));
        const QImage imagen = g.grab(celda.adjusted(4, 3, -4, -3)).toImage();
        int desde = imagen.width(), hasta = -1;
        for (int x = 0; x < imagen.width(); ++x)
            for (int y = 0; y < imagen.height(); ++y)
                if (qGray(imagen.pixel(x, y)) < 100) {
                    desde = std::min(desde, x);
                    hasta = std::max(hasta, x);
                }
        return {desde, imagen.width() - 1 - hasta};  // margins left and right of the text
    }
};

TEST_F(PrimerUso, AfterLoadingTheTransferColumnIsInViewAndTakesTheFirstDigit) {
    Iniciar("@DEPOSITO=1;");
    v->resize(1000, 680);  // the size it opens with where the screen is wider than this test's
    QApplication::processEvents();
    Cargar();
    vq::FlexGrid& g = Grilla();
    long hastaTransferir = 0;
    for (int c = 0; c <= 8; ++c) hastaTransferir += g.ColWidth(c);
    EXPECT_LE(vq::TwipsAPixelesX(hastaTransferir), g.viewport()->width()) << "shown without scrolling";
    for (int c : {4, 5, 9, 10, 11}) EXPECT_EQ(g.ColWidth(c), 0) << c;
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 8);
    EXPECT_LT(vq::TwipsAPixelesX(g.ColWidth(1)), 120) << "an article code is a few characters";
    EXPECT_EQ(QApplication::focusWidget(), &g);
    Escribir(QApplication::focusWidget(), "5");
    EXPECT_EQ(QApplication::focusWidget(), &Editor());
    EXPECT_EQ(Editor().Text(), "5");
    EXPECT_EQ(g.Col(), 8);
}

// A batch of digits with leading zeros is text: drawn from the left like any
// other batch, while the right-justified article code stays on the right.
TEST_F(PrimerUso, ADigitBatchIsShownLeftAlignedLikeText) {
    base.Ejecutar(QString("INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, "
                          "IDUNIDADBASE, CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO, idmotivostock) "
                          "SELECT '2026-03-09', 'REM', '0001', '00009001', 'R', IDARTICULO, IDUNIDAD, -3, '0012', "
                          "'   1', NULL, 'Peña', 0, '   2' FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                      .arg(kArticulo));
    Iniciar("@DEPOSITO=1;");
    Cargar();
    const int digitos = FilaDe("10061", "0012");
    const int letras = FilaDe("10061", "L251215-01");
    ASSERT_GT(digitos, 0);
    ASSERT_GT(letras, 0);
    for (int fila : {digitos, letras}) {
        const auto [izquierda, derecha] = TintaDe(fila, 3);
        EXPECT_LT(izquierda, 4) << Grilla().TextMatrix(fila, 3).toStdString();
        EXPECT_GT(derecha, izquierda) << Grilla().TextMatrix(fila, 3).toStdString();
    }
    const auto [izquierda, derecha] = TintaDe(digitos, 1);
    EXPECT_LT(derecha, 4) << "the article code keeps to the right";
    EXPECT_GT(izquierda, derecha);
}

TEST_F(PrimerUso, NewDocumentEmptiesTheGridsSearchBox) {
    Iniciar("@DEPOSITO=1;");
    Cargar();
    vq::TextBox& buscar = *v->DiRaRiru1->TxtBuscar();
    buscar.setFocus();
    QApplication::processEvents();
    Escribir(QApplication::focusWidget(), "L251215");
    Enter(QApplication::focusWidget());
    ASSERT_EQ(buscar.Text(), "L251215");
    Tecla(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_EQ(Grilla().Rows(), 2) << "the grid is empty";
    EXPECT_EQ(buscar.Text(), "");
}

}  // namespace
