// A saved document on a shared database, through the keys and buttons of the
// main window: F6 deletes the shown document (and only a shown one), two
// windows that recall one document never duplicate its lines, and lines load
// only under a motive and a deposit that exist.
#include "exits/frmPosicionZeduvov.h"
#include "exits/ventanas/VentanaPrincipal.h"
#include "platform/suite/Brimlet.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {

class ComprobanteCompartido : public VentanaPrincipal {
protected:
    QAction* BotonBorrar() const { return v->Brimlet1->Boton("BORRAR"); }
    double Saldo(const char* posicion, const char* articulo) const {
        return base
            .Valor(QString("SELECT IFNULL(SUM(CANTIDAD),0) FROM V_MV_STOCK_QUIRSEN WHERE IDPOSICION='%1' AND "
                           "trim(IDARTICULO)='%2' AND ANULADO=0")
                       .arg(posicion, articulo))
            .toDouble();
    }
};

TEST_F(ComprobanteCompartido, F6DeletesOnlyAShownSavedDocument) {
    Iniciar("@DEPOSITO=1;");
    // A new document: "Borrar (F6)" is grey and F6 asks nothing.
    ASSERT_NE(BotonBorrar(), nullptr);
    EXPECT_FALSE(BotonBorrar()->isEnabled());
    v->Campo("SUCURSAL").setFocus();
    QApplication::processEvents();
    F6();
    EXPECT_TRUE(op.Avisos().empty());

    RecuperarTecleando(*v);
    EXPECT_TRUE(BotonBorrar()->isEnabled());
    const double c083 = Saldo("C-08-3", "10001"), e054 = Saldo("E-05-4", "10003");
    Grilla().setFocus();
    QApplication::processEvents();

    op->ResponderMsgBox(vq::mb::No, "Esta seguro que desea eliminar la Transferencia 0001-00000001-X?");
    F6();
    EXPECT_TRUE(v->ModoModificacion);
    EXPECT_EQ(Saldo("C-08-3", "10001"), c083);

    op->ResponderMsgBox(vq::mb::Yes, "Esta seguro que desea eliminar la Transferencia 0001-00000001-X?");
    op->ResponderMsgBox(vq::mb::OK, "Se eliminó la Transferencia 0001-00000001-X.");
    F6();
    EXPECT_EQ(op.Aviso(1).estilo, vq::mb::YesNo + vq::mb::Question + vq::mb::DefaultButton2);
    EXPECT_EQ(op.Aviso(2).estilo, vq::mb::Information);  // the deletion is confirmed
    EXPECT_EQ(Saldo("C-08-3", "10001"), c083 + 48);  // the positions have their stock back
    EXPECT_EQ(Saldo("E-05-4", "10003"), e054 + 12);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Stk_Quirsen_Sin_Zudozed WHERE trim(IdArticulo)='10003' AND "
                     "NroLote='L260101-14'"),
              1);  // and the line is pending again
    EXPECT_TRUE(v->ModoAlta);
    EXPECT_FALSE(BotonBorrar()->isEnabled());
    EXPECT_EQ(Caja("NUMERO"), QString("00000002"));  // the deleted number is not handed out again
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE IdComprobante='000100000001X' AND "
                     "Tipo_accion='B'"),
              1);

    // Typing its number again shows nothing to modify.
    v->Campo("SUCURSAL").SetText("1");
    v->Campo("NUMERO").SetText("1");
    vq::TextBox& letra = v->Campo("LETRA");
    letra.setFocus();
    QApplication::processEvents();
    Enter(QApplication::focusWidget());
    EXPECT_TRUE(v->ModoAlta);
    EXPECT_FALSE(v->ModoModificacion);
}

