// The main window's rules without the window: header checks, the quantity
// typed for a line and what it hands to the picker, the pending-lines
// statements, numbering, command-line keys and the editors' key rules.
#include "EntornoExits.h"
#include "exits/Cantidad.h"
#include "exits/Comprobante.h"
#include "exits/EdicionGrilla.h"
#include "exits/Pendientes.h"
#include "exits/ValidacionCampos.h"
#include "platform/ui/Teclas.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using Caso = ResultadoCampo::Caso;

// Motive 6 and deposit 1 exist.
std::optional<QString> BuscarFijo(const QString& tabla, const QString&, const QString& valor) {
    // Keys are "table|value". The motive's description ends in a blank, and the case for " 6"
    // below expects the label trimmed.
    static const std::map<QString, QString> tablas = {{"V_TA_MotivoStock|6", "Transferencia entre posiciones "},
                                                      {"V_TA_Deposito|1", "Deposito Central"}};
    const auto it = tablas.find(tabla + "|" + valor);
    if (it == tablas.end()) return std::nullopt;
    return it->second;
}

// Field names are matched ignoring case, and the "_Cpte" forms map to the same case, except
// LETRA_Cpte. Numeric boxes are padded with zeros ("7" becomes "0007", " 12 " becomes "0012", "45"
// becomes "00000045"). A non-numeric text is kept with a message, and an empty branch passes with
// none.
TEST(ReglasVentana, HeaderBoxesAreCheckedByTheirBoundName) {
    struct CasoCampo {
        const char* campo;
        const char* texto;
        Caso caso;
        const char* textoFinal;
        const char* mensaje;   // nullptr: none
        const char* etiqueta;  // nullptr: unchanged
    };
    // A code that is not found sets the label to "...". A padded code such as " 6" is found, but
    // its text is returned unchanged.
    const std::vector<CasoCampo> casos = {
        {"SUCURSAL", "7", Caso::Sucursal, "0007", nullptr, nullptr},
        {"sucursal_Cpte", " 12 ", Caso::Sucursal, "0012", nullptr, nullptr},
        {"SUCURSAL", "7a", Caso::Sucursal, "7a", "El campo sucursal debe ser un dato numerico", nullptr},
        {"SUCURSAL", "", Caso::Sucursal, "", nullptr, nullptr},
        {"NUMERO", "45", Caso::Numero, "00000045", nullptr, nullptr},
        {"numero_cpte", "x", Caso::Numero, "x", "El campo numero debe ser un dato numerico", nullptr},
        {"LETRA", "x", Caso::Letra, "x", nullptr, nullptr},
        {"LETRA_Cpte", " r", Caso::LetraCpte, "R", nullptr, nullptr},
        {"Idmotivostock", "", Caso::Motivo, "", "Debe Informar el Motivo de Stock", nullptr},
        {"IdMotivoStock", "99", Caso::Motivo, "99", "El motivo de Stock Informado es Inexistente", "..."},
        {"IdMotivoStock", " 6", Caso::Motivo, " 6", nullptr, "Transferencia entre posiciones"},
        {"iddeposito", "  ", Caso::Deposito, "  ", "Debe Informar el Deposito", nullptr},
        {"IdDeposito", "9", Caso::Deposito, "9", "El Deposito Informado es Inexistente", "..."},
        {"IdDeposito", "1", Caso::Deposito, "1", nullptr, "Deposito Central"},
        {"FECHA", "ayer", Caso::Ninguno, "ayer", nullptr, nullptr},
        {"TC_Cpte", "rem", Caso::Ninguno, "rem", nullptr, nullptr},
        {"IDARTICULO", "10061", Caso::Ninguno, "10061", nullptr, nullptr},
        {"CantidadATransferir", "5", Caso::Cantidad, "5", nullptr, nullptr},
    };
    for (const CasoCampo& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " = " + c.texto);
        const ResultadoCampo r = ValidarCampo(c.campo, c.texto, BuscarFijo);
        EXPECT_EQ(r.caso, c.caso);
        EXPECT_EQ(r.texto, QString(c.textoFinal));
        // A failed header check keeps the focus where it is.
        EXPECT_EQ(r.errorValidacion, c.mensaje != nullptr);
        if (c.mensaje) {
            EXPECT_EQ(r.mensaje, AvisoCritico(c.mensaje));
        } else {
            EXPECT_FALSE(r.mensaje.has_value());
        }
        if (c.etiqueta) {
            EXPECT_EQ(r.etiqueta, QString(c.etiqueta));
        } else {
            EXPECT_FALSE(r.etiqueta.has_value());
        }
    }
}

