// The grid's paging rules without a window: the page list from the count,
// the moves and the label, the count and page statements the pager runs
// itself, what a search, a sort, a refresh and a new page size do to them,
// and the pages read on from keys (of the page shown, or learned on a jump),
// every one checked against the page read by position on a real database
// file with gaps in its keys and a condition of its own.
#include "BaseGrilla.h"
#include "data/DB_Dll.h"
#include "grid/Paginador.h"
#include "platform/ado/Recordset.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// A page read on from a learned key ("T.ID > 40"), skipping no rows by position.
bool LeeDesdeClave(const QString& sentencia) {
    static const QRegularExpression clave(QStringLiteral(R"(\.\w+ [<>] -?\d+[ )])"));
    return sentencia.contains(clave) && !sentencia.contains(QRegularExpression(QStringLiteral("OFFSET [1-9]")));
}

TEST(Paginador, PagesFromTheCountMovesAndLabel) {
    Paginador p;
    p.Conteo(101);
    EXPECT_EQ(p.ArmarPaginas(50), 3);
    EXPECT_EQ(p.Actual(), 1);
    EXPECT_FALSE(p.Anterior());
    EXPECT_FALSE(p.Primera());
    EXPECT_FALSE(p.Ir(4));
    EXPECT_FALSE(p.Ir(0));
    EXPECT_TRUE(p.Ir(3));
    EXPECT_FALSE(p.Siguiente());
    EXPECT_FALSE(p.UltimaPagina());
    EXPECT_TRUE(p.Anterior());
    EXPECT_EQ(p.Actual(), 2);
    EXPECT_TRUE(p.UltimaPagina());
    EXPECT_EQ(p.Actual(), 3);
    // A larger page: the count is kept and the page shown is the last one left.
    EXPECT_EQ(p.ArmarPaginas(100), 2);
    EXPECT_EQ(p.Actual(), 2);
    EXPECT_EQ(p.Etiqueta(), QString::fromUtf8("        Página        2 de 2"));
    EXPECT_TRUE(p.Primera());
    EXPECT_EQ(p.Actual(), 1);
    // No rows: page 1 of 1, never 0 of 0.
    p.Reiniciar();
    EXPECT_FALSE(p.Contado());
    p.Conteo(0);
    EXPECT_EQ(p.ArmarPaginas(50), 0);
    p.Normalizar();
    EXPECT_EQ(p.Etiqueta(), QString::fromUtf8("        Página        1 de 1"));
}

TEST(Paginador, OnlyAFreshCountPlacesPagesFromItsEnd) {
    Paginador p;
    p.Conteo(1000);
    p.ArmarPaginas(10);
    PaginaSql s;
    s.tamanoPagina = 10;
    p.Completar(s, 90);
    EXPECT_EQ(s.desplazamiento, 890);
    EXPECT_EQ(s.total, 1000);
    p.ConteoGuardado();  // a reload after a saved line
    p.Completar(s, 90);
    EXPECT_EQ(s.total, 0);
    p.OlvidarConteo();
    EXPECT_FALSE(p.Contado());
}

// PRUEBA_GRILLA with gaps in its keys, under a condition of its own.
class PaginadorEnBase : public BaseGrilla {
protected:
    PaginadorEnBase() : BaseGrilla(1000) {}
    void SetUp() override {
        BaseGrilla::SetUp();
        base.Ejecutar("DELETE FROM PRUEBA_GRILLA WHERE ID % 13 = 0 OR ID BETWEEN 300 AND 340");
        db.OpenServerADODB(false, 3, Cadena(), false, false);
        ASSERT_TRUE(db.gOpenFlag);
        pag.Conteo(Ids("SELECT COUNT(*) AS ID FROM PRUEBA_GRILLA " + ArmarWhere(kSql, {})).value(0).toLongLong());
        pag.ArmarPaginas(kTamano);
    }

    QStringList Ids(const QString& sentencia) {
        vq::Recordset rs;
        db.AbrirRecordset(sentencia, rs, nullptr, 0, 1, -1, true);
        QStringList ids;
        EXPECT_NE(rs.State(), 0) << sentencia.toStdString();
        for (; rs.State() != 0 && !rs.Eof(); rs.MoveNext()) ids << rs.Fields()["ID"].Value().ToString();
        return ids;
    }

