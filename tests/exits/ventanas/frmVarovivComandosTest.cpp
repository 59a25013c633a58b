// The main window's recall of a saved document, its toolbar commands with
// the transfer report, and the automatic proposal over the whole grid.
#include "exits/frmPosicionZeduvov.h"
#include "exits/ventanas/VentanaPrincipal.h"
#include "platform/suite/Brimlet.h"
#include "platform/suite/ClsAvance.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>

namespace {

// Adds to the main-window fixture a recall of the demo transfer that fills the header directly, a
// list of the report files written, and a count of transfer movements that the tests compare
// before and after a command.
class Comandos : public VentanaPrincipal {
protected:
    // Types the saved demo transfer into the header and confirms its letter.
    void Recuperar() {
        // The three boxes are filled without keys, and only the letter goes through CampoValida;
        // the tests below expect that step to load the saved transfer 0001-00000001-X in
        // ModoModificacion.
        v->Campo("SUCURSAL").SetText("1");
        v->Campo("NUMERO").SetText("1");
        v->Campo("LETRA").SetText("X");
        v->CampoValida(v->Campo("LETRA"));
    }
    // Lists only the PDF file names in the demo base's reportes folder; the tests expect one after
    // a printed report and none when nothing was printed.
    QStringList Reportes() const {
        return QDir(base.Carpeta() + "/reportes").entryList({"*.pdf"}, QDir::Files);
    }
    // Counts every TRP row, cancelled or not and with or without a position, so a test sees any
    // row that a command adds or removes.
    int MovimientosTRP() const { return Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP'"); }
};

TEST_F(Comandos, TheLetterOfASavedDocumentShowsItAgain) {
    // The window starts on deposit 2, but the recall shows the document's own deposit 1 and clears
    // SUCURSAL_Cpte.
    Iniciar("@DEPOSITO=2;");
    v->Campo("SUCURSAL_Cpte").SetText("0001");
    Recuperar();
    EXPECT_FALSE(v->ModoAlta);
    EXPECT_TRUE(v->ModoModificacion);
    EXPECT_EQ(Caja("IdDeposito"), QString("   1"));
    EXPECT_EQ(v->LblDescDeposito->text(), QString("Deposito Central"));
    EXPECT_EQ(v->lblDescMotivo->text(), QString("Transferencia entre posiciones"));
    EXPECT_EQ(Caja("FECHA"), QString("03/03/2026"));
    EXPECT_EQ(Caja("SUCURSAL_Cpte"), QString());
    EXPECT_FALSE(v->cmdFiltrar->isEnabled());
    // Every header box in TxtFields is disabled while the grid stays enabled, so only the lines of
    // a recalled document can change.
    for (vq::TextBox* c : v->TxtFields) EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(Grilla().Enabled());
    // Columns 4, 5, 9, 10 and 11 are hidden with width 0; 9 and 10 still hold the line's
    // quantities and positions as pipe-delimited lists, here |48| and |C-08-3|.
    for (int c : {4, 5, 9, 10, 11}) EXPECT_EQ(Grilla().ColWidth(c), 0) << c;
    const int a = FilaDe("10003", "L260101-14");
    const int b = FilaDe("10001", "L251215-21");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(Grilla().TextMatrix(a, 7), QString("12"));
    EXPECT_EQ(Grilla().TextMatrix(a, 8), QString("12"));
    EXPECT_EQ(Grilla().TextMatrix(b, 9), QString("|48|"));
    EXPECT_EQ(Grilla().TextMatrix(b, 10), QString("|C-08-3|"));
    // The recall raised no message box.
    EXPECT_TRUE(op.Avisos().empty());
}

// The pending grid and a recalled document's show one set of captions, each
// wide enough for its column.
TEST_F(Comandos, BothGridsShowTheSameCaptionsAndTheyFit) {
    // Collects the captions of visible columns from column 1 on, skipping width-0 ones, and checks
    // inline that each width covers the text width of its caption.
    const auto titulos = [this] {
        QStringList t;
        for (int c = 1; c < Grilla().Cols(); ++c) {
            if (Grilla().ColWidth(c) == 0) continue;
            t << Grilla().ColCaption(c);
            EXPECT_GE(Grilla().ColWidth(c), Grilla().TextWidth(Grilla().ColCaption(c))) << c;
        }
        return t;
    };
    Iniciar("@DEPOSITO=1;");
    v->cmdFiltrar->click();
    const QStringList pendientes = titulos();
    EXPECT_EQ(pendientes, (QStringList{QString::fromUtf8("Artículo"), QString::fromUtf8("Descripción"), "Lote",
                                       "Unidad", "Cantidad", "Transferir"}));
    // Cancel asks first; the queued Yes lets it clear the pending grid before the recall loads the
    // document's grid.
    op->ResponderMsgBox(vq::mb::Yes, "¿Realmente desea abandonar la carga de datos?");
    v->Brimlet1_Click("CANCELAR");
    Recuperar();
    EXPECT_EQ(titulos(), pendientes);
}

TEST_F(Comandos, ARecalledLineIsConfirmedAgainThroughThePicker) {
    Iniciar("@DEPOSITO=1;");
    Recuperar();
    const int a = FilaDe("10003", "L260101-14");
    ASSERT_GT(a, 0);
    QString cantidad;
    // Runs when the picker opens as a modal: it reads the first row's Cantidad cell, column 5,
    // then accepts.
    op->ManejarModalDe<frmPosicionZeduvov>([&](frmPosicionZeduvov& p) {
        cantidad = p.MSFlexGrid1->TextMatrix(1, 5);
        p.CmdAceptar->click();
    });
    // Typing into column 8 of the line and pressing Enter is what opens the picker.
    Transferir(a, "12");
    EXPECT_EQ(cantidad, QString("12"));  // the line's earlier choice
    // The saved row with a position holds the quantity negated, read back as -12.0, at E-05-4.
    EXPECT_EQ(base.Filas("SELECT IDPOSICION, CANTIDAD FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' AND NUMERO='00000001' "
                         "AND trim(IDARTICULO)='10003' AND IDPOSICION IS NOT NULL"),
              (std::vector<QStringList>{{"E-05-4", "-12.0"}}));
    EXPECT_EQ(FilaDe("10003", "L260101-14"), a);  // the grid shows the work table again
    EXPECT_EQ(op.Avisos().size(), 1u);            // the picker only
}

TEST_F(Comandos, KeysThatChangeNothing) {
    // Loaded from a REM document by its ID, so the header is already locked in detail entry.
    Iniciar("@TC=REM;@IDCOMPROBANTE=000100002109R;@DEPOSITO=1;");
    const int filas = Grilla().Rows();
    v->Brimlet1_Click("OTRA");
    v->Brimlet1_Click("grabar");  // the header is locked in detail entry
    v->Brimlet1_Click("BORRAR");  // a new document: nothing to delete
    op->ResponderMsgBox(vq::mb::No, "¿Realmente desea abandonar la carga de datos?");
    v->Brimlet1_Click("Cancelar");
    // YesNo + Question + DefaultButton2 makes No the default answer to the abandon question.
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::YesNo + vq::mb::Question + vq::mb::DefaultButton2);
    EXPECT_EQ(op.Aviso(0).titulo, QString("Aviso al Operador"));
    EXPECT_EQ(op.Avisos().size(), 1u);
    // The row count is unchanged: none of the four commands touched the grid.
    EXPECT_EQ(Grilla().Rows(), filas);
    EXPECT_TRUE(v->Brimlet1->EstadoBoton3());
    EXPECT_FALSE(v->Campo("NUMERO").isEnabled());
}

TEST_F(Comandos, CancelAndNewStartANewDocument) {
    Iniciar("@TC=REM;@IDCOMPROBANTE=000100002109R;@DEPOSITO=1;");
    op->ResponderMsgBox(vq::mb::Yes, "¿Realmente desea abandonar la carga de datos?");
    v->Brimlet1_Click("CANCELAR");
    // After Cancel answered Yes, button 3 is off and NUMERO and the filter button are enabled
    // again, the state in which a document can be recalled.
    EXPECT_FALSE(v->Brimlet1->EstadoBoton3());
    EXPECT_TRUE(v->Campo("NUMERO").isEnabled());
    EXPECT_TRUE(v->cmdFiltrar->isEnabled());

    Recuperar();
    ASSERT_TRUE(v->ModoModificacion);
    EXPECT_EQ(Caja("NUMERO"), QString("00000001"));  // the key as the document is stored
    // NUEVO from a recalled document moves to the next number, 00000001 to 00000002.
    v->Brimlet1_Click("NUEVO");
    EXPECT_TRUE(v->ModoAlta);
    EXPECT_FALSE(v->ModoModificacion);
    EXPECT_EQ(Caja("NUMERO"), QString("00000002"));
}

// Cancelled on page 2 of the pending lines: the grid is empty and its pager
// says so, with no page left to choose or turn to.
TEST_F(Comandos, CancelEmptiesThePagerWithTheGrid) {
    Iniciar("@DEPOSITO=1;");
    v->cmdFiltrar->click();
    DiRaRiruUDB& grilla = *v->DiRaRiru1;
    // A page size of 2 spreads the pending lines over at least two pages, so the test can move to
    // page 2 before cancelling.
    grilla.SetPageSize(2);
    grilla.CargarPaginas();
    ASSERT_GE(grilla.UltimaPagina(), 2);
    grilla.cmdSiguiente_Click();
    ASSERT_EQ(grilla.PaginaActual(), 2);
    // True only when every cell from row 1 and column 1 on is empty.
    const auto sinFilas = [this] {
        for (int r = 1; r < Grilla().Rows(); ++r)
            for (int c = 1; c < Grilla().Cols(); ++c)
                if (!Grilla().TextMatrix(r, c).isEmpty()) return false;
        return true;
    };
    op->ResponderMsgBox(vq::mb::Yes, "¿Realmente desea abandonar la carga de datos?");
    v->Brimlet1_Click("CANCELAR");
    // The pager text must equal what TextoPagina builds for 0 and 0, and the page selector must
    // have no entries.
    EXPECT_EQ(grilla.LblPaginas()->text(), TextoPagina(0, 0));
    EXPECT_EQ(grilla.CboPagSelect()->count(), 0);
    EXPECT_TRUE(sinFilas());
    // Turning to the next or last page after the cancel must bring no rows back.
    grilla.cmdSiguiente_Click();
    grilla.cmdUltimo_Click();
    EXPECT_EQ(grilla.LblPaginas()->text(), TextoPagina(0, 0));
    EXPECT_TRUE(sinFilas());
}

TEST_F(Comandos, DeleteAskedAndConfirmed) {
    Iniciar("@DEPOSITO=1;");
    Recuperar();
    // Counted before the question, so the No answer can be shown to leave every TRP row in place.
    const int antes = MovimientosTRP();
    op->ResponderMsgBox(vq::mb::No, "Esta seguro que desea eliminar la Transferencia 0001-00000001-X?");
    v->Brimlet1_Click("BORRAR");
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::YesNo + vq::mb::Question + vq::mb::DefaultButton2);
    EXPECT_EQ(MovimientosTRP(), antes);
    EXPECT_TRUE(v->ModoModificacion);

