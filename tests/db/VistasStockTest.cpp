// Stock views over the movement table: pending lines, position balances and
// a source document's pending lines, on small fixtures written row by row.
#include "common/BaseDemo.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

const QString kDep = "   1";

QString Art(int n) { return QString("%1").arg(n, 25); }

QString Lit(const QString& v) {
    return v.isNull() ? QStringLiteral("NULL") : "'" + QString(v).replace("'", "''") + "'";
}

QString Num(double v) { return QString::number(v, 'g', 17); }

using Reparto = std::vector<std::pair<QString, double>>;  // position, quantity

class Vistas : public ::testing::Test {
protected:
    BaseDemo base{BaseDemo::Contenido::SoloEsquema};

    void Movimiento(const QString& tc, const QString& numero, const QString& art, const QString& lote,
                    const QString& pos, double cantidad, const QString& dep = kDep, int anulado = 0) {
        base.Ejecutar(
            "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA,TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,IDUNIDADBASE,CANTIDAD,"
            "NROLOTE,IDDEPOSITO,IDPOSICION,USUARIO,ANULADO,idmotivostock) VALUES ('2026-03-10'," +
            Lit(tc) + ",'0001'," + Lit(numero) + ",'R'," + Lit(art) + ",'  UN'," + Num(cantidad) + "," +
            Lit(lote) + "," + Lit(dep) + "," + Lit(pos) + ",'DEMO'," + QString::number(anulado) + ",'   6')");
    }
    void Entrada(const QString& art, const QString& lote, const QString& pos, double cantidad) {
        Movimiento("ING", "00000001", art, lote, pos, cantidad);
    }
    void Salida(const QString& numero, const QString& art, const QString& lote, double cantidad,
                const QString& dep = kDep) {
        Movimiento("REM", numero, art, lote, QString(), -cantidad, dep);
    }
    // What saving a transfer line writes: each chosen quantity negated with its
    // position, and the line's total without position.
    void GrabarLinea(const QString& art, const QString& lote, const Reparto& reparto) {
        double total = 0;
        for (const auto& [pos, q] : reparto) {
            Movimiento("TRP", "00000001", art, lote, pos, -q);
            total += q;
        }
        Movimiento("TRP", "00000001", art, lote, QString(), total);
    }
    void Posicion(const QString& pos, int orden, int habilitado = 1, int titulo = 0) {
        base.Ejecutar("INSERT INTO MA_POSICIONES (IDDEPOSITO,IDPOSICION,DESCRIPCION,ORDENINGRESO,IDUNIDAD,"
                      "HABILITADO,TITULO) VALUES (" + Lit(kDep) + "," + Lit(pos) + ",'Posicion " + pos + "'," +
                      QString::number(orden) + ",'  PL'," + QString::number(habilitado) + "," +
                      QString::number(titulo) + ")");
    }

    static QString Lote(const QString& lote) { return lote.isNull() ? " IS NULL" : " = " + Lit(lote); }

    // Pending quantity of a line (positive), or a null text when the line is not listed.
    QString Pendiente(const QString& art, const QString& lote, const QString& dep = kDep) const {
        return base.Valor("SELECT Cantidadneg FROM Stk_Quirsen_Sin_Zudozed WHERE iddeposito = " + Lit(dep) +
                          " AND IdArticulo = " + Lit(art) + " AND NroLote" + Lote(lote));
    }
    QString Saldo(const QString& pos, const QString& art, const QString& lote) const {
        return base.Valor("SELECT saldoarticulo FROM ac_saldoslayout WHERE iddeposito = " + Lit(kDep) +
                          " AND idposicion = " + Lit(pos) + " AND IDARTICULO = " + Lit(art) + " AND NROLOTE" +
                          Lote(lote));
    }
    // The lines of one source document as the main window loads them.
    std::vector<QStringList> LineasDocumento(const QString& tc, const QString& idcomprobante,
                                             const QString& dep = kDep) const {
        return base.Filas("SELECT IdArticulo,Descripcion,NroLote,idDeposito,idPosicion,idUnidadARTICULO,"
                          "Cantidadneg as Cantidad,CantidadATransferir as Transferir, Cantidades, Posiciones,id "
                          "from Stk_Quirsen_Sin_zudozed_cpte where iddeposito='" + dep + "' and tc='" + tc +
                          "' and idcomprobante='" + idcomprobante + "' ORDER BY IdArticulo");
    }
};