    PaginaSql Parametros(const QString& orden = {}, const QString& filtro = {}) const {
        PaginaSql p;
        p.tabla = TablaConsulta(kSql);
        p.clave = "ID";
        p.clausulaWhere = ArmarWhere(kSql, filtro);
        p.condicionBase = CondicionBase(kSql);
        p.filtro = filtro;
        p.orderBy = orden;
        p.tamanoPagina = kTamano;
        p.motor = vq::Motor::Sqlite;
        return p;
    }

    // Reads the page as the grid does and tells the pager it was shown.
    QStringList Leer(int32_t pagina, bool& porClave, const QString& orden = {}) {
        PaginaSql p = Parametros(orden);
        pag.Completar(p, pagina);
        porClave = !p.despuesDe.isEmpty() || !p.antesDe.isEmpty();
        const QString sentencia = SentenciaPaginaCompleta(kLista, p);
        EXPECT_EQ(LeeDesdeClave(sentencia), porClave) << sentencia.toStdString();
        const QStringList ids = Ids(sentencia);
        pag.Mostrada(p, pagina, ids.value(0), ids.value(ids.size() - 1));
        return ids;
    }

    QStringList PorPosicion(int32_t pagina, const QString& orden = {}) {
        PaginaSql p = Parametros(orden);
        p.desplazamiento = (pagina - 1) * kTamano;
        return Ids(SentenciaPaginaCompleta(kLista, p));
    }

    static inline const QString kSql = "SELECT * FROM PRUEBA_GRILLA WHERE GRUPO <> 2 ";
    static inline const QString kLista = " [CODIGO], CONVERT(NVARCHAR,[ALTA],103) AS [ALTA], ID";
    static constexpr int64_t kTamano = 37;
    DB_Dll db;
    Paginador pag;
};

}  // namespace

TEST_F(PaginadorEnBase, NextAndPreviousReadOnFromTheKeysAndGiveThePagesReadByPosition) {
    const int32_t ultima = pag.Ultima();
    ASSERT_GT(ultima, 20);
    bool porClave = false;
    for (int32_t pagina = 1; pagina <= ultima; ++pagina) {
        SCOPED_TRACE(pagina);
        EXPECT_EQ(Leer(pagina, porClave), PorPosicion(pagina));
        EXPECT_EQ(porClave, pagina > 1);
    }
    for (int32_t pagina = ultima - 1; pagina >= 1; --pagina) {
        SCOPED_TRACE(pagina);
        EXPECT_EQ(Leer(pagina, porClave), PorPosicion(pagina));
        EXPECT_TRUE(porClave);
    }
}

TEST_F(PaginadorEnBase, AJumpASortASearchOrANewSizeReadsByPosition) {
    bool porClave = true;
    Leer(3, porClave);
    EXPECT_EQ(Leer(7, porClave), PorPosicion(7));  // a jump
    EXPECT_FALSE(porClave);
    const QString orden = " Order by [GRUPO] Asc ";
    EXPECT_EQ(Leer(8, porClave, orden), PorPosicion(8, orden));  // sorted: the key is no longer the order
    EXPECT_FALSE(porClave);
    EXPECT_EQ(Leer(9, porClave, orden), PorPosicion(9, orden));
    EXPECT_FALSE(porClave);
    Leer(4, porClave);
    PaginaSql buscada = Parametros({}, "(GRUPO = 3)");
    pag.Completar(buscada, 5);
    EXPECT_TRUE(buscada.despuesDe.isEmpty());
    PaginaSql otroTamano = Parametros();
    otroTamano.tamanoPagina = 10;
    pag.Completar(otroTamano, 5);
    EXPECT_TRUE(otroTamano.despuesDe.isEmpty());
    PaginaSql servidor = Parametros();
    servidor.motor = vq::Motor::SqlServer;
    pag.Completar(servidor, 5);
    EXPECT_TRUE(servidor.despuesDe.isEmpty());
    // A page whose keys cannot place another (no rows, no whole-number key).
    PaginaSql p = Parametros();
    pag.Mostrada(p, 4, {}, {});
    pag.Completar(p, 5);
    EXPECT_TRUE(p.despuesDe.isEmpty());
    pag.OlvidarConteo();  // a search or a refresh forgets the keys too
    Leer(4, porClave);
    pag.OlvidarConteo();
    pag.Completar(p, 5);
    EXPECT_TRUE(p.despuesDe.isEmpty());
}

