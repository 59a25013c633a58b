// The stock views read tables that triggers on the movement table keep up
// to date. Long random streams of movements (new rows, updates of every
// column the views read, cancellations, deletes, a document's positions
// deleted and written again as a modification does), mixed with articles
// added, renamed, recoded and deleted, must leave every view returning
// exactly what the plain aggregations of the movements return: the same
// rows, values and types.
#include "common/BaseDemo.h"
#include "db/VistasPlanas.h"

#include <QFile>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// One connection kept open: the plain views are temporary.
class Conexion {
public:
    explicit Conexion(const QString& archivo) {
        if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("no se abre la base");
    }
    ~Conexion() { sqlite3_close(db_); }
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    void Ejecutar(const QString& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string texto = error ? error : "";
            sqlite3_free(error);
            throw std::runtime_error(texto + " en: " + sql.toStdString());
        }
    }
    // Every row as one text line of quoted values (so 3 and 3.0, NULL and '' differ).
    QStringList Filas(const QString& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " en: " + sql.toStdString());
        QStringList filas;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList fila;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                fila << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
            filas << fila.join(QLatin1Char('|'));
        }
        sqlite3_finalize(st);
        return filas;
    }
    int64_t Entero(const QString& sql) {
        const QStringList f = Filas(sql);
        return f.isEmpty() ? 0 : f.first().toLongLong();
    }

private:
    sqlite3* db_ = nullptr;
};

struct Comparacion {
    const char* vista;
    const char* plana;
    QStringList columnas;
};

const std::vector<Comparacion>& Comparaciones() {
    static const std::vector<Comparacion> c = {
        {"ac_saldoslayout", "plano_saldos",
         {"iddeposito", "idposicion", "IDARTICULO", "NROLOTE", "idunidadarticulo", "saldoarticulo"}},
        {"Stk_Quirsen_Sin_Zudozed", "plano_pendientes",
         {"IdArticulo", "Descripcion", "NroLote", "idDeposito", "idPosicion", "idUnidadARTICULO", "Cantidad",
          "Cantidadneg", "CantidadATransferir", "Cantidades", "Posiciones", "id"}},
        {"Stk_Quirsen_Sin_zudozed_cpte", "plano_cpte",
         {"IdArticulo", "Descripcion", "NroLote", "idDeposito", "idPosicion", "idUnidadARTICULO", "Cantidad",
          "Cantidadneg", "CantidadATransferir", "Cantidades", "Posiciones", "id", "tc", "idcomprobante"}},
        {"VT_MA_ARTICULOS", "plano_articulos",
         {"IDARTICULO", "DESCRIPCION", "IDUNIDAD", "IDFAMILIA", "SUSPENDIDO", "PUNTOPEDIDO", "Stock"}},
    };
    return c;
}

QString Consulta(const Comparacion& c, const char* origen) {
    QStringList citadas;
    for (const QString& col : c.columnas) citadas << "quote(" + col + ")";
    QStringList orden;
    for (int i = 1; i <= c.columnas.size(); ++i) orden << QString::number(i);
    return "SELECT " + citadas.join(',') + " FROM " + origen + " ORDER BY " + orden.join(',');
}

// Compares every view with its plain aggregation; the first difference is reported.
void CompararVistas(Conexion& cn, const std::string& momento) {
    for (const Comparacion& c : Comparaciones()) {
        const QStringList mantenida = cn.Filas(Consulta(c, c.vista));
        const QStringList plana = cn.Filas(Consulta(c, c.plana));
        if (mantenida == plana) continue;
        QString detalle;
        for (qsizetype i = 0; i < std::max(mantenida.size(), plana.size()); ++i) {
            const QString a = i < mantenida.size() ? mantenida[i] : "(nada)";
            const QString b = i < plana.size() ? plana[i] : "(nada)";
            if (a != b) {
                detalle = "fila " + QString::number(i) + "\n  vista: " + a + "\n  plana: " + b;
                break;
            }
        }
        ADD_FAILURE() << c.vista << " difiere " << momento << " (" << mantenida.size() << " filas, plana "
                      << plana.size() << ")\n"
                      << detalle.toStdString();
    }
}

