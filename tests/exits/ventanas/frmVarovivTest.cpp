// The main window on the demo database, started from a parameter string as
// the program is: header and keys at start-up, loading the pending lines, a
// quantity typed into the transfer column going through the picker and saved
// at once, the failures the operator sees, the command bar's CERRAR.
#include "exits/EntornoExits.h"
#include "platform/suite/Brimlet.h"
#include "exits/frmPosicionZeduvov.h"
#include "exits/frmVaroviv_OZARIZU_DOVADI.h"
#include "common/Teclado.h"
#include "exits/ventanas/VentanaPrincipal.h"
#include "grid/ConfigColumnas.h"
#include "grid/DiRaRiruUDB.h"
#include "grid/ModExportarExcel.h"
#include "exits/Pendientes.h"
#include "platform/sheet/LectorXlsx.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST_F(VentanaPrincipal, StartsWithTheNextNumberTheDefaultMotiveAndTheDeposit) {
    Iniciar("@DEPOSITO=1;");
    EXPECT_EQ(v->windowTitle(), QString("Asignacion de Posiciones (ZEDUVOV)"));
    EXPECT_EQ(v->CmbLista->currentText(), QString("TRP - Transferencia entre Posiciones "));
    EXPECT_EQ(Caja("SUCURSAL"), QString("0001"));
    EXPECT_EQ(Caja("NUMERO"), QString("00000002"));
    EXPECT_EQ(Caja("LETRA"), QString("X"));
    EXPECT_EQ(Caja("FECHA"), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(Caja("IdMotivoStock"), QString("6"));
    EXPECT_EQ(v->lblDescMotivo->text(), QString("Transferencia entre posiciones"));
    EXPECT_EQ(Caja("IdDeposito"), QString("   1"));
    EXPECT_EQ(v->LblDescDeposito->text(), QString("Deposito Central"));
    for (const char* f : {"TC_Cpte", "SUCURSAL_Cpte", "NUMERO_Cpte", "LETRA_Cpte"}) EXPECT_EQ(Caja(f), QString()) << f;
    for (vq::TextBox* c : v->TxtFields) EXPECT_TRUE(c->isEnabled()) << c->DataField.toStdString();
    EXPECT_TRUE(v->ModoAlta);
    EXPECT_FALSE(v->ModoModificacion);
    EXPECT_FALSE(Grilla().Enabled());
    EXPECT_FALSE(v->Brimlet1->EstadoBoton3());
    EXPECT_TRUE(op.Avisos().empty());
}

TEST_F(VentanaPrincipal, WithoutADepositKeyTheUsersFirstDepositIsTaken) {
    Iniciar("");
    EXPECT_EQ(Caja("IdDeposito"), QString("   1"));
    EXPECT_EQ(v->LblDescDeposito->text(), QString("Deposito Central"));
}

TEST_F(VentanaPrincipal, AnUnknownDepositIsShownNotRefused) {
    op->ResponderMsgBox(vq::mb::OK, "El Deposito Informado es Inexistente");
    Iniciar("@deposito=77;");
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::OKOnly);
    EXPECT_EQ(Caja("IdDeposito"), QString("  77"));
    EXPECT_EQ(v->LblDescDeposito->text(), QString("..."));
}

TEST_F(VentanaPrincipal, ADocumentOnTheCommandLineIsLoadedAtOnce) {
    Iniciar("@TC=REM;@IDCOMPROBANTE=000100002109R;@DEPOSITO=1;");
    EXPECT_EQ(Caja("TC_Cpte"), QString("REM"));
    EXPECT_EQ(Caja("SUCURSAL_Cpte"), QString("0001"));
    EXPECT_EQ(Caja("NUMERO_Cpte"), QString("00002109"));
    EXPECT_EQ(Caja("LETRA_Cpte"), QString("R"));
    EXPECT_TRUE(v->DiRaRiru1->sql().contains("Stk_Quirsen_Sin_zudozed_cpte"));
    EXPECT_GT(FilaDe("10061", "L251215-01"), 0);
    // Detail entry: the header is locked, the grid and the cancel button are on.
    for (vq::TextBox* c : v->TxtFields) EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(Grilla().Enabled());
    EXPECT_TRUE(v->Brimlet1->EstadoBoton3());
    EXPECT_FALSE(v->cmdFiltrar->isEnabled());
    for (int c : {4, 5, 9, 10, 11}) EXPECT_EQ(Grilla().ColWidth(c), 0) << c;
}

