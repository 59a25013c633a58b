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
    QString unidad = "  UN";  // unit of the rows written next

    void Movimiento(const QString& tc, const QString& numero, const QString& art, const QString& lote,
                    const QString& pos, double cantidad, const QString& dep = kDep, int anulado = 0) {
        base.Ejecutar(
            "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA,TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,IDUNIDADBASE,CANTIDAD,"
            "NROLOTE,IDDEPOSITO,IDPOSICION,USUARIO,ANULADO,idmotivostock) VALUES ('2026-03-10'," +
            Lit(tc) + ",'0001'," + Lit(numero) + ",'R'," + Lit(art) + "," + Lit(unidad) + "," + Num(cantidad) + "," +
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
        int numero = 100;  // each exit its own document: their shares must cancel too
        for (double s : c.salidas)
            Salida(QString("%1").arg(numero++, 8, 10, QChar('0')), a, "L1", s);
        for (double g : c.grabadas)
            GrabarLinea(a, "L1", {{"P1", g}});

        EXPECT_EQ(Saldo("P1", a, "L1"), "0.0");
        EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM ac_saldoslayout WHERE saldoarticulo > 0"), "0");
        EXPECT_TRUE(Pendiente(a, "L1").isNull()) << Pendiente(a, "L1").toStdString();
        EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM Stk_Quirsen_Sin_zudozed_cpte"), "0");
        EXPECT_EQ(base.Valor("SELECT Stock FROM VT_MA_ARTICULOS WHERE IDARTICULO = " + Lit(a)), "0.0");
    }
}

// Two documents ask for one article and batch; what was placed serves the
// oldest line first (its first row, not its number), so the lines' pendings
// add up to the deposit's and a line placed in full disappears.
TEST_F(Vistas, DocumentLinesShareTheDepositsPendingOldestFirst) {
    const QString a = Art(10004), b = Art(10005);
    base.Ejecutar("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES (" + Lit(a) +
                  ",'Aceite de maiz 900 ml','  UN'), (" + Lit(b) + ",'Harina de trigo 000 1 kg','  UN')");
    Entrada(a, "L1", "P1", 100);
    Salida("00000011", a, "L1", 24);
    Salida("00000010", a, "L1", 20);
    const QString primeraDel10 = base.Valor("SELECT MAX(ID) FROM V_MV_STOCK_QUIRSEN");
    Salida("00000010", a, "L1", 4);  // a second row of the same line
    Salida("00000010", b, QString(), 3);
    Salida("00000010", a, "L1", 5, "   2");  // same number in another deposit
    // Cancelled rows count nowhere: neither as placed nor as asked for.
    Movimiento("TRP", "00000009", a, "L1", QString(), 30, kDep, 1);
    Movimiento("REM", "00000010", a, "L1", QString(), -50, kDep, 1);

    const auto linea = [&](const QString& numero, const QString& art, const QString& dep = kDep) {
        return base.Valor("SELECT Cantidadneg FROM Stk_Quirsen_Sin_zudozed_cpte WHERE iddeposito = " + Lit(dep) +
                          " AND tc = 'REM' AND idcomprobante = '0001" + numero + "R' AND IdArticulo = " + Lit(art));
    };
    const auto docA = LineasDocumento("REM", "000100000010R");
    ASSERT_EQ(docA.size(), 2u);
    EXPECT_EQ(docA[0], (QStringList{a, "Aceite de maiz 900 ml", "L1", kDep, "", "  UN", "24.0", "0.0", "", "",
                                    primeraDel10}));
    EXPECT_EQ(docA[1].mid(0, 8), (QStringList{b, "Harina de trigo 000 1 kg", "", kDep, "", "  UN", "3.0", "0.0"}));
    EXPECT_TRUE(docA[1][2].isNull());

    struct Paso {
        double grabada;       // quantity placed by this save
        QString del11, del10;  // the lines' pending; null: the line is gone
    };
    const std::vector<Paso> pasos = {
        {0, "24.0", "24.0"}, {10, "14.0", "24.0"}, {14, {}, "24.0"}, {6, {}, "18.0"}, {18, {}, {}}};
    for (const Paso& p : pasos) {
        SCOPED_TRACE("placed " + std::to_string(p.grabada));
        if (p.grabada > 0) GrabarLinea(a, "L1", {{"P1", p.grabada}});
        EXPECT_EQ(linea("00000011", a), p.del11);
        EXPECT_EQ(linea("00000011", a).isNull(), p.del11.isNull());
        EXPECT_EQ(linea("00000010", a), p.del10);
        EXPECT_EQ(linea("00000010", a).isNull(), p.del10.isNull());
        EXPECT_EQ(base.Valor("SELECT TOTAL(Cantidadneg) FROM Stk_Quirsen_Sin_zudozed_cpte WHERE iddeposito = " +
                             Lit(kDep) + " AND IdArticulo = " + Lit(a)),
                  Pendiente(a, "L1").isNull() ? "0.0" : Pendiente(a, "L1"));
        EXPECT_EQ(linea("00000010", b), "3.0");
        EXPECT_EQ(linea("00000010", a, "   2"), "5.0");
    }
    EXPECT_TRUE(LineasDocumento("TRP", "000100000001R").empty());  // a transfer is no source document
}

