// Keys as the operator types them on a Spanish keyboard, sent to the widget
// that holds the focus: what each box of the main window keeps, the opening
// of the position picker, and the right button of a look-up box.
#include "exits/frmPosicionZeduvov.h"
#include "exits/ventanas/VentanaPrincipal.h"
#include "platform/suite/Cp1252.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

// Every printable character of Windows-1252.
QString ImprimiblesCp1252() {
    QString r;
    for (int b = 0x20; b <= 0xFF; ++b) {
        const QChar c(vq::CaracterCp1252(static_cast<unsigned char>(b)));
        if (c.isPrint()) r += c;
    }
    return r;
}

const QString kAcentos = QString::fromUtf8("'\"ñÑáéíóúü¿¡()@#%[]\\");
const QStringList kTextos = {QString::fromUtf8("Piña"), "O'Brien", "50% _x_", QString::fromUtf8("¿Qué?"),
                             QString::fromUtf8("Ñandú"), kAcentos, ImprimiblesCp1252()};

// Types the text as the operator does: each key goes to the widget that has
// the focus when it is pressed.
void Teclear(const QString& texto) {
    for (QChar c : texto) Escribir(QApplication::focusWidget(), QString(c));
}

enum class Regla { Libre, Mayusculas, Digitos };

// What a box of each rule shows for a typed text.
QString Esperado(const QString& texto, Regla regla) {
    QString r;
    for (QChar c : texto) {
        if (regla == Regla::Libre) r += c;
        else if (regla == Regla::Digitos && c.isDigit()) r += c;
        else if (regla == Regla::Mayusculas) r += vq::ByteCp1252(c.toUpper().unicode()) >= 0 ? c.toUpper() : c;
    }
    return r;
}

class TeclasVentana : public VentanaPrincipal {
protected:
    // Gives the box the focus as a click or Tab does; false when it cannot.
    static bool Enfocar(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        return QApplication::focusWidget() == w;
    }
    // Types each piece of the text (as long as the box takes) into the
    // emptied box through the focus, and checks what the box holds.
    static void Comprobar(vq::TextBox& caja, const QString& texto, Regla regla) {
        const int largo = caja.MaxLength() > 0 && caja.MaxLength() < 1000 ? caja.MaxLength() : texto.size();
        for (qsizetype i = 0; i < texto.size(); i += largo) {
            const QString trozo = texto.mid(i, largo);
            caja.SetText(QString());
            ASSERT_TRUE(Enfocar(&caja)) << caja.objectName().toStdString();
            Teclear(trozo);
            EXPECT_EQ(caja.Text(), Esperado(trozo, regla))
                << caja.objectName().toStdString() << " typed " << trozo.toStdString();
        }
    }
};

TEST_F(TeclasVentana, EveryBoxHoldsWhatIsTypedSaveWhatItsRuleRefuses) {
    Iniciar("@DEPOSITO=1;");
    const std::pair<const char*, Regla> cajas[] = {
        {"IdMotivoStock", Regla::Libre},        {"IdDeposito", Regla::Libre},
        {"TC_Cpte", Regla::Mayusculas},         {"LETRA_Cpte", Regla::Mayusculas}, {"SUCURSAL_Cpte", Regla::Digitos},
        {"NUMERO_Cpte", Regla::Digitos},        {"NUMERO", Regla::Digitos}};
    for (const QString& texto : kTextos)
        for (const auto& [campo, regla] : cajas) Comprobar(v->Campo(campo), texto, regla);
    // The date is the day of the save: shown, never typed over.
    vq::TextBox& fecha = v->Campo("FECHA");
    const QString hoy = fecha.Text();
    ASSERT_TRUE(Enfocar(&fecha));
    Teclear(QString::fromUtf8("01/01/1999ñ"));
    Tecla(&fecha, Qt::Key_Backspace, "\b");
    EXPECT_EQ(fecha.Text(), hoy);
    // The grid's search box, on once lines are loaded, takes free text of any
    // length. Lines load only under a motive and a deposit that exist.
    v->Campo("IdMotivoStock").SetText("6");
    v->Campo("IdDeposito").SetText("1");
    v->cmdFiltrar->click();
    for (const QString& texto : kTextos) Comprobar(*v->DiRaRiru1->TxtBuscar(), texto, Regla::Libre);
}