TEST_F(VentanaPrincipal, AdjustingTheColumnsKeepsTheWorkingColumnsAndTheKeyHidden) {
    Iniciar("@TC=REM;@IDCOMPROBANTE=000100002109R;@DEPOSITO=1;");
    QToolButton* ajustar = nullptr;
    for (QToolButton* b : v->DiRaRiru1->findChildren<QToolButton*>())
        if (b->toolTip() == "AJUSTACOL") ajustar = b;
    ASSERT_NE(ajustar, nullptr);
    ajustar->click();
    // Deposit, position, the two lists and the key "id": the export, which
    // takes the columns shown, leaves them out too.
    for (int c : {4, 5, 9, 10, 11}) EXPECT_EQ(Grilla().ColWidth(c), 0) << c;
    for (int c : {1, 2, 3, 6, 7, 8}) EXPECT_GT(Grilla().ColWidth(c), 0) << c;
}

// The statement reads the key "id" and the grid places pages by it: the
// operator sees and exports only the working columns, whatever the columns
// the window itself hides.
TEST_F(VentanaPrincipal, TheKeyIsNeitherShownNorExported) {
    VQ_REQUIERE_UNZIP();
    Iniciar("@DEPOSITO=1;");
    v->cmdFiltrar->click();
    ASSERT_GT(Grilla().Rows(), 1);
    EXPECT_EQ(Grilla().Cols(), col::Total);
    const QStringList trabajo = {"IdArticulo", "Descripcion", "NroLote", "idUnidadARTICULO", "Cantidad", "Transferir"};
    QStringList vistos;
    for (int c = 1; c < Grilla().Cols(); ++c)
        if (Grilla().ColWidth(c) > 0) vistos << Grilla().TextMatrix(0, c);
    EXPECT_EQ(vistos, trabajo);

    QStringList abiertos;
    const AbrirLibro previo = FijarAbrirLibro([&](const QString& a) {
        abiertos << a;
        return true;
    });
    op->ResponderArchivo(temporal.filePath("pendientes.xlsx"));
    for (QToolButton* b : v->DiRaRiru1->findChildren<QToolButton*>())
        if (b->toolTip() == "Excel") b->click();
    FijarAbrirLibro(previo);
    ASSERT_EQ(abiertos.size(), 1);
    const HojaLeida l = LeerXlsx(abiertos[0]);
    QStringList encabezados;  // the row numbers' column has an empty header
    for (char c = 'A'; c <= 'Z'; ++c)
        if (!l.celdas.value(QString(QChar(c)) + "1").valor.isEmpty()) encabezados << l.celdas[QString(QChar(c)) + "1"].valor;
    EXPECT_EQ(encabezados, trabajo);
}

// Saved-columns rows keyed by command lines that carried passwords, of this
// login and of others: after start-up no key holds a password, each row is
// under the key the grid computes for its command line, and a row already
// there is kept.
TEST_F(VentanaPrincipal, StartUpLeavesNoPasswordInTheSavedColumnsKeys) {
    const QString programa = "Varoviv_OZARIZU_DOVADI";
    const QString linea = "@server=(sqlite);@dbname=DEMO;@usuario=DEMO;@Password=%1;";
    const struct {
        QString linea, usuario, valor;
    } filas[] = {
        {linea.arg("vieja1"), "DEMO", "[IdArticulo]|ID"},
        {linea.arg("vieja2"), "DEMO", "[IdArticulo]|ID"},
        {"@dbname=DEMO; @Password = O'Brien ;@Menu=2", "O'Brien", "[NroLote]|ID"},
        {"@dbname=DEMO;", "ANA", "[Descripcion]|ID"},
        {"@dbname=DEMO;@Password=x;", "ANA", "[Cantidad]|ID"},
    };
    for (const auto& f : filas)
        base.Ejecutar(SentenciaGrabarColumnas(ArmarClaveAnterior(programa, f.linea, f.usuario), CamposDeValor(f.valor)));
    base.Ejecutar("INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, NOMBRE, VALOR) VALUES ('Otro@Password=z', 'DEMO', "
                  "'frmOtro', 'x')");
    Iniciar("@DEPOSITO=1;");
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM TA_CONFIG_FORM WHERE NOMBRE = '@DIRARIRU' AND (FORMULARIO LIKE '%Password%' "
                     "OR FORMULARIO LIKE '%@usuario%')"),
              0);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM TA_CONFIG_FORM WHERE NOMBRE = '@DIRARIRU'"), 3);
    const auto valor = [&](const QString& l, const QString& usuario) {
        const ClaveColumnas k = ArmarClaveColumnas(programa, l, usuario);
        return base.Valor(SentenciaLeerColumnas(k).replace("SELECT *", "SELECT VALOR"));
    };
    for (const int i : {0, 2, 4}) EXPECT_EQ(valor(filas[i].linea, filas[i].usuario), filas[i == 4 ? 3 : i].valor) << i;
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM TA_CONFIG_FORM WHERE NOMBRE = 'frmOtro'"), 1);  // not the grid's
}

