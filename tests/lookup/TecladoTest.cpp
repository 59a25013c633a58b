// The look-up windows worked from the keyboard as the operator does: the
// window shown and active, the focus moved for real, every key sent to the
// widget that has the focus. The suppliers carry ñ, accents, apostrophes,
// % and _ in their names and codes with leading zeros.
#include "EntornoConsultas.h"
#include "Operario.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const QString kProveedores = QStringLiteral("SELECT CODIGO, RAZON_SOCIAL FROM VT_PROVEEDORES ORDER BY CODIGO");

// What the operator types, and the supplier it must find. Each one comes
// after a look-alike without the sign, so a dropped character finds the
// wrong row.
struct Caso {
    QString tecleado;
    QString codigo;
    QString razon;
};
const Caso kCasos[] = {
    {QStringLiteral("Piña"), QStringLiteral("000011"), QStringLiteral("Piña Colada Bebidas S.R.L.")},
    {QStringLiteral("O'Brien"), QStringLiteral("000013"), QStringLiteral("O'Brien e Hijos S.A.")},
    {QStringLiteral("50% _x_"), QStringLiteral("000015"), QStringLiteral("50% _x_ Outlet")},
    {QStringLiteral("¿Qué?"), QStringLiteral("000017"), QStringLiteral("¿Qué? Ediciones S.A.")},
    {QStringLiteral("Ñandú"), QStringLiteral("000019"), QStringLiteral("Ñandú Carnes S.R.L.")},
};

QString Actual(const Lib_FrmCons3& f) {
    return f.ListView1->currentItem() ? f.ListView1->currentItem()->text(0) : QString();
}

QStringList Codigos(const Lib_FrmCons3& f) {
    QStringList r;
    for (int i = 0; i < f.Filas(); ++i) r << f.Fila(i)->text(0);
    return r;
}

// The colour the operator sees in the middle of a search box's edit field.
QColor Fondo(QComboBox* caja) {
    QLineEdit* e = caja->lineEdit();
    return e->grab().toImage().pixelColor(e->width() - 4, e->height() / 2);
}

class Teclado : public PruebaConsultas {
protected:
    void SetUp() override {
        PruebaConsultas::SetUp();
        base.Ejecutar(QStringLiteral(
            "DELETE FROM VT_PROVEEDORES; INSERT INTO VT_PROVEEDORES (CODIGO, RAZON_SOCIAL) VALUES "
            "('000010', 'Pina Hnos. S.A.'), ('000011', 'Piña Colada Bebidas S.R.L.'),"
            "('000012', 'OBrien Transportes'), ('000013', 'O''Brien e Hijos S.A.'),"
            "('000014', '50% xx Liquidaciones'), ('000015', '50% _x_ Outlet'),"
            "('000016', 'Que Rico Alimentos'), ('000017', '¿Qué? Ediciones S.A.'),"
            "('000018', 'Nandu Viajes'), ('000019', 'Ñandú Carnes S.R.L.'),"
            "('000020', 'Úrsula Peña Distribuciones')"));
    }
    // The list window of the suppliers, loaded, shown and active.
    void Abrir(Lib_FrmCons3& f) {
        f.sql = kProveedores;
        f.Cargar();
        ASSERT_TRUE(Activar(f));
        ASSERT_EQ(f.Filas(), 11);
    }
};

TEST_F(Teclado, CadaTextoLlegaEnteroALaCajaALaListaYAlArbol) {
    Lib_FrmCons3 f;
    ASSERT_NO_FATAL_FAILURE(Abrir(f));
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.tecleado.toStdString());
        // Typed in the supplier's search box.
        f.CmbSearch[1]->setEditText(QString());
        Enfocar(f.CmbSearch[1]);
        ASSERT_EQ(Foco(), f.CmbSearch[1]);
        Teclear(c.tecleado);
        EXPECT_EQ(f.CmbSearch[1]->currentText(), c.tecleado);
        EXPECT_EQ(Actual(f), c.codigo);
        // Typed in the list: it goes on in the box that had the focus last.
        f.CmbSearch[1]->setEditText(QString());
        Enfocar(f.ListView1);
        ASSERT_EQ(Foco(), f.ListView1);
        Teclear(c.tecleado);
        EXPECT_EQ(f.CmbSearch[1]->currentText(), c.tecleado);
        EXPECT_EQ(f.CmbSearch[0]->currentText(), "");
        EXPECT_EQ(Actual(f), c.codigo);
    }
    f.hide();

    Lib_FrmCons3Tree t;
    t.sql = kProveedores;
    t.Form_Load();
    ASSERT_TRUE(Activar(t));
    for (const Caso& c : kCasos) {
        SCOPED_TRACE("arbol " + c.tecleado.toStdString());
        t.CmbSearch->clear();
        Enfocar(t.CmbSearch);
        ASSERT_EQ(Foco(), t.CmbSearch);
        Teclear(c.tecleado);
        EXPECT_EQ(t.CmbSearch->text(), c.tecleado);
        ASSERT_NE(t.TreeV->currentItem(), nullptr);
        EXPECT_EQ(t.TreeV->currentItem()->text(0), c.codigo + " - " + c.razon);
    }
}

TEST_F(Teclado, LetraConAcentoCompuestaEnLaLista) {
    Lib_FrmCons3 f;
    ASSERT_NO_FATAL_FAILURE(Abrir(f));
    Enfocar(f.CmbSearch[1]);
    Enfocar(f.ListView1);
    Componer(QStringLiteral("ú"));  // ´ then u
    EXPECT_EQ(Foco(), f.CmbSearch[1]);
    Teclear(QStringLiteral("rsula"));
    EXPECT_EQ(f.CmbSearch[1]->currentText(), "úrsula");
    EXPECT_EQ(Actual(f), "000020");
}

