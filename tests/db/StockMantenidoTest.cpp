// The stock views read tables that triggers on the movement table keep up
// to date. Long random streams of movements (new rows, updates of every
// column the views read, cancellations, deletes, a document's positions
// deleted and written again as a modification does, codes in another case,
// REPLACE in every form), mixed with articles added, renamed, recoded and
// deleted and with lines credited to the document they were saved from,
// must leave every view returning exactly what the plain aggregations of
// the movements return: the same rows, values and types (a code's spelling
// within its group aside).
#include "common/BaseDemo.h"
#include "db/ComparacionStock.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using comparacion_stock::CompararVistas;
using comparacion_stock::Conexion;

QString Lit(const QString& v) { return v.isNull() ? QStringLiteral("NULL") : "'" + QString(v).replace("'", "''") + "'"; }

// A random stream of what the program and the rest of the suite do to the
// movement table. Codes come in more than one case; batches and units in
// every blank form.
class Flujo {
public:
    Flujo(Conexion& cn, unsigned semilla) : cn_(cn), azar_(semilla) {}

    void Paso() {
        const int r = Entre(0, 99);
        if (r < 45) Alta();
        else if (r < 68) Cambio();
        else if (r < 78) Anulacion();
        else if (r < 87) Baja();
        else if (r < 93) Modificacion();
        else if (r < 96) Credito();
        else if (r < 98) Reemplazo();
        else CambioArticulo();
    }

private:
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }
    template <class T> const T& Uno(const std::vector<T>& v) { return v[static_cast<size_t>(Entre(0, int(v.size()) - 1))]; }

    QString Deposito() { return Uno<QString>({"   1", "   2"}); }
    // ABC-1 is held in the article table as abc-1: codes compare without regard to case.
    QString Articulo() { return Uno<QString>({QString("%1").arg("00042", 25), QString("%1").arg("10001", 25),
                                              QString("%1").arg("ÑANDÚ-7", 25), QString("%1").arg("ABC-1", 25),
                                              QString("%1").arg("abc-1", 25)}); }
    QString CodigoArticulo() {
        return Uno<QString>({QString("%1").arg("00042", 25), QString("%1").arg("10001", 25),
                             QString("%1").arg("ÑANDÚ-7", 25), QString("%1").arg("abc-1", 25)});
    }
    QString Descripcion() {
        return Lit(Uno<QString>({"Aceite de maíz 900 ml", "Pan dulce D'Angelo", "Ñoquis", "", QString()}));
    }
    QString Lote() { return Uno<QString>({QString(), "", "   ", "L1", "l1", "L'2", "  L3"}); }
    QString Unidad() { return Uno<QString>({QString(), "", "    ", "  UN", "  un", "  CJ"}); }
    QString Posicion() { return Uno<QString>({QString(), QString(), "P1", "p1", "P2", "A-01"}); }
    QString Tc() { return Uno<QString>({"REM", "REM", "rem", "TRP", "ING"}); }
    QString Numero() { return QString("%1").arg(Entre(1, 12), 8, 10, QChar('0')); }
    QString Cantidad() {
        // Whole, tenths and hundredths (zero too), so sums carry float residue.
        return QString::number(double(Entre(-200, 200)) / Uno<int>({1, 10, 100}), 'g', 17);
    }
    // A row drawn by the stream's own generator, so a seed always gives the
    // same stream ("0" when the table is empty).
    QString Id() {
        const int filas = cn_.Entero("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN");
        if (filas == 0) return QStringLiteral("0");
        return QString::number(cn_.Entero("SELECT ID FROM V_MV_STOCK_QUIRSEN ORDER BY ID LIMIT 1 OFFSET " +
                                          QString::number(Entre(0, filas - 1))));
    }

    void Alta() {
        cn_.Ejecutar("INSERT INTO V_MV_STOCK_QUIRSEN (FECHA,TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,IDUNIDADBASE,CANTIDAD,"
                     "NROLOTE,IDDEPOSITO,IDPOSICION,USUARIO,ANULADO,idmotivostock) VALUES ('2026-03-10'," +
                     Lit(Tc()) + ",'0001'," + Lit(Numero()) + ",'R'," + Lit(Articulo()) + "," + Lit(Unidad()) + "," +
                     Cantidad() + "," + Lit(Lote()) + "," + Lit(Deposito()) + "," + Lit(Posicion()) + ",'DEMO'," +
                     (Entre(0, 9) == 0 ? "1" : "0") + ",'   6')");
    }
    void Cambio() {
        const QString id = Id();
        if (id == "0") return Alta();
        const std::vector<QString> cambios = {
            "CANTIDAD = " + Cantidad(),   "NROLOTE = " + Lit(Lote()),       "IDUNIDADBASE = " + Lit(Unidad()),
            "IDPOSICION = " + Lit(Posicion()), "IDARTICULO = " + Lit(Articulo()), "IDDEPOSITO = " + Lit(Deposito()),
            "NUMERO = " + Lit(Numero()),  "TC = " + Lit(Tc()),
            "CANTIDAD = -CANTIDAD, NROLOTE = " + Lit(Lote()),
            "USUARIO = 'OTRO'",  // a column the views do not read
        };
        cn_.Ejecutar("UPDATE V_MV_STOCK_QUIRSEN SET " + Uno(cambios) + " WHERE ID = " + id);
    }
    void Anulacion() {
        // One row, or a whole document as cancelling it does.
        if (Entre(0, 2) == 0)
            cn_.Ejecutar("UPDATE V_MV_STOCK_QUIRSEN SET ANULADO = 1 - ANULADO WHERE TC = " + Lit(Tc()) +
                         " AND NUMERO = " + Lit(Numero()));
        else
            cn_.Ejecutar("UPDATE V_MV_STOCK_QUIRSEN SET ANULADO = 1 - ANULADO WHERE ID = " + Id());
    }
    void Baja() { cn_.Ejecutar("DELETE FROM V_MV_STOCK_QUIRSEN WHERE ID = " + Id()); }
    // A line saved from a document's grid credits that document; another
    // program may take a credit away or change it.
    void Credito() {
        const QString id = Id(), cpte = "'0001" + Numero() + "R'";
        const std::vector<QString> cambios = {
            "INSERT OR IGNORE INTO STK_CREDITOS (ID, TC, CPTE) VALUES (" + id + "," + Lit(Tc()) + "," + cpte + ")",
            "INSERT OR IGNORE INTO STK_CREDITOS (ID, TC, CPTE) VALUES (" + id + "," + Lit(Tc()) + "," + cpte + ")",
            "DELETE FROM STK_CREDITOS WHERE ID = " + id,
            "UPDATE OR IGNORE STK_CREDITOS SET CPTE = " + cpte + " WHERE ID = (SELECT MIN(ID) FROM STK_CREDITOS)",
        };
        cn_.Ejecutar(Uno(cambios));
    }
    // Every form that would replace a row is refused and changes nothing.
    void Reemplazo() {
        const QString id = Id();
        if (id == "0") return;
        const std::vector<QString> formas = {
            "REPLACE INTO V_MV_STOCK_QUIRSEN (ID,TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,CANTIDAD,IDDEPOSITO) VALUES (" +
                id + ",'REM','0001','00000001','R'," + Lit(Articulo()) + ",-5," + Lit(Deposito()) + ")",
            "INSERT OR REPLACE INTO V_MV_STOCK_QUIRSEN (ID,TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,CANTIDAD,IDDEPOSITO) "
            "VALUES (" + id + ",'REM','0001','00000001','R'," + Lit(Articulo()) + ",-5," + Lit(Deposito()) + ")",
            "UPDATE OR REPLACE V_MV_STOCK_QUIRSEN SET ID = " + id + " WHERE ID = " + Id(),
        };
        const QString movimientos = "SELECT TOTAL(CANTIDAD), COUNT(*), TOTAL(ID * CANTIDAD) FROM V_MV_STOCK_QUIRSEN";
        const QStringList antes = cn_.Filas(movimientos);
        try {
            cn_.Ejecutar(Uno(formas));
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(cn_.Filas(movimientos), antes);
    }
    // A recalled transfer saved again: its rows with position go, new ones come.
    void Modificacion() {
        const QString numero = Numero();
        cn_.Ejecutar("DELETE FROM V_MV_STOCK_QUIRSEN WHERE TC = 'TRP' AND NUMERO = " + Lit(numero) +
                     " AND NOT IDPOSICION IS NULL");
        for (int i = Entre(0, 3); i > 0; --i)
            cn_.Ejecutar("INSERT INTO V_MV_STOCK_QUIRSEN (FECHA,TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,IDUNIDADBASE,"
                         "CANTIDAD,NROLOTE,IDDEPOSITO,IDPOSICION,USUARIO,ANULADO) VALUES ('2026-03-11','TRP','0001'," +
                         Lit(numero) + ",'R'," + Lit(Articulo()) + "," + Lit(Unidad()) + "," + Cantidad() + "," +
                         Lit(Lote()) + "," + Lit(Deposito()) + "," + Lit(Uno<QString>({"P1", "P2"})) + ",'DEMO',0)");
    }

    // What the article maintenance of the suite does: the pending lines show
    // the description the article table holds now.
    void CambioArticulo() {
        const QString codigo = Lit(CodigoArticulo());
        const std::vector<QString> cambios = {
            "INSERT OR REPLACE INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES (" + codigo + "," + Descripcion() + ")",
            "UPDATE V_MA_ARTICULOS SET DESCRIPCION = " + Descripcion() + " WHERE IDARTICULO = " + codigo,
            "UPDATE OR IGNORE V_MA_ARTICULOS SET IDARTICULO = " + Lit(CodigoArticulo()) + " WHERE IDARTICULO = " + codigo,
            "UPDATE V_MA_ARTICULOS SET IDUNIDAD = '  CJ' WHERE IDARTICULO = " + codigo,
            "DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = " + codigo,
        };
        cn_.Ejecutar(Uno(cambios));
    }

    Conexion& cn_;
    std::mt19937 azar_;
};