// The checks run in order: empty, numeric, positive, above the line's quantity, then the
// recalled-line rule. So 229 on a recalled line reports "mayor" rather than "No puede modificar".
// A comma is read as a decimal point ("37,5" becomes 37.5). On a recalled line only the line's own
// quantity passes, and even 0 is refused.
TEST(ReglasVentana, QuantityTypedForALine) {
    using P = ResultadoCantidad::Paso;
// A macro so that the message can be joined to other string literals inside the table; it is
// undefined after the loop.
#define kGrabada "La cantidad de una línea grabada no se cambia: pulse Enter para cambiar sus posiciones o F6 para eliminar el comprobante."
    struct CasoCantidad {
        const char* valor;
        const char* linea;  // column 7
        bool modificacion;
        P paso;
        const char* mensaje;
        const char* pedida;
    };
    const std::vector<CasoCantidad> casos = {
        {"", "228", false, P::Nada, nullptr, "0"},
        {"abc", "228", false, P::Error, "Debe Ingresar un Valor Numerico", "0"},
        {"12abc", "228", false, P::Error, "Debe Ingresar un Valor Numerico", "0"},
        {"-1", "228", false, P::Error, "Debe Ingresar un Valor Positivo", "0"},
        {"229", "228", false, P::Error, "El Valor Ingresado no puede ser mayor al de la cantidad de la posicion \r\nLa cantidad pendiente de la línea es 228.", "0"},
        {"0", "228", false, P::Cero, nullptr, "0"},
        {"228", "228", false, P::Selector, nullptr, "228"},
        {"37,5", "200", false, P::Selector, nullptr, "37.5"},
        {"0.3", "0.3", false, P::Selector, nullptr, "0.3"},
        {"229", "228", true, P::Error, "El Valor Ingresado no puede ser mayor al de la cantidad de la posicion \r\n" kGrabada, "0"},
        {"100", "228", true, P::Error, "No puede modificar este campo \r\n" kGrabada, "0"},
        {"0", "228", true, P::Error, "No puede modificar este campo \r\n" kGrabada, "0"},
        {"x", "228", true, P::Error, "Debe Ingresar un Valor Numerico", "0"},
        {"228", "228", true, P::Selector, nullptr, "228"},
    };
    for (const CasoCantidad& c : casos) {
        SCOPED_TRACE(std::string(c.valor) + (c.modificacion ? " (modificacion)" : ""));
        const ResultadoCantidad r = ValidarCantidad(c.valor, c.linea, c.modificacion);
        EXPECT_EQ(r.paso, c.paso);
        if (c.mensaje) {
            EXPECT_EQ(r.mensaje, AvisoCritico(c.mensaje));
        } else {
            EXPECT_FALSE(r.mensaje.has_value());
        }
        // The expected quantity goes through LeerCantidad, so both sides are compared in the same
        // integer form. Every refused case hands on 0.
        EXPECT_EQ(r.pedida, LeerCantidad(c.pedida).value());
        // A recalled line's refused quantity gives the editor the line's own back.
        EXPECT_EQ(r.texto, c.modificacion && r.paso == P::Error ? QString(c.linea) : QString());
    }
#undef kGrabada
}