// A batch or unit that is NULL, empty or only blanks is one and the same:
// exits written in one form are placed by a save written in another, and
// balances and pending lines are one row each, shown with NULL.
TEST_F(Vistas, BlankEmptyAndNullBatchOrUnitAreOne) {
    struct Formas {
        const char* nombre;
        QString a, b, c;  // entries use a and c, the two exits a and b, the save c
    };
    const QString nulo, vacio(""), blancos("    ");
    const std::vector<Formas> casos = {
        {"exits empty, save NULL", vacio, vacio, nulo},
        {"exits NULL, save empty", nulo, nulo, vacio},
        {"exits blank and NULL, save blank", blancos, nulo, blancos},
        {"exits empty and blank, save NULL", vacio, blancos, nulo},
    };
    for (const bool porLote : {true, false}) {
        for (const Formas& c : casos) {
            SCOPED_TRACE(std::string(porLote ? "batch: " : "unit: ") + c.nombre);
            base.Ejecutar("DELETE FROM V_MV_STOCK_QUIRSEN");
            const QString a = Art(10020);
            // The batch to write with, in the given form; or, for the unit,
            // batch L1 and the unit of the next rows set to the form.
            const auto lote = [&](const QString& forma) {
                unidad = porLote ? QString("  UN") : forma;
                return porLote ? forma : QString("L1");
            };
            Entrada(a, lote(c.a), "P1", 12);
            Entrada(a, lote(c.c), "P1", 8);
            Salida("00000100", a, lote(c.a), 4);
            Salida("00000101", a, lote(c.b), 6);
            GrabarLinea(a, lote(c.c), {{"P1", 7}});

            const QString campo = porLote ? "NroLote" : "idUnidadARTICULO";
            EXPECT_EQ(base.Filas("SELECT " + campo + " IS NULL, Cantidadneg FROM Stk_Quirsen_Sin_Zudozed"),
                      (std::vector<QStringList>{{"1", "3.0"}}));
            EXPECT_EQ(base.Filas("SELECT idcomprobante, " + campo +
                                 " IS NULL, Cantidadneg FROM Stk_Quirsen_Sin_zudozed_cpte"),
                      (std::vector<QStringList>{{"000100000101R", "1", "3.0"}}));
            EXPECT_EQ(base.Filas("SELECT idposicion, NROLOTE IS NULL, idunidadarticulo IS NULL, saldoarticulo"
                                 " FROM ac_saldoslayout"),
                      (std::vector<QStringList>{{"P1", porLote ? "1" : "0", porLote ? "0" : "1", "13.0"}}));
            EXPECT_EQ(Saldo("P1", a, porLote ? QString() : QString("L1")), "13.0");
        }
    }
}

// Stock of one article and batch in two units (and rows without unit) in
// one position: a balance per unit, and a save in one unit moves only it.
TEST_F(Vistas, EachUnitKeepsItsOwnBalanceAndPendingLine) {
    const QString a = Art(10030);
    Entrada(a, "L1", "P1", 10);
    Entrada(a, "L1", "P2", 7);
    Salida("00000100", a, "L1", 6);
    unidad = "  CJ";
    Entrada(a, "L1", "P1", 3);
    Salida("00000101", a, "L1", 2);
    unidad = QString();
    Entrada(a, "L1", "P1", 4);
    unidad = "  UN";
    GrabarLinea(a, "L1", {{"P1", 6}});
    unidad = "  CJ";
    GrabarLinea(a, "L1", {{"P1", 1}});

    const auto saldos = base.Filas("SELECT idposicion, idunidadarticulo, saldoarticulo FROM ac_saldoslayout"
                                   " ORDER BY idposicion, idunidadarticulo");
    const std::vector<QStringList> esperados = {
        {"P1", QString(), "4.0"}, {"P1", "  CJ", "2.0"}, {"P1", "  UN", "4.0"}, {"P2", "  UN", "7.0"}};
    EXPECT_EQ(saldos, esperados);
    ASSERT_FALSE(saldos.empty());
    EXPECT_TRUE(saldos[0][1].isNull());  // without unit: a row of its own, which the picker shows grey
    EXPECT_EQ(base.Filas("SELECT idUnidadARTICULO, Cantidadneg FROM Stk_Quirsen_Sin_Zudozed"),
              (std::vector<QStringList>{{"  CJ", "1.0"}}));
    EXPECT_EQ(base.Filas("SELECT idcomprobante, idUnidadARTICULO, Cantidadneg FROM Stk_Quirsen_Sin_zudozed_cpte"),
              (std::vector<QStringList>{{"000100000101R", "  CJ", "1.0"}}));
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
