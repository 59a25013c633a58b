// The pager while another program writes to the file: the stock sqlite3
// shell inserts, deletes and moves rows between page jumps, and nothing is
// refreshed. Every page read is the plain read of the file as it is then,
// every walk over the pages (random jumps, next to the end, previous back,
// the last page first) shows each row once, and the label counts the rows.
// A key column with repeated or NULL values pages whole too.
#include "BaseGrilla.h"
#include "common/ShellSqlite.h"
#include "data/DB_Dll.h"
#include "grid/Paginado.h"
#include "grid/Paginador.h"
#include "platform/ado/Recordset.h"

#include <QComboBox>
#include <QLabel>
#include <QStandardPaths>
#include <algorithm>
#include <functional>
#include <map>
#include <random>

namespace {

// Stock in positions: codes with leading zeros and trailing blanks, batches
// blank, NULL or padded, ñ, accents in both cases, apostrophes. The keys
// are multiples of 1000 so that rows can be put between any two; PASILLO
// repeats (the sort column); rows without stock fall outside the statement.
const QString kUbicaciones = QStringLiteral(R"(
CREATE TABLE UBICACIONES_PRUEBA (ID INTEGER PRIMARY KEY, IDARTICULO VARCHAR(25), DESCRIPCION VARCHAR(100),
    NROLOTE VARCHAR(25), IDPOSICION VARCHAR(10), CANTIDAD REAL, PASILLO INTEGER);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200),
d(k, texto) AS (VALUES (0, 'Ñandú de peluche'), (1, 'Azúcar rubia 1 kg'), (2, 'Aceite O''Higgins 900 ml'),
    (3, 'CAFÉ MOLIDO ÑUÑOA'), (4, 'café molido ñuñoa'), (5, 'Pingüino ÁRTICO'), (6, 'Té verde  '),
    (7, 'Harina 0000'))
INSERT INTO UBICACIONES_PRUEBA
SELECT 1000 * i, printf('%07d', i % 40) || CASE WHEN i % 4 = 0 THEN '  ' ELSE '' END, d.texto,
       CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN '' ELSE printf(' L%06d ', i) END,
       printf('A-%02d-%d', i % 12, i % 3), i % 9 - 1, i % 6
  FROM n JOIN d ON d.k = i % 8;
)");
const QString kSql = QStringLiteral("SELECT * FROM UBICACIONES_PRUEBA WHERE CANTIDAD > 0 ");
const QString kLista = QStringLiteral(" [IDARTICULO], [DESCRIPCION], [NROLOTE], [PASILLO], ID");
constexpr int64_t kTamano = 7;

// A row of the statement at a position of the key's order, as SQL.
QString EnPosicion(int posicion) {
    return QStringLiteral("(SELECT ID FROM UBICACIONES_PRUEBA WHERE CANTIDAD > 0 ORDER BY ID LIMIT 1 OFFSET %1)")
        .arg(posicion);
}

// What the shell writes between walks, computed when it runs.
struct Cambio {
    const char* que;
    std::function<QString()> sql;
};

class PaginasConEscritores : public BaseGrilla {
protected:
    PaginasConEscritores() : BaseGrilla(0) {}

    void SetUp() override {
        BaseGrilla::SetUp();
        if (QStandardPaths::findExecutable("sqlite3").isEmpty()) GTEST_SKIP() << "sin sqlite3";
        base.Ejecutar(kUbicaciones);
        db.OpenServerADODB(false, 3, Cadena(), false, false);
        ASSERT_TRUE(db.gOpenFlag);
        origen.sql = kSql;
        origen.tamano = kTamano;
        origen.motor = vq::Motor::Sqlite;
        Cargar();
    }

    // A load: count, page list, page 1.
    void Cargar() {
        pag.Reiniciar();
        pag.Origen(origen);
        ASSERT_TRUE(pag.Contar(db));
        pag.ArmarPaginas(kTamano);
        pag.Normalizar();
        Leer();
    }

