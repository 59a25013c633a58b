// The list window driven by keyboard through the look-up engine, on the demo
// database: incremental search, arrows, Enter, Esc, the F5 filter, check
// marks, quantities, saved widths, stock colours and the shortage report.
#include "EntornoConsultas.h"
#include "Operario.h"
#include "common/Teclado.h"
#include "lookup/AnchoColumnas.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/suite/Cp1252.h"
#include "platform/ui/Colores.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The motive list sorted by DESCRIPCION. The list keeps the statement's own order, so the first
// row is the description that sorts first. ConsultarCodigo also returns IDMOTIVOSTOCK from this
// statement.
const QString kMotivos = QStringLiteral("SELECT IDMOTIVOSTOCK,DESCRIPCION FROM V_TA_MotivoStock ORDER BY DESCRIPCION");
// The double blank after "descripcion," must stay: the expected F5 statement in the filter test
// repeats this text character for character, with the new condition put before "order by".
const QString kDepositos = QStringLiteral(
    "Select v_ta_deposito.descripcion,  v_ta_deposito.iddeposito from v_ta_deposito order by descripcion");

// Collects the text of column c of every row, in the order the list shows them. Tests compare it
// with exact lists or check it with EnOrden.
QStringList Columna(const Lib_FrmCons3& f, int c) {
    QStringList r;
    for (int i = 0; i < f.Filas(); ++i) r << f.Fila(i)->text(c);
    return r;
}

// Returns the text of the current row, or an empty string when no row is current, so a check fails
// instead of dereferencing null.
QString Actual(const Lib_FrmCons3& f, int c = 0) {
    return f.ListView1->currentItem() ? f.ListView1->currentItem()->text(c) : QString();
}

class Lista : public PruebaConsultas {};