namespace {

// The pager reading pages as the grid does (its own count and statements,
// then the page shown), against a plain OFFSET/FETCH read written here.
class PaginadorLee : public PaginadorEnBase {
protected:
    void SetUp() override {
        PaginadorEnBase::SetUp();
        pag.Reiniciar();
        origen.sql = kSql;
        origen.tamano = kTamano;
        origen.motor = vq::Motor::Sqlite;
        Listar();
    }

    // Count (kept or fresh) and page list, as a listing does.
    void Listar() {
        pag.Origen(origen);
        ASSERT_TRUE(pag.Contar(db));
        // Page 1 after another connection wrote is read before the count:
        // the grid counts in the idle time after showing it.
        if (pag.CuentaPendiente()) {
            ASSERT_TRUE(pag.Recontar(db));
        }
        pag.ArmarPaginas(origen.tamano);
        pag.Normalizar();
    }

    // Page `pagina` moved to and read; `sentencia` gets the page statement.
    QStringList Pagina(int32_t pagina, QString* sentencia = nullptr) {
        pag.Origen(origen);
        EXPECT_TRUE(pagina == pag.Actual() || pag.Ir(pagina)) << pagina;
        const QString s = pag.Sentencia(db, kLista, pagina);
        if (sentencia) *sentencia = s;
        vq::Recordset rs;
        db.AbrirRecordset(s, rs, nullptr, 0, 1, -1, true);
        EXPECT_NE(rs.State(), 0) << s.toStdString();
        QStringList ids;
        for (; rs.State() != 0 && !rs.Eof(); rs.MoveNext()) ids << rs.Fields()["ID"].Value().ToString();
        if (rs.State() != 0) pag.Mostrada(rs, pagina);
        return ids;
    }

    // The same rows read by position: `orden` in plain SQL, `filtro` the search.
    QStringList Referencia(int32_t pagina, const QString& orden = {}, const QString& filtro = {}) {
        return Ids("SELECT ID FROM PRUEBA_GRILLA WHERE GRUPO <> 2 " + (filtro.isEmpty() ? QString() : "AND " + filtro) +
                   " ORDER BY " + (orden.isEmpty() ? QString() : orden + ",") + " ID OFFSET " +
                   QString::number((pagina - 1) * origen.tamano) + " ROWS FETCH NEXT " + QString::number(origen.tamano) +
                   " ROWS ONLY");
    }

    int64_t Filas(const QString& filtro = {}) {
        return Ids("SELECT COUNT(*) AS ID FROM PRUEBA_GRILLA WHERE GRUPO <> 2 " + (filtro.isEmpty() ? "" : "AND " + filtro))
            .value(0)
            .toLongLong();
    }

    OrigenPaginas origen;
};

struct Salto {
    const char* que;
    QString sql;
    const char* clave;
    bool porClave;  // the jumps read on from learned keys
    std::vector<int32_t> paginas;
};

}  // namespace

// Jumps in any order: the first one learns the keys of the pages between it
// and the nearest placed page (the first, the last, or one learned before)
// in one statement, and every page then reads on from its key; each equals
// the page read by position. A key that is no whole number, or one whose
// order the engine would sort for every step (a computed key), reads by
// position.
TEST_F(PaginadorLee, EveryPageJumpedToIsThePageReadByPosition) {
    base.Ejecutar("CREATE VIEW V_CALCULADA AS SELECT ID + 0 AS ID, CODIGO, ALTA, GRUPO FROM PRUEBA_GRILLA;"
                  "CREATE VIEW [Prueba Grilla Ñandú] AS SELECT * FROM PRUEBA_GRILLA");
    // An alias, a subquery's WHERE and a bracketed name keep the key's index
    // walk: the pages still read on from their keys.
    const Salto casos[] = {
        {"a table alias", "SELECT p.* FROM PRUEBA_GRILLA p WHERE p.GRUPO <> 2 ", "ID", true, {11, 5, 21, 3}},
        {"a subquery in the list, AS alias",
         "SELECT p.*, (SELECT COUNT(*) FROM PRUEBA_GRILLA q WHERE q.GRUPO = p.GRUPO) AS N FROM PRUEBA_GRILLA AS p "
         "WHERE p.GRUPO <> 2 ",
         "ID", true, {11, 5, 21, 3}},
        {"a bracketed name with blanks", "SELECT * FROM [Prueba Grilla Ñandú] WHERE GRUPO <> 2 ", "ID", true,
         {11, 5, 21, 3}},
        {"middle first, then around it", kSql, "ID", true, {11, 5, 18, 12, 2, 20, 10, 21, 1, 17, 21, 11}},
        {"the last page, then back to the start", kSql, "ID", true, {21, 3, 19, 2, 18, 1, 14}},
        {"a text key", kSql, "CODIGO", false, {11, 5, 21, 3}},
        {"a computed key", "SELECT * FROM V_CALCULADA WHERE GRUPO <> 2 ", "ID", false, {11, 5, 21, 3}},
    };
    for (const Salto& c : casos) {
        SCOPED_TRACE(c.que);
        origen.sql = c.sql;
        origen.clave = c.clave;
        pag.Reiniciar();
        Listar();
        ASSERT_EQ(pag.Ultima(), 21);
        Pagina(1);
        for (const int32_t pagina : c.paginas) {
            SCOPED_TRACE(pagina);
            QString sentencia;
            EXPECT_EQ(Pagina(pagina, &sentencia), Referencia(pagina));
            if (pagina > 1) {
                EXPECT_EQ(LeeDesdeClave(sentencia), c.porClave) << sentencia.toStdString();
            }
        }
    }
}