    void Shell(const QString& sql) { prueba::ShellSqlite(base.Archivo(), sql); }

    // A key no row has yet, just after the multiple of 1000 at or below `cerca`.
    QString Nueva(const QString& cerca) { return QStringLiteral("(%1) / 1000 * 1000 + %2").arg(cerca).arg(++nuevas_); }
    QString Insertar(const QString& id) {
        return QStringLiteral(
                   "INSERT INTO UBICACIONES_PRUEBA VALUES (%1, '0000012  ', 'Yerba Mate Ñandutí ''Añejada''', NULL, "
                   "'B-01-1', 5, 3);")
            .arg(id);
    }

    // The statement's identities in its order, read plainly by another connection.
    QStringList Plano() const {
        QStringList ids;
        for (const QStringList& f : base.Filas(plano)) ids << f[0];
        return ids;
    }

    // The page the pager has moved to, read as the grid reads it: checked
    // against the file first, then its statement. Each page is the plain
    // read's rows at its position (when the order has ties, as many rows as
    // that position holds), and the label counts the rows.
    QStringList Leer() {
        pag.Origen(origen);
        pag.Revisar(db);
        const int32_t pagina = pag.Actual();
        vq::Recordset rs;
        const QString s = pag.Sentencia(db, lista, pagina);
        db.AbrirRecordset(s, rs, nullptr, 0, 1, -1, true);
        EXPECT_NE(rs.State(), 0) << s.toStdString();
        QStringList ids;
        for (; rs.State() != 0 && !rs.Eof(); rs.MoveNext()) ids << rs.Fields()[identidad].Value().ToString();
        if (rs.State() != 0) pag.Mostrada(rs, pagina);
        // Page 1 after another connection wrote is read before the count:
        // the grid counts in the idle time after showing it.
        if (pag.CuentaPendiente()) {
            EXPECT_TRUE(pag.Recontar(db));
        }
        const QStringList esperada = Plano().mid((pagina - 1) * kTamano, kTamano);
        if (empates) EXPECT_EQ(ids.size(), esperada.size()) << "pagina " << pagina << ": " << s.toStdString();
        else EXPECT_EQ(ids, esperada) << "pagina " << pagina << ": " << s.toStdString();
        const int64_t filas = Plano().size();
        EXPECT_EQ(pag.Total(), filas);
        EXPECT_EQ(pag.Etiqueta(), TextoPagina(pagina, CantidadPaginas(filas, kTamano)));
        mostrada_ = ids;
        return ids;
    }

    using Recorrido = std::function<void(std::map<int32_t, QStringList>&)>;

    // Walks the pages and checks that every page of the list was read and
    // that, put together, they are the statement's rows once each.
    void Recorrer(const Recorrido& recorrido) {
        std::map<int32_t, QStringList> paginas;
        recorrido(paginas);
        QStringList juntas, todas = Plano();
        for (int32_t p = 1; p <= pag.Ultima(); ++p) {
            EXPECT_TRUE(paginas.count(p)) << "pagina " << p << " sin leer";
            juntas << paginas[p];
        }
        if (empates) {
            std::sort(juntas.begin(), juntas.end());
            std::sort(todas.begin(), todas.end());
        }
        EXPECT_EQ(juntas, todas);
    }