TEST_F(Lista, MotivoBuscadoPorDescripcionYElegidoConEnter) {
    // The handler is registered before ConsultarCodigo below opens the window. So these
    // expectations run while that call waits on the list, and the value is checked only after
    // Enter closes it.
    op->ManejarModalDe<Lib_FrmCons3>([](Lib_FrmCons3& f) {
        EXPECT_EQ(f.windowTitle(), "Consulta...");
        // The demo database holds eight stock motives.
        EXPECT_EQ(f.Filas(), 8);
        EXPECT_EQ(f.ListView1->headerItem()->text(0), "IdMotivoStock");
        EXPECT_FALSE(f.OrdenarPorLwv);  // the statement's own order
        EXPECT_EQ(Columna(f, 1).first(), "Ajuste de inventario negativo");
        // The second search box, focused last, takes what is typed in the list.
        ASSERT_TRUE(Activar(f));
        Enfocar(f.CmbSearch[1]);
        Enfocar(f.ListView1);
        // "tra" is copied into the box, and the current row moves to the first description that
        // starts with it.
        Escribir(f.ListView1, QStringLiteral("tra"));
        EXPECT_EQ(f.CmbSearch[1]->currentText(), "tra");
        EXPECT_EQ(Actual(f, 1), "Transferencia entre depositos");
        // Down pressed in the search box moves the list's current row, to the next description
        // with the same prefix.
        Tecla(f.CmbSearch[1], Qt::Key_Down);
        EXPECT_EQ(Actual(f, 1), "Transferencia entre posiciones");
        Tecla(f.ListView1, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
    });
    // Transferencia entre posiciones has code 6.
    EXPECT_EQ(ConsultarCodigo(kMotivos, QStringLiteral("IDMOTIVOSTOCK")), "6");
    // The call leaves the engine's CampoDevuelto empty and Checks off after it returns.
    EXPECT_TRUE(motor().CampoDevuelto.isEmpty());
    EXPECT_FALSE(motor().Checks);
}

TEST_F(Lista, EscCancelaSinValor) {
    // A stale value is set first to show that Esc clears ValorDevuelto rather than leaving the
    // previous result.
    motor().ValorDevuelto = QStringLiteral("viejo");
    op->ManejarModalDe<Lib_FrmCons3>([](Lib_FrmCons3& f) {
        // A row is made current before Esc, so the cancel is shown to discard a selection and not
        // just an empty one.
        f.ListView1->setCurrentItem(f.Fila(2));
        Tecla(f.ListView1, Qt::Key_Escape);
    });
    QString campo, where;
    motor().CampoDevuelto = QStringLiteral("IDMOTIVOSTOCK");
    motor().ConsultaSearch(kMotivos, nullptr, {}, campo, where);
    EXPECT_EQ(motor().ValorDevuelto.ToString(), "");
    EXPECT_FALSE(motor().Valores.has_value());
}

TEST_F(Lista, ClaveInicialYCamposDevueltos) {
    // NoExiste is not a column of the query. The expected values give it the same text as
    // Descripcion, the first column, in its place in the list.
    QStringList campos{QStringLiteral("Descripcion"), QStringLiteral("NoExiste"), QStringLiteral("IdDeposito")};
    op->ManejarModalDe<Lib_FrmCons3>([](Lib_FrmCons3& f) {
        // The initial text "deposito r" is passed to ConsultaSearch, and the window opens with the
        // matching row already current, regardless of case.
        EXPECT_EQ(Actual(f), "Deposito Rosario");  // found by the initial text
        f.CmdAceptar_Click();
    });
    QString campo, where;
    motor().CampoDevuelto = QStringLiteral("IdDeposito");
    motor().ConsultaSearch(QStringLiteral("V_TA_DEPOSITO"), &campos, QStringLiteral("deposito r"), campo, where);
    // On return the names list is emptied and campo holds the first column's name.
    EXPECT_EQ(campo, "Descripcion");
    // The code keeps its leading blanks as stored in the table; it is not trimmed.
    EXPECT_EQ(motor().ValorDevuelto.ToString(), "   3");  // codes come back as stored
    ASSERT_TRUE(motor().Valores.has_value());
    EXPECT_EQ(*motor().Valores, (QStringList{"Deposito Rosario", "Deposito Rosario", "   3"}));
    EXPECT_TRUE(campos.isEmpty());
}

TEST_F(Lista, F5FiltraEnLaBaseYNuevaBusquedaVuelve) {
    op->ManejarModalDe<Lib_FrmCons3>([](Lib_FrmCons3& f) {
        // Three deposits before any filter.
        EXPECT_EQ(f.Filas(), 3);
        // A leading * asks for "contains". The apostrophe is doubled in the statement but stays
        // single in the box.
        f.CmbSearch[0]->setEditText(QStringLiteral("*o'ros"));
        Tecla(f.CmbSearch[0], Qt::Key_F5);
        EXPECT_EQ(f.sql, "Select v_ta_deposito.descripcion,  v_ta_deposito.iddeposito from v_ta_deposito  where "
                         "Descripcion like '%o''ros%' order by descripcion  ");
        // No description contains o'ros, so the reloaded list is empty.
        EXPECT_EQ(f.Filas(), 0);
        EXPECT_EQ(f.CmbSearch[0]->currentText(), "*o'ros");  // as typed, in sight
        // CmdNueva goes back to the original statement, and all three rows return.
        f.CmdNueva_Click();
        EXPECT_EQ(f.Filas(), 3);
        f.CmbSearch[0]->setEditText(QStringLiteral("*ros"));
        Tecla(f.CmbSearch[0], Qt::Key_F5);
        EXPECT_EQ(Columna(f, 0), QStringList{"Deposito Rosario"});
        f.CmbSearch[1]->setEditText(QStringLiteral("9"));
        // The filter on the second column is joined to the first, so a code of 9 on Deposito
        // Rosario leaves nothing.
        Tecla(f.CmbSearch[1], Qt::Key_F5);
        EXPECT_EQ(f.Filas(), 0);  // the second filter narrows the first
        // Enter on an empty list closes the window with no code; ConsultarCodigo then gives an
        // empty string.
        Tecla(f.ListView1, Qt::Key_Return);
    });
    EXPECT_EQ(ConsultarCodigo(kDepositos, QStringLiteral("iddeposito")), "");
}

TEST_F(Lista, MarcasDevuelvenLasFilasTildadas) {
    op->ManejarModalDe<Lib_FrmCons3>([](Lib_FrmCons3& f) {
        ASSERT_GE(f.Filas(), 3);
        EXPECT_EQ(f.Fila(0)->checkState(0), Qt::Unchecked);
        // cmdTodos inverts every mark, so pressing it twice brings back the marks as loaded.
        f.cmdTodos_Click();
        f.cmdTodos_Click();  // twice: as before
        f.Fila(0)->setCheckState(0, Qt::Checked);
        f.Fila(2)->setCheckState(0, Qt::Checked);
        Tecla(f.ListView1, Qt::Key_Return);
    });
    // Checks turns on check boxes for this one call; the call turns it off again afterwards.
    motor().Checks = true;
    QString campo, where;
    motor().ConsultaSearch(QStringLiteral("V_TA_Unidad"), nullptr, {}, campo, where, {}, false, QStringLiteral("|  KG|"));
    // Given only a table name, the engine builds a TOP 1000 statement with Descripcion as the
    // first column, ordered by IdUnidad.
    EXPECT_EQ(motor().UltimaSentencia(), "SELECT TOP 1000 Descripcion,IdUnidad FROM V_TA_Unidad  ORDER BY IdUnidad");
    ASSERT_TRUE(motor().Valores.has_value());
    // An empty returned field takes the first column.
    const auto filas = base.Filas(QStringLiteral("SELECT Descripcion FROM V_TA_Unidad ORDER BY IdUnidad"));
    EXPECT_EQ(*motor().Valores, (QStringList{filas[0][0], filas[2][0]}));
    EXPECT_FALSE(motor().Checks);
}

TEST_F(Lista, CantidadesConInsertYSuprimir) {
    Lib_FrmCons3 f;
    // The column named **Cantidad** holds the quantity that Insert and Delete change; every row
    // starts at 1.
    f.sql = QStringLiteral("SELECT IdUnidad, '1' AS [**Cantidad**] FROM V_TA_Unidad ORDER BY IdUnidad");
    f.CheckBoxes = true;
    f.UsaCantidades = true;
    f.Cargar();
    f.ListView1->setCurrentItem(f.Fila(0));
    Tecla(f.ListView1, Qt::Key_Insert);
    // Insert adds one (1 to 2), shows it with one decimal and ticks the row.
    EXPECT_EQ(f.Fila(0)->text(1), "2.0");
    EXPECT_EQ(f.Fila(0)->checkState(0), Qt::Checked);
    Tecla(f.ListView1, Qt::Key_Delete);
    EXPECT_EQ(f.Fila(0)->text(1), "1.0");
    Tecla(f.ListView1, Qt::Key_Delete);
    // At zero the quantity shows as 0.00 and the row loses its tick.
    EXPECT_EQ(f.Fila(0)->text(1), "0.00");
    EXPECT_EQ(f.Fila(0)->checkState(0), Qt::Unchecked);
    // The answer is queued before Shift+Insert. The input box then shows the current 0.00 as its
    // default, and 7.25 replaces the quantity and ticks the row.
    op->ResponderInputBox(QStringLiteral("7.25"), QStringLiteral("Ingrese la Cantidad del Articulo..."));
    Tecla(f.ListView1, Qt::Key_Insert, {}, Qt::ShiftModifier);
    EXPECT_EQ(op.Aviso(0).titulo, "Carga de Datos");
    EXPECT_EQ(op.Aviso(0).porDefecto, "0.00");
    EXPECT_EQ(f.Fila(0)->text(1), "7.25");
    EXPECT_EQ(f.Fila(0)->checkState(0), Qt::Checked);
}

TEST_F(Lista, AnchosGuardadosPorTabla) {
    // One width, in twips, for the table written in lower case. The form finds it by the table
    // name of the FROM clause, regardless of case.
    ASSERT_TRUE(vq::EscribirArchivoCp1252(RutaAnchoColumnas(), QStringLiteral("\"v_ta_unidad\",\"3000|\"\r\n")));
    Lib_FrmCons3 f;
    f.sql = QStringLiteral("SELECT Descripcion, IdUnidad FROM V_TA_Unidad");
    f.GrabarCfg = true;
    f.Cargar();
    EXPECT_EQ(f.TablaConsultaActual(), "V_TA_Unidad");
    EXPECT_EQ(f.ListView1->columnWidth(0), vq::TwipsAPixelesX(3000));
    const int segunda = f.ListView1->columnWidth(1);
    EXPECT_GT(segunda, 0);  // the line has one width: the second column keeps its own
    f.ListView1->setColumnWidth(1, vq::TwipsAPixelesX(1500));
    // Form_Unload writes the widths back, replacing that table's line rather than adding one. The
    // widths go through pixels, so the expected twips are the pixel round trip of 3000 and 1500,
    // not the numbers themselves.
    f.Form_Unload();
    const auto lineas = LeerAnchos(RutaAnchoColumnas(), QStringLiteral("V_TA_UNIDAD"));
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_EQ(lineas[0], (std::vector<long>{vq::PixelesATwipsX(vq::TwipsAPixelesX(3000)),
                                            vq::PixelesATwipsX(vq::TwipsAPixelesX(1500))}));
}

TEST_F(Lista, ColoresDeStockYFaltante) {
    // arg with a field width of 25 pads the code with leading blanks to 25 characters. The
    // description gets an apostrophe to test quoting in the F12 path.
    base.Ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'Te d''Oro' WHERE IDARTICULO = '%1'")
                      .arg(QStringLiteral("10001"), 25));
    Lib_FrmCons3 f;
    f.sql = QStringLiteral("SELECT IDARTICULO, DESCRIPCION, PUNTOPEDIDO, Stock FROM VT_MA_ARTICULOS ORDER BY IDARTICULO");
    f.MuestraStock = QStringLiteral("si");
    // Four different colours, so each stock level can be told apart.
    f.StkNivel1 = 255;
    f.StkNivel2 = vq::RGB(0, 128, 0);
    f.StkNivel3 = vq::RGB(0, 0, 255);
    f.StkNivel4 = vq::RGB(128, 128, 128);
    f.Cargar();
    ASSERT_GT(f.Filas(), 0);
    const auto filas = base.Filas(QStringLiteral("SELECT PUNTOPEDIDO, Stock FROM VT_MA_ARTICULOS ORDER BY IDARTICULO"));
    for (int i = 0; i < f.Filas(); ++i) {
        const double p = filas[static_cast<size_t>(i)][0].toDouble(), s = filas[static_cast<size_t>(i)][1].toDouble();
        // The same rule as NivelStock. Level 1 when there is no reorder point but stock, level 2
        // above the point, level 3 below it, level 4 otherwise. For example point 5 and stock 5
        // gives level 4.
        const long esperado = p == 0 && s > 0 ? 255 : p > 0 && s > p ? vq::RGB(0, 128, 0)
                              : p > 0 && s < p ? vq::RGB(0, 0, 255) : vq::RGB(128, 128, 128);
        // The brush colour of the description column is turned back into the long colour form so
        // it can be compared with the levels.
        ASSERT_EQ(vq::ColorVB(f.Fila(i)->foreground(1).color()), esperado) << i;
    }
    // F12 reports the selected article as a shortage; the quote stays in the text.
    f.ListView1->setCurrentItem(f.Fila(0));
    // The Yes answer is queued before F12. The message shows the code without its padding and the
    // description with a single quote.
    op->ResponderMsgBox(vq::mb::Yes, QStringLiteral("Desea informar el articulo 10001 Te d'Oro\r\ncomo un faltante de stock?"));
    Tecla(f.ListView1, Qt::Key_F12);
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::YesNo + vq::mb::Question);
    EXPECT_EQ(op.Aviso(0).titulo, "Atención!");
    // The shortage is stored with the user the fixture signed in with.
    const auto faltantes = base.Filas(QStringLiteral("SELECT trim(IdArticulo), Descripcion, Usuario FROM V_MV_FALTANTES"));
    ASSERT_EQ(faltantes.size(), 1u);
    EXPECT_EQ(faltantes[0], (QStringList{"10001", "Te d'Oro", "DEMO"}));
}