double D(const QString& s) { return s.toDouble(); }

struct CasoGrabacion {
    const char* nombre;
    std::vector<Reparto> grabaciones;
    double pendiente;  // 0: the line is gone
    double saldoP1, saldoP2;
};

TEST_F(Vistas, SavedTransferLinesReducePendingLineAndPositionBalances) {
    const std::vector<CasoGrabacion> casos = {
        {"whole line from two positions", {{{"P1", 10}, {"P2", 5}}}, 0, 0, 3},
        {"part of the line", {{{"P1", 6}}}, 9, 4, 8},
        {"line placed in two saves", {{{"P1", 6}}, {{"P1", 4}, {"P2", 5}}}, 0, 0, 3},
    };
    for (const QString& lote : {QString("L260105-07"), QString()}) {
        for (const CasoGrabacion& c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (lote.isNull() ? ", no batch" : ", batch"));
            base.Ejecutar("DELETE FROM V_MV_STOCK_QUIRSEN");
            const QString a = Art(10001);
            Entrada(a, lote, "P1", 10);
            Entrada(a, lote, "P2", 8);
            Salida("00000100", a, lote, 15);
            // Lines that must not move: another batch, another deposit.
            Entrada(a, "L-OTRO", "P1", 5);
            Salida("00000100", a, "L-OTRO", 5);
            Salida("00000100", a, lote, 7, "   2");

            for (const Reparto& r : c.grabaciones)
                GrabarLinea(a, lote, r);

            if (c.pendiente == 0)
                EXPECT_TRUE(Pendiente(a, lote).isNull());
            else
                EXPECT_DOUBLE_EQ(D(Pendiente(a, lote)), c.pendiente);
            EXPECT_DOUBLE_EQ(D(Saldo("P1", a, lote)), c.saldoP1);
            EXPECT_DOUBLE_EQ(D(Saldo("P2", a, lote)), c.saldoP2);
            EXPECT_DOUBLE_EQ(D(Pendiente(a, "L-OTRO")), 5);
            EXPECT_DOUBLE_EQ(D(Pendiente(a, lote, "   2")), 7);
            EXPECT_DOUBLE_EQ(D(Saldo("P1", a, "L-OTRO")), 5);
        }
    }
}

TEST_F(Vistas, PendingLineKeepsItsFirstRowIdAndShowsEmptyWorkingColumns) {
    const QString a = Art(10002);
    Salida("00000100", a, "L1", 4);
    const QString primero = base.Valor("SELECT MAX(ID) FROM V_MV_STOCK_QUIRSEN");
    Salida("00000101", a, "L1", 6);
    GrabarLinea(a, "L1", {{"P1", 3}});
    const auto filas = base.Filas("SELECT idPosicion, Cantidad, Cantidadneg, CantidadATransferir, Cantidades,"
                                  " Posiciones, id FROM Stk_Quirsen_Sin_Zudozed");
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0], (QStringList{"", "-7.0", "7.0", "0.0", "", "", primero}));
}

TEST_F(Vistas, CancelledRowsCountNowhere) {
    const QString a = Art(10003);
    Entrada(a, "L1", "P1", 10);
    Movimiento("ING", "00000002", a, "L1", "P1", 50, kDep, 1);
    Salida("00000100", a, "L1", 4);
    Movimiento("REM", "00000101", a, "L1", QString(), -9, kDep, 1);
    EXPECT_DOUBLE_EQ(D(Saldo("P1", a, "L1")), 10);
    EXPECT_DOUBLE_EQ(D(Pendiente(a, "L1")), 4);
    EXPECT_TRUE(LineasDocumento("REM", "000100000101R").empty());
}