    // The walks an operator makes. A move chosen from a list that has
    // changed since may land on a page that is no longer last: the operator
    // goes on from there as the label now says.
    std::vector<std::pair<const char*, Recorrido>> Recorridos() {
        const auto leer = [this](std::map<int32_t, QStringList>& m) { m[pag.Actual()] = Leer(); };
        return {
            {"saltos al azar",
             [this, leer](auto& m) {
                 pag.Ir(std::uniform_int_distribution<int32_t>(1, pag.Ultima())(azar_));
                 leer(m);
                 std::vector<int32_t> resto;
                 for (int32_t p = 1; p <= pag.Ultima(); ++p)
                     if (!m.count(p)) resto.push_back(p);
                 std::shuffle(resto.begin(), resto.end(), azar_);
                 for (const int32_t p : resto) {
                     pag.Ir(p);
                     leer(m);
                 }
             }},
            {"Siguiente hasta el final",
             [this, leer](auto& m) {
                 pag.Primera();
                 leer(m);
                 while (pag.Siguiente()) leer(m);
             }},
            {"Anterior desde la ultima",
             [this, leer](auto& m) {
                 pag.UltimaPagina();
                 leer(m);
                 if (pag.UltimaPagina()) leer(m);
                 while (pag.Anterior()) leer(m);
             }},
            {"la ultima primero, luego en orden",
             [this, leer](auto& m) {
                 pag.UltimaPagina();
                 leer(m);
                 for (int32_t p = 1; p <= pag.Ultima(); ++p)
                     if (pag.Ir(p)) leer(m);
             }},
        };
    }

    // The sorted walks while the sort column changes (PASILLO).
    void RecorrerOrdenado();

    // Each walk after each change, the keys of the walk before (and of idle
    // time) still in the pager.
    template <size_t N>
    void CadaRecorridoTras(const Cambio (&cambios)[N]) {
        for (const auto& [recorrido, recorrer] : Recorridos())
            for (const Cambio& c : cambios) {
                SCOPED_TRACE(std::string(recorrido) + " after " + c.que);
                Shell(c.sql());
                Recorrer(recorrer);
                Ocioso();
            }
    }

    // Keys of later pages learned in idle time, as the grid does between reads.
    void Ocioso() {
        while (pag.AprenderMas(db, 3 * kTamano)) {
        }
    }

    DB_Dll db;
    Paginador pag;
    OrigenPaginas origen;
    QString lista = kLista;
    QString identidad = QStringLiteral("ID");
    // The plain read of the identities in the statement's order.
    QString plano = QStringLiteral("SELECT ID FROM UBICACIONES_PRUEBA WHERE CANTIDAD > 0 ORDER BY ID");
    bool empates = false;  // rows of equal order: a page's rows are known only as a count
    QStringList mostrada_;  // the identities of the page last read
    std::mt19937 azar_{32};
    int nuevas_ = 0;
};

}  // namespace

// In the key's order, where the pager reads pages on from keys it learned:
// after each change, each walk, with the keys of the walk before (and of
// idle time) still in the pager.
TEST_F(PaginasConEscritores, InTheKeysOrderEveryWalkShowsEveryRowOnce) {
    const Cambio cambios[] = {
        {"two deleted and one inserted in the middle",
         [&] {
             return "DELETE FROM UBICACIONES_PRUEBA WHERE ID IN (" + EnPosicion(70) + ", " + EnPosicion(71) + ");" +
                    Insertar(Nueva(EnPosicion(40)));
         }},
        {"inserted before the first and the sixth deleted",
         [&] { return Insertar(Nueva("0")) + Insertar(Nueva("0")) + "DELETE FROM UBICACIONES_PRUEBA WHERE ID = " + EnPosicion(5) + ";"; }},
        {"the last three deleted and one inserted past the end",
         [&] {
             return "DELETE FROM UBICACIONES_PRUEBA WHERE ID IN (SELECT ID FROM UBICACIONES_PRUEBA WHERE CANTIDAD > 0 "
                    "ORDER BY ID DESC LIMIT 3);" +
                    Insertar(Nueva("10000000"));
         }},
        {"in the page shown: its first deleted, two inserted next to its last",
         [&] {
             return "DELETE FROM UBICACIONES_PRUEBA WHERE ID = " + mostrada_.first() + ";" +
                    Insertar(Nueva(mostrada_.last())) + Insertar(Nueva(mostrada_.last()));
         }},
        {"rows leave and enter the statement's condition",
         [&] {
             return "UPDATE UBICACIONES_PRUEBA SET CANTIDAD = 0 WHERE ID IN (" + EnPosicion(20) + ", " + EnPosicion(90) +
                    ");"
                    "UPDATE UBICACIONES_PRUEBA SET CANTIDAD = 4 WHERE ID IN (SELECT ID FROM UBICACIONES_PRUEBA WHERE "
                    "CANTIDAD <= 0 ORDER BY ID DESC LIMIT 3);";
         }},
        {"a page's worth inserted at the start",
         [&] {
             QString s;
             for (int i = 0; i < 9; ++i) s += Insertar(Nueva("0"));
             return s;
         }},
    };
    Ocioso();
    CadaRecorridoTras(cambios);
}