TEST_F(Teclado, CajaConFocoEnCianYLaListaEscribeEnLaUltima) {
    const QColor cian = QColor(0, 255, 255), blanco = QColor(255, 255, 255);
    Lib_FrmCons3 f;
    ASSERT_NO_FATAL_FAILURE(Abrir(f));
    // The window opens on the description's box: what is typed is all there.
    EXPECT_EQ(Foco(), f.CmbSearch[1]);
    Teclear(QStringLiteral("Rot"));
    EXPECT_EQ(f.CmbSearch[1]->currentText(), "Rot");
    f.CmbSearch[1]->setEditText(QString());
    Enfocar(f.CmbSearch[1]);
    EXPECT_EQ(Fondo(f.CmbSearch[1]), cian);
    EXPECT_EQ(Fondo(f.CmbSearch[0]), blanco);
    Enfocar(f.CmbSearch[0]);
    EXPECT_EQ(Fondo(f.CmbSearch[0]), cian);
    EXPECT_EQ(Fondo(f.CmbSearch[1]), blanco);
    Enfocar(f.ListView1);
    EXPECT_EQ(Fondo(f.CmbSearch[0]), blanco);
    // The code box had the focus last: the code typed in the list goes there,
    // leading zeros and all.
    Teclear(QStringLiteral("000013"));
    EXPECT_EQ(f.CmbSearch[0]->currentText(), "000013");
    EXPECT_EQ(f.CmbSearch[1]->currentText(), "");
    EXPECT_EQ(Actual(f), "000013");
    EXPECT_EQ(Fondo(f.CmbSearch[0]), cian);  // it took the focus
    // Tab and Shift+Tab leave the list; the box Tab lands on is where typing goes.
    Enfocar(f.ListView1);
    Pulsar(Qt::Key_Tab);
    EXPECT_NE(Foco(), f.ListView1);
    Enfocar(f.ListView1);
    Pulsar(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(Foco(), f.ListView1);
    Enfocar(f.CmbSearch[1]);
    Pulsar(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Foco(), f.CmbSearch[0]);
    EXPECT_EQ(f.IndiceCmbActivoActual(), 0);
}

TEST_F(Teclado, F5FiltraDesdeLaCajaQueTieneElFoco) {
    Lib_FrmCons3 f;
    ASSERT_NO_FATAL_FAILURE(Abrir(f));
    Enfocar(f.CmbSearch[1]);
    Teclear(QStringLiteral("Piña"));
    Pulsar(Qt::Key_F5);
    EXPECT_EQ(Codigos(f), QStringList{"000011"});
    EXPECT_EQ(f.CmbSearch[1]->currentText(), QStringLiteral("Piña"));  // the filter stays in sight
    EXPECT_EQ(Foco(), f.CmbSearch[1]);
    QTest::mouseClick(f.CmdNueva, Qt::LeftButton);
    EXPECT_EQ(f.Filas(), 11);
    EXPECT_EQ(f.CmbSearch[1]->currentText(), "");  // a new search starts empty
    EXPECT_EQ(Foco(), f.CmbSearch[0]);
    // The apostrophe goes into the statement quoted; the code keeps its zeros.
    Enfocar(f.CmbSearch[1]);
    Teclear(QStringLiteral("O'Brien"));
    Pulsar(Qt::Key_F5);
    EXPECT_EQ(Codigos(f), QStringList{"000013"});
    Enfocar(f.CmdNueva);  // Enter on the focused button presses it
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(f.Filas(), 11);
    Teclear(QStringLiteral("00001"));
    Pulsar(Qt::Key_F5);
    EXPECT_EQ(f.Filas(), 10);
    EXPECT_EQ(Codigos(f).last(), "000019");
}

TEST_F(Teclado, FlechasYPaginasDeLaCajaPasanALaLista) {
    Lib_FrmCons3 f;
    ASSERT_NO_FATAL_FAILURE(Abrir(f));
    struct Paso {
        Qt::Key tecla;
        const char* fila;
    };
    // From O'Brien (the 4th row): one down, ten down (to the last), one up,
    // ten up (to the first).
    Enfocar(f.CmbSearch[1]);
    Teclear(QStringLiteral("o'b"));
    ASSERT_EQ(Actual(f), "000013");
    for (const Paso& p : {Paso{Qt::Key_Down, "000014"}, Paso{Qt::Key_PageDown, "000020"}, Paso{Qt::Key_Up, "000019"},
                          Paso{Qt::Key_PageUp, "000010"}}) {
        SCOPED_TRACE(p.fila);
        Enfocar(f.CmbSearch[1]);
        Pulsar(p.tecla);
        EXPECT_EQ(Actual(f), p.fila);
        EXPECT_EQ(Foco(), f.ListView1);
    }
}

TEST_F(Teclado, EnterEnLaCajaDevuelveElCodigoConSusCeros) {
    op->ManejarModalDe<Lib_FrmCons3>([](Lib_FrmCons3& f) {
        ASSERT_TRUE(Activar(f));
        Enfocar(f.CmbSearch[1]);
        Teclear(QStringLiteral("Ñandú"));
        Pulsar(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(ConsultarCodigo(kProveedores, QStringLiteral("CODIGO")), "000019");
}

}  // namespace
