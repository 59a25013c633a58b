// The tree window through the look-up engine on the demo database: both
// builders, incremental find, check propagation, accept with the master-table
// checks, cancel and the F5 filter.
#include "ArbolGrande.h"
#include "EntornoConsultas.h"
#include "Operario.h"
#include "common/Teclado.h"
#include "lookup/Lib_FrmCons3Tree.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <ctime>

namespace {

// "parent-code>code" for every node but the root, in node order.
QStringList Ramas(const Lib_FrmCons3Tree& t) {
    // Node 0 is the root and is skipped; the root's key, once its first character is dropped by
    // mid(1), is empty, so top-level nodes read ">code".
    QStringList r;
    for (int i = 1; i < t.Nodos(); ++i) {
        const QTreeWidgetItem* n = t.Nodo(i);
        r << Lib_FrmCons3Tree::Clave(n->parent()).mid(1) + QLatin1Char('>') + Lib_FrmCons3Tree::Clave(n).mid(1);
    }
    return r;
}

// Milliseconds of processor time this thread has used: a machine busy with
// other work does not lengthen it.
double MsDeProceso() {
    // Thread CPU time: seconds times 1000 plus nanoseconds over 1e6 gives milliseconds.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

class Arbol : public PruebaConsultas {
protected:
    // cb and where are throwaway locals; ConsultaSearch opens the tree window, and the handler
    // given to op->ManejarModalDe drives it, so that handler must be set before this call.
    void Consultar(const QString& sql, const QString& campo, bool checks = false) {
        QString cb, where;
        motor().CampoDevuelto = campo;
        motor().Checks = checks;
        motor().ConsultaSearch(sql, nullptr, {}, cb, where, {}, true);
    }
};

// A node hangs from an earlier node whose code starts its own, ignoring case ("ABC" under "ab");
// rows are read in N order, so 0101, read before 01, finds no parent. Nodes are labelled "code -
// description".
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

// The look-up on v_ta_familias is swapped for a fixed statement. With no "03" present, "0301"
// hangs from the "02" before it, while "1", "10" and "101" nest in a chain.
TEST_F(Arbol, FamiliasPorSuSentenciaFija) {
    base.Ejecutar(QStringLiteral("DELETE FROM V_TA_FAMILIAS; INSERT INTO V_TA_FAMILIAS VALUES "
                                 "('01','x'),('02','y'),('0301','z'),('1','a'),('10','b'),('101','c'),('2','d')"));
    Lib_FrmCons3Tree t;
    t.sql = QStringLiteral("select * from v_ta_familias");
    t.Form_Load();
    EXPECT_TRUE(t.sql.startsWith("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, "));
    EXPECT_EQ(Ramas(t), (QStringList{">01", ">02", "02>0301", ">1", "1>10", "10>101", ">2"}));
}

// A query with no rows still builds the root: 1 node.
TEST_F(Arbol, SinFilasSoloLaRaiz) {
    Lib_FrmCons3Tree t;
    t.sql = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO WHERE 1 = 0");
    t.Form_Load();
    EXPECT_EQ(t.Nodos(), 1);
}

TEST_F(Arbol, BusquedaYEleccionConEnter) {
    op->ManejarModalDe<Lib_FrmCons3Tree>([](Lib_FrmCons3Tree& t) {
        // "caj" matches the description, so "111 - Caja y bancos" is selected; "1111" then moves
        // the selection, "999" leaves it on 1111, and Enter returns 1111.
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
        // Checking "02 - Logistica" checks its descendant node 4 as well; unchecking node 4 leaves
        // it out, so the accepted values are only the codes still checked. Checks is cleared after
        // the look-up.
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
        // Root plus 6 centres. F5 puts " where Descripcion like '%text%'" before ORDER BY, reloads
        // to root plus 3 and empties the search box; Esc then cancels, so no value and no list
        // come back.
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

// Both builders find a node's parent by its key: a warehouse's positions
// and families load in well under a second.
TEST_F(Arbol, DiezMilPosicionesYCincoMilFamiliasEnMenosDeUnSegundo) {
    // Each area gives 1 + 40 × (1 + 24) = 1001 rows, so 10000 positions fill A to I (9009) and
    // part of J. Each family gives 1 + 10 × 10 = 101 rows, so 5000 means 49 full families (4949)
    // and 51 rows of family 50. Both add the root: 10001 and 5001.
    base.Ejecutar(CrearPosicionesArbol(10000) + CrearFamiliasArbol(5000));
    Lib_FrmCons3Tree t;
    t.sql = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM ARBOL_POSICIONES ORDER BY CODIGO");
    // Only Form_Load is timed, in thread CPU milliseconds, and the limits are checked last, after
    // the shape of each tree.
    double inicio = MsDeProceso();
    t.Form_Load();
    const double posiciones = MsDeProceso() - inicio;
    ASSERT_EQ(t.Nodos(), 10001);
    const QStringList ramas = Ramas(t);
    for (const char* rama : {">A", "A>A-01", "A-01>A-01-01", "A-40>A-40-24", ">J", "J-09>J-09-17"})
        EXPECT_TRUE(ramas.contains(QString::fromLatin1(rama))) << rama;

    Lib_FrmCons3Tree f;
    f.sql = QStringLiteral("select * from v_ta_familias");
    inicio = MsDeProceso();
    f.Form_Load();
    const double familias = MsDeProceso() - inicio;
    ASSERT_EQ(f.Nodos(), 5001);
    const QStringList ramasFamilias = Ramas(f);
    for (const char* rama : {">01", "01>0101", "0101>010109", ">50", "4510>451005"})
        EXPECT_TRUE(ramasFamilias.contains(QString::fromLatin1(rama))) << rama;
    EXPECT_LT(posiciones, 1000);
    EXPECT_LT(familias, 1000);
}

// A position code holds hyphens of its own: typed whole, or in part, it
// finds its node; the description is what follows the " - " after the code.
TEST_F(Arbol, CodigoConGuionesTecleadoEncuentraSuNodo) {
    base.Ejecutar(QStringLiteral("CREATE TABLE P (C TEXT, D TEXT);"
                                 "INSERT INTO P VALUES ('A','Área A'),('A-01','Pasillo 1'),('A-01-3','Estante - nivel 3'),"
                                 "('A-01-30','Estante - nivel 30'),('B-2','Cámara de frío')"));
    Lib_FrmCons3Tree t;
    t.sql = QStringLiteral("SELECT C, D FROM P ORDER BY C");
    t.Form_Load();
    // The window must be active with focus in the search box for Teclear's keystrokes to reach it.
    ASSERT_TRUE(Activar(t));
    Enfocar(t.CmbSearch);
    ASSERT_EQ(Foco(), t.CmbSearch);
    const struct {
        const char* tecleado;
        const char* elegido;
    } casos[] = {
        {"A-01-3", "A-01-3 - Estante - nivel 3"},
        {"A-01-30", "A-01-30 - Estante - nivel 30"},
        {"a-01", "A-01 - Pasillo 1"},
        {"B-", "B-2 - Cámara de frío"},
        {"estante - nivel 30", "A-01-30 - Estante - nivel 30"},
        {"cámara", "B-2 - Cámara de frío"},
        {"consulta", "Consulta..."},
        {"Z-9", "Consulta..."},  // nowhere: the selection stays
    };
    // The cases run in order on one window: "Z-9" matches nothing, so the selection stays on the
    // root chosen by "consulta" just before. "A-01-3" must pick its own node, not A-01-30, and
    // "a-01" matches the code regardless of case.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        t.CmbSearch->clear();
        Teclear(QString::fromUtf8(c.tecleado));
        ASSERT_NE(t.TreeV->currentItem(), nullptr);
        EXPECT_EQ(t.TreeV->currentItem()->text(0), QString::fromUtf8(c.elegido));
    }
}

// F5 narrows every row even when the statement's condition holds an OR.
TEST_F(Arbol, F5ConCondicionQueTieneOrEstrechaTodasLasFilas) {
    base.Ejecutar(QStringLiteral("CREATE TABLE P (C TEXT, Descripcion TEXT);"
                                 "INSERT INTO P VALUES ('01','Caño'),('02','Codo'),('03','Caño largo'),('04','Tee')"));
    Lib_FrmCons3Tree t;
    // AND binds tighter than OR, so the filter must wrap the old condition in parentheses; without
    // them "C = '01'" would pass on its own and keep 'Caño'. Only 02 remains.
    t.sql = QStringLiteral("SELECT C, Descripcion FROM P WHERE C = '01' OR C = '02' ORDER BY C");
    t.Form_Load();
    ASSERT_EQ(t.Nodos(), 3);
    ASSERT_TRUE(Activar(t));
    Enfocar(t.CmbSearch);
    Teclear(QStringLiteral("codo"));
    Pulsar(Qt::Key_F5);
    EXPECT_EQ(t.sql, "SELECT C, Descripcion FROM P WHERE (C = '01' OR C = '02') and Descripcion like '%codo%' ORDER BY C");
    EXPECT_EQ(Ramas(t), QStringList{">02"});
}

}  // namespace
