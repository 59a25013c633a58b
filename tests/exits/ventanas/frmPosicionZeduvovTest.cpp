// The position picker window on the demo database: what it shows, the cell
// editor, Delete, F2 and Esc wherever the focus is, automatic mode, the
// colour legend.
#include "exits/EntornoExits.h"
#include "exits/Cantidad.h"
#include "exits/frmPosicionZeduvov.h"
#include "platform/suite/ClsAvance.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TextBox.h"
#include "common/Teclado.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A position of deposit 1 holding `cantidad` of article 10061 batch
// L251215-01, entered with `unidad` (nullptr: none).
void AgregarPosicion(const BaseDemo& base, const char* posicion, int orden, const char* unidad, int habilitado,
                     int cantidad) {
    base.Ejecutar(QString("INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, DESCRIPCION, ORDENINGRESO, IDUNIDAD, "
                          "HABILITADO) VALUES ('   1', '%1', 'Posicion %1', %2, '  PL', %3);"
                          "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, "
                          "IDUNIDADBASE, CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) VALUES "
                          "('2025-12-20', 'ING', '0001', '00009990', 'R', '                    10061', %4, %5, "
                          "'L251215-01', '   1', '%1', 'DEMO', 0)")
                      .arg(posicion)
                      .arg(orden)
                      .arg(habilitado)
                      .arg(unidad ? QString("'%1'").arg(unidad) : QString("NULL"))
                      .arg(cantidad));
}

class SelectorVentana : public PruebaDemo {
protected:
    void SetUp() override {
        PruebaDemo::SetUp();
        // Older than every demo position: one disabled, one without unit; and
        // one entered at the same order as A-06-2 with a later code.
        AgregarPosicion(base, "P-01", 1, "  UN", 0, 50);
        AgregarPosicion(base, "P-02", 2, nullptr, 1, 50);
        AgregarPosicion(base, "A-06-2B", 4, "  UN", 1, 10);
    }
    void Cargar(frmPosicionZeduvov& f, const char* pedida = "228") {
        EntradaSelector& e = f.datos;
        e.eIdDeposito = "1";
        e.eDepositoDescripcion = "Deposito Central";
        e.eIdArticulo = "                    10061";
        e.eDescripcion = "Lentejas secas 400 g";
        e.eNroLote = "L251215-01";
        e.eUnidadArticulo = "  UN";
        e.eCantidadPedida = LeerCantidad(pedida).value();
        e.ePermiteModificarCantidadesParaAbajo = true;
        f.Form_Load();
    }
    static QString Columna(const frmPosicionZeduvov& f, int c) {
        QStringList r;
        for (int i = 1; i < f.MSFlexGrid1->Rows(); ++i) r << f.MSFlexGrid1->TextMatrix(i, c);
        return r.join('|');
    }
    // Types into the Cantidad cell of a grid row and confirms with Enter.
    static void Confirmar(frmPosicionZeduvov& f, int fila, const QString& valor) {
        f.MSFlexGrid1->SetRow(fila);
        f.MSFlexGrid1->SetCol(5);
        Escribir(f.MSFlexGrid1, valor.left(1));
        Escribir(f.txtEdit, valor.mid(1));
        Enter(f.txtEdit);
    }
};