TEST_F(ComprobanteCompartido, TwoWindowsOnOneDocumentNeverDuplicateItsLines) {
    Iniciar("@DEPOSITO=1;");
    auto otra = std::make_unique<frmVaroviv_OZARIZU_DOVADI>(kSesion + "@DEPOSITO=1;");
    otra->Form_Load();
    otra->show();
    RecuperarTecleando(*v);
    RecuperarTecleando(*otra);
    const double e054 = Saldo("E-05-4", "10003");
    op->ManejarModalDe<frmPosicionZeduvov>([](frmPosicionZeduvov& p) { p.CmdAceptar->click(); });
    const int fila = FilaDe("10003", "L260101-14");
    ASSERT_GT(fila, 0);
    QApplication::setActiveWindow(v.get());
    Transferir(fila, "12");  // the first window confirms the line unchanged

    // The second window's line went out of date: refused and shown again.
    vq::FlexGrid& g2 = *otra->DiRaRiru1->MsFlexGrid;
    int fila2 = -1;
    for (int r = 1; r < g2.Rows(); ++r)
        if (g2.TextMatrix(r, 1).trimmed() == "10003") fila2 = r;
    ASSERT_GT(fila2, 0);
    const QString idAntes = g2.TextMatrix(fila2, 11);
    const auto confirmar = [&](const char* aviso) {
        op->ManejarModalDe<frmPosicionZeduvov>([](frmPosicionZeduvov& p) { p.CmdAceptar->click(); });
        if (aviso) op->ResponderMsgBox(vq::mb::OK, aviso);
        QApplication::setActiveWindow(otra.get());
        g2.SetRow(fila2);
        g2.SetCol(8);
        Escribir(&g2, "1");
        Escribir(otra->DiRaRiru1->txtEdit, "2");
        Enter(otra->DiRaRiru1->txtEdit);
    };
    confirmar("La línea fue modificada desde otra estación después de mostrarse.\r\n"
              "La línea no se grabó: revise la grilla y confírmela otra vez.");
    EXPECT_NE(g2.TextMatrix(fila2, 11), idAntes);  // the grid shows the work table again
    confirmar(nullptr);                             // now it is saved

    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Aux_V_MV_STOCK_QUIRSEN WHERE NUMERO='00000001'"), 2);
    EXPECT_EQ(base.Filas("SELECT IDPOSICION, CANTIDAD FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' AND NUMERO='00000001' "
                         "AND trim(IDARTICULO)='10003' AND ANULADO=0 ORDER BY IDPOSICION"),
              (std::vector<QStringList>{{QString(), "12.0"}, {"E-05-4", "-12.0"}}));
    EXPECT_EQ(Saldo("E-05-4", "10003"), e054);
    otra->Form_Unload();
}

TEST_F(ComprobanteCompartido, ALineConfirmedInADocumentDeletedFromAnotherWindowIsRefused) {
    Iniciar("@DEPOSITO=1;");
    auto otra = std::make_unique<frmVaroviv_OZARIZU_DOVADI>(kSesion + "@DEPOSITO=1;");
    otra->Form_Load();
    otra->show();
    RecuperarTecleando(*otra);
    RecuperarTecleando(*v);
    Grilla().setFocus();
    QApplication::processEvents();
    op->ResponderMsgBox(vq::mb::Yes, "Esta seguro que desea eliminar la Transferencia 0001-00000001-X?");
    op->ResponderMsgBox(vq::mb::OK, "Se eliminó la Transferencia 0001-00000001-X.");
    F6();
    const double e054 = Saldo("E-05-4", "10003");

    vq::FlexGrid& g2 = *otra->DiRaRiru1->MsFlexGrid;
    int fila2 = -1;
    for (int r = 1; r < g2.Rows(); ++r)
        if (g2.TextMatrix(r, 1).trimmed() == "10003") fila2 = r;
    ASSERT_GT(fila2, 0);
    QApplication::setActiveWindow(otra.get());
    op->ManejarModalDe<frmPosicionZeduvov>([](frmPosicionZeduvov& p) { p.CmdAceptar->click(); });
    op->ResponderMsgBox(vq::mb::OK, "El comprobante TRP 0001-00000001-X fue borrado desde otra estación.\r\n"
                                    "La línea no se grabó.");
    g2.SetRow(fila2);
    g2.SetCol(8);
    Escribir(&g2, "1");
    Escribir(otra->DiRaRiru1->txtEdit, "2");
    Enter(otra->DiRaRiru1->txtEdit);
    EXPECT_TRUE(otra->ModoAlta);  // the window starts a new document
    EXPECT_FALSE(otra->ModoModificacion);
    EXPECT_FALSE(otra->Brimlet1->Boton("BORRAR")->isEnabled());
    EXPECT_EQ(Saldo("E-05-4", "10003"), e054);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN WHERE NUMERO='00000001' AND ANULADO=0"), 0);
    otra->Form_Unload();
}

TEST_F(ComprobanteCompartido, LinesLoadOnlyUnderAMotiveAndADepositThatExist) {
    Iniciar("@DEPOSITO=1;");
    vq::TextBox& motivo = v->Campo("IdMotivoStock");
    motivo.setFocus();
    QApplication::processEvents();
    motivo.selectAll();
    Escribir(QApplication::focusWidget(), "99");  // left without Enter
    op->ResponderMsgBox(vq::mb::OK, "El motivo de Stock Informado es Inexistente");
    v->cmdFiltrar->click();
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::OKOnly + vq::mb::Critical);
    EXPECT_EQ(FilaDe("10061", "L251215-01"), -1);  // nothing loaded
    EXPECT_TRUE(motivo.isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), &motivo);
    EXPECT_EQ(v->lblDescMotivo->text(), QString("..."));

    motivo.selectAll();
    Escribir(QApplication::focusWidget(), "6");
    v->cmdFiltrar->click();
    EXPECT_GT(Grilla().Rows(), 1);
}

}  // namespace