    // Two answers are queued for one BORRAR: Yes to the question, then OK to the notice that the
    // transfer was deleted.
    op->ResponderMsgBox(vq::mb::Yes, "Esta seguro que desea eliminar la Transferencia 0001-00000001-X?");
    op->ResponderMsgBox(vq::mb::OK, "Se eliminó la Transferencia 0001-00000001-X.");
    v->Brimlet1_Click("BORRAR");
    // No uncancelled TRP row remains after the delete.
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' AND ANULADO=0"), 0);
    EXPECT_TRUE(v->ModoAlta);
    EXPECT_FALSE(v->ModoModificacion);
    EXPECT_EQ(Caja("NUMERO"), QString("00000002"));  // a deleted document keeps its number
}

TEST_F(Comandos, TheReportPrintsTheShownDocument) {
    Iniciar("@DEPOSITO=1;");
    Recuperar();
    QString titulo;
    // ManejarModal runs on the next modal widget, here the report preview, and keeps its title.
    op->ManejarModal([&](QWidget& w) { titulo = w.windowTitle(); });
    v->Brimlet1_Click("reporte");
    EXPECT_EQ(v->NombreReporte, QString("RP_AsignacionUbicacion"));
    EXPECT_EQ(titulo, QString("Asignacion de Posiciones (Zeduvov) 0001-00000001-X"));
    const QStringList pdf = Reportes();
    ASSERT_EQ(pdf.size(), 1);
    // The PDF text is checked only when pdftotext is on the path; without it the test stops after
    // the file count.
    const QString programa = QStandardPaths::findExecutable("pdftotext");
    if (programa.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QProcess p;
    // -layout keeps the columns in line and - sends the text to standard output, read once the
    // process ends or 20 seconds pass.
    p.start(programa, {"-layout", base.Carpeta() + "/reportes/" + pdf[0], "-"});
    p.waitForFinished(20000);
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // The document key, both positions, a batch and the quantities 48 and 12 of the recalled lines
    // must all appear.
    for (const char* t : {"0001-00000001-X", "C-08-3", "E-05-4", "L251215-21", "48", "12"})
        EXPECT_TRUE(texto.contains(t)) << t;
}

TEST_F(Comandos, F7WithNothingAssignedSaysSoAndWritesNoFile) {
    Iniciar("@DEPOSITO=1;");
    op->ResponderMsgBox(vq::mb::OK, "El comprobante no tiene posiciones asignadas: no hay nada que imprimir.");
    // F7 goes to whatever holds the focus; with no document recalled, only the notice is expected.
    Tecla(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_EQ(op.Avisos().size(), 1u);  // no preview
    EXPECT_TRUE(Reportes().isEmpty());
}

TEST_F(Comandos, TheReportPreviewOpensAtPageWidthInMostOfTheScreen) {
    Iniciar("@DEPOSITO=1;");
    Recuperar();
    // Starts as CustomZoom so that a preview which never opens fails the FitToWidth check.
    QPrintPreviewWidget::ZoomMode modo = QPrintPreviewWidget::CustomZoom;
    qreal zoomAncho = 0, zoomPagina = 0;
    QSize tamano;
    op->ManejarModal([&](QWidget& w) {
        auto* vista = w.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(vista, nullptr);
        QApplication::processEvents();
        modo = vista->zoomMode();
        tamano = w.size();
        zoomAncho = vista->zoomFactor();
        // fitInView switches to whole-page zoom; its factor is the baseline that the width zoom
        // must exceed by more than 20 percent.
        vista->fitInView();
        zoomPagina = vista->zoomFactor();
    });
    Tecla(QApplication::focusWidget(), Qt::Key_F7);
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(modo, QPrintPreviewWidget::FitToWidth);
    // The preview must take at least three quarters of the available screen in each direction.
    EXPECT_GE(tamano.width(), pantalla.width() * 3 / 4);
    EXPECT_GE(tamano.height(), pantalla.height() * 3 / 4);
    EXPECT_GT(zoomAncho, zoomPagina * 1.2) << "larger than the whole page";
}

TEST_F(Comandos, AutomaticProposalAnsweredNoChangesNothing) {
    Iniciar("@TC=REM;@IDCOMPROBANTE=000100002109R;@DEPOSITO=1;");
    const int antes = MovimientosTRP();
    op->ResponderMsgBox(vq::mb::No, "Este proceso asignara automaticamente las posiciones para todo el Formulario\r\n"
                                    "Desea Continuar?");
    // ProponerPosiciones asks before it starts; the No answer must end it with no other notice and
    // no new rows.
    v->ProponerPosiciones();
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::YesNo + vq::mb::Exclamation);
    EXPECT_EQ(op.Aviso(0).titulo, QString("Atencion!"));
    EXPECT_EQ(op.Avisos().size(), 1u);
    EXPECT_EQ(MovimientosTRP(), antes);
}

TEST_F(Comandos, AutomaticProposalSavesEveryLineItCanCover) {
    Iniciar("@TC=REM;@IDCOMPROBANTE=000100002109R;@DEPOSITO=1;");
    const int lineas = Grilla().Rows() - 1;
    ASSERT_GT(lineas, 0);
    const int antes = MovimientosTRP();
    // The first Yes starts the proposal; the No declines the printed record offered in the final
    // message.
    op->ResponderMsgBox(vq::mb::Yes);
    op->ResponderMsgBox(vq::mb::No);
    v->ProponerPosiciones();
    ASSERT_EQ(op.Avisos().size(), 2u);
    const QString fin = op.Aviso(1).texto;
    EXPECT_TRUE(fin.startsWith("Se ha Propuesto ")) << fin.toStdString();
    EXPECT_TRUE(fin.endsWith(" Posiciones\r\nDesea Imprimir un testigo con las posiciones propuestas?"));
    // The count starts at character 16, just after "Se ha Propuesto ", and runs to the next space.
    const int propuestas = fin.mid(16).section(' ', 0, 0).toInt();
    EXPECT_GT(propuestas, 0);
    EXPECT_LE(propuestas, lineas);
    // Each proposed line saved: its positions and one row without position.
    EXPECT_GE(MovimientosTRP() - antes, 2 * propuestas);
    // Exactly one row without a position for each proposed line, all under the new number
    // 00000002.
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' AND IDPOSICION IS NULL AND "
                     "NUMERO='00000002'"),
              propuestas);
    const int l = FilaDe("10061", "L251215-01");
    ASSERT_GT(l, 0);
    // Column 10 lists the positions chosen for this line, pipe-delimited.
    EXPECT_EQ(Grilla().TextMatrix(l, 10), QString("|A-06-2|A-03-1|B-04-4|"));
    // The automatic flag is cleared and the progress window closed once the proposal ends.
    EXPECT_FALSE(v->ProposicionAutomatica);
    EXPECT_FALSE(vq::Avance().Abierta());
}

TEST_F(Comandos, AutomaticProposalWithoutStockSaysSo) {
    // Deleting every positioned stock row leaves nothing the proposal can cover.
    base.Ejecutar("DELETE FROM V_MV_STOCK_QUIRSEN WHERE IDPOSICION IS NOT NULL");
    Iniciar("@TC=REM;@IDCOMPROBANTE=000100002109R;@DEPOSITO=1;");
    const int antes = MovimientosTRP();
    ASSERT_GT(Grilla().Rows(), 1);
    op->ResponderMsgBox(vq::mb::Yes);
    op->ResponderMsgBox(vq::mb::OK, "No Se Propusieron Posiciones!");
    v->ProponerPosiciones();
    // The second notice is an OK-only exclamation, and the TRP count shows nothing was saved.
    EXPECT_EQ(op.Aviso(1).estilo, vq::mb::OKOnly + vq::mb::Exclamation);
    EXPECT_EQ(op.Avisos().size(), 2u);
    EXPECT_EQ(MovimientosTRP(), antes);
}

}  // namespace
