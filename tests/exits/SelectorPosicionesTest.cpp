// The position picker's model: colours, the earlier choice, the
// first-in-first-out proposal, the accept checks and questions, the result
// lists, the cell check.
#include "EntornoExits.h"
#include "exits/Cantidad.h"
#include "exits/ListaBarras.h"
#include "exits/SelectorPosiciones.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Tabla.h"

#include <gtest/gtest.h>

namespace {

using A = DecisionAceptar::Accion;

// One balance row as the picker's statement returns it.
struct Pos {
    const char* posicion;
    const char* saldo;
    const char* unidad = "  UN";  // nullptr: no unit (grey)
    int habilitado = 1;
};

// Reads a quantity text into the picker's integer form; the tests pass it only well-formed texts,
// since it takes the value without checking.
int64_t Q(const char* texto) { return LeerCantidad(QString::fromUtf8(texto)).value(); }

// Builds an in-memory recordset shaped like the picker's statement result, so the model can be fed
// rows without a database.
vq::Recordset Resultado(const std::vector<Pos>& filas) {
    auto t = std::make_shared<vq::Tabla>();
    // The column order matches the SELECT list checked in StatementNamesTheStoredCodes, so
    // LlenarFilas sees the same layout as on a real load.
    for (const char* c : {"idposicion", "descripcion", "ORDENINGRESO", "idunidad", "habilitado", "idunidadarticulo",
                          "saldoarticulo"})
        t->columnas.push_back({QString::fromUtf8(c), vq::tipo::kText, 25});
    // ORDENINGRESO counts up from 1 in the order the rows are given, so the grid's oldest-first
    // order is simply the order of the vector.
    int orden = 0;
    for (const Pos& p : filas) {
        // A null unit makes the row grey by the colour rule; a blank text such as "    " does too.
        const vq::Variant unidad = p.unidad ? vq::Variant(p.unidad) : vq::Variant::Null();
        // idunidad is always blank and the description is "Posicion " plus the code, e.g.
        // "Posicion A"; the balance goes in as a double parsed from the text.
        t->AgregarFila({p.posicion, QString("Posicion ") + p.posicion, ++orden, "", p.habilitado, unidad,
                        QString::fromUtf8(p.saldo).toDouble()});
    }
    return vq::Recordset::Sobre(t);
}

// A picker whose grid holds the rows, with the earlier choice and the
// other lines' use applied.
SelectorPosiciones Selector(const std::vector<Pos>& filas, const char* pedida, const QString& posiciones = {},
                            const QString& cantidades = {}) {
    // The setup follows the order the tests rely on: order and earlier choice first, then the
    // load, then ZudozedDatos, and the caller proposes last.
    SelectorPosiciones s;
    s.eCantidadPedida = Q(pedida);
    s.Posiciones = posiciones;
    s.Cantidades = cantidades;
    vq::Recordset rs = Resultado(filas);
    s.LlenarFilas(rs);
    // ZudozedDatos lowers each row's balance by what the other lines use (see
    // ProposalSkipsABalanceThatOtherLinesUsedUp); here those lists are empty.
    s.ZudozedDatos();
    return s;
}

// The Cantidad column as the grid shows it ("" for an empty cell).
QStringList Cantidades(const SelectorPosiciones& s) {
    QStringList r;
    // An empty optional becomes "", so an untouched cell and a cell holding 0 ("0") stay
    // distinguishable.
    for (const FilaPosicion& f : s.Filas()) r << (f.cantidad ? TextoCantidad(*f.cantidad) : QString());
    return r;
}

// The cases pin the precedence: a null or all-blank unit gives grey even when disabled; disabled
// (0 or the text "False") gives orange; a null enabled flag counts as enabled.
TEST(SelectorPosiciones, ColoursFollowTheFirstRuleThatApplies) {
    struct Caso {
        vq::Variant unidad, habilitado;
        ColorFila color;
    };
    const std::vector<Caso> casos = {
        {"  UN", 1, ColorFila::Blanco},
        {"  UN", 0, ColorFila::Naranja},
        {"  UN", "False", ColorFila::Naranja},
        {"  UN", vq::Variant::Null(), ColorFila::Blanco},
        {vq::Variant::Null(), 1, ColorFila::Gris},
        {"    ", 1, ColorFila::Gris},
        {vq::Variant::Null(), 0, ColorFila::Gris},  // grey wins over disabled
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.unidad.ToString() + " / " + c.habilitado.ToString()).toStdString());
        EXPECT_EQ(ColorPorReglas(c.unidad, c.habilitado), c.color);
    }
    EXPECT_EQ(ColorDeFondo(ColorFila::Blanco), 0xFFFFFF);
    EXPECT_EQ(ColorDeFondo(ColorFila::Gris), 0xE0E0E0);
    EXPECT_EQ(ColorDeFondo(ColorFila::Naranja), 0x54FF);
    EXPECT_EQ(Leyenda(ColorFila::Blanco), QString("Posicion Habilitada"));
    EXPECT_EQ(Leyenda(ColorFila::Gris), QString("Articulo sin Unidad Base"));
    EXPECT_EQ(Leyenda(ColorFila::Naranja), QString("Posicion Inhabilitada"));
}