// The query has no PUNTOPEDIDO or Stock columns, so no colour is set even with MuestraStock on and
// every level set.
TEST_F(Lista, SinColumnasDeStockNoHayColorNiMensaje) {
    Lib_FrmCons3 f;
    f.sql = QStringLiteral("SELECT IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS");
    f.MuestraStock = QStringLiteral("SI");
    f.StkNivel1 = f.StkNivel2 = f.StkNivel3 = f.StkNivel4 = 255;
    f.Cargar();
    ASSERT_GT(f.Filas(), 0);
    // NoBrush means no foreground colour was applied to the row.
    EXPECT_EQ(f.Fila(0)->foreground(0).style(), Qt::NoBrush);
    // F12 on a query that is not of articles passes on.
    Lib_FrmCons3 g;
    g.sql = kMotivos;
    g.Cargar();
    int tecla = vq::vbKeyF12;
    // Form_KeyDown takes the key code by reference. The unchanged F12 shows that the form did not
    // consume it for a list that is not of articles.
    g.Form_KeyDown(tecla, 0);
    EXPECT_EQ(tecla, vq::vbKeyF12);
}

TEST_F(Lista, ColumnaDeFechaOrdenaPorLaConsulta) {
    Lib_FrmCons3 f;
    // A column named FechaAlta. A click on it is handled by reloading through the query instead of
    // sorting the list's text.
    f.sql = QStringLiteral("SELECT IdMotivoStock, Descripcion, Descripcion AS FechaAlta FROM V_TA_MotivoStock");
    f.OrdenarPorLwv = true;
    f.Cargar();
    const QString antes = f.sql;
    f.ListView1_ColumnClick(2);
    // The statement after the click equals the one before it, so later F5 filters start from the
    // original query.
    EXPECT_EQ(f.sql, antes);  // the query is put back after the reload
    EXPECT_EQ(Columna(f, 1).first(), "Ajuste de inventario negativo");
    EXPECT_FALSE(f.OrdenarPorLwv);
}