TEST(ReglasVentana, ThePickerGetsTheLineAndTheHeader) {
    QStringList celdas(col::Total);
    celdas[col::IdArticulo] = "                    10061";
    celdas[col::Descripcion] = "Lentejas secas 400 g";
    celdas[col::NroLote] = "L251215-01";
    celdas[col::Unidad] = "  UN";
    celdas[col::Cantidad] = "228";
    celdas[col::Cantidades] = "|5|";
    celdas[col::Posiciones] = "|A-06-2|";
    const int64_t pedida = LeerCantidad("100").value();
    // The deposit code and description are trimmed ("   1" becomes "1"), and the line's cells are
    // copied as they stand. The third flag comes back as ePermiteModificarCantidadesParaAbajo in
    // both calls.
    const EntradaSelector nuevo = EntradaParaSelector(celdas, pedida, {"   1", " Deposito Central ", true, false, false});
    EXPECT_EQ(nuevo.eIdDeposito, QString("1"));
    EXPECT_EQ(nuevo.eDepositoDescripcion, QString("Deposito Central"));
    EXPECT_EQ(nuevo.eIdArticulo, celdas[col::IdArticulo]);
    EXPECT_EQ(nuevo.eDescripcion, celdas[col::Descripcion]);
    EXPECT_EQ(nuevo.eNroLote, celdas[col::NroLote]);
    EXPECT_EQ(nuevo.eUnidadArticulo, celdas[col::Unidad]);
    EXPECT_EQ(nuevo.eCantidadPedida, pedida);
    EXPECT_EQ(nuevo.Posiciones, QString("|A-06-2|"));
    EXPECT_EQ(nuevo.Cantidades, QString("|5|"));
    EXPECT_TRUE(nuevo.ePermiteModificarCantidadesParaAbajo);
    EXPECT_FALSE(nuevo.ePermiteModificarCantidadesParaArriba);
    EXPECT_FALSE(nuevo.eProposicionAutomatica);
    // The picker's form lists always start empty, whatever the line holds.
    EXPECT_TRUE(nuevo.PosicionesEnELFORMULARIO.isEmpty());
    EXPECT_TRUE(nuevo.CantidadesEnELFORMULARIO.isEmpty());

    // With the last two flags set and the third cleared, downward changes are refused and the
    // automatic proposal is on.
    const EntradaSelector modificado = EntradaParaSelector(celdas, pedida, {"   1", "", false, true, true});
    EXPECT_FALSE(modificado.ePermiteModificarCantidadesParaAbajo);
    EXPECT_TRUE(modificado.eProposicionAutomatica);
}

// The deposit is right-justified to four characters. Only with all four filter boxes filled is the
// per-document view used, with idcomprobante built as sucursal + numero + letra ("0001" +
// "00002109" + "R").
TEST(ReglasVentana, PendingLinesStatements) {
    const DB_Dll db;
    const QString columnas =
        "SELECT IdArticulo,Descripcion,NroLote,idDeposito,idPosicion,idUnidadARTICULO,Cantidadneg as Cantidad,"
        "CantidadATransferir as Transferir, Cantidades, Posiciones,id from ";
    EXPECT_EQ(SentenciaPendientes(db, "1", {}),
              columnas + "Stk_Quirsen_Sin_Zudozed where iddeposito='   1' and Cantidad < 0");
    EXPECT_EQ(SentenciaPendientes(db, "   1", {"REM", "0001", "00002109", "R"}),
              columnas + "Stk_Quirsen_Sin_zudozed_cpte where iddeposito='   1' and tc='REM' and "
                         "idcomprobante='000100002109R'");
    // Three of the four filter boxes: every pending line of the deposit.
    EXPECT_EQ(SentenciaPendientes(db, "2", {"REM", "0001", "00002109", " "}),
              columnas + "Stk_Quirsen_Sin_Zudozed where iddeposito='   2' and Cantidad < 0");
    // A quote in a filter value is doubled inside the literal.
    EXPECT_EQ(SentenciaPendientes(db, "1", {"R'M", "0001", "00002109", "R"}),
              columnas + "Stk_Quirsen_Sin_zudozed_cpte where iddeposito='   1' and tc='R''M' and "
                         "idcomprobante='000100002109R'");
    // The grid's hidden columns are fixed at 4, 5, 9, 10 and 11.
    EXPECT_EQ(col::Ocultas, (std::array<int, 5>{4, 5, 9, 10, 11}));
}