// Accented letters typed with a dead key reach the box through the input
// method, not as a key: the same rules hold.
TEST_F(TeclasVentana, CharactersComposedByTheInputMethodFollowTheSameRules) {
    Iniciar("@DEPOSITO=1;");
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"IdMotivoStock", "áü", "áü"}, {"TC_Cpte", "ñé", "ÑÉ"}, {"NUMERO_Cpte", "1ó2", "12"}};
    for (const auto& [campo, compuesto, esperado] : casos) {
        vq::TextBox& caja = v->Campo(campo);
        caja.SetText(QString());
        ASSERT_TRUE(Enfocar(&caja));
        QInputMethodEvent ev;
        ev.setCommitString(QString::fromUtf8(compuesto));
        QApplication::sendEvent(QApplication::focusWidget(), &ev);
        EXPECT_EQ(caja.Text(), QString::fromUtf8(esperado)) << campo;
    }
}

TEST_F(TeclasVentana, TheTransferCellTakesNumbersOnly) {
    Iniciar("@DEPOSITO=1;");
    v->cmdFiltrar->click();
    const int fila = FilaDe("10061", "L251215-01");
    ASSERT_GT(fila, 0);
    const std::pair<QString, QString> casos[] = {
        {"7.5", "7.5"}, {"12,25", "12,25"}, {"-3", "-3"}, {QString::fromUtf8("1ñ'a¿%0"), "10"},
        {"x9", "9"},  // a refused key on the grid opens nothing
    };
    for (const auto& [tecleado, esperado] : casos) {
        Grilla().SetRow(fila);
        Grilla().SetCol(8);
        ASSERT_TRUE(Enfocar(&Grilla()));
        Teclear(tecleado);
        EXPECT_EQ(QApplication::focusWidget(), &Editor()) << tecleado.toStdString();
        EXPECT_EQ(Editor().Text(), esperado) << tecleado.toStdString();
        // Back to the grid without confirming: the editor's text goes into the cell.
        ASSERT_TRUE(Enfocar(&Grilla()));
        EXPECT_EQ(Grilla().TextMatrix(fila, 8), esperado);
    }
    // The editing keys still edit.
    Grilla().SetRow(fila);
    Grilla().SetCol(8);
    ASSERT_TRUE(Enfocar(&Grilla()));
    Teclear("123");
    Tecla(QApplication::focusWidget(), Qt::Key_Backspace, "\b");
    Tecla(QApplication::focusWidget(), Qt::Key_Home);
    Tecla(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(Editor().Text(), "2");
}

TEST_F(TeclasVentana, ThePickerOpensWithTheKeyboardOnTheFirstQuantity) {
    Iniciar("@DEPOSITO=1;");
    v->cmdFiltrar->click();
    const int fila = FilaDe("10061", "L251215-01");
    ASSERT_GT(fila, 0);
    bool enGrilla = false, enEditor = false;
    int filaActual = -1, columnaActual = -1;
    QString editado;
    op->ManejarModalDe<frmPosicionZeduvov>([&](frmPosicionZeduvov& p) {
        QApplication::processEvents();
        enGrilla = QApplication::focusWidget() == p.MSFlexGrid1;  // the grid draws its focus frame then
        filaActual = p.MSFlexGrid1->Row();
        columnaActual = p.MSFlexGrid1->Col();
        Teclear("5");
        enEditor = QApplication::focusWidget() == p.txtEdit;
        editado = p.txtEdit->isVisible() ? p.txtEdit->Text() : QString("(no editor)");
        Tecla(QApplication::focusWidget(), Qt::Key_Escape);
    });
    Transferir(fila, "228");
    EXPECT_TRUE(enGrilla) << "the picker's grid has the focus when it opens";
    EXPECT_EQ(filaActual, 1);
    EXPECT_EQ(columnaActual, 5);
    EXPECT_TRUE(enEditor);
    EXPECT_EQ(editado, "5") << "the digit typed at once edits that cell";
}

TEST_F(TeclasVentana, TheRightButtonOfALookUpBoxOpensTheLookUpAndNoMenu) {
    Iniciar("@DEPOSITO=1;");
    int listas = 0;
    v->Consultar = [&](const QString&, const QString&) {
        ++listas;
        return QString("6");
    };
    vq::TextBox& motivo = v->Campo("IdMotivoStock");
    motivo.SetText(QString());
    QWindow* ventana = v->windowHandle();
    ASSERT_NE(ventana, nullptr);
    const QPoint punto = motivo.mapTo(v.get(), motivo.rect().center());
    QTest::mouseClick(ventana, Qt::RightButton, Qt::NoModifier, punto);
    QApplication::processEvents();
    QWidget* menu = QApplication::activePopupWidget();
    if (menu) menu->close();
    EXPECT_EQ(menu, nullptr) << "an edit menu popped up";
    EXPECT_EQ(listas, 1);
    EXPECT_EQ(motivo.Text(), "6");  // chosen and validated
    EXPECT_EQ(v->lblDescMotivo->text(), "Transferencia entre posiciones");
}

}  // namespace