TEST_F(PaginadorLee, AJumpLearnsThePagesBetweenInOneStatementAndTheLastPageFromTheEnd) {
    Pagina(1);
    Pagina(10);
    for (int32_t p = 2; p <= 10; ++p) EXPECT_TRUE(pag.Conocida(pag.Parametros(p), p)) << p;
    EXPECT_FALSE(pag.Conocida(pag.Parametros(12), 12));
    // Page 11 is known from page 10's last key; 18 is nearer the end.
    Pagina(18);
    for (int32_t p = 18; p <= 21; ++p) EXPECT_TRUE(pag.Conocida(pag.Parametros(p), p)) << p;
    EXPECT_FALSE(pag.Conocida(pag.Parametros(15), 15));
    // The last page holds what is left over, read on from its key.
    const QStringList ultima = Pagina(21);
    EXPECT_EQ(ultima.size(), Filas() - 20 * kTamano);
    EXPECT_EQ(ultima, Referencia(21));
}

// A search narrows the rows from page 1 with a fresh count, whatever page
// was shown; its pages (jumped to, next and previous) are the filtered rows
// by position. A second search narrows the first.
TEST_F(PaginadorLee, SearchThenPage) {
    struct Caso {
        std::vector<const char*> condiciones;
        const char* referencia;
        std::vector<int32_t> paginas;
    } casos[] = {
        {{"(GRUPO = 3)"}, "GRUPO = 3", {3, 2, 4, 1, 4}},
        {{"(GRUPO > 3)", "(DESCRIPCION LIKE '%1%')"}, "GRUPO > 3 AND DESCRIPCION LIKE '%1%'", {3, 1, 2}},
        {{"(GRUPO = 99)"}, "GRUPO = 99", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.referencia);
        pag.Reiniciar();
        Listar();
        Pagina(1);
        Pagina(9);
        for (const char* condicion : c.condiciones) pag.Buscar(condicion);
        EXPECT_EQ(pag.Actual(), 1);
        EXPECT_FALSE(pag.Contado());
        Listar();
        const int64_t filas = Filas(c.referencia);
        EXPECT_EQ(pag.Total(), filas);
        EXPECT_EQ(pag.Ultima(), filas == 0 ? 1 : (filas + kTamano - 1) / kTamano);
        EXPECT_EQ(Pagina(1), Referencia(1, {}, c.referencia));
        for (const int32_t pagina : c.paginas) EXPECT_EQ(Pagina(pagina), Referencia(pagina, {}, c.referencia)) << pagina;
    }
}

// A page without rows ends the search: the next listing counts every row again.
TEST_F(PaginadorLee, APageWithoutRowsEndsTheSearch) {
    pag.Buscar("(GRUPO = 99)");
    Listar();
    EXPECT_TRUE(Pagina(1).isEmpty());
    pag.SinBusqueda();
    EXPECT_TRUE(pag.Filtro().isEmpty());
    Listar();
    EXPECT_EQ(pag.Total(), Filas());
    EXPECT_EQ(Pagina(2), Referencia(2));
}