TEST(ReglasVentana, NumberingTexts) {
    // This is the SQL Server form of the numbering read; the Oracle save test expects its
    // converted form.
    EXPECT_EQ(SentenciaUltimoNumero(),
              QString("SELECT TOP 1 CONVERT(INT,NUMERO) AS NUMERO FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' ORDER BY "
                      "CONVERT(INT,V_MV_STOCK_QUIRSEN.NUMERO) DESC"));
    // The last number plus one, padded to eight digits.
    EXPECT_EQ(NumeroSiguiente(0), QString("00000001"));
    EXPECT_EQ(NumeroSiguiente(1), QString("00000002"));
    EXPECT_EQ(FormatoCeros(7, 4), QString("0007"));
    // 7.5 rounds up to 8. A negative value keeps its sign before the padded digits, and a value
    // wider than the width is kept whole, not cut to 8 digits.
    EXPECT_EQ(FormatoCeros(7.5, 4), QString("0008"));
    EXPECT_EQ(FormatoCeros(-3, 4), QString("-0003"));
    EXPECT_EQ(FormatoCeros(123456789, 8), QString("123456789"));
    const DB_Dll db;
    // Blanks around the branch and number are trimmed, and only documents that are not voided are
    // selected.
    EXPECT_EQ(SentenciaComprobante(db, " 0001", "00000001 ", "X"),
              QString("Select * from v_mv_stock_quirsen where sucursal='0001' and numero='00000001' and letra='X' "
                      "and tc='TRP' and anulado=0"));
    EXPECT_EQ(SentenciaDepositoUsuario(db, "O'Brien"),
              QString("Select top 1 v_ta_deposito.iddeposito, v_ta_deposito.descripcion from v_ta_deposito inner "
                      "join ta_usuarios on v_ta_deposito.unidadnegocio =ta_usuarios.unegocio where "
                      "ta_usuarios.nombre='O''Brien' order by v_ta_deposito.iddeposito"));
}

TEST(ReglasVentana, CommandLineKeys) {
    struct CasoClave {
        const char* linea;
        const char* clave;
        const char* valor;  // nullptr: absent
    };
    // The key is matched ignoring case but only as a whole key, so "@TCX" is skipped. Blanks
    // around the value are trimmed while its case is kept. An empty value reads as absent.
    const std::vector<CasoClave> casos = {
        {"@Servidor=(sqlite);@TC=TRP;", "@TC", "TRP"},
        {"@tc = rem ;", "@TC", "rem"},
        {"@TCX=1;@TC=REM;", "@TC", "REM"},  // matched as a whole key
        {"@IDCOMPROBANTE=000100002109R;", "@IDCOMPROBANTE", "000100002109R"},
        {"@deposito=1;", "@DEPOSITO", "1"},
        {"@DEPOSITO=;", "@DEPOSITO", nullptr},
        {"@Usuario=DEMO;", "@DEPOSITO", nullptr},
        {"", "@TC", nullptr},
    };
    for (const CasoClave& c : casos) {
        SCOPED_TRACE(std::string(c.linea) + " " + c.clave);
        const std::optional<QString> v = ValorClave(c.linea, c.clave);
        if (c.valor) {
            EXPECT_EQ(v, QString(c.valor));
        } else {
            EXPECT_FALSE(v.has_value());
        }
    }
    // A key found without its closing ";" raises VB error 5 instead of returning absent.
    try {
        ValorClave("@TC=TRP", "@TC");
        ADD_FAILURE() << "a key without \";\" is an error";
    } catch (const vq::VbError& e) {
        EXPECT_EQ(e.Number(), 5);
    }

    // The id is split as 4 characters of branch, 8 of number and the rest as the letter. The short
    // "00010" gives the number "0" and an empty letter, without failing.
    const IdComprobante id = PartirIdComprobante("000100002109R");
    EXPECT_EQ(id.sucursal, QString("0001"));
    EXPECT_EQ(id.numero, QString("00002109"));
    EXPECT_EQ(id.letra, QString("R"));
    const IdComprobante corto = PartirIdComprobante("00010");
    EXPECT_EQ(corto.sucursal, QString("0001"));
    EXPECT_EQ(corto.numero, QString("0"));
    EXPECT_EQ(corto.letra, QString());
}