TEST(SelectorPosiciones, ProposalIsFirstInFirstOutOverWhiteRows) {
    struct Caso {
        const char* nombre;
        std::vector<Pos> filas;
        const char* pedida;
        QString posiciones, cantidades;  // the line's earlier choice
        QStringList esperado;
    };
    // Traces: 10 over 4, 3, 8 takes all of A and B (7) and 3 of C. Grey G and orange O are skipped
    // though oldest, so A gives 4 and B the other 6. An earlier |A| of 10 already covers 10, so B
    // stays empty. An earlier A of 5 is raised to its balance of 8, then B gives 2.
    const std::vector<Caso> casos = {
        {"10 over 4, 3, 8", {{"A", "4"}, {"B", "3"}, {"C", "8"}}, "10", {}, {}, {"4", "3", "3"}},
        {"10 over 4, 3 leaves 3 uncovered", {{"A", "4"}, {"B", "3"}}, "10", {}, {}, {"4", "3"}},
        {"grey and orange rows get nothing, even the oldest",
         {{"G", "50", nullptr}, {"O", "50", "  UN", 0}, {"A", "4"}, {"B", "8"}},
         "10",
         {},
         {},
         {"", "", "4", "6"}},
        {"the earlier choice already covers the order", {{"A", "20"}, {"B", "5"}}, "10", "|A|", "|10|", {"10", ""}},
        {"the earlier choice is topped up in grid order", {{"A", "8"}, {"B", "10"}}, "10", "|A|", "|5|", {"8", "2"}},
        {"an order below the earlier choice takes quantities back, never below 0",
         {{"A", "8"}, {"B", "10"}},
         "2",
         "|A|B|",
         "|6|3|",
         {"0", "2"}},
        {"decimals add up exactly", {{"A", "0.1"}, {"B", "0.2"}, {"C", "5"}}, "0.3", {}, {}, {"0.1", "0.2", ""}},
        {"a position without balance is appended and never proposed",
         {{"A", "10"}},
         "5",
         "|Z|",
         "|2|",
         {"3", "2"}},
        {"no position holds the article: nothing is proposed", {}, "10", {}, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // More traces: earlier A 6 and B 3 make 9 against an order of 2, so 7 come back in grid
        // order, A falling to 0 and B to 2. Earlier Z of 2 is appended after A and kept, so A
        // gives 3 of 5. 0.1 plus 0.2 meets 0.3 exactly, leaving C empty.
        SelectorPosiciones s = Selector(c.filas, c.pedida, c.posiciones, c.cantidades);
        s.ProponerCantidades();
        EXPECT_EQ(Cantidades(s), c.esperado);
    }
}

TEST(SelectorPosiciones, ProposalSkipsABalanceThatOtherLinesUsedUp) {
    SelectorPosiciones s = Selector({{"A", "4"}, {"B", "8"}, {"C", "8"}}, "5");
    // A loses 6 of 4, leaving -2; C loses 1 and 2 of 8, leaving 5; B keeps 8.
    s.PosicionesEnELFORMULARIO = "|A|C|C|";  // a position named twice is lowered twice
    s.CantidadesEnELFORMULARIO = "|6|1|2|";
    // Called again so the new form lists take effect; the row count stays 3.
    s.ZudozedDatos();
    ASSERT_EQ(s.Filas().size(), 3u);
    EXPECT_EQ(*s.Filas()[0].saldo, Q("-2"));
    EXPECT_EQ(*s.Filas()[2].saldo, Q("5"));
    // A's balance is at or below 0 and it is skipped, so B takes the whole 5 and C gets nothing.
    s.ProponerCantidades();
    EXPECT_EQ(Cantidades(s), (QStringList{"", "5", ""}));
}

TEST(SelectorPosiciones, EarlierChoiceAndRemovedPositions) {
    SelectorPosiciones s;
    s.eCantidadPedida = Q("9");
    s.PosicionesASACAR = "|b|";  // found without regard to case
    s.Posiciones = "|A|B|Z|";
    s.Cantidades = "|5|1|";  // a missing quantity counts as an empty cell
    vq::Recordset rs = Resultado({{"A", "8"}, {"B", "8"}, {"C", "8"}});
    s.LlenarFilas(rs);
    // Removal runs after the load and before ZudozedDatos; B leaves the loaded rows here and only
    // returns through the earlier choice.
    s.QuitarPosicionesASacar();
    s.ZudozedDatos();
    // Earlier A 5 and B 1 make 6 of 9; A is raised to its balance of 8, which covers the order, so
    // C stays empty.
    s.ProponerCantidades();

    ASSERT_EQ(s.Filas().size(), 4u);
    EXPECT_EQ(s.Filas()[0].posicion, QString("A"));
    EXPECT_EQ(s.Filas()[1].posicion, QString("C"));
    // B was left out of the list; the earlier choice brings it back after the
    // others, without balance or colour, as it brings Z.
    for (size_t i : {2u, 3u}) {
        EXPECT_FALSE(s.Filas()[i].saldo.has_value());
        EXPECT_EQ(s.Filas()[i].color, ColorFila::SinPintar);
        EXPECT_FALSE(s.Filas()[i].Editable());
    }
    EXPECT_EQ(s.Filas()[2].posicion, QString("B"));
    EXPECT_EQ(s.Filas()[3].posicion, QString("Z"));
    // Z has no quantity in the earlier list, so its cell is empty.
    EXPECT_EQ(Cantidades(s), (QStringList{"8", "", "1", ""}));
    // 8 plus 1 is 9, the order.
    EXPECT_EQ(s.CantidadEnGrilla(), Q("9"));
    EXPECT_EQ(s.ExisteEnGrid("c  "), std::optional<size_t>(1));  // by the rule: case and trailing blanks aside
    EXPECT_EQ(s.ExisteEnGrid(" C"), std::nullopt);               // a leading blank counts
    // A is in row 0, and passing 0 as the second argument gives no match.
    EXPECT_EQ(s.ExisteEnGrid("A", 0), std::nullopt);
}

struct Celda {
    const char* posicion;
    const char* cantidad;
};

// A grid of rows with balance 10 (or `saldo`) holding the quantities given;
// positions the load did not bring are appended by the earlier choice.
SelectorPosiciones Grilla(const std::vector<Celda>& celdas, const char* pedida, const char* saldo = "10") {
    // Cells whose position starts with 'Z' go into the earlier choice, so they become appended
    // rows without balance; the others become loaded rows with the given balance.
    std::vector<Pos> filas;
    QStringList agregadas, cantidadesAgregadas;
    for (const Celda& c : celdas) {
        if (QString(c.posicion).startsWith('Z')) {
            agregadas << c.posicion;
            cantidadesAgregadas << c.cantidad;
        } else {
            filas.push_back({c.posicion, saldo});
        }
    }
    SelectorPosiciones s = Selector(filas, pedida, ArmarListaBarras(agregadas), ArmarListaBarras(cantidadesAgregadas));
    // The cell index is used as the grid row, which holds only when every 'Z' cell comes after the
    // loaded ones, as all callers arrange.
    for (size_t i = 0; i < celdas.size(); ++i)
        if (!QString(celdas[i].posicion).startsWith('Z')) s.FijarCantidad(i, LeerCantidad(celdas[i].cantidad));
    return s;
}

TEST(SelectorPosiciones, AcceptComparesTheGridTotalWithTheOrder) {
    const QString superan = "Las Cantidades informadas superan a las pedidas en el formulario.";
    const QString inferiores = "Las Cantidades informadas son inferiores a las pedidas en el formulario.";
    const QString pregunta = "\r\nDesea modificar las cantidades del formulario?";
    const int estiloPregunta = vq::mb::YesNo + vq::mb::Question + vq::mb::DefaultButton2;
    struct Caso {
        const char* nombre;
        std::vector<Celda> celdas;
        const char* pedida;
        bool arriba, abajo, automatico;
        A accion;
        MensajeOperador mensaje;
    };
    // Each direction has its own permission: 12 over 10 asks only when raising is allowed and
    // warns otherwise, with both totals in the text. Row checks come first: a negative cell, 11
    // over a balance of 10, or a nonzero cell on a row without balance is refused even with both
    // permissions on. In automatic mode a refused row cancels instead of warning.
    const std::vector<Caso> casos = {
        {"equal", {{"A", "4"}, {"B", "6"}}, "10", false, false, false, A::Terminar, {}},
        {"decimals compare exactly", {{"A", "0.1"}, {"B", "0.2"}}, "0.3", false, false, false, A::Terminar, {}},
        {"above, raising permitted", {{"A", "8"}, {"B", "4"}}, "10", true, false, false, A::Preguntar,
         {superan + pregunta, estiloPregunta, ""}},
        {"above, raising not permitted", {{"A", "8"}, {"B", "4"}}, "10", false, true, false, A::Avisar,
         {superan + "\r\nAjuste la Cantidades Informadas !\r\nCantidad Pedida= 10\r\nCantidad Informada= 12", 48, ""}},
        {"below, lowering permitted", {{"A", "4"}, {"B", "3"}}, "10", false, true, false, A::Preguntar,
         {inferiores + pregunta, estiloPregunta, ""}},
        {"4 and 3 leave 3 short, lowering not permitted", {{"A", "4"}, {"B", "3"}}, "10", true, false, false,
         A::Avisar,
         {inferiores + "\r\nAjuste la Cantidades Informadas !\r\nCantidad Pedida= 10\r\nCantidad Informada= 7", 48,
          ""}},
        {"decimal numbers in the warning", {{"A", "2.5"}}, "3.25", false, false, false, A::Avisar,
         {inferiores + "\r\nAjuste la Cantidades Informadas !\r\nCantidad Pedida= 3.25\r\nCantidad Informada= 2.5",
          48, ""}},
        {"automatic: the total becomes the order, no question", {{"A", "4"}, {"B", "3"}}, "10", false, false, true,
         A::Terminar, {}},
        {"a negative quantity is refused", {{"A", "10"}, {"B", "-2"}}, "10", true, true, false, A::Avisar,
         AvisoCritico("La Cantidad de la Posicion B no puede ser negativa.")},
        {"a quantity above the balance is refused", {{"A", "11"}}, "11", true, true, false, A::Avisar,
         AvisoCritico("La Cantidad de la Posicion A (11) supera su Saldo (10).")},
        {"a position without balance cannot take a quantity", {{"A", "4"}, {"Z1", "2"}}, "6", true, true, false,
         A::Avisar, AvisoCritico("La Posicion Z1 no tiene Saldo del articulo: su Cantidad debe ser 0.")},
        {"a position without balance at 0 is fine", {{"A", "4"}, {"Z1", "0"}}, "4", false, false, false, A::Terminar,
         {}},
        {"automatic with a refused row gives nothing", {{"A", "4"}, {"B", "-1"}}, "3", false, false, true,
         A::Cancelar, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SelectorPosiciones s = Grilla(c.celdas, c.pedida);
        s.ePermiteModificarCantidadesParaArriba = c.arriba;
        s.ePermiteModificarCantidadesParaAbajo = c.abajo;
        s.eProposicionAutomatica = c.automatico;
        // Only the decision is evaluated here; no message is shown and the lists and order stay as
        // they were.
        const DecisionAceptar d = s.EvaluarAceptar();
        EXPECT_EQ(d.accion, c.accion);
        EXPECT_EQ(d.mensaje.texto, c.mensaje.texto);
        EXPECT_EQ(d.mensaje.estilo, c.mensaje.estilo);
        EXPECT_EQ(d.mensaje.titulo, c.mensaje.titulo);
    }
}

TEST(SelectorPosiciones, AcceptRunsTheQuestionThroughThePort) {
    OperadorPrueba op;
    // Showing the message goes through the test operator, which answers with the reply queued by
    // ResponderMsgBox.
    const auto mostrar = [](const MensajeOperador& m) { return m.Mostrar(); };

    SelectorPosiciones s = Grilla({{"A", "8"}, {"B", "4"}}, "10");
    s.ePermiteModificarCantidadesParaArriba = true;
    op->ResponderMsgBox(vq::mb::No);
    // A No keeps the order at 10 and leaves the result lists empty.
    EXPECT_FALSE(s.Aceptar(mostrar));  // the window stays open, nothing taken
    EXPECT_EQ(s.eCantidadPedida, Q("10"));
    EXPECT_TRUE(s.Posiciones.isEmpty());

    op->ResponderMsgBox(vq::mb::Yes);
    EXPECT_TRUE(s.Aceptar(mostrar));
    // A Yes takes the grid total, 8 plus 4, as the new order and fills the lists.
    EXPECT_EQ(s.eCantidadPedida, Q("12"));
    EXPECT_EQ(s.Posiciones, QString("|A|B|"));
    EXPECT_EQ(s.Cantidades, QString("|8|4|"));

    SelectorPosiciones bajo = Grilla({{"A", "4"}}, "10");
    bajo.ePermiteModificarCantidadesParaAbajo = true;
    op->ResponderMsgBox(vq::mb::Yes);
    SelectorPosiciones cero = Grilla({{"A", "0"}}, "10");
    cero.ePermiteModificarCantidadesParaAbajo = true;
    // Two Yes replies are queued before either accept, one for each question, so bajo and cero
    // each consume one.
    op->ResponderMsgBox(vq::mb::Yes);
    EXPECT_TRUE(bajo.Aceptar(mostrar));
    EXPECT_TRUE(cero.Aceptar(mostrar));
    EXPECT_EQ(cero.eCantidadPedida, 0);
    // With A at 0 the order becomes 0, and since only positive quantities are listed, both lists
    // stay empty.
    EXPECT_EQ(cero.Posiciones, QString());
    EXPECT_EQ(cero.Cantidades, QString());

    SelectorPosiciones aviso = Grilla({{"A", "4"}}, "10");
    op->ResponderMsgBox(vq::mb::OK);
    EXPECT_FALSE(aviso.Aceptar(mostrar));
    // This warning is the fifth message shown in this test, at index 4 after the four questions
    // above.
    EXPECT_EQ(op.Aviso(4).estilo, vq::mb::Exclamation);
}

TEST(SelectorPosiciones, ResultListsHoldThePositiveQuantitiesInGridOrder) {
    // Balance 40 lets 37.5 stand; P2 at 0 and P4 empty are left out of the lists.
    SelectorPosiciones s = Grilla({{"P1", "3"}, {"P2", "0"}, {"P3", "2"}, {"P4", ""}, {"P5", "37.5"}}, "42.5", "40");
    s.TomarDatos();
    EXPECT_EQ(s.Posiciones, QString("|P1|P3|P5|"));
    EXPECT_EQ(s.Cantidades, QString("|3|2|37.5|"));

    // BorraDatos clears the order as well as both lists.
    s.BorraDatos();  // cancel
    EXPECT_EQ(s.Posiciones, QString());
    EXPECT_EQ(s.Cantidades, QString());
    EXPECT_EQ(s.eCantidadPedida, 0);
}

TEST(SelectorPosiciones, EditedCellIsCheckedAgainstItsBalance) {
    // Row 0 is A with balance 4 and an empty cell; row 1 is Z1, appended without balance and
    // holding 0.
    SelectorPosiciones s = Grilla({{"A", ""}, {"Z1", "0"}}, "5", "4");
    struct Caso {
        size_t fila;
        const char* texto;
        const char* mensaje;  // nullptr: passes
    };
    // "4,5" is read as a number, one above the balance of 4, so it fails on the balance rather
    // than on the numeric check. A negative value passes here because the sign is checked only on
    // accept, and blanks pass as an empty cell. On Z1 any quantity above 0 exceeds the missing
    // balance. Expected texts end with a blank, which is part of the message.
    const std::vector<Caso> casos = {
        {0, "abc", "Debe Ingresar un Valor Numerico"},
        {0, "4,5", "El Valor Ingresado supera el Saldo de la Posicion "},
        {0, "4", nullptr},
        {0, "0", nullptr},
        {0, "-1", nullptr},  // refused on accept
        {0, "  ", nullptr},
        {1, "1", "El Valor Ingresado supera el Saldo de la Posicion "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto m = s.ValidarCelda(c.fila, c.texto);
        if (!c.mensaje) {
            EXPECT_FALSE(m.has_value());
            continue;
        }
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(*m, AvisoCritico(c.mensaje));
    }
    s.BorrarCantidad(1);  // Delete on any position row
    // ValidarCelda stored nothing in row 0, which stays empty; row 1 shows 0 after the delete.
    EXPECT_EQ(Cantidades(s), (QStringList{"", "0"}));
}

TEST(SelectorPosiciones, CaptionAndHeaderTexts) {
    SelectorPosiciones s;
    s.eIdDeposito = "   1";
    s.eDepositoDescripcion = "Deposito Central ";
    s.eCantidadPedida = Q("37.5");
    s.eUnidadArticulo = "  KG";
    s.eIdArticulo = "                    10012";
    s.eDescripcion = "Harina 000 ";
    // The deposit id loses its leading blanks while the description keeps its trailing blank.
    EXPECT_EQ(s.Titulo(), QString("Seleccion de Posiciones (ZEDUVOV) Deposito: (1) Deposito Central "));
    // The header trims the unit, the article code and the description's trailing blank, and writes
    // 37.5 without extra decimals.
    EXPECT_EQ(s.Encabezado(), QString("37.5 (KG) 10012 - Harina 000"));
}

// ---------------------------------------------------------------- on the demo database

class SelectorDemo : public PruebaDemo {
protected:
    // Loads through the real statement on the demo database, which also runs the proposal, as the
    // next tests read proposed quantities straight after Cargar.
    SelectorPosiciones Cargado(const char* articulo, const char* lote, const char* pedida, const char* unidad = "  UN") {
        SelectorPosiciones s;
        s.eIdDeposito = "1";  // the main window passes the box trimmed
        s.eIdArticulo = articulo;
        s.eNroLote = lote;
        s.eUnidadArticulo = unidad;
        s.eCantidadPedida = Q(pedida);
        s.Cargar(db());
        return s;
    }
    static QStringList Posiciones(const SelectorPosiciones& s) {
        QStringList r;
        for (const FilaPosicion& f : s.Filas()) r << f.posicion;
        return r;
    }
};

TEST_F(SelectorDemo, StatementNamesTheStoredCodes) {
    SelectorPosiciones s;
    s.eIdDeposito = "1";
    s.eIdArticulo = "                    10061";  // as the grid shows the line
    s.eNroLote = "L251215-01";
    s.eUnidadArticulo = "  UN";
    // The trimmed deposit "1" is written back padded to '   1', while the article code goes in as
    // given; rows are limited to positive balances and to a blank, null or matching unit.
    EXPECT_EQ(s.SentenciaPosiciones(db()),
              QString(" SELECT MA_POSICIONES.idposicion,MA_POSICIONES.descripcion,"
                      " MA_POSICIONES.ORDENINGRESO,isnull(MA_POSICIONES.idunidad,'') as idunidad,MA_POSICIONES.habilitado,"
                      " ac_saldoslayout.idunidadarticulo, ac_saldoslayout.saldoarticulo "
                      " From ac_saldoslayout inner join MA_POSICIONES on  "
                      "  ac_saldoslayout.iddeposito=ma_posiciones.iddeposito and "
                      "ac_saldoslayout.idposicion=ma_posiciones.idposicion "
                      " WHERE ac_saldoslayout.IDDEPOSITO='   1'  AND MA_POSICIONES.TITULO=0 "
                      " AND AC_SALDOSLAYOUT.saldoarticulo>0 "
                      " AND AC_SALDOSLAYOUT.IDARTICULO='                    10061' "
                      " AND AC_SALDOSLAYOUT.NROLOTE='L251215-01' "
                      " AND ((AC_SALDOSLAYOUT.idunidadarticulo IS NULL OR "
                      "LTRIM(RTRIM(AC_SALDOSLAYOUT.idunidadarticulo))='') OR "
                      "AC_SALDOSLAYOUT.idunidadarticulo='  UN')"
                      " ORDER BY ma_posiciones.ordeningreso,ma_posiciones.idposicion "));
    // A lot of only blanks switches the lot test to the NULL-or-blank form.
    s.eNroLote = "   ";  // blanks only: no batch, stored NULL or blank
    EXPECT_TRUE(s.SentenciaPosiciones(db()).contains(
        " AND (AC_SALDOSLAYOUT.NROLOTE IS NULL OR LTRIM(RTRIM(AC_SALDOSLAYOUT.NROLOTE))='') "));
    s.eNroLote = "L'1";
    // A quote in the lot is doubled inside the SQL literal.
    EXPECT_TRUE(s.SentenciaPosiciones(db()).contains(" AND AC_SALDOSLAYOUT.NROLOTE='L''1' "));
}

TEST_F(SelectorDemo, LoadsTheArticlesPositionsOldestFirstAndProposes) {
    struct Caso {
        const char* articulo;
        const char* lote;
        const char* pedida;
        const char* unidad;
        QStringList posiciones, cantidades;
    };
    // 10061 for 228 takes 96, 36 and 96, which is exactly 228, so B-01-3 gets nothing; 10012 for
    // 200 takes 100, 37.5 and 62.5.
    const std::vector<Caso> casos = {
        {"                    10061", "L251215-01", "228", "  UN", {"A-06-2", "A-03-1", "B-04-4", "B-01-3"}, {"96", "36", "96", ""}},
        {"                    10012", "L260128-11", "200", "  KG", {"E-05-2", "E-02-1", "D-06-4"}, {"100", "37.5", "62.5"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.articulo);
        const SelectorPosiciones s = Cargado(c.articulo, c.lote, c.pedida, c.unidad);
        EXPECT_EQ(Posiciones(s).mid(0, c.posiciones.size()), c.posiciones);
        EXPECT_EQ(Cantidades(s).mid(0, c.cantidades.size()), c.cantidades);
    }
}

TEST_F(SelectorDemo, CodesInAnotherCaseAreOneBalance) {
    // Another program received 48 into b-06-2 under the batch in lower case;
    // a transfer took those 48 out under the usual spelling: nothing is there.
    base.Ejecutar("INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, "
                  "CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) VALUES "
                  "('2025-12-01', 'ING', '0001', '00009991', 'R', '                    10061', '  un', 48, "
                  "'l251215-01', '   1', 'b-06-2', 'OTRO', 0), "
                  "('2026-03-01', 'TRP', '0001', '00009992', 'X', '                    10061', '  UN', -48, "
                  "'L251215-01', '   1', 'B-06-2', 'DEMO', 0)");
    const SelectorPosiciones s = Cargado("                    10061", "L251215-01", "228");
    // The +48 and -48 movements cancel only if codes differing in case are one position, and only
    // positive balances are loaded, so B-06-2 must be absent.
    EXPECT_FALSE(Posiciones(s).contains("B-06-2", Qt::CaseInsensitive));
    EXPECT_EQ(Posiciones(s).mid(0, 4), (QStringList{"A-06-2", "A-03-1", "B-04-4", "B-01-3"}));
    // With B-06-2 absent, the first rows and their quantities are the same as in
    // LoadsTheArticlesPositionsOldestFirstAndProposes.
    EXPECT_EQ(Cantidades(s).mid(0, 3), (QStringList{"96", "36", "96"}));
}

TEST_F(SelectorDemo, DisabledAndUnitlessPositionsAreShownButGetNothing) {
    // The oldest entry of this batch, made without a unit.
    base.Ejecutar("INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, DESCRIPCION, ORDENINGRESO, IDUNIDAD) "
                  "VALUES ('   1', 'A-00-1', 'Prueba', 0, '  PL');"
                  "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, "
                  "CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) VALUES ('2026-01-02', 'ING', '0001', "
                  "'00009999', 'R', '                    10001', NULL, 50, 'L251215-21', '   1', 'A-00-1', 'DEMO', 0)");
    // ORDENINGRESO 0 puts A-00-1 first, and its movement has a null unit, so its row is grey.
    const SelectorPosiciones s = Cargado("                    10001", "L251215-21", "180");
    ASSERT_GE(s.Filas().size(), 4u);
    EXPECT_EQ(s.Filas()[0].posicion, QString("A-00-1"));
    EXPECT_EQ(s.Filas()[0].color, ColorFila::Gris);
    QStringList propuestas;
    for (const FilaPosicion& f : s.Filas()) {
        if (f.posicion == "C-02-1") {
            EXPECT_EQ(f.color, ColorFila::Naranja);
        }
        if (f.cantidad.value_or(0) > 0) propuestas << f.posicion + " " + TextoCantidad(*f.cantidad);
    }
    // Grey A-00-1 and orange C-02-1 are passed over, and 96 plus 84 meets the order of 180.
    EXPECT_EQ(propuestas, (QStringList{"C-05-2 96", "D-03-4 84"}));
}

TEST_F(SelectorDemo, AnArticleWithoutStockGivesAnEmptyGrid) {
    // A lot with no balance returns no rows, so the grid is empty and its total is 0 rather than
    // an error.
    const SelectorPosiciones s = Cargado("                    10061", "NO-EXISTE", "5");
    EXPECT_TRUE(s.Filas().empty());
    EXPECT_EQ(s.CantidadEnGrilla(), 0);
}

}  // namespace