// A sort keeps the count and the page shown and reads by position in its
// order (the last page from the end, reversed, unless a text sorts under
// the text rule) unless an index gives that order (the key descending); the
// key's order again finds the keys learned before the sort still good on
// the unchanged file.
TEST_F(PaginadorLee, SortThenPage) {
    struct Caso {
        const char* orderBy;
        const char* referencia;
        bool porClave, desdeElFinal;
    } casos[] = {
        {" Order by [GRUPO] Desc ", "GRUPO DESC", false, true},
        {" Order by [GRUPO] Asc, [CODIGO] Desc ", "GRUPO ASC, CODIGO DESC", false, false},
        {" Order by [ID] Desc ", "ID DESC", true, false},
    };
    Pagina(1);
    Pagina(8);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.orderBy);
        origen.orderBy = c.orderBy;
        QString sentencia;
        for (const int32_t pagina : {8, 9, 3, 21, 20}) {
            EXPECT_EQ(Pagina(pagina, &sentencia), Referencia(pagina, c.referencia)) << pagina;
            // The first page of the order places the others.
            EXPECT_EQ(LeeDesdeClave(sentencia), c.porClave && pagina != 8) << sentencia.toStdString();
            // Past the middle, walked from the end in the reversed order.
            if (!c.porClave) {
                EXPECT_EQ(sentencia.contains("AS Paginacion"), c.desdeElFinal && pagina > 11) << sentencia.toStdString();
            }
        }
        EXPECT_EQ(pag.Total(), Filas());
    }
    origen.orderBy.clear();
    QString sentencia;
    EXPECT_EQ(Pagina(5, &sentencia), Referencia(5));
    EXPECT_TRUE(LeeDesdeClave(sentencia)) << sentencia.toStdString();
}

// Sorted on one column: where an index gives the order (the key breaking
// ties), every page after the first reads on from a key, jumped to in any
// order or moved to with Siguiente and Anterior, and equals the page read by
// position. A date compares as stored; a text sorts under the text rule,
// which no index gives (its codes sort otherwise byte by byte), and a
// column with NULLs (sorting first) is read by position, still right.
TEST_F(PaginadorLee, SortedOnAnIndexedColumnEveryPageReadsOnFromAKey) {
    base.Ejecutar("CREATE INDEX IX_GRUPO ON PRUEBA_GRILLA (GRUPO); CREATE INDEX IX_ALTA ON PRUEBA_GRILLA (ALTA); "
                  "CREATE INDEX IX_CODIGO ON PRUEBA_GRILLA (CODIGO); CREATE INDEX IX_IMPORTE ON PRUEBA_GRILLA (IMPORTE); "
                  "UPDATE PRUEBA_GRILLA SET IMPORTE = NULL WHERE ID % 50 = 3; "
                  "UPDATE PRUEBA_GRILLA SET CODIGO = CASE ID % 4 WHEN 0 THEN 'ñandú ' WHEN 1 THEN 'Oso' "
                  "WHEN 2 THEN 'abeto' ELSE 'Zorro''s' END WHERE ID % 3 = 0");
    struct Caso {
        const char* orderBy;
        const char* referencia;
        bool porClave;
    } casos[] = {
        {" Order by [GRUPO] Asc ", "GRUPO", true},
        {" Order by [GRUPO] Desc ", "GRUPO DESC", true},
        {" Order by ALTA ", "ALTA", true},
        {" Order by [ALTA] Desc ", "ALTA DESC", true},
        {" Order by [CODIGO] Asc ", "CODIGO", false},
        {" Order by [IMPORTE] Desc ", "IMPORTE DESC", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.orderBy);
        origen.orderBy = c.orderBy;
        pag.Reiniciar();
        Listar();
        Pagina(1);
        for (const int32_t pagina : {11, 5, 18, 19, 20, 21, 20, 2, 3, 10, 12, 1, 21}) {
            QString sentencia;
            EXPECT_EQ(Pagina(pagina, &sentencia), Referencia(pagina, c.referencia)) << pagina;
            if (pagina > 1) {
                EXPECT_EQ(LeeDesdeClave(sentencia), c.porClave) << pagina << ": " << sentencia.toStdString();
            }
        }
    }
}