TEST(ReglasVentana, EditorPropertiesByColumn) {
    struct CasoColumna {
        int columna;
        PropiedadesEditor esperado;
    };
    // Column 1 binds IDARTICULO with the lookup table v_ma_articulos. Column 8 limits input to 11
    // characters, and columns without a rule get empty names and 25.
    const std::vector<CasoColumna> casos = {
        {1, {"IDARTICULO", "v_ma_articulos", 25}},
        {7, {"Cantidad", "", 25}},
        {8, {"CantidadATransferir", "", 11}},  // the article tag is cleared
        {2, {"", "", 25}},
    };
    for (const CasoColumna& c : casos) {
        SCOPED_TRACE(c.columna);
        EXPECT_EQ(PropiedadesColumna(c.columna), c.esperado);
    }
    // Column 8 is editable only when the row's article is not blank; other columns never are.
    EXPECT_TRUE(ColEditPendientes(8, " 10061"));
    EXPECT_FALSE(ColEditPendientes(8, "   "));
    EXPECT_FALSE(ColEditPendientes(1, "10061"));
    EXPECT_EQ(PropiedadesColumnaSelector(5), (PropiedadesEditor{"Cantidad", "", 11}));
    EXPECT_EQ(PropiedadesColumnaSelector(4), (PropiedadesEditor{"", "", 25}));
}

TEST(ReglasVentana, CursorAfterAConfirmingKey) {
    using vq::vbKeyDown, vq::vbKeyEscape, vq::vbKeyReturn, vq::vbKeyUp;
    struct CasoTecla {
        const char* nombre;
        bool selector;
        int tecla;
        PosicionGrilla g;
        MovimientoEditor m;
    };
    // Enter moves to the next row's transfer column 8. On the last row it stays at row 9, column 8
    // only on the last page; on an earlier page no cell is named. Down also moves a row but to
    // column 0. Esc asks to hide the editor. The picker's Enter goes to the next row's column 5,
    // and on its last row names no cell.
    const std::vector<CasoTecla> casos = {
        {"Enter: next row, transfer column", false, vbKeyReturn, {3, 10, 1, 1, 2}, {false, true, 4, 8}},
        {"Enter on the last row of the last page", false, vbKeyReturn, {9, 10, 1, 2, 2}, {false, true, 9, 8}},
        {"Enter on the last row of an earlier page", false, vbKeyReturn, {9, 10, 1, 1, 2}, {false, true, {}, {}}},
        {"Up", false, vbKeyUp, {3, 10, 1, 1, 1}, {false, true, 2, {}}},
        {"Up on the first row", false, vbKeyUp, {1, 10, 1, 1, 1}, {false, true, {}, {}}},
        {"Down goes to column 0", false, vbKeyDown, {3, 10, 1, 1, 1}, {false, true, 4, 0}},
        {"Down on the last row", false, vbKeyDown, {9, 10, 1, 1, 1}, {false, true, {}, {}}},
        {"Esc hides the editor", false, vbKeyEscape, {3, 10, 1, 1, 1}, {true, true, {}, {}}},
        {"another key", false, vq::vbKeyTab, {3, 10, 1, 1, 1}, {}},
        {"picker Enter", true, vbKeyReturn, {1, 4, 1, 1, 1}, {false, true, 2, 5}},
        {"picker Enter on the last row", true, vbKeyReturn, {3, 4, 1, 1, 1}, {false, true, {}, {}}},
    };
    for (const CasoTecla& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(c.selector ? MovimientoSelector(c.tecla, c.g) : MovimientoPendientes(c.tecla, c.g), c.m);
    }
}

