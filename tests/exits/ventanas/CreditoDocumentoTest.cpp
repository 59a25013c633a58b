// Two exit documents asking for one line: what is saved from the newer
// document's grid is that document's, not the oldest's. Through the main
// window started on the document, its picker and its grid.
#include "exits/frmPosicionZeduvov.h"
#include "exits/ventanas/VentanaPrincipal.h"

#include <QPushButton>

namespace {

class CreditoDocumento : public VentanaPrincipal {
protected:
    // What a document's grid shows of the line (the view it reads).
    QString PendienteDe(const char* cpte) const {
        return base.Valor(QString("SELECT IFNULL(SUM(Cantidadneg), 0) FROM Stk_Quirsen_Sin_zudozed_cpte WHERE "
                                  "tc = 'REM' AND idcomprobante = '%1' AND IdArticulo = '%2' AND NroLote = 'L251215-01'")
                              .arg(cpte, kArticulo));
    }
    void GuardarDesdeLaGrilla(const QString& cantidad) {
        const int fila = FilaDe("10061", "L251215-01");
        ASSERT_GT(fila, 0);
        op->ManejarModalDe<frmPosicionZeduvov>([](frmPosicionZeduvov& p) { p.CmdAceptar->click(); });
        Transferir(fila, cantidad);
    }
};

TEST_F(CreditoDocumento, ALineSavedFromTheNewerDocumentsGridIsThatDocuments) {
    // REM 2160, newer than 2109, asks for 24 of the line 2109 asks 228 of.
    base.Ejecutar(QString("INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, "
                          "IDUNIDADBASE, CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) VALUES "
                          "('2026-03-05', 'REM', '0001', '00002160', 'R', '%1', '  UN', -24, 'L251215-01', '   1', "
                          "NULL, 'VENTAS', 0)")
                      .arg(kArticulo));
    ASSERT_EQ(PendienteDe("000100002160R"), "24.0");

    Iniciar("@TC=REM;@IDCOMPROBANTE=000100002160R;@DEPOSITO=1;");
    ASSERT_EQ(Grilla().TextMatrix(FilaDe("10061", "L251215-01"), 7), QString("24"));
    GuardarDesdeLaGrilla("12");
    EXPECT_EQ(PendienteDe("000100002160R"), "12.0");
    EXPECT_EQ(PendienteDe("000100002109R"), "228.0");
    EXPECT_EQ(Grilla().TextMatrix(FilaDe("10061", "L251215-01"), 7), QString("12"));

    GuardarDesdeLaGrilla("12");
    EXPECT_EQ(PendienteDe("000100002160R"), "0");
    EXPECT_EQ(FilaDe("10061", "L251215-01"), -1);
    // The older document still asks for all of its quantity, and the
    // deposit's line is what the documents add up to.
    EXPECT_EQ(PendienteDe("000100002109R"), "228.0");
    EXPECT_EQ(base.Valor(QString("SELECT Cantidadneg FROM Stk_Quirsen_Sin_Zudozed WHERE idDeposito = '   1' AND "
                                 "IdArticulo = '%1' AND NroLote = 'L251215-01'")
                             .arg(kArticulo)),
              "228.0");
    for (const vq::Aviso& a : op.Avisos())
        if (a.tipo == vq::TipoAviso::MsgBox) ADD_FAILURE() << a.texto.toStdString();
}

}  // namespace