QString Lit(const QString& v) { return v.isNull() ? QStringLiteral("NULL") : "'" + QString(v).replace("'", "''") + "'"; }

// A random stream of what the program and the rest of the suite do to the
// movement table. Codes come in one form each (as the program writes them);
// batches and units in every blank form.
class Flujo {
public:
    Flujo(Conexion& cn, unsigned semilla) : cn_(cn), azar_(semilla) {}

    void Paso() {
        const int r = Entre(0, 99);
        if (r < 45) Alta();
        else if (r < 68) Cambio();
        else if (r < 78) Anulacion();
        else if (r < 87) Baja();
        else if (r < 95) Modificacion();
        else CambioArticulo();
    }

private:
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }
    template <class T> const T& Uno(const std::vector<T>& v) { return v[static_cast<size_t>(Entre(0, int(v.size()) - 1))]; }

    QString Deposito() { return Uno<QString>({"   1", "   2"}); }
    // ABC-1 is held in the article table as abc-1: codes compare without regard to case.
    QString Articulo() { return Uno<QString>({QString("%1").arg("00042", 25), QString("%1").arg("10001", 25),
                                              QString("%1").arg("ÑANDÚ-7", 25), QString("%1").arg("ABC-1", 25)}); }
    QString CodigoArticulo() {
        return Uno<QString>({QString("%1").arg("00042", 25), QString("%1").arg("10001", 25),
                             QString("%1").arg("ÑANDÚ-7", 25), QString("%1").arg("abc-1", 25)});
    }
    QString Descripcion() {
        return Lit(Uno<QString>({"Aceite de maíz 900 ml", "Pan dulce D'Angelo", "Ñoquis", "", QString()}));
    }
    QString Lote() { return Uno<QString>({QString(), "", "   ", "L1", "L1", "L'2", "  L3"}); }
    QString Unidad() { return Uno<QString>({QString(), "", "    ", "  UN", "  UN", "  CJ"}); }
    QString Posicion() { return Uno<QString>({QString(), QString(), "P1", "P2", "A-01"}); }
    QString Tc() { return Uno<QString>({"REM", "REM", "TRP", "ING"}); }
    QString Numero() { return QString("%1").arg(Entre(1, 12), 8, 10, QChar('0')); }
    QString Cantidad() {
        // Whole, tenths and hundredths (zero too), so sums carry float residue.
        return QString::number(double(Entre(-200, 200)) / Uno<int>({1, 10, 100}), 'g', 17);
    }
    QString Id() {
        return QString::number(cn_.Entero("SELECT ID FROM V_MV_STOCK_QUIRSEN ORDER BY random() LIMIT 1"));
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
        cn.Ejecutar(kVistasPlanas);
        PrepararArticulos(cn);
        Flujo flujo(cn, semilla);
        for (int paso = 1; paso <= 1500; ++paso) {
            flujo.Paso();
            if (paso % 50 == 0) CompararVistas(cn, "tras " + std::to_string(paso) + " pasos");
            if (::testing::Test::HasFailure()) return;
        }
        // The stream must have reached what the views show.
        EXPECT_GT(cn.Entero("SELECT COUNT(*) FROM Stk_Quirsen_Sin_zudozed_cpte"), 0);
        EXPECT_GT(cn.Entero("SELECT COUNT(*) FROM ac_saldoslayout WHERE NROLOTE IS NULL"), 0);
        EXPECT_GT(cn.Entero("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN WHERE ANULADO = 1"), 0);
        // Emptied, the tables hold nothing.
        cn.Ejecutar("DELETE FROM V_MV_STOCK_QUIRSEN");
        EXPECT_EQ(cn.Entero("SELECT (SELECT COUNT(*) FROM STK_SALDOS) + (SELECT COUNT(*) FROM STK_PENDIENTES) + "
                            "(SELECT COUNT(*) FROM STK_PENDIENTES_CPTE) + (SELECT COUNT(*) FROM STK_ARTICULOS)"),
                  0);
    }
}

}  // namespace
