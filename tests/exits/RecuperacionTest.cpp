// Recalling a saved transfer document: its lines rebuilt in the work table
// (one per article and batch, the positions and quantities as lists, the
// sign of the saved rows turned back), the statements, and a recalled line
// going through the picker and the save again.
#include "EntornoExits.h"
#include "LineaPrueba.h"
#include "exits/GrabacionLinea.h"
#include "exits/Recuperacion.h"
#include "exits/SelectorPosiciones.h"

#include <gtest/gtest.h>

namespace {

const ClaveComprobante kDemo{"0001", "00000001", "X"};
const ClaveComprobante kPrueba{"0001", "00000009", "X"};

class RecuperacionDemo : public PruebaDemo {
protected:
    // A document of our own: article 10005 in two batches (two rows in the
    // first), article 10020 without batch, and a row without position.
    void CrearDocumento() {
        base.Ejecutar(
            "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, CANTIDAD, "
            "NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO, idmotivostock) VALUES "
            "('2026-03-04','TRP','0001','00000009','X','                    10005','  UN',-5,'L1','   1','P1','DEMO',0,'   6'),"
            "('2026-03-04','TRP','0001','00000009','X','                    10005','  UN',-3,'L1','   1','P2','DEMO',0,'   6'),"
            "('2026-03-04','TRP','0001','00000009','X','                    10005','  UN',-1.5,'L2','   1','P1','DEMO',0,'   6'),"
            "('2026-03-04','TRP','0001','00000009','X','                    10005','  UN',-2.25,'L2','   1','P3','DEMO',0,'   6'),"
            "('2026-03-04','TRP','0001','00000009','X','                    10020','  KG',-7,NULL,'   1','P4','DEMO',0,'   6'),"
            "('2026-03-04','TRP','0001','00000009','X','                    10020','  KG',7,NULL,'   1',NULL,'DEMO',0,'   6')");
    }
    std::vector<QStringList> Auxiliar(const ClaveComprobante& c) const {
        return base.Filas(QString("SELECT trim(IDARTICULO), NROLOTE, IDUNIDADBASE, CANTIDAD, CantidadATransferir, "
                                  "CANTIDADES, POSICIONES, DESCRIPCION FROM Aux_V_MV_STOCK_QUIRSEN WHERE NUMERO='%1' "
                                  "ORDER BY IDARTICULO, NROLOTE")
                              .arg(c.numero));
    }
};

TEST(Recuperacion, KeyFromTheHeaderBoxes) {
    const ClaveComprobante c = ClaveDeCajas(" 1", "45", " x ");
    EXPECT_EQ(c.sucursal, QStringLiteral("0001"));
    EXPECT_EQ(c.numero, QStringLiteral("00000045"));
    EXPECT_EQ(c.letra, QStringLiteral("x"));
}

TEST(Recuperacion, StatementsQuoteEveryValue) {
    const DB_Dll db;
    const ClaveComprobante c{"0001", "00000009", "'"};
    const QString movimientos = SentenciaMovimientos(db, c, "10'05", "O'Neill", "C'J");
    for (const char* literal : {"IDARTICULO='10''05'", "nrolote='O''Neill'", "IDUNIDADBASE='C''J'", "letra=''''"})
        EXPECT_TRUE(movimientos.contains(literal)) << literal << " in " << movimientos.toStdString();
    EXPECT_EQ(SentenciaGrillaAuxiliar(db, kDemo),
              "Select IdArticulo,Descripcion,NroLote,idDeposito,idPosicion,idUnidadBase AS idUnidadArticulo,Cantidad,"
              "CantidadATransferir as Transferir, Cantidades, Posiciones,id From Aux_V_MV_STOCK_QUIRSEN where "
              "sucursal='0001' and numero='00000001' and letra='X' and tc='TRP'");
}

TEST_F(RecuperacionDemo, OneLinePerArticleAndBatchWithPositiveQuantities) {
    CrearDocumento();
    ASSERT_TRUE(RecuperarLineas(db(), kPrueba));
    const auto filas = Auxiliar(kPrueba);
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].mid(0, 7), (QStringList{"10005", "L1", "  UN", "8.0", "8.0", "|5|3|", "|P1|P2|"}));
    EXPECT_EQ(filas[1].mid(0, 7), (QStringList{"10005", "L2", "  UN", "3.75", "3.75", "|1.5|2.25|", "|P1|P3|"}));
    // No batch: an empty text, not NULL; the row without position is left out.
    EXPECT_EQ(filas[2].mid(0, 7), (QStringList{"10020", "", "  KG", "7.0", "7.0", "|7|", "|P4|"}));
    EXPECT_FALSE(filas[2][1].isNull());
    EXPECT_FALSE(filas[0][7].isEmpty());  // the article's description
}

