// The header's look-up lists, from the main window to the look-up engine and
// back: the chosen code lands in its box and is validated like a typed one.
#include "exits/ventanas/VentanaPrincipal.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/suite/Brimlet.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

TEST_F(VentanaPrincipal, TheMotiveBoxOffersItsListAndTakesTheChosenCode) {
    Iniciar("@DEPOSITO=1;");
    vq::TextBox& motivo = v->Campo("IdMotivoStock");
    motivo.setFocus();
    QApplication::processEvents();
    op->ManejarModalDe<Lib_FrmCons3>([](Lib_FrmCons3& f) {
        f.CmbSearch_GotFocus(1);
        Escribir(f.ListView1, QStringLiteral("ajuste de inventario n"));
        Enter(f.ListView1);
    });
    v->Brimlet1->Pulsar("CONSULTAR");
    EXPECT_EQ(Caja("IdMotivoStock").trimmed(), "4");
}

TEST_F(VentanaPrincipal, ACancelledListLeavesTheBoxAsItWas) {
    Iniciar("@DEPOSITO=1;");
    vq::TextBox& motivo = v->Campo("IdMotivoStock");
    const QString antes = motivo.Text();
    motivo.setFocus();
    QApplication::processEvents();
    op->ManejarModalDe<Lib_FrmCons3>([](Lib_FrmCons3& f) { Tecla(f.ListView1, Qt::Key_Escape); });
    v->Brimlet1->Pulsar("CONSULTAR");
    EXPECT_EQ(motivo.Text(), antes);
}

}  // namespace
