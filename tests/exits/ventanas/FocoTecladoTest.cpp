// Where the keyboard goes in the main window: Enter on a focused button, Tab
// out of the document-type combo, the cursor after a load, a recall and a
// save, and a command key pressed while a quantity is still being typed.
#include "exits/frmPosicionZeduvov.h"
#include "exits/ventanas/VentanaPrincipal.h"

#include <QComboBox>
#include <QLabel>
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

// On a recalled line the known checks run in their order with their texts;
// the line's quantity stays and the cursor stays on the line.
TEST_F(FocoTeclado, ARecalledLinesQuantityIsKeptAndTheMessageSaysWhatToDo) {
    Iniciar("@DEPOSITO=1;");
    RecuperarTecleando(*v);
    const int a = FilaDe("10003", "L260101-14");
    ASSERT_GT(a, 0);
    const int antes = MovimientosTRP();
    const QString hacer = QString::fromUtf8("\r\nLa cantidad de una línea grabada no se cambia: pulse Enter para "
                                            "cambiar sus posiciones o F6 para eliminar el comprobante.");
    const std::pair<const char*, const char*> casos[] = {
        {"99", "El Valor Ingresado no puede ser mayor al de la cantidad de la posicion "},
        {"5", "No puede modificar este campo "},
    };
    for (const auto& [cantidad, texto] : casos) {
        SCOPED_TRACE(cantidad);
        op->ResponderMsgBox(vq::mb::OK, QString::fromUtf8(texto) + hacer);
        Transferir(a, cantidad);
        EXPECT_EQ(Grilla().TextMatrix(a, 8), QString("12"));
        EnTransferir(a);
    }
    EXPECT_EQ(MovimientosTRP(), antes);
}

// F8 (Cancelar) and F10 (Cerrar) while a quantity is typed drop it: the
// picker never opens and nothing is saved. Another command key (F5) first
// confirms it: the line is saved, and the status bar says where.
TEST_F(FocoTeclado, CancelAndCloseDropTheQuantityBeingTypedOtherKeysConfirmIt) {
    Iniciar("@DEPOSITO=1;");
    v->cmdFiltrar->click();
    const int fila = FilaDe("10061", "L251215-01");
    ASSERT_GT(fila, 0);
    const int antes = MovimientosTRP();
    const QString celda = Grilla().TextMatrix(fila, 8);

    op->ResponderMsgBox(vq::mb::No, QString::fromUtf8("¿Realmente desea abandonar la carga de datos?"));
    Teclear(fila, "3");
    Tecla(Foco(), Qt::Key_F8);  // a picker shown would be a modal the script does not expect
    EXPECT_EQ(op.Avisos().size(), 1u);
    EXPECT_FALSE(Editor().isVisible());
    EXPECT_EQ(Grilla().TextMatrix(fila, 8), celda);
    EnTransferir(fila);
    EXPECT_EQ(MovimientosTRP(), antes);

    AceptarSelector();
    Teclear(fila, "7");
    Tecla(Foco(), Qt::Key_F5);
    ASSERT_EQ(op.Avisos().size(), 2u);
    EXPECT_EQ(MovimientosTRP(), antes + 2);
    EXPECT_EQ(v->DiRaRiru1->StatusBar1()->text(), QString::fromUtf8(" Línea grabada: 10061 7 UN en 0001-00000002-X"));

    const int otra = FilaDe("10012", "L260128-11");
    ASSERT_GT(otra, 0);
    Teclear(otra, "4");
    Tecla(Foco(), Qt::Key_F10);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(op.Avisos().size(), 2u);
    EXPECT_EQ(MovimientosTRP(), antes + 2);
}

}  // namespace