TEST_F(SelectorVentana, ShowsThePositionsOldestFirstWithTheirColoursAndTheProposal) {
    frmPosicionZeduvov f;
    Cargar(f);
    EXPECT_EQ(f.windowTitle(), QString("Seleccion de Posiciones (ZEDUVOV) Deposito: (1) Deposito Central"));
    EXPECT_EQ(f.lblEncabezado->text(), QString("228 (UN) 10061 - Lentejas secas 400 g"));
    vq::FlexGrid& g = *f.MSFlexGrid1;
    EXPECT_EQ(Columna(f, 0), QString("P-01|P-02|A-06-2|A-06-2B|A-03-1|B-04-4|B-01-3|"));
    EXPECT_EQ(Columna(f, 4), QString("50|50|96|10|36|108|48|"));
    // Grey and orange rows get nothing; the white ones are filled in order.
    EXPECT_EQ(Columna(f, 5), QString("||96|10|36|86||"));
    const long colores[] = {0x54FF, 0xE0E0E0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    for (int r = 1; r <= 7; ++r)
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(g.CellBackColor(r, c), colores[r - 1]) << r << "," << c;
    QStringList titulos;
    for (int c = 0; c < 6; ++c) titulos << g.TextMatrix(0, c);
    EXPECT_EQ(titulos, (QStringList{"Posicion", "Descripcion", "O.I.", "U. Medida", "Saldo", "Cantidad"}));
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 5);
    EXPECT_FALSE(vq::Avance().Abierta());
    EXPECT_EQ(vq::Avance().Titulo(), QString("Mostrando Posiciones"));
}

TEST_F(SelectorVentana, EditsOnlyTheQuantityOfWhiteRows) {
    frmPosicionZeduvov f;
    Cargar(f);
    f.show();
    vq::FlexGrid& g = *f.MSFlexGrid1;

    g.SetRow(3);
    g.SetCol(5);
    Escribir(&g, "7");
    ASSERT_TRUE(f.txtEdit->isVisible());
    EXPECT_EQ(f.txtEdit->Text(), QString("7"));
    EXPECT_EQ(f.txtEdit->SelStart(), 1);
    EXPECT_EQ(f.txtEdit->MaxLength(), 11);
    Enter(f.txtEdit);
    EXPECT_FALSE(f.txtEdit->isVisible());
    EXPECT_EQ(g.TextMatrix(3, 5), QString("7"));
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Col(), 5);
    EXPECT_EQ(f.CantidadEnGrilla(), LeerCantidad("139").value());

    // The orange row, and another column, open nothing: the cursor goes down.
    g.SetRow(1);
    Escribir(&g, "5");
    EXPECT_FALSE(f.txtEdit->isVisible());
    EXPECT_EQ(g.Row(), 2);
    g.SetCol(2);
    Escribir(&g, "5");
    EXPECT_FALSE(f.txtEdit->isVisible());
    EXPECT_EQ(g.Row(), 3);

    // Delete sets any position row's quantity to 0, not the empty last row's.
    g.SetRow(1);
    Tecla(&g, Qt::Key_Delete);
    EXPECT_EQ(g.TextMatrix(1, 5), QString("0"));
    g.SetRow(8);
    Tecla(&g, Qt::Key_Delete);
    EXPECT_EQ(g.TextMatrix(8, 5), QString());
}

TEST_F(SelectorVentana, ARefusedQuantityNeverReachesTheCell) {
    frmPosicionZeduvov f;
    Cargar(f);
    f.show();
    op->ResponderMsgBox(vq::mb::OK, "El Valor Ingresado supera el Saldo de la Posicion ");
    Confirmar(f, 4, "11");  // A-06-2B holds 10
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::Critical);
    EXPECT_EQ(op.Aviso(0).titulo, QString("Aviso al operador..."));
    EXPECT_EQ(f.MSFlexGrid1->Row(), 4);  // the edited row stays current

    // Moving away drops the refused value; the cell keeps what it had.
    op->ResponderMsgBox(vq::mb::OK, "Debe Ingresar un Valor Numerico");
    Confirmar(f, 3, "-");
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(4, 5), QString("10"));
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(3, 5), QString("96"));
    f.MSFlexGrid1->SetRow(5);
    EXPECT_FALSE(f.txtEdit->isVisible());
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(3, 5), QString("96"));
    EXPECT_EQ(f.CantidadEnGrilla(), LeerCantidad("228").value());
}