// Sorted on a column with repeated values: without an index read by
// position (pages past the middle from the end), with one read on from the
// keys learned, either way, with the keys of the walk before (and of idle
// time) still in the pager. The sort column updated in the middle, to both
// ends, and in the page shown; an aisle emptied (NULL sorts first: the
// pages are read by position while it lasts) and filled again.
TEST_F(PaginasConEscritores, SortedEveryWalkShowsEveryRowOnceWhileTheSortColumnChanges) {
    struct Orden {
        const char* orderBy;
        const char* plano;
        const char* indice;  // made before the case, kept for the next ones
    } ordenes[] = {
        {" Order by [PASILLO] Asc ", "PASILLO, ID", ""},
        {" Order by [PASILLO] Asc ", "PASILLO, ID", "CREATE INDEX IX_PASILLO ON UBICACIONES_PRUEBA (PASILLO)"},
        {" Order by PASILLO Desc ", "PASILLO DESC, ID", ""},
    };
    for (const Orden& o : ordenes) {
        SCOPED_TRACE(o.orderBy + std::string(o.indice));
        if (*o.indice) Shell(QString(o.indice) + ";");
        origen.orderBy = o.orderBy;
        plano = QStringLiteral("SELECT ID FROM UBICACIONES_PRUEBA WHERE CANTIDAD > 0 ORDER BY ") + o.plano;
        Cargar();
        RecorrerOrdenado();
    }
}

void PaginasConEscritores::RecorrerOrdenado() {
    const QString enPasillo = "(SELECT ID FROM UBICACIONES_PRUEBA WHERE CANTIDAD > 0 ORDER BY PASILLO, ID LIMIT %1 OFFSET %2)";
    const Cambio cambios[] = {
        {"three moved from the middle to an earlier aisle",
         [&] { return "UPDATE UBICACIONES_PRUEBA SET PASILLO = PASILLO - 2 WHERE ID IN " + enPasillo.arg(3).arg(80) + ";"; }},
        {"the first moved to the end and the last to the start",
         [&] {
             return "UPDATE UBICACIONES_PRUEBA SET PASILLO = CASE WHEN PASILLO > 2 THEN -1 ELSE 9 END WHERE ID IN (" +
                    enPasillo.arg(1).arg(0) + "," +
                    "(SELECT ID FROM UBICACIONES_PRUEBA WHERE CANTIDAD > 0 ORDER BY PASILLO DESC, ID DESC LIMIT 1));";
         }},
        {"the page shown spread over the aisles",
         [&] {
             return "UPDATE UBICACIONES_PRUEBA SET PASILLO = 5 - PASILLO + ID % 3 WHERE ID IN (" + mostrada_.join(",") + ");";
         }},
        {"one deleted from the page shown and two inserted into aisle 3",
         [&] {
             return "DELETE FROM UBICACIONES_PRUEBA WHERE ID = " + mostrada_.last() + ";" + Insertar(Nueva("0")) +
                    Insertar(Nueva("0"));
         }},
        {"the page shown's aisle emptied",
         [&] { return "UPDATE UBICACIONES_PRUEBA SET PASILLO = NULL WHERE ID IN (" + mostrada_.join(",") + ");"; }},
        {"every aisle filled again",
         [&] { return QStringLiteral("UPDATE UBICACIONES_PRUEBA SET PASILLO = ID / 1000 % 6 WHERE PASILLO IS NULL;"); }},
    };
    CadaRecorridoTras(cambios);
}