TEST_F(Vistas, QuantitiesThatCancelShowZeroNotResidue) {
    // Entries into P1, the pending exits of the line, the quantities saved from P1.
    struct Caso {
        const char* nombre;
        std::vector<double> entradas, salidas, grabadas;
    };
    const std::vector<Caso> casos = {
        {"0.1 + 0.2 - 0.3", {0.1, 0.2}, {0.1, 0.2}, {0.3}},
        {"0.7 - 0.1 - 0.6", {0.7}, {0.7}, {0.1, 0.6}},
        {"1.1 + 2.2 - 3.3", {1.1, 2.2}, {1.1, 2.2}, {3.3}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        base.Ejecutar("DELETE FROM V_MV_STOCK_QUIRSEN; DELETE FROM V_MA_ARTICULOS");
        const QString a = Art(10012);
        base.Ejecutar("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES (" + Lit(a) +
                      ", 'Azucar comun tipo A a granel', '  KG')");
        for (double e : c.entradas)
            Entrada(a, "L1", "P1", e);
        for (double s : c.salidas)
            Salida("00000100", a, "L1", s);
        for (double g : c.grabadas)
            GrabarLinea(a, "L1", {{"P1", g}});

        EXPECT_EQ(Saldo("P1", a, "L1"), "0.0");
        EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM ac_saldoslayout WHERE saldoarticulo > 0"), "0");
        EXPECT_TRUE(Pendiente(a, "L1").isNull()) << Pendiente(a, "L1").toStdString();
        EXPECT_EQ(base.Valor("SELECT Stock FROM VT_MA_ARTICULOS WHERE IDARTICULO = " + Lit(a)), "0.0");
    }
}

TEST_F(Vistas, DocumentLinesAreCappedAtTheDepositsPendingQuantity) {
    const QString a = Art(10004), b = Art(10005);
    base.Ejecutar("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES (" + Lit(a) +
                  ",'Aceite de maiz 900 ml','  UN'), (" + Lit(b) + ",'Harina de trigo 000 1 kg','  UN')");
    Entrada(a, "L1", "P1", 20);
    Salida("00000010", a, "L1", 10);
    Salida("00000011", a, "L1", 6);
    Salida("00000011", b, QString(), 3);
    Salida("00000010", a, "L1", 5, "   2");  // same number in another deposit

    auto docA = LineasDocumento("REM", "000100000010R");
    ASSERT_EQ(docA.size(), 1u);
    EXPECT_EQ(docA[0].mid(0, 8), (QStringList{a, "Aceite de maiz 900 ml", "L1", kDep, "", "  UN", "10.0", "0.0"}));
    EXPECT_EQ(LineasDocumento("REM", "000100000010R", "   2")[0][6], "5.0");

    GrabarLinea(a, "L1", {{"P1", 12}});  // 16 pending in the deposit, 4 left
    docA = LineasDocumento("REM", "000100000010R");
    auto docB = LineasDocumento("REM", "000100000011R");
    ASSERT_EQ(docA.size(), 1u);
    ASSERT_EQ(docB.size(), 2u);
    EXPECT_EQ(docA[0][6], "4.0");
    EXPECT_EQ(docB[0][6], "4.0");
    EXPECT_EQ(docB[1][6], "3.0");

    GrabarLinea(a, "L1", {{"P1", 4}});
    EXPECT_TRUE(LineasDocumento("REM", "000100000010R").empty());
    docB = LineasDocumento("REM", "000100000011R");
    ASSERT_EQ(docB.size(), 1u);
    EXPECT_EQ(docB[0][0], b);
    EXPECT_EQ(LineasDocumento("REM", "000100000010R", "   2").size(), 1u);
    EXPECT_TRUE(LineasDocumento("TRP", "000100000001R").empty());  // a transfer is no source document
}

TEST_F(Vistas, PickerBalanceQueryListsStockFirstInFirstOut) {
    const QString a = Art(10006);
    Posicion("A", 0, 1, 1);
    Posicion("A-01", 5);
    Posicion("A-02", 2);
    Posicion("B-01", 2);
    Posicion("B-02", 1, 0);
    Posicion("C-01", 3);
    Posicion("C-02", 1);
    Entrada(a, "L1", "A", 9);  // stray stock on a title entry
    Entrada(a, "L1", "A-01", 4);
    Entrada(a, "L1", "A-02", 3);
    Entrada(a, "L1", "B-01", 8);
    Entrada(a, "L1", "B-02", 2);
    Entrada(a, "L1", "C-01", 5);
    GrabarLinea(a, "L1", {{"C-01", 5}});
    Entrada(a, "L2", "C-02", 7);
    Entrada(a, QString(), "C-02", 6);
    base.Ejecutar("UPDATE V_MV_STOCK_QUIRSEN SET IDUNIDADBASE = NULL WHERE IDPOSICION = 'A-02'");

    const auto consulta = [&](const QString& lote) {
        const QString filtro = lote.trimmed().isEmpty() ? " AND AC_SALDOSLAYOUT.NROLOTE IS NULL"
                                                         : " AND AC_SALDOSLAYOUT.NROLOTE='" + lote + "' ";
        return base.Filas(
            " SELECT MA_POSICIONES.idposicion,MA_POSICIONES.descripcion,"
            " MA_POSICIONES.ORDENINGRESO,ifnull(MA_POSICIONES.idunidad,'') as idunidad,MA_POSICIONES.habilitado,"
            " ac_saldoslayout.idunidadarticulo, ac_saldoslayout.saldoarticulo "
            " From ac_saldoslayout inner join MA_POSICIONES on  "
            "  ac_saldoslayout.iddeposito=ma_posiciones.iddeposito and "
            "ac_saldoslayout.idposicion=ma_posiciones.idposicion "
            " WHERE ac_saldoslayout.IDDEPOSITO='" + kDep + "' "
            " AND MA_POSICIONES.TITULO=0 "
            " AND AC_SALDOSLAYOUT.saldoarticulo>0 "
            " AND AC_SALDOSLAYOUT.IDARTICULO='" + a + "' " + filtro +
            " ORDER BY ma_posiciones.ordeningreso,ma_posiciones.idposicion ");
    };
    const auto filas = consulta("L1");
    ASSERT_EQ(filas.size(), 4u);
    EXPECT_EQ(filas[0], (QStringList{"B-02", "Posicion B-02", "1", "  PL", "0", "  UN", "2.0"}));
    EXPECT_EQ(filas[1], (QStringList{"A-02", "Posicion A-02", "2", "  PL", "1", QString(), "3.0"}));
    EXPECT_TRUE(filas[1][5].isNull());  // balance without unit: the picker paints it grey
    EXPECT_EQ(filas[2][0], "B-01");
    EXPECT_EQ(filas[3][0], "A-01");
    EXPECT_EQ(consulta("l1"), filas);  // codes compare without regard to case

    const auto sinLote = consulta("   ");
    ASSERT_EQ(sinLote.size(), 1u);
    EXPECT_EQ(sinLote[0][6], "6.0");
}

TEST_F(Vistas, BlankPositionCodeIsRefused) {
    EXPECT_THROW(Movimiento("TRP", "00000001", Art(10001), "L1", "", -3), std::runtime_error);
    EXPECT_THROW(Movimiento("TRP", "00000001", Art(10001), "L1", "   ", -3), std::runtime_error);
    EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN"), "0");
}

}  // namespace