TEST_F(Lista, VentanaVaciaSinSentencia) {
    Lib_FrmCons3 f;
    // With an empty sql, Cargar builds no columns and no rows.
    f.Cargar();
    EXPECT_EQ(f.ListView1->columnCount(), 0);
    EXPECT_EQ(f.Filas(), 0);
}

}  // namespace

namespace {

TEST_F(Lista, ArticuloDesdeLaMascaraConBusquedaPorDescripcion) {
    // The fourth active article by description. Suspended articles must exist, so the row count
    // equal to the active count shows that they are left out.
    const QString descripcion = base.Valor(QStringLiteral(
        "SELECT DESCRIPCION FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION LIMIT 1 OFFSET 3"));
    const QString codigo = base.Valor(QStringLiteral(
        "SELECT IDARTICULO FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION LIMIT 1 OFFSET 3"));
    const QString suspendidos = base.Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE SUSPENDIDO <> 0"));
    const QString activos = base.Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0"));
    ASSERT_NE(suspendidos, "0");
    op->ManejarModalDe<Lib_FrmCons3>([&](Lib_FrmCons3& f) {
        EXPECT_EQ(QString::number(f.Filas()), activos);
        EXPECT_EQ(f.ListView1->headerItem()->text(1), "IDARTICULO");
        // Twelve letters of the description move the current row by the first column. Enter in the
        // search box accepts that row, and the engine returns its code.
        Escribir(f.ListView1, descripcion.left(12));
        Tecla(f.CmbSearch[0], Qt::Key_Return);
    });
    EXPECT_EQ(ConsultarCodigo(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("IdArticulo")), codigo);
}

}  // namespace

