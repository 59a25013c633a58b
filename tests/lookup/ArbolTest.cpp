// The tree window through the look-up engine on the demo database: both
// builders, incremental find, check propagation, accept with the master-table
// checks, cancel and the F5 filter.
#include "EntornoConsultas.h"
#include "common/Teclado.h"
#include "lookup/Lib_FrmCons3Tree.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

// "parent-code>code" for every node but the root, in node order.
QStringList Ramas(const Lib_FrmCons3Tree& t) {
    QStringList r;
    for (int i = 1; i < t.Nodos(); ++i) {
        const QTreeWidgetItem* n = t.Nodo(i);
        r << Lib_FrmCons3Tree::Clave(n->parent()).mid(1) + QLatin1Char('>') + Lib_FrmCons3Tree::Clave(n).mid(1);
    }
    return r;
}

class Arbol : public PruebaConsultas {
protected:
    void Consultar(const QString& sql, const QString& campo, bool checks = false) {
        QString cb, where;
        motor().CampoDevuelto = campo;
        motor().Checks = checks;
        motor().ConsultaSearch(sql, nullptr, {}, cb, where, {}, true);
    }
};

TEST_F(Arbol, PrefijosDeCodigo) {
    base.Ejecutar(QStringLiteral("CREATE TABLE T (C TEXT, D TEXT, N INTEGER);"
                                 "INSERT INTO T VALUES ('0101','a',1),('01','b',2),('ab','c',3),('ABC','d',4),"
                                 "('02','e',5),('0201','f',6)"));
    Lib_FrmCons3Tree t;
    t.sql = QStringLiteral("SELECT C, D FROM T ORDER BY N");
    t.Form_Load();
    EXPECT_EQ(t.Nodo(0)->text(0), "Consulta...");
    EXPECT_TRUE(t.Nodo(0)->isExpanded());
    // 0101 came before 01: it hangs from the root.
    EXPECT_EQ(Ramas(t), (QStringList{">0101", ">01", ">ab", "ab>ABC", ">02", "02>0201"}));
    EXPECT_EQ(t.Nodo(6)->text(0), "0201 - f");
}

TEST_F(Arbol, FamiliasPorSuSentenciaFija) {
    base.Ejecutar(QStringLiteral("DELETE FROM V_TA_FAMILIAS; INSERT INTO V_TA_FAMILIAS VALUES "
                                 "('01','x'),('02','y'),('0301','z'),('1','a'),('10','b'),('101','c'),('2','d')"));
    Lib_FrmCons3Tree t;
    t.sql = QStringLiteral("select * from v_ta_familias");
    t.Form_Load();
    EXPECT_TRUE(t.sql.startsWith("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, "));
    EXPECT_EQ(Ramas(t), (QStringList{">01", ">02", "02>0301", ">1", "1>10", "10>101", ">2"}));
}

TEST_F(Arbol, SinFilasSoloLaRaiz) {
    Lib_FrmCons3Tree t;
    t.sql = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO WHERE 1 = 0");
    t.Form_Load();
    EXPECT_EQ(t.Nodos(), 1);
}

TEST_F(Arbol, BusquedaYEleccionConEnter) {
    op->ManejarModalDe<Lib_FrmCons3Tree>([](Lib_FrmCons3Tree& t) {
        Escribir(t.CmbSearch, QStringLiteral("caj"));
        ASSERT_NE(t.TreeV->currentItem(), nullptr);
        EXPECT_EQ(t.TreeV->currentItem()->text(0), "111 - Caja y bancos");
        t.CmbSearch->setText(QStringLiteral("1111"));
        t.CmbSearch_Change();
        t.CmbSearch->setText(QStringLiteral("999"));  // nowhere: the selection stays
        t.CmbSearch_Change();
        Tecla(t.CmbSearch, Qt::Key_Return);
    });
    // Missing from the cost centres, found in the accounts.
    Consultar(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS ORDER BY CODIGO"), QStringLiteral("codigo"));
    EXPECT_EQ(motor().ValorDevuelto.ToString(), "1111");
}

TEST_F(Arbol, MarcasPropagadasYDevueltas) {
    op->ManejarModalDe<Lib_FrmCons3Tree>([](Lib_FrmCons3Tree& t) {
        QTreeWidgetItem* logistica = t.Nodo(2);
        ASSERT_EQ(logistica->text(0), "02 - Logistica");
        logistica->setCheckState(0, Qt::Checked);
        EXPECT_EQ(t.Nodo(4)->checkState(0), Qt::Checked);
        t.Nodo(4)->setCheckState(0, Qt::Unchecked);
        t.CmdAceptar_Click();
    });
    Consultar(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO ORDER BY CODIGO"), QStringLiteral("IdFamilia"), true);
    ASSERT_TRUE(motor().Valores.has_value());
    EXPECT_EQ(*motor().Valores, (QStringList{"02", "0201", "0203"}));
    EXPECT_FALSE(motor().Checks);
}

TEST_F(Arbol, F5FiltraPorDescripcionYEscCancela) {
    op->ManejarModalDe<Lib_FrmCons3Tree>([](Lib_FrmCons3Tree& t) {
        EXPECT_EQ(t.Nodos(), 7);
        t.CmbSearch->setText(QStringLiteral("deposito"));
        Tecla(t.CmbSearch, Qt::Key_F5);
        EXPECT_EQ(t.sql, "SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO  where Descripcion like '%deposito%' ORDER BY CODIGO");
        EXPECT_EQ(t.Nodos(), 4);
        EXPECT_TRUE(t.CmbSearch->text().isEmpty());
        Tecla(t.TreeV, Qt::Key_Escape);
    });
    Consultar(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO ORDER BY CODIGO"), QStringLiteral("CODIGO"));
    EXPECT_EQ(motor().ValorDevuelto.ToString(), "");
    EXPECT_FALSE(motor().Valores.has_value());
}

}  // namespace