TEST_F(SelectorVentana, F2AcceptsWhereverTheFocusIs) {
    frmPosicionZeduvov f;
    Cargar(f);
    f.show();
    Tecla(f.MSFlexGrid1, Qt::Key_F2);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.datos.Posiciones, QString("|A-06-2|A-06-2B|A-03-1|B-04-4|"));
    EXPECT_EQ(f.datos.Cantidades, QString("|96|10|36|86|"));
    EXPECT_EQ(f.datos.eCantidadPedida, LeerCantidad("228").value());
    f.Form_Unload();
    EXPECT_TRUE(f.datos.Posiciones.isEmpty());
    EXPECT_TRUE(f.datos.Cantidades.isEmpty());
}

// F2 reaches the window before the cell being typed: what was typed is what
// is accepted, through the same check as Enter, by the key or the button.
TEST_F(SelectorVentana, AcceptingWhileAQuantityIsTypedTakesTheTypedValue) {
    for (const bool boton : {false, true}) {
        SCOPED_TRACE(boton ? "Aceptar" : "F2");
        frmPosicionZeduvov f;
        Cargar(f);
        f.show();
        f.MSFlexGrid1->SetRow(3);  // A-06-2, proposed 96
        f.MSFlexGrid1->setFocus();
        QApplication::processEvents();
        Escribir(QApplication::focusWidget(), "5");
        ASSERT_EQ(QApplication::focusWidget(), f.txtEdit);
        Escribir(QApplication::focusWidget(), "0");
        op->ResponderMsgBox(vq::mb::Yes,
                            "Las Cantidades informadas son inferiores a las pedidas en el formulario.\r\n"
                            "Desea modificar las cantidades del formulario?");
        if (boton) f.CmdAceptar->click();
        else Tecla(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.datos.Cantidades, QString("|50|10|36|86|"));
        EXPECT_EQ(f.datos.eCantidadPedida, LeerCantidad("182").value());
    }
}

// A typed value the check refuses stops the accept with its message, by any
// key: the editor stays open on its row with the refused text selected and
// the keyboard in it, the cell keeps what it had, and what is typed next is
// what F2 saves.
TEST_F(SelectorVentana, AcceptingWhileARefusedQuantityIsTypedStopsWithItsMessage) {
    enum class Como { Enter, F2, Aceptar };
    for (const Como como : {Como::Enter, Como::F2, Como::Aceptar}) {
        SCOPED_TRACE(static_cast<int>(como));
        const size_t avisos = op.Avisos().size();
        frmPosicionZeduvov f;
        Cargar(f);
        f.show();
        f.MSFlexGrid1->SetRow(4);  // A-06-2B holds 10
        f.MSFlexGrid1->setFocus();
        QApplication::processEvents();
        Escribir(QApplication::focusWidget(), "1");
        Escribir(QApplication::focusWidget(), "1");
        op->ResponderMsgBox(vq::mb::OK, "El Valor Ingresado supera el Saldo de la Posicion ");
        switch (como) {
        case Como::Enter: Enter(QApplication::focusWidget()); break;
        case Como::F2: Tecla(QApplication::focusWidget(), Qt::Key_F2); break;
        case Como::Aceptar:
            f.CmdAceptar->setFocus();  // as the click gives it
            f.CmdAceptar->click();
            break;
        }
        QApplication::processEvents();
        ASSERT_TRUE(f.isVisible());
        EXPECT_EQ(op.Avisos().size(), avisos + 1);
        EXPECT_TRUE(f.datos.Cantidades.isEmpty());
        EXPECT_EQ(f.MSFlexGrid1->Row(), 4);
        EXPECT_EQ(f.MSFlexGrid1->Col(), 5);
        EXPECT_EQ(f.MSFlexGrid1->TextMatrix(4, 5), QString("10"));
        EXPECT_EQ(QApplication::focusWidget(), f.txtEdit);
        EXPECT_TRUE(f.txtEdit->isVisible());
        EXPECT_EQ(f.txtEdit->selectedText(), QString("11"));

        Escribir(QApplication::focusWidget(), "5");
        Escribir(QApplication::focusWidget(), "4");
        EXPECT_EQ(f.txtEdit->Text(), QString("54"));
        Tecla(QApplication::focusWidget(), Qt::Key_Backspace);
        op->ResponderMsgBox(vq::mb::Yes,
                            "Las Cantidades informadas son inferiores a las pedidas en el formulario.\r\n"
                            "Desea modificar las cantidades del formulario?");
        Tecla(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.datos.Cantidades, QString("|96|5|36|86|"));
        EXPECT_EQ(f.datos.eCantidadPedida, LeerCantidad("223").value());
    }
}