// The shell writes between every two jumps of a walk: each page is still
// the file's page at its position, the count and label those of the file.
TEST_F(PaginasConEscritores, AChangeBeforeEveryJump) {
    const int32_t paginas[] = {12, 13, 22, 21, 3, 2, 1, 17, 23, 8, 9};
    int i = 0;
    for (const int32_t p : paginas) {
        SCOPED_TRACE(p);
        Shell(++i % 2 ? "DELETE FROM UBICACIONES_PRUEBA WHERE ID = " + EnPosicion(i * 7 + 3) + ";"
                      : Insertar(Nueva(EnPosicion(i * 5))));
        pag.Ir(std::min(p, pag.Ultima()));
        Leer();
        Ocioso();
    }
}

// Nothing written: the count, the page list and the keys stay; the reload
// counts again only once another connection has committed.
TEST_F(PaginasConEscritores, TheCountStaysWhileTheFileIsUnchanged) {
    pag.Ir(15);
    Leer();
    EXPECT_FALSE(pag.Revisar(db));
    ASSERT_TRUE(pag.Contar(db));  // the reload
    EXPECT_TRUE(pag.Conocida(pag.Parametros(15), 15)) << "a jump learned the keys up to page 15";
    Shell("UPDATE UBICACIONES_PRUEBA SET IDPOSICION = 'Ñ-01-1' WHERE ID = 1000;");
    EXPECT_FALSE(pag.AprenderMas(db, kTamano)) << "idle time learned under the old count";
    EXPECT_TRUE(pag.Revisar(db));
    EXPECT_FALSE(pag.Conocida(pag.Parametros(15), 15));
    EXPECT_FALSE(pag.Revisar(db));
}

namespace {

// Movements whose number repeats (three rows a number) and is missing on
// every eleventh; FILA tells the rows apart.
const QString kMovimientos = QStringLiteral(R"(
CREATE TABLE MOVIMIENTOS_PRUEBA (FILA INTEGER PRIMARY KEY, NROMOV INTEGER, IDARTICULO VARCHAR(25),
    NROLOTE VARCHAR(25), DESCRIPCION VARCHAR(100), CANTIDAD REAL);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150)
INSERT INTO MOVIMIENTOS_PRUEBA
SELECT i, CASE WHEN i % 11 = 0 THEN NULL ELSE 1000 + i / 3 END, printf('%06d ', i % 30),
       CASE i % 4 WHEN 0 THEN NULL WHEN 1 THEN '' ELSE printf('Lote Ñ%03d', i) END,
       CASE i % 3 WHEN 0 THEN 'Azúcar O''Brien' WHEN 1 THEN 'AZÚCAR MORENA' ELSE 'pingüino' END, i % 5 - 2
  FROM n;
CREATE VIEW V_MOVIMIENTOS_PRUEBA AS SELECT * FROM MOVIMIENTOS_PRUEBA;
)");

}  // namespace

// The key column repeats and holds NULLs: every walk shows each movement
// once, with or without an index on the key, through a view, and sorted on
// another column.
TEST_F(PaginasConEscritores, AKeyWithRepeatsAndNullsPagesWhole) {
    base.Ejecutar(kMovimientos);
    struct Caso {
        const char* que;
        const char* sql;
        const char* orderBy;
        const char* indice;
    } casos[] = {
        {"table without an index on the key", "SELECT * FROM MOVIMIENTOS_PRUEBA WHERE CANTIDAD <> 0 ", "", ""},
        {"table with an index on the key", "SELECT * FROM MOVIMIENTOS_PRUEBA WHERE CANTIDAD <> 0 ", "",
         "CREATE INDEX IX_NROMOV ON MOVIMIENTOS_PRUEBA (NROMOV)"},
        {"view with an index on the key", "SELECT * FROM V_MOVIMIENTOS_PRUEBA WHERE CANTIDAD <> 0 ", "", ""},
        {"sorted on the quantity", "SELECT * FROM MOVIMIENTOS_PRUEBA WHERE CANTIDAD <> 0 ", " Order by [CANTIDAD] Desc ", ""},
        {"the whole table", "SELECT * FROM MOVIMIENTOS_PRUEBA ", "", ""},
    };
    origen.clave = QStringLiteral("NROMOV");
    lista = QStringLiteral(" [IDARTICULO], [NROLOTE], [DESCRIPCION], [FILA], NROMOV");
    identidad = QStringLiteral("FILA");
    empates = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        if (*c.indice) base.Ejecutar(c.indice);
        origen.sql = c.sql;
        origen.orderBy = c.orderBy;
        plano = QString(c.sql).replace("SELECT *", "SELECT FILA");
        Cargar();
        for (const auto& [recorrido, recorrer] : Recorridos()) {
            SCOPED_TRACE(recorrido);
            Recorrer(recorrer);
            Ocioso();
        }
    }
}