TEST_F(VentanaPrincipal, LoadingNeedsADeposit) {
    Iniciar("@DEPOSITO=1;");
    v->Campo("IdDeposito").SetText("  ");
    op->ResponderMsgBox(vq::mb::OK, "Debe Seleccionar un Deposito");
    v->cmdFiltrar->click();
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::Exclamation);
    EXPECT_FALSE(v->Campo("NUMERO").isEnabled());  // the header stays locked
    EXPECT_TRUE(v->DiRaRiru1->sql().isEmpty());
}

TEST_F(VentanaPrincipal, HeaderBoxesAreCheckedWhenConfirmed) {
    Iniciar("@DEPOSITO=1;");
    vq::TextBox& sucursal = v->Campo("SUCURSAL_Cpte");
    sucursal.SetText("7");
    Enter(&sucursal);
    EXPECT_EQ(sucursal.Text(), QString("0007"));
    vq::TextBox& motivo = v->Campo("IdMotivoStock");
    motivo.SetText("99");
    op->ResponderMsgBox(vq::mb::OK, "El motivo de Stock Informado es Inexistente");
    Enter(&motivo);
    EXPECT_TRUE(v->ErrorValidacion);
    EXPECT_EQ(motivo.Text(), QString("99"));
    EXPECT_EQ(v->lblDescMotivo->text(), QString("..."));
    EXPECT_EQ(op.Aviso(0).titulo, QString("Aviso al operador..."));
    // The proposed number is no saved document: the window stays new.
    Enter(&v->Campo("LETRA"));
    EXPECT_TRUE(v->ModoAlta);
}

