// Where the keyboard goes in the main window: Enter on a focused button, Tab
// out of the document-type combo, the cursor after a load, a recall and a
// save, and a command key pressed while a quantity is still being typed.
#include "exits/frmPosicionZeduvov.h"
#include "exits/ventanas/VentanaPrincipal.h"

#include <QComboBox>
#include <QPushButton>

namespace {

class FocoTeclado : public VentanaPrincipal {
protected:
    QWidget* Foco() const { return QApplication::focusWidget(); }
    // The focus is on the transfer cell of the row.
    void EnTransferir(int fila) const {
        EXPECT_EQ(Foco(), &Grilla());
        EXPECT_EQ(Grilla().Row(), fila);
        EXPECT_EQ(Grilla().Col(), 8);
    }
    QStringList Linea(int fila) const {
        QStringList l;
        for (int c : {1, 3, 6, 11}) l << Grilla().TextMatrix(fila, c);
        return l;
    }
    // Types into the transfer cell of the row without confirming it.
    void Teclear(int fila, const QString& cantidad) {
        Grilla().SetRow(fila);
        Grilla().SetCol(8);
        Grilla().setFocus();
        Escribir(&Grilla(), cantidad.left(1));
        Escribir(&Editor(), cantidad.mid(1));
    }
    void AceptarSelector() {
        op->ManejarModalDe<frmPosicionZeduvov>([](frmPosicionZeduvov& p) { Tecla(p.MSFlexGrid1, Qt::Key_F2); });
    }
    int MovimientosTRP() const { return Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP'"); }
};

TEST_F(FocoTeclado, EnterOnTheFocusedLoadButtonLoadsAndLandsOnTheFirstLine) {
    Iniciar("@DEPOSITO=1;");
    v->cmdFiltrar->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(Foco(), v->cmdFiltrar);
    Enter(Foco());
    ASSERT_GT(Grilla().Rows(), 2);
    EXPECT_FALSE(v->cmdFiltrar->isEnabled());
    EnTransferir(1);
    // The keypad's Enter too, in a window of another folder: the picker.
    const int fila = FilaDe("10061", "L251215-01");
    bool cerrado = false;
    op->ManejarModalDe<frmPosicionZeduvov>([&](frmPosicionZeduvov& p) {
        QApplication::setActiveWindow(&p);
        p.CmdCancelar->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), p.CmdCancelar);
        Tecla(p.CmdCancelar, Qt::Key_Enter, "\r", Qt::KeypadModifier);
        cerrado = !p.isVisible();
    });
    Transferir(fila, "3");
    EXPECT_TRUE(cerrado);
    EXPECT_EQ(Grilla().TextMatrix(fila, 8), QString("0"));
}

TEST_F(FocoTeclado, TabAndShiftTabLeaveTheDocumentTypeCombo) {
    Iniciar("@DEPOSITO=1;");
    v->CmbLista->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(Foco(), v->CmbLista);
    Tecla(Foco(), Qt::Key_Tab, "\t");
    EXPECT_NE(Foco(), v->CmbLista);
    EXPECT_EQ(Foco(), &v->Campo("SUCURSAL"));
    Tecla(Foco(), Qt::Key_Backtab, {}, Qt::ShiftModifier);
    EXPECT_EQ(Foco(), v->CmbLista);
    Tecla(Foco(), Qt::Key_Backtab, {}, Qt::ShiftModifier);
    EXPECT_NE(Foco(), v->CmbLista);
    EXPECT_EQ(v->CmbLista->currentIndex(), 0);
}

TEST_F(FocoTeclado, ARecallLandsOnTheFirstLinesTransferCell) {
    Iniciar("@DEPOSITO=1;");
    RecuperarTecleando(*v);
    EnTransferir(1);
}

TEST_F(FocoTeclado, AfterASavedLineTheCursorGoesToTheLineThatFollowedIt) {
    Iniciar("@DEPOSITO=1;");
    v->cmdFiltrar->click();
    ASSERT_GT(Grilla().Rows(), 4);
    // Part of a line: it stays and the next one is below it; all of it: the
    // line leaves the grid and the next one takes its row.
    for (const bool entera : {false, true}) {
        SCOPED_TRACE(entera ? "whole line" : "part of a line");
        const int fila = 2;
        const QStringList siguiente = Linea(fila + 1);
        const QString cantidad = entera ? Grilla().TextMatrix(fila, 7) : QString("1");
        AceptarSelector();
        Transferir(fila, cantidad);
        ASSERT_EQ(op.Avisos().size(), entera ? 2u : 1u);
        EXPECT_EQ(Foco(), &Grilla());
        EXPECT_EQ(Grilla().Col(), 8);
        EXPECT_EQ(Linea(Grilla().Row()), siguiente);
        EXPECT_EQ(Grilla().Row(), entera ? fila : fila + 1);
    }
}

TEST_F(FocoTeclado, ARecalledLinesQuantityIsKeptAndTheMessageSaysWhatToDo) {
    Iniciar("@DEPOSITO=1;");
    RecuperarTecleando(*v);
    const int a = FilaDe("10003", "L260101-14");
    ASSERT_GT(a, 0);
    const int antes = MovimientosTRP();
    op->ResponderMsgBox(vq::mb::OK, QString::fromUtf8("La cantidad de una línea grabada no se cambia: pulse Enter "
                                                      "para cambiar sus posiciones o F6 para eliminar el comprobante"));
    Transferir(a, "5");
    EXPECT_EQ(Grilla().TextMatrix(a, 8), QString("12"));
    EXPECT_EQ(MovimientosTRP(), antes);
}

// F8 (Cancelar) while a quantity is typed: a refused one stops the key with
// its message; an accepted one is saved first, then the key acts.
TEST_F(FocoTeclado, ACommandKeyFirstConfirmsTheQuantityBeingTyped) {
    Iniciar("@DEPOSITO=1;");
    v->cmdFiltrar->click();
    const int fila = FilaDe("10061", "L251215-01");
    ASSERT_GT(fila, 0);
    const int antes = MovimientosTRP();

    op->ResponderMsgBox(vq::mb::OK, QString::fromUtf8("El valor ingresado no puede ser mayor que la cantidad pendiente "
                                                      "de la línea"));
    Teclear(fila, "99999");
    Tecla(Foco(), Qt::Key_F8);
    EXPECT_EQ(op.Avisos().size(), 1u);  // no question about leaving the document
    EXPECT_EQ(MovimientosTRP(), antes);

    AceptarSelector();
    op->ResponderMsgBox(vq::mb::No, QString::fromUtf8("¿Realmente desea abandonar la carga de datos?"));
    Teclear(fila, "7");
    Tecla(Foco(), Qt::Key_F8);
    EXPECT_EQ(op.Avisos().size(), 3u);
    EXPECT_GT(MovimientosTRP(), antes);
    EXPECT_EQ(base.Valor("SELECT SUM(CANTIDAD) FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' AND IDPOSICION IS NULL AND "
                         "trim(IDARTICULO)='10061' AND NROLOTE='L251215-01'")
                  .toDouble(),
              7.0);
}

}  // namespace