TEST_F(SelectorVentana, AShortGridAsksBeforeLoweringTheOrder) {
    frmPosicionZeduvov f;
    Cargar(f);
    f.show();
    Confirmar(f, 6, "6");  // B-04-4: 86 -> 6
    op->ResponderMsgBox(vq::mb::No,
                        "Las Cantidades informadas son inferiores a las pedidas en el formulario.\r\n"
                        "Desea modificar las cantidades del formulario?");
    f.CmdAceptar->click();
    EXPECT_TRUE(f.isVisible());
    op->ResponderMsgBox(vq::mb::Yes);
    Tecla(f.txtEdit, Qt::Key_F2);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.datos.eCantidadPedida, LeerCantidad("148").value());
    EXPECT_EQ(f.datos.Cantidades, QString("|96|10|36|6|"));
}

TEST_F(SelectorVentana, EscCancelsEvenWhileACellIsEdited) {
    frmPosicionZeduvov f;
    Cargar(f);
    f.show();
    f.MSFlexGrid1->SetRow(3);
    Escribir(f.MSFlexGrid1, "5");
    ASSERT_TRUE(f.txtEdit->isVisible());
    Tecla(f.txtEdit, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.datos.Posiciones.isEmpty());
    EXPECT_TRUE(f.datos.Cantidades.isEmpty());
    EXPECT_EQ(f.datos.eCantidadPedida, 0);
}

TEST_F(SelectorVentana, AutomaticModeAcceptsWithoutShowing) {
    frmPosicionZeduvov f;
    f.datos.eProposicionAutomatica = true;
    vq::Avance().Cerrar();
    Cargar(f, "300");  // more than the white rows hold: the order becomes what they give
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(vq::Avance().Abierta());
    EXPECT_EQ(f.datos.eCantidadPedida, LeerCantidad("298").value());
    EXPECT_EQ(f.datos.Posiciones, QString("|A-06-2|A-06-2B|A-03-1|B-04-4|B-01-3|"));
}

TEST_F(SelectorVentana, TheHelpImageShowsAndHidesTheLegend) {
    frmPosicionZeduvov f;
    Cargar(f);
    f.show();
    EXPECT_FALSE(f.FrmHelp->isVisible());
    f.ImgHelp->click();
    EXPECT_TRUE(f.FrmHelp->isVisible());
    EXPECT_EQ(f.Label7->text(), QString("Articulo sin Unidad Base"));
    EXPECT_EQ(f.lblColorSinUnidadArticulo->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    f.ImgHelp->click();
    EXPECT_FALSE(f.FrmHelp->isVisible());
    f.ImgHelp->click();
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(f.lblEncabezado, &clic);
    EXPECT_FALSE(f.FrmHelp->isVisible());
    // F1 from wherever the keyboard is, and the buttons name their keys.
    for (const bool visible : {true, false}) {
        Tecla(f.MSFlexGrid1, Qt::Key_F1);
        EXPECT_EQ(f.FrmHelp->isVisible(), visible);
    }
    EXPECT_EQ(f.CmdAceptar->text(), QString("&Aceptar (F2)"));
    EXPECT_EQ(f.CmdCancelar->text(), QString("&Cancelar (Esc)"));
    EXPECT_TRUE(f.ImgHelp->toolTip().contains("F1"));
}

}  // namespace