TEST_F(RecuperacionDemo, TheDemoTransferAndRecallingAgain) {
    ASSERT_TRUE(RecuperarLineas(db(), kDemo));
    ASSERT_TRUE(RecuperarLineas(db(), kDemo));  // the same document again replaces its lines
    const auto filas = Auxiliar(kDemo);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0][0], QStringLiteral("10001"));
    EXPECT_EQ(filas[0][1], QStringLiteral("L251215-21"));
    EXPECT_EQ(filas[0][5], QStringLiteral("|48|"));
    EXPECT_EQ(filas[0][6], QStringLiteral("|C-08-3|"));
    EXPECT_EQ(filas[1][0], QStringLiteral("10003"));
    EXPECT_EQ(filas[1][5], QStringLiteral("|12|"));
    EXPECT_EQ(filas[1][6], QStringLiteral("|E-05-4|"));

    // Another document keeps the first one's lines (another workstation may show it).
    CrearDocumento();
    ASSERT_TRUE(RecuperarLineas(db(), kPrueba));
    EXPECT_EQ(Auxiliar(kDemo).size(), 2u);
    EXPECT_EQ(Auxiliar(kPrueba).size(), 3u);
}

TEST_F(RecuperacionDemo, ADocumentWithoutPositionRowsChangesNothing) {
    ASSERT_TRUE(RecuperarLineas(db(), kDemo));
    base.Ejecutar("INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, "
                  "CANTIDAD, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) VALUES ('2026-03-04','TRP','0001','00000009',"
                  "'X','                    10005','  UN',4,'   1',NULL,'DEMO',0)");
    EXPECT_FALSE(RecuperarLineas(db(), kPrueba));
    EXPECT_FALSE(RecuperarLineas(db(), {"0001", "00000077", "X"}));
    EXPECT_EQ(Auxiliar(kDemo).size(), 2u);
}

// The recalled line of article 10003 took all 12 of E-05-4: the picker must
// still show that position with the 12 given back, and the save must take
// them again.
TEST_F(RecuperacionDemo, ARecalledLineGoesThroughThePickerAndTheSaveAgain) {
    ASSERT_TRUE(RecuperarLineas(db(), kDemo));
    const auto aux = base.Filas("SELECT ID, IDARTICULO, NROLOTE, IDUNIDADBASE, DESCRIPCION, CANTIDADES, POSICIONES "
                                "FROM Aux_V_MV_STOCK_QUIRSEN WHERE trim(IDARTICULO)='10003'");
    ASSERT_EQ(aux.size(), 1u);
    const QString saldo = "SELECT saldoarticulo FROM ac_saldoslayout WHERE iddeposito='   1' AND idposicion='E-05-4' "
                          "AND trim(IDARTICULO)='10003'";
    const double antes = base.Valor(saldo).toDouble();

    SelectorPosiciones s;
    s.eIdArticulo = aux[0][1];
    s.eNroLote = aux[0][2];
    s.eIdDeposito = "1";
    s.eUnidadArticulo = aux[0][3];
    s.eCantidadPedida = 120000;
    s.Cantidades = aux[0][5];
    s.Posiciones = aux[0][6];
    s.eLineaGrabada = true;
    s.Cargar(db());
    const auto fila = s.ExisteEnGrid("E-05-4");
    ASSERT_TRUE(fila);
    EXPECT_EQ(s.Filas()[*fila].saldo.value_or(-1), static_cast<int64_t>((antes + 12) * 10000));
    EXPECT_EQ(s.Filas()[*fila].cantidad.value_or(0), 120000);
    EXPECT_EQ(s.EvaluarAceptar().accion, DecisionAceptar::Accion::Terminar);

    const LineaAGrabar l = LineaPrueba()
                               .Comprobante("0001", "00000001", "X")
                               .Articulo(aux[0][1], aux[0][2], aux[0][3])
                               .Descripcion(aux[0][4])
                               .Reparto(s.Posiciones, s.Cantidades, "12")
                               .Modificacion(aux[0][0], aux[0][5], aux[0][6])
                               .Fecha(QDate(2026, 3, 5));
    GrabadorLinea g(db());
    EXPECT_TRUE(g.Grabar(l, false).grabada);
    EXPECT_EQ(base.Valor(saldo).toDouble(), antes);  // the same 12 taken, not twice
    EXPECT_TRUE(op.Avisos().empty());
}

}  // namespace