namespace {

int AnchoDeX(const Lib_FrmCons3& f, int letras) {
    // The width of n letters X in the list's font, in pixels, passed through twips and back as the
    // form does. The checks allow two pixels of difference.
    return vq::TwipsAPixelesX(vq::PixelesATwipsX(QFontMetrics(f.ListView1->font()).horizontalAdvance(QString(letras, u'X'))));
}

TEST_F(Lista, AnchoDeColumnasPorTamanoDelCampo) {
    Lib_FrmCons3 f;
    f.sql = QStringLiteral("SELECT DESCRIPCION, IDARTICULO FROM V_MA_ARTICULOS");
    f.Cargar();
    // DESCRIPCION is capped at the width of 60 letters; IDARTICULO gets that of 25.
    EXPECT_NEAR(f.ListView1->columnWidth(0), AnchoDeX(f, 60), 2);  // wide fields stop at 60
    EXPECT_NEAR(f.ListView1->columnWidth(1), AnchoDeX(f, 25), 2);
    Lib_FrmCons3 g;
    g.sql = QStringLiteral("SELECT IdMotivoStock, Descripcion FROM V_TA_MotivoStock");
    g.ValoresDefault = QStringLiteral("@10");
    g.Cargar();
    EXPECT_NEAR(g.ListView1->columnWidth(0), AnchoDeX(g, 14), 2);
    EXPECT_NEAR(g.ListView1->columnWidth(1), AnchoDeX(g, 70), 2);
}

TEST_F(Lista, ValoresPorDefectoEmpiezanTildados) {
    Lib_FrmCons3 f;
    f.sql = QStringLiteral("SELECT Descripcion, IdUnidad FROM V_TA_Unidad ORDER BY IdUnidad");
    f.CheckBoxes = true;
    f.CampoDevuelto = QStringLiteral("IdUnidad");
    f.ValoresDefault = QStringLiteral("|KG|LT|");
    f.Cargar();
    QStringList tildados;
    for (int i = 0; i < f.Filas(); ++i)
        if (f.Fila(i)->checkState(0) == Qt::Checked) tildados << f.Fila(i)->text(1).trimmed();
    // Only the codes listed between bars in ValoresDefault start ticked, and the comparison is on
    // the returned field IdUnidad.
    EXPECT_EQ(tildados, (QStringList{"KG", "LT"}));
}

}  // namespace