// The whole job: load the deposit, type the quantity, let the picker propose
// first in first out, accept with F2; the line is saved as one document.
TEST_F(VentanaPrincipal, ALineTypedInTheGridIsAssignedFirstInFirstOutAndSavedAtOnce) {
    // Older than every demo position of the batch: a disabled one and one
    // without unit; and one of the same order as A-06-2 with a later code.
    for (const char* sql :
         {"INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, ORDENINGRESO, HABILITADO) VALUES ('   1', 'P-01', 1, 0)",
          "INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, ORDENINGRESO) VALUES ('   1', 'P-02', 2)",
          "INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, ORDENINGRESO) VALUES ('   1', 'A-06-2B', 4)"})
        base.Ejecutar(sql);
    for (const auto& [posicion, unidad, cantidad] :
         {std::tuple{"P-01", "'  UN'", 50}, std::tuple{"P-02", "NULL", 50}, std::tuple{"A-06-2B", "'  UN'", 10}})
        base.Ejecutar(QString("INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, "
                              "IDUNIDADBASE, CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) VALUES "
                              "('2025-12-20', 'ING', '0001', '00009990', 'R', '%1', %2, %3, 'L251215-01', '   1', "
                              "'%4', 'DEMO', 0)")
                          .arg(kArticulo, unidad)
                          .arg(cantidad)
                          .arg(posicion));
    const int antes = Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN");

    Iniciar("@DEPOSITO=1;");
    v->cmdFiltrar->click();
    const int fila = FilaDe("10061", "L251215-01");
    ASSERT_GT(fila, 0);
    EXPECT_EQ(Grilla().TextMatrix(fila, 7), QString("228"));

    QStringList propuesta;
    op->ManejarModalDe<frmPosicionZeduvov>([&](frmPosicionZeduvov& p) {
        // While the picker is open the main window takes no input.
        Escribir(&Grilla(), "9");
        EXPECT_EQ(Editor().Text(), QString("228"));
        const vq::FlexGrid& g = *p.MSFlexGrid1;
        for (int r = 1; r < g.Rows(); ++r)
            if (!g.TextMatrix(r, 0).isEmpty()) propuesta << g.TextMatrix(r, 0) + " " + g.TextMatrix(r, 5);
        Tecla(p.MSFlexGrid1, Qt::Key_F2);
    });
    Transferir(fila, "228");

    EXPECT_EQ(propuesta, (QStringList{"P-01 ", "P-02 ", "A-06-2 96", "A-06-2B 10", "A-03-1 36", "B-04-4 86",
                                      "B-01-3 "}));
    // One document, numbered when its first line was saved.
    EXPECT_EQ(Caja("NUMERO"), QString("00000002"));
    EXPECT_TRUE(v->ComprobanteGrabado);
    const auto filas = base.Filas("SELECT IDPOSICION, CANTIDAD, SUCURSAL, NUMERO, LETRA FROM V_MV_STOCK_QUIRSEN "
                                  "WHERE TC='TRP' AND NUMERO='00000002' ORDER BY ID");
    EXPECT_EQ(filas, (std::vector<QStringList>{{"A-06-2", "-96.0", "0001", "00000002", "X"},
                                               {"A-06-2B", "-10.0", "0001", "00000002", "X"},
                                               {"A-03-1", "-36.0", "0001", "00000002", "X"},
                                               {"B-04-4", "-86.0", "0001", "00000002", "X"},
                                               {QString(), "228.0", "0001", "00000002", "X"}}));
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN"), antes + 5);
    // The grid was reloaded: the line is gone and the balances dropped.
    EXPECT_EQ(FilaDe("10061", "L251215-01"), -1);
    EXPECT_FALSE(Editor().isVisible());
    const auto saldos = base.Filas(QString("SELECT idposicion, saldoarticulo FROM ac_saldoslayout WHERE "
                                           "iddeposito='   1' AND IDARTICULO='%1' AND NROLOTE='L251215-01' "
                                           "ORDER BY idposicion")
                                       .arg(kArticulo));
    EXPECT_EQ(saldos, (std::vector<QStringList>{{"A-03-1", "0.0"},
                                                {"A-06-2", "0.0"},
                                                {"A-06-2B", "0.0"},
                                                {"B-01-3", "48.0"},
                                                {"B-04-4", "22.0"},
                                                {"P-01", "50.0"},
                                                {"P-02", "50.0"}}));

    // The next line keeps the document's number.
    const int otra = FilaDe("10012", "L260128-11");
    ASSERT_GT(otra, 0);
    op->ManejarModalDe<frmPosicionZeduvov>([](frmPosicionZeduvov& p) { p.CmdAceptar->click(); });
    Transferir(otra, "37.5");
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' AND NUMERO='00000002' AND "
                     "IDARTICULO='                    10012'"),
              2);
    EXPECT_EQ(base.Valor("SELECT CANTIDAD FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' AND IDPOSICION='E-05-2'"),
              QString("-37.5"));
    EXPECT_EQ(Contar("SELECT COUNT(DISTINCT NUMERO) FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' AND NUMERO > '00000001'"), 1);
}