// Another workstation adds and removes rows before the page shown. The
// reload sees the file changed and counts again, never reading from a key
// learned under the old count; the refresh counts again too, and every page
// is the changed file's page by position.
TEST_F(PaginadorLee, RefreshWithRowsAddedAndRemovedByAnotherConnection) {
    const QString shell = QStandardPaths::findExecutable("sqlite3");
    if (shell.isEmpty()) GTEST_SKIP() << "sin sqlite3";
    Pagina(1);
    Pagina(20);
    Pagina(12);
    struct Cambio {
        const char* que;
        const char* sql;
    } cambios[] = {
        {"rows removed before the page", "DELETE FROM PRUEBA_GRILLA WHERE ID BETWEEN 100 AND 160;"},
        {"rows added in a gap", "INSERT INTO PRUEBA_GRILLA (ID, CODIGO, GRUPO) VALUES (301, 'N301', 1), (302, 'N302', 4), "
                                "(2000, 'N2000', 5);"},
    };
    for (const Cambio& c : cambios) {
        SCOPED_TRACE(c.que);
        QProcess p;
        p.start(shell, {"-cmd", ".timeout 2000", base.Archivo(), c.sql});
        ASSERT_TRUE(p.waitForFinished(10000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        Listar();  // the reload: the file changed under the count, counted again
        EXPECT_EQ(pag.Total(), Filas());
        for (const int32_t pagina : {12, 13, 20, 19, 5}) EXPECT_EQ(Pagina(pagina), Referencia(pagina)) << pagina;
        pag.SinBusqueda();  // the refresh
        Listar();
        EXPECT_EQ(pag.Total(), Filas());
        for (const int32_t pagina : {pag.Ultima(), 12, 5, 13, 1}) EXPECT_EQ(Pagina(pagina), Referencia(pagina)) << pagina;
    }
}

// A new page size keeps the count, rebuilds the list and keeps the page
// shown when it still exists; no key learned under the old size places a
// page of the new one.
TEST_F(PaginadorLee, PageSizeChange) {
    struct Caso {
        int64_t tamano;
        int32_t pagina;       // shown before the change
        int32_t queda;        // the page shown after it
        int32_t ultima;
    } casos[] = {
        {100, 20, 8, 8},
        {10, 9, 9, 76},
        {37, 5, 5, 21},
        {2000, 15, 1, 1},
        {1, 9, 9, 759},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamano);
        origen.tamano = kTamano;
        pag.Reiniciar();
        Listar();
        Pagina(1);
        Pagina(c.pagina);
        origen.tamano = c.tamano;
        Listar();
        EXPECT_EQ(pag.Ultima(), c.ultima);
        EXPECT_EQ(pag.Actual(), c.queda);
        for (const int32_t pagina : {c.queda, c.ultima, (c.ultima + 1) / 2})
            EXPECT_EQ(Pagina(pagina), Referencia(pagina)) << pagina;
        // Counted again under the new size, a jump learns its keys.
        pag.SinBusqueda();
        Listar();
        QString sentencia;
        const int32_t medio = (c.ultima + 1) / 2;
        EXPECT_EQ(Pagina(medio, &sentencia), Referencia(medio));
        if (medio > 1) {
            EXPECT_TRUE(LeeDesdeClave(sentencia)) << sentencia.toStdString();
        }
    }
}

// Idle time learns every page's key a slice at a time; every page then reads
// on from its key and is the page by position, also after a reload of the
// unchanged file. Nothing is learned in another order than the key's.
TEST_F(PaginadorLee, IdleTimePlacesEveryPageASliceAtATime) {
    Pagina(1);
    int tandas = 0;
    while (pag.AprenderMas(db, 5 * kTamano)) ASSERT_LT(++tandas, 10);
    EXPECT_EQ(tandas, 3);  // 20 pages to place, 5 a slice
    for (int32_t p = 2; p <= pag.Ultima(); ++p) EXPECT_TRUE(pag.Conocida(pag.Parametros(p), p)) << p;
    for (const int32_t pagina : {14, 3, 21, 9}) {
        QString sentencia;
        EXPECT_EQ(Pagina(pagina, &sentencia), Referencia(pagina)) << pagina;
        EXPECT_TRUE(LeeDesdeClave(sentencia)) << sentencia.toStdString();
    }
    origen.orderBy = " Order by [GRUPO] Asc ";
    Pagina(2);
    EXPECT_FALSE(pag.AprenderMas(db, kTamano));
    origen.orderBy.clear();
    Listar();  // a reload of the unchanged file: the count and the keys stay
    QString sentencia;
    EXPECT_EQ(Pagina(5, &sentencia), Referencia(5));
    EXPECT_TRUE(LeeDesdeClave(sentencia)) << sentencia.toStdString();
}
