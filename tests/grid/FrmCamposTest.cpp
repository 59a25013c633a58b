// The column chooser window, driven offscreen as the operator would through
// the scripted operator's modal display.
#include "common/OperadorPrueba.h"
#include "grid/FrmCampos.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The fixture keeps the window in f after the modal display ends, so each test can assert on the
// fields it left and on whether it is hidden.
class FrmCamposTest : public ::testing::Test {
protected:
    // Shows a fresh window with the grid's texts and lets `operar` drive it.
    template <class F>
    void Mostrar(const QString& sel, const QString& ordinales, F operar) {
        // Every call builds a new window. gCampos lists bracketed names, each followed by "|". The
        // selection is separated by ", ", and the ordinals are "|"-terminated numbers.
        f = std::make_unique<FrmCampos>();
        f->gCampos = "[a]|[b]|[c]|[ID]|";
        f->gCamposSel = sel;
        f->gOrdinalSel = ordinales;
        // The handler is registered before MostrarModal, so the scripted operator runs operar
        // while the window is being shown modally.
        op->ManejarModalDe<FrmCampos>(operar);
        vq::UI().MostrarModal(*f);
    }
    // Each list entry is written as "+" when checked or "-" when not, followed by its text, and
    // the entries are joined by spaces, giving for example "+c +a -b".
    static QString Leer(const FrmCampos& w) {
        QStringList t;
        for (int i = 0; i < w.LstLista->count(); ++i)
            t << (w.LstLista->item(i)->checkState() == Qt::Checked ? "+" : "-") + w.LstLista->item(i)->text();
        return t.join(' ');
    }
    OperadorPrueba op;
    std::unique_ptr<FrmCampos> f;
};

}  // namespace

// The selected columns c and a are listed first and checked, then b. ID is not listed. Applying
// clears gCampos, brackets ID, and puts it last in gCamposOrden.
TEST_F(FrmCamposTest, ShowingListsTheColumnsAndApplyingWithoutChangesGivesThemBack) {
    QString lista;
    Mostrar("[c], [a], ID", "1|2|", [&](FrmCampos& w) {
        lista = Leer(w);
        w.CmdAplica->click();
    });
    EXPECT_EQ(lista, "+c +a -b");
    EXPECT_TRUE(f->isHidden());
    EXPECT_FALSE(f->Cancelar);
    EXPECT_EQ(f->gCampos, "");
    EXPECT_EQ(f->gCamposSel, "[c], [a], [ID]");
    EXPECT_EQ(f->gOrdinalSel, "1|2|");
    EXPECT_EQ(f->gCamposOrden, "[c], [a], [b], [ID]");
    EXPECT_EQ(op.Aviso(0).clase, "FrmCampos");
}

// Column c is checked and moved up two rows to the top, and the third move changes nothing. Moving
// a down past b gives the order c, b, a. Only c is checked, so it is the only column numbered in
// the ordinals.
TEST_F(FrmCamposTest, MarksAndMovesMadeInTheListAreApplied) {
    QString despues;
    Mostrar("", "", [&](FrmCampos& w) {
        w.LstLista->item(2)->setCheckState(Qt::Checked);  // c
        w.LstLista->setCurrentRow(2);
        w.ImgSube->click();
        w.ImgSube->click();
        w.ImgSube->click();  // already first: stays
        despues = Leer(w);
        EXPECT_EQ(w.LstLista->currentRow(), 0);
        w.LstLista->setCurrentRow(1);
        w.ImgBaja->click();
        w.CmdAplica->click();
    });
    EXPECT_EQ(despues, "+c -a -b");
    EXPECT_EQ(f->gCamposSel, "[c], [ID]");
    EXPECT_EQ(f->gOrdinalSel, "1|");
    EXPECT_EQ(f->gCamposOrden, "[c], [b], [a], [ID]");
}

// Marking all also applies at once. Ordinals 1 to 3 cover a, b and c, while ID is added to the
// selection without a number.
TEST_F(FrmCamposTest, AllMarksEveryColumnAndApplies) {
    Mostrar("", "", [](FrmCampos& w) { w.CmdAll->click(); });
    EXPECT_EQ(f->gCamposSel, "[a], [b], [c], [ID]");
    EXPECT_EQ(f->gOrdinalSel, "1|2|3|");
    EXPECT_TRUE(f->isHidden());
}

// The Enter event draws a border on Shape1. Cancelling leaves the selection and ordinals exactly
// as given, including the unbracketed ID, and sets no column order.
TEST_F(FrmCamposTest, TheCloseImageCancelsAndLeavesTheTextsAsGiven) {
    bool marco = false;
    Mostrar("[b], ID", "1|", [&](FrmCampos& w) {
        w.LstLista->item(1)->setCheckState(Qt::Checked);
        QEvent entrar(QEvent::Enter);
        QCoreApplication::sendEvent(w.ImgCancelar, &entrar);
        marco = w.Shape1->lineWidth() > 0;
        EXPECT_EQ(w.ImgCancelar->toolTip(), "Cerrar");
        w.ImgCancelar->click();
    });
    EXPECT_TRUE(marco);
    EXPECT_TRUE(f->Cancelar);
    EXPECT_TRUE(f->isHidden());
    EXPECT_EQ(f->gCamposSel, "[b], ID");
    EXPECT_EQ(f->gOrdinalSel, "1|");
    EXPECT_EQ(f->gCamposOrden, "");
}

// Mostrar is not called here, so gCampos is empty and Form_Load lists nothing. Moving and applying
// on the empty list leave every text empty.
TEST_F(FrmCamposTest, MovingWithNothingSelectedOrAnEmptyListDoesNothing) {
    f = std::make_unique<FrmCampos>();
    f->Form_Load();
    EXPECT_EQ(f->LstLista->count(), 0);
    f->ImgBaja_Click();
    f->ImgSube_Click();
    f->CmdAplica_Click();
    EXPECT_EQ(f->gCamposSel, "");
    EXPECT_EQ(f->gCamposOrden, "");
}