namespace {

TEST_F(Lista, TeclasDeEscrituraEnLaLista) {
    Lib_FrmCons3 f;
    f.sql = kMotivos;
    f.Cargar();
    ASSERT_TRUE(Activar(f));
    Enfocar(f.CmbSearch[1]);
    Enfocar(f.ListView1);
    // "rox" matches no description, so the current row stays on the one matching the longest
    // prefix, "ro".
    Escribir(f.ListView1, QStringLiteral("rox"));
    EXPECT_EQ(f.CmbSearch[1]->currentText(), "rox");
    EXPECT_EQ(Actual(f, 1), "Rotura o vencimiento");
    Tecla(f.ListView1, Qt::Key_Backspace);  // takes back the last letter
    Tecla(f.ListView1, Qt::Key_F7);         // types nothing
    // Backspace takes off the x and F7 adds no text, so the space yields "ro ".
    Tecla(f.ListView1, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(f.CmbSearch[1]->currentText(), "ro ");
    // Clearing the box goes back to the first row.
    f.CmbSearch[1]->setEditText(QString());
    // Clearing the box puts the first row back as current.
    EXPECT_EQ(Actual(f, 1), "Ajuste de inventario negativo");
}

}  // namespace

namespace {

// Case-insensitive check that no neighbours are out of the asked order. Equal neighbours pass, and
// so does a list of zero or one item.
bool EnOrden(const QStringList& l, bool ascendente) {
    for (qsizetype i = 1; i < l.size(); ++i) {
        const int c = l[i - 1].compare(l[i], Qt::CaseInsensitive);
        if (ascendente ? c > 0 : c < 0) return false;
    }
    return true;
}

void ClicEncabezado(Lib_FrmCons3& f, int columna) {
    QHeaderView* h = f.ListView1->header();
    // A real mouse click in the middle of the section, so the header's own click handling is what
    // runs.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(columna) + h->sectionSize(columna) / 2, h->height() / 2));
}

// The first click on a column header reverses the order the list shows (the
// list's own ascending sort, or the statement's order); the next puts it back.
TEST_F(Lista, PrimerClicEnUnEncabezadoInvierteElOrdenQueSeVe) {
    // primeroAscendente is the order expected after the first click; the list as loaded must show
    // the opposite order.
    const struct {
        const char* nombre;
        QString sql;
        bool ordenarPorLista;
        int columna;
        bool primeroAscendente;
    } casos[] = {
        {"orden de la lista", QStringLiteral("SELECT DESCRIPCION, IDMOTIVOSTOCK FROM V_TA_MotivoStock"), true, 0, false},
        {"orden de la sentencia", kMotivos, false, 1, false},
        {"sentencia descendente",
         QStringLiteral("SELECT IDMOTIVOSTOCK,DESCRIPCION FROM V_TA_MotivoStock ORDER BY DESCRIPCION DESC"), false, 1,
         true},
    };
    // Case one relies on the list's own ascending sort; the others on the statement's ORDER BY,
    // including DESC.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Lib_FrmCons3 f;
        f.sql = c.sql;
        f.OrdenarPorLwv = c.ordenarPorLista;
        f.Cargar();
        ASSERT_TRUE(Activar(f));
        ASSERT_GT(f.Filas(), 2);
        ASSERT_TRUE(EnOrden(Columna(f, c.columna), !c.primeroAscendente));  // as loaded
        ClicEncabezado(f, c.columna);
        EXPECT_TRUE(EnOrden(Columna(f, c.columna), c.primeroAscendente)) << Columna(f, c.columna).join(" | ").toStdString();
        ClicEncabezado(f, c.columna);
        EXPECT_TRUE(EnOrden(Columna(f, c.columna), !c.primeroAscendente));
    }
}

// "Marcar" inverts check marks only on a list that has them.
TEST_F(Lista, MarcarSoloEnListasConCasillas) {
    for (const bool casillas : {false, true}) {
        SCOPED_TRACE(casillas ? "con casillas" : "sin casillas");
        Lib_FrmCons3 f;
        f.sql = kMotivos;
        f.CheckBoxes = casillas;
        f.Cargar();
        ASSERT_TRUE(Activar(f));
        ASSERT_GT(f.Filas(), 0);
        if (casillas) f.Fila(0)->setCheckState(0, Qt::Checked);
        // The click goes through the button itself rather than a direct call to cmdTodos_Click.
        QTest::mouseClick(f.cmdTodos, Qt::LeftButton);
        for (int i = 0; i < f.Filas(); ++i) {
            const QVariant marca = f.Fila(i)->data(0, Qt::CheckStateRole);
            if (!casillas) {
                // Without check boxes the rows hold no check state at all, not even Unchecked.
                EXPECT_TRUE(marca.isNull()) << i;  // no tick drawn
            } else {
                // The tick on row 0 is removed, and every other row gets one.
                EXPECT_EQ(f.Fila(i)->checkState(0), i == 0 ? Qt::Unchecked : Qt::Checked) << i;
            }
        }
    }
}

// F5 on a statement whose condition holds an OR narrows every row: the
// condition is bracketed before the new one is joined.
TEST_F(Lista, F5ConCondicionQueTieneOrEstrechaTodasLasFilas) {
    Lib_FrmCons3 f;
    // Without brackets, the new condition joined with "and" would bind only to the second LIKE,
    // and the Tra rows would stay.
    f.sql = QStringLiteral("SELECT IDMOTIVOSTOCK,DESCRIPCION FROM V_TA_MotivoStock "
                           "WHERE DESCRIPCION LIKE 'Tra%' OR DESCRIPCION LIKE 'Rot%' ORDER BY DESCRIPCION");
    f.Cargar();
    ASSERT_EQ(f.Filas(), 3);
    ASSERT_TRUE(Activar(f));
    Enfocar(f.CmbSearch[1]);
    // Typed through the keyboard helpers, so the keys reach whatever has the focus, as in the
    // program.
    Teclear(QStringLiteral("Rot"));
    Pulsar(Qt::Key_F5);
    EXPECT_EQ(f.sql, "SELECT IDMOTIVOSTOCK,DESCRIPCION FROM V_TA_MotivoStock WHERE (DESCRIPCION LIKE 'Tra%' OR "
                     "DESCRIPCION LIKE 'Rot%') and Descripcion like 'Rot%' ORDER BY DESCRIPCION  ");
    EXPECT_EQ(Columna(f, 1), QStringList{"Rotura o vencimiento"});
}

}  // namespace