void PrepararArticulos(Conexion& cn) {
    cn.Ejecutar("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES "
                "('" + QString("%1").arg("00042", 25) + "', 'Aceite de maíz 900 ml', '  UN'), "
                "('" + QString("%1").arg("ÑANDÚ-7", 25) + "', 'Pan dulce D''Angelo', '  CJ'), "
                "('" + QString("%1").arg("55555", 25) + "', 'Sin movimientos', '  UN')");
}

TEST(StockMantenido, RandomMovementStreamsKeepTheViewsEqualToThePlainAggregations) {
    for (const unsigned semilla : {1u, 7u, 2026u, 31337u}) {
        SCOPED_TRACE("semilla " + std::to_string(semilla));
        BaseDemo base(BaseDemo::Contenido::SoloEsquema);
        Conexion cn(base.Archivo());
        cn.Ejecutar("PRAGMA synchronous = OFF");  // thousands of small commits
        // REPLACE fires the delete trigger only with recursive triggers on: both ways.
        cn.Ejecutar(semilla % 2 ? "PRAGMA recursive_triggers = ON" : "PRAGMA recursive_triggers = OFF");
        cn.Ejecutar(VistasPlanas());
        PrepararArticulos(cn);
        Flujo flujo(cn, semilla);
        bool conCredito = false;  // a document's own credit counted at some point
        for (int paso = 1; paso <= 1500; ++paso) {
            flujo.Paso();
            if (paso % 50 != 0) continue;
            CompararVistas(cn, "tras " + std::to_string(paso) + " pasos");
            conCredito = conCredito || cn.Entero("SELECT COUNT(*) FROM STK_PENDIENTES_CPTE WHERE CREDITO <> 0") > 0;
            if (::testing::Test::HasFailure()) return;
        }
        // The stream must have reached what the views show.
        EXPECT_GT(cn.Entero("SELECT COUNT(*) FROM Stk_Quirsen_Sin_zudozed_cpte"), 0);
        EXPECT_GT(cn.Entero("SELECT COUNT(*) FROM ac_saldoslayout WHERE NROLOTE IS NULL"), 0);
        EXPECT_GT(cn.Entero("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN WHERE ANULADO = 1"), 0);
        EXPECT_TRUE(conCredito);
        // Emptied, the tables hold nothing.
        cn.Ejecutar("DELETE FROM V_MV_STOCK_QUIRSEN");
        EXPECT_EQ(cn.Entero("SELECT (SELECT COUNT(*) FROM STK_SALDOS) + (SELECT COUNT(*) FROM STK_PENDIENTES) + "
                            "(SELECT COUNT(*) FROM STK_PENDIENTES_CPTE) + (SELECT COUNT(*) FROM STK_ARTICULOS)"),
                  0);
    }
}

}  // namespace