namespace {

class GrillaConEscritores : public BaseGrilla {
protected:
    GrillaConEscritores() : BaseGrilla(0) {}
    void SetUp() override {
        BaseGrilla::SetUp();
        if (QStandardPaths::findExecutable("sqlite3").isEmpty()) GTEST_SKIP() << "sin sqlite3";
        base.Ejecutar(PendientesPrueba(45));
    }
    // The batches of the pending lines in the grid's order, read plainly.
    QStringList Lotes() const {
        QStringList lotes;
        for (const QStringList& f : base.Filas("SELECT NroLote FROM Stk_Quirsen_Sin_Zudozed ORDER BY id")) lotes << f[0];
        return lotes;
    }
};

}  // namespace

// The window's walk of pages at ten lines a page while another program
// cancels pending lines and adds one: each page shows the lines at its
// position with their row numbers, and the label and the page list follow
// the lines there are (the last page asked for, when it no longer exists,
// is the last one left).
TEST_F(GrillaConEscritores, TheGridsPagesLabelAndListFollowAnotherProgramsWrites) {
    DiRaRiruUDB& g = Cargar(kSentenciaPendientes, 10);
    ASSERT_EQ(g.UltimaPagina(), 5);
    struct Paso {
        const char* cambio;
        int32_t pagina;
    } pasos[] = {
        {"UPDATE V_MV_STOCK_QUIRSEN SET ANULADO = 1 WHERE NROLOTE = 'L0000003';", 2},
        {"", 4},
        {"UPDATE V_MV_STOCK_QUIRSEN SET ANULADO = 1 WHERE NROLOTE IN ('L0000041', 'L0000042', 'L0000043', "
         "'L0000044', 'L0000045');",
         5},
        {"INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, CANTIDAD, "
         "NROLOTE, IDDEPOSITO, ANULADO) VALUES ('2026-01-20', 'REM', '0001', '00000100', 'R', printf('%25d', 90007), "
         "'  UN', -3, 'Lote ''Ñandú'' 007  ', '   1', 0);",
         3},
        {"", 1},
    };
    for (const Paso& paso : pasos) {
        SCOPED_TRACE(paso.pagina);
        if (*paso.cambio) prueba::ShellSqlite(base.Archivo(), paso.cambio);
        g.CargarPagina(paso.pagina);
        const QStringList lotes = Lotes();
        const int32_t paginas = CantidadPaginas(lotes.size(), 10);
        EXPECT_EQ(Valores("NroLote"), lotes.mid((g.PaginaActual() - 1) * 10, 10));
        EXPECT_EQ(G().TextMatrix(1, 0), QString::number((g.PaginaActual() - 1) * 10 + 1));
        EXPECT_EQ(g.LblPaginas()->text(), TextoPagina(g.PaginaActual(), paginas));
        EXPECT_EQ(g.CboPagSelect()->count(), paginas);
        EXPECT_EQ(g.CboPagSelect()->currentIndex(), g.PaginaActual() - 1);
    }
    EXPECT_EQ(g.PaginaActual(), 1);
}