// The search list and the status bar's order name the columns as the grid's
// captions do, and list none of the hidden ones; a search by a captioned
// entry reads its field.
TEST_F(VentanaPrincipal, TheSearchListAndTheOrderUseTheGridsCaptions) {
    Iniciar("@DEPOSITO=1;");
    v->cmdFiltrar->click();
    QComboBox& lista = *v->DiRaRiru1->CboFiltroCampo();
    QStringList textos;
    for (int i = 0; i < lista.count(); ++i) textos << lista.itemText(i);
    EXPECT_EQ(textos, (QStringList{"Todos", "Artículo", "Descripción", "Lote", "Unidad", "Cantidad", "Transferir"}));

    Grilla().SetCol(3);
    v->DiRaRiru1->ImgOrdenDesc()->click();
    EXPECT_EQ(v->DiRaRiru1->StatusBar1()->text(), QString::fromUtf8(" Orden: Lote descendente"));
    EXPECT_EQ(lista.currentText(), QString("Todos"));

    lista.setCurrentIndex(lista.findText("Lote"));
    v->DiRaRiru1->TxtBuscar()->SetText("L251215-01");
    v->DiRaRiru1->Toolbar1_ButtonClick("BUSCAR");
    ASSERT_GT(Grilla().Rows(), 1);
    for (int r = 1; r < Grilla().Rows(); ++r) EXPECT_EQ(Grilla().TextMatrix(r, 3), QString("L251215-01"));
    EXPECT_EQ(lista.currentText(), QString("Lote"));
}

TEST_F(VentanaPrincipal, QuantitiesThatSaveNothing) {
    Iniciar("@DEPOSITO=1;");
    v->cmdFiltrar->click();
    const int fila = FilaDe("10061", "L251215-01");
    ASSERT_GT(fila, 0);
    const int antes = Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN");

    ASSERT_GT(Grilla().Rows(), 3);
    const QString pendiente = Grilla().TextMatrix(1, 7);
    op->ResponderMsgBox(vq::mb::OK, "El Valor Ingresado no puede ser mayor al de la cantidad de la posicion \r\n"
                                    "La cantidad pendiente de la línea es " + pendiente + ".");
    Transferir(1, QString::number(pendiente.toDouble() + 1));
    EXPECT_EQ(Grilla().TextMatrix(1, 8), QString());  // the emptied editor was committed
    EXPECT_EQ(Grilla().Row(), 1);                      // and the cursor stays on the line
    EXPECT_EQ(Grilla().Col(), 8);
    EXPECT_FALSE(Editor().isVisible());

    // Cancelling the picker leaves 0 and empty lists.
    op->ManejarModalDe<frmPosicionZeduvov>([](frmPosicionZeduvov& p) { Tecla(p.MSFlexGrid1, Qt::Key_Escape); });
    Transferir(fila, "100");
    EXPECT_EQ(Grilla().TextMatrix(fila, 8), QString("0"));
    EXPECT_EQ(Grilla().TextMatrix(fila, 9), QString());
    EXPECT_EQ(Grilla().TextMatrix(fila, 10), QString());

    Transferir(fila, "0");  // no picker, nothing saved
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN"), antes);
    EXPECT_FALSE(v->ComprobanteGrabado);
    EXPECT_EQ(Caja("NUMERO"), QString("00000002"));
}

TEST_F(VentanaPrincipal, AFailedSaveShowsOnlyItsOwnMessage) {
    Iniciar("@DEPOSITO=1;");
    v->cmdFiltrar->click();
    const int fila = FilaDe("10061", "L251215-01");
    ASSERT_GT(fila, 0);
    const int antes = Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN");
    op->ManejarModalDe<frmPosicionZeduvov>([this](frmPosicionZeduvov& p) {
        // Another workstation empties A-03-1 while the picker is open.
        base.Ejecutar(QString("INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, "
                              "IDUNIDADBASE, CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) VALUES "
                              "('2026-03-04', 'TRP', '0001', '00000009', 'X', '%1', '  UN', -36, 'L251215-01', "
                              "'   1', 'A-03-1', 'OTRO', 0)")
                          .arg(kArticulo));
        p.CmdAceptar->click();
    });
    op->ResponderMsgBox(vq::mb::OK);
    Transferir(fila, "228");
    ASSERT_EQ(op.Avisos().size(), 2u);  // the picker, then the one message
    EXPECT_TRUE(op.Aviso(1).texto.startsWith("La Posicion A-03-1 ya no tiene saldo suficiente"));
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN"), antes + 1);
    EXPECT_FALSE(v->ComprobanteGrabado);
    EXPECT_TRUE(v->ErrorValidacion);
    // The reloaded grid keeps the cursor on the refused line, for this Enter
    // and not a later one.
    EXPECT_EQ(QApplication::focusWidget(), &Grilla());
    EXPECT_EQ(Grilla().Row(), FilaDe("10061", "L251215-01"));
    EXPECT_EQ(Grilla().Col(), 8);
    EXPECT_FALSE(v->DiRaRiru1->StatusBar1()->text().contains("grabada"));
    const int otra = Grilla().Row() == 1 ? 2 : 1;
    op->ResponderMsgBox(vq::mb::OK);
    Transferir(otra, "999999");
    EXPECT_EQ(Grilla().Row(), otra);
}