// ---------------------------------------------------------------- on the demo database

using ReglasDemo = PruebaDemo;

TEST_F(ReglasDemo, LookUpsNumberAndDefaultDeposit) {
    const BuscarDescripcion buscar = BuscadorEn(db());
    // The lookups read the demo's own tables, and an unknown code gives no description rather than
    // an empty one.
    EXPECT_EQ(buscar("V_TA_MotivoStock", "IdMotivoStock", "6"), QString("Transferencia entre posiciones"));
    EXPECT_EQ(buscar("V_TA_Deposito", "IdDeposito", "1"), QString("Deposito Central"));
    EXPECT_EQ(buscar("V_TA_Deposito", "IdDeposito", "77"), std::nullopt);

    // The demo holds transfer number 00000001, so 00000002 is proposed; with no transfer rows at
    // all, numbering starts at 00000001.
    EXPECT_EQ(ProponerNumero(db()), QString("00000002"));
    base.Ejecutar("DELETE FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP'");
    EXPECT_EQ(ProponerNumero(db()), QString("00000001"));

    vq::Recordset rs;
    // The user's default deposit comes back with its stored padding, "   1".
    db().AbrirRecordset(SentenciaDepositoUsuario(db(), "DEMO"), rs);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields()["IdDeposito"].Value().ToString(), QString("   1"));
    EXPECT_EQ(rs.Fields()["Descripcion"].Value().ToString(), QString("Deposito Central"));
}

TEST_F(ReglasDemo, TheNextNumberFollowsTheHighestNumberByItsValue) {
    // Another program stored a number without its zeros: as text '9' sorts after '00000010'.
    base.Ejecutar("INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, CANTIDAD, "
                  "IDDEPOSITO, ANULADO) VALUES ('2026-03-01', 'TRP', '0001', '00000010', 'X', '1', 0, '   1', 0), "
                  "('2026-03-01', 'TRP', '0001', '9', 'X', '1', 0, '   1', 0)");
    // Numbers are compared by value: 10 is the highest, so 00000011 follows.
    EXPECT_EQ(ProponerNumero(db()), QString("00000011"));
    base.Ejecutar("UPDATE V_MV_STOCK_QUIRSEN SET NUMERO = '  12' WHERE NUMERO = '9'");
    // "  12" with leading blanks is read as 12, so 00000013 follows.
    EXPECT_EQ(ProponerNumero(db()), QString("00000013"));
}

TEST_F(ReglasDemo, PendingLinesOfTheDemoDeposit) {
    vq::Recordset rs;
    db().AbrirRecordset(SentenciaPendientes(db(), "1", {"REM", "0001", "00002109", "R"}), rs);
    QStringList lineas;
    // The statement's columns come in grid order from column 1, so grid column c is recordset
    // field c - 1: Cantidad, column 7, is field 6.
    for (; !rs.Eof(); rs.MoveNext())
        lineas << rs.Fields()[col::IdArticulo - 1].Value().ToString().trimmed() + " " +
                      rs.Fields()[col::NroLote - 1].Value().ToString() + " " +
                      rs.Fields()[col::Cantidad - 1].Value().ToString();
    EXPECT_TRUE(lineas.contains("10061 L251215-01 228")) << lineas.join(", ").toStdString();
}

}  // namespace