// A pending line without unit: the message says why, the cell is left empty
// and closed, and no picker opens, then or on the next key.
TEST_F(VentanaPrincipal, ALineWithoutUnitSaysSoAndOpensNoPicker) {
    base.Ejecutar(QString("INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, "
                          "IDUNIDADBASE, CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) VALUES "
                          "('2026-03-04', 'REM', '0002', '00000778', 'Z', '%1', NULL, -5, 'L251215-01', '   1', "
                          "NULL, 'Ñoño', 0)")
                      .arg(kArticulo));
    Iniciar("@DEPOSITO=1;");
    v->cmdFiltrar->click();
    int fila = -1;
    for (int r = 1; r < Grilla().Rows(); ++r)
        if (Grilla().TextMatrix(r, 1).trimmed() == "10061" && Grilla().TextMatrix(r, 6).trimmed().isEmpty()) fila = r;
    ASSERT_GT(fila, 0);
    const int antes = Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN");
    op->ResponderMsgBox(vq::mb::OK, "La línea no tiene unidad: no se puede tomar saldo de ninguna posición del "
                                    "depósito.\r\nTiene saldo en: UN. Una cantidad nunca se toma de otra unidad.");
    Transferir(fila, "5");  // a picker shown would be a modal the script does not expect
    ASSERT_EQ(op.Avisos().size(), 1u);
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::Critical);
    EXPECT_FALSE(Editor().isVisible());
    EXPECT_EQ(Grilla().TextMatrix(fila, 8), QString());
    EXPECT_EQ(Grilla().Row(), fila);
    Tecla(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(op.Avisos().size(), 1u);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN"), antes);
}

TEST_F(VentanaPrincipal, TheComboTakesOnlyEnterAndArrowsAndRenumbers) {
    Iniciar("@DEPOSITO=1;");
    v->Campo("NUMERO").SetText("00000077");
    Tecla(v->CmbLista, Qt::Key_Backspace, "\b");
    EXPECT_EQ(v->CmbLista->currentIndex(), 0);
    EXPECT_EQ(Caja("NUMERO"), QString("00000002"));
    v->ComprobanteGrabado = true;  // a document with saved lines keeps its number
    v->Campo("NUMERO").SetText("00000077");
    Tecla(v->CmbLista, Qt::Key_Down);
    EXPECT_EQ(Caja("NUMERO"), QString("00000077"));
}

TEST_F(VentanaPrincipal, CommandBarStatesFollowTheEntryMode) {
    Iniciar("@DEPOSITO=1;");
    const auto estados = [this] {
        QString r;
        for (int i = 1; i <= 8; ++i)
            if (i != 5) r += v->Brimlet1->EstadoBoton(i) ? '1' : '0';
        return r;
    };
    EXPECT_EQ(estados(), QString("1000111"));  // NUEVO BORRAR CANCELAR GRABAR CONSULTAR REPORTE CERRAR
    v->cmdFiltrar->click();
    EXPECT_EQ(estados(), QString("1010111"));
    // F10 closes from the grid as well.
    Tecla(&Grilla(), Qt::Key_F10);
    EXPECT_FALSE(v->isVisible());
}

TEST_F(VentanaPrincipal, CerrarEndsTheSession) {
    Iniciar("@DEPOSITO=1;");
    const QString id = base.Valor("SELECT MAX(ID) FROM CONTROL_ACCESO");
    v->Brimlet1->Pulsar("CERRAR");
    EXPECT_FALSE(v->isVisible());
    EXPECT_FALSE(base.Valor(QString("SELECT EGRESO FROM CONTROL_ACCESO WHERE ID=%1").arg(id)).isEmpty());
}

}  // namespace
