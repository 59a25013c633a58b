// The paged grid's statements, built without a database.
#include "Impresion.h"
#include "grid/SentenciasGrilla.h"
#include "platform/ado/Tabla.h"

#include <gtest/gtest.h>

namespace {

const QString kPendientes = QStringLiteral(
    "SELECT IdArticulo,Descripcion,NroLote,idDeposito,idPosicion,idUnidadARTICULO,Cantidadneg as Cantidad,"
    "CantidadATransferir as Transferir, Cantidades, Posiciones,id from Stk_Quirsen_Sin_Zudozed where "
    "iddeposito='   1' and Cantidad < 0  ");

struct Par {
    const char* entrada;
    const char* esperado;
};

}  // namespace

// The statement's own FROM and WHERE, not a subquery's: the table with its
// alias, the name its columns are qualified with, and the condition.
TEST(TablaConsulta, IsTheStatementsOwnTableWithItsAliasAndItsOwnCondition) {
    struct {
        const char* sql;
        const char* tabla;
        const char* calificador;
        const char* where;
    } const casos[] = {
        {"SELECT * FROM T  ", "T", "T", ""},
        {"select a from V_MA_ARTICULOS where a=1 order by a ", "V_MA_ARTICULOS", "V_MA_ARTICULOS", "where a=1 "},
        {"SELECT a\nFROM\tdbo.T with(nolock) ", "dbo.T", "dbo.T", ""},
        {"SELECT fromage, b FROM Quesos ", "Quesos", "Quesos", ""},
        {"SELECT p.ID, p.G FROM PG5 p WHERE p.G <> 3", "PG5 p", "p", "WHERE p.G <> 3"},
        {"SELECT p.ID FROM [dbo].[PG5] AS p WHERE p.G <> 3 ORDER BY p.G", "[dbo].[PG5] AS p", "p", "WHERE p.G <> 3 "},
        {"SELECT ID, [Año] FROM [Mis Artículos Ñ] WHERE [Año] > 2020", "[Mis Artículos Ñ]", "[Mis Artículos Ñ]",
         "WHERE [Año] > 2020"},
        {"SELECT ID, (SELECT MAX(F) FROM MV m WHERE m.ID = T.ID ORDER BY 1) AS Ult FROM T WHERE T.G = 'from x where'",
         "T", "T", "WHERE T.G = 'from x where'"},
        {"SELECT ID FROM T WHERE EXISTS (SELECT 1 FROM U WHERE U.ID = T.ID) ORDER BY ID",
         "T", "T", "WHERE EXISTS (SELECT 1 FROM U WHERE U.ID = T.ID) "},
        {"SELECT x.ID FROM (SELECT ID FROM T WHERE G = 1) x WHERE x.ID > 2", "(SELECT ID FROM T WHERE G = 1) x", "x",
         "WHERE x.ID > 2"},
        {"SELECT ID FROM /* from Otra */ T -- where x\n", "T", "T", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        const QString sql = QString::fromUtf8(c.sql);
        EXPECT_EQ(TablaConsulta(sql), QString::fromUtf8(c.tabla));
        EXPECT_EQ(CalificadorTabla(TablaConsulta(sql)), QString::fromUtf8(c.calificador));
        EXPECT_EQ(TextoWhere(sql), QString::fromUtf8(c.where));
    }
    EXPECT_EQ(TablaConsulta(kPendientes), "Stk_Quirsen_Sin_Zudozed");
}

TEST(ArmarWhere, JoinsTheStatementsConditionAndTheFilterInBrackets) {
    struct {
        const char* sql;
        const char* filtro;
        const char* esperado;
    } const casos[] = {
        {"SELECT * FROM T  ", "", ""},
        {"SELECT * FROM T  ", "(a = 1)", " where (a = 1)"},
        {"SELECT * FROM T WHERE a=1 or b=2  ", "", "WHERE a=1 or b=2  "},
        {"SELECT * FROM T WHERE a=1 or b=2  ", "(c = 3)", "WHERE (a=1 or b=2) AND (c = 3)"},
        {"SELECT * FROM T where a=1 ORDER BY b ", "", "where a=1 "},
        {"SELECT * FROM T where a=1 order  by b ", "(c = 3) and (d = 4)", "WHERE (a=1) AND (c = 3) and (d = 4)"},
        {"SELECT * FROM T ORDER BY b ", "(c = 3)", " where (c = 3)"},
        // Words inside a literal, a bracketed name or a comment are no clause.
        {"SELECT * FROM T WHERE NOTA <> 'order by fecha' AND [Dónde where] = 'Ñ' ORDER BY b ", "",
         "WHERE NOTA <> 'order by fecha' AND [Dónde where] = 'Ñ' "},
        {"SELECT * FROM T /* where x = 1 */ WHERE a = 'O''Brien -- order by' ", "(c = 3)",
         "WHERE (a = 'O''Brien -- order by') AND (c = 3)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(ArmarWhere(QString::fromUtf8(c.sql), QString::fromUtf8(c.filtro)), QString::fromUtf8(c.esperado));
    }
}

TEST(OrdenConClave, TheKeyBreaksEveryTieOnce) {
    struct {
        const char* orderBy;
        const char* esperado;
    } const casos[] = {
        {"", "ORDER BY ID"},
        {"   ", "ORDER BY ID"},
        {" Order by [Grupo] Asc ", "Order by [Grupo] Asc, ID"},
        {" Order by  [b] Desc , [a] Asc ", "Order by  [b] Desc , [a] Asc, ID"},
        {" Order by [ID] Desc ", "Order by [ID] Desc"},
        {" order by id", "order by id"},
        {" Order by [a] Asc , [id] Asc ", "Order by [a] Asc , [id] Asc"},
        {" Order by ISNULL(x, id) Asc ", "Order by ISNULL(x, id) Asc, ID"},
        {" Order by [Año, id] Desc ", "Order by [Año, id] Desc, ID"},
        {" Order by ISNULL(x, ')') Asc, [id] ", "Order by ISNULL(x, ')') Asc, [id]"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.orderBy);
        EXPECT_EQ(OrdenConClave(QString::fromUtf8(c.orderBy), QStringLiteral("ID")), QString::fromUtf8(c.esperado));
    }
}

// The orders a key places pages in: the key alone either way, or one plain
// column (bracketed, accented, any case) and then the key; anything else is
// read by position.
TEST(LeerOrdenPorClave, OneColumnOrTheKeyAloneEitherWay) {
    struct {
        const char* orderBy;
        bool valido;
        const char* columna;
        bool desc;
    } const casos[] = {
        {"", true, "", false},
        {" Order by [ID] Desc ", true, "", true},
        {" order by id", true, "", false},
        {" Order by [Alta] Asc ", true, "[Alta]", false},
        {" Order by FECHA_AÑO desc", true, "FECHA_AÑO", true},
        {" Order by [Fecha de alta] Desc ", true, "[Fecha de alta]", true},
        {" Order by [GRUPO] Asc, [CODIGO] Desc ", false, "", false},
        {" Order by [GRUPO] Asc, ID ", false, "", false},
        {" Order by ISNULL(x, id) Asc ", false, "", false},
        {" Order by T.ALTA ", false, "", false},
        {" Order by [Año, mes] Desc ", true, "[Año, mes]", true},
        {" Order by /* la fecha */ ALTA -- de alta\n Desc", true, "ALTA", true},
        {" Order by 'Desc' ", false, "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.orderBy);
        const OrdenPorClave o = LeerOrdenPorClave(QString::fromUtf8(c.orderBy), QStringLiteral("ID"));
        EXPECT_EQ(o.valido, c.valido);
        if (!c.valido) continue;
        EXPECT_EQ(o.columna, QString::fromUtf8(c.columna));
        EXPECT_EQ(o.desc, c.desc);
    }
}

// Page 3 of 50 rows: the 100 keys of the pages before it are skipped, the
// next 50 rows taken, both in key order.
TEST(ArmarSQLPagina, PageSkipsThePreviousPagesKeysAndTakesItsRowsInKeyOrder) {
    PaginaSql p;
    p.tabla = "T";
    p.clave = "ID";
    p.tamanoPagina = 50;
    p.desplazamiento = 100;
    EXPECT_EQ(ArmarSQLPagina(p),
              " FROM (SELECT TOP 50 *  FROM T WHERE ID NOT IN (SELECT TOP 100 ID FROM T  ORDER BY ID)  ORDER BY ID) "
              "AS Paginacion ");
}

TEST(ArmarSQLPagina, FilterAndConditionReachBothInnerQueries) {
    const QString filtro = "( CONVERT(NVARCHAR(4000),[Descripcion]) LIKE '%arroz%')";
    PaginaSql p;
    p.tabla = "Stk_Quirsen_Sin_Zudozed";
    p.clave = "ID";
    p.clausulaWhere = ArmarWhere(kPendientes, filtro);
    p.condicionBase = "iddeposito='   1' and Cantidad < 0";
    p.filtro = filtro;
    p.orderBy = " Order by [Cantidadneg] Desc ";
    p.tamanoPagina = 20;
    p.desplazamiento = 40;
    EXPECT_EQ(ArmarSQLPagina(p),
              " FROM (SELECT TOP 20 *  FROM Stk_Quirsen_Sin_Zudozed WHERE ID NOT IN (SELECT TOP 40 ID FROM "
              "Stk_Quirsen_Sin_Zudozed WHERE (iddeposito='   1' and Cantidad < 0) AND "
              "( CONVERT(NVARCHAR(4000),[Descripcion]) LIKE '%arroz%') Order by [Cantidadneg] Desc, ID)  and "
              "( CONVERT(NVARCHAR(4000),[Descripcion]) LIKE '%arroz%') and (iddeposito='   1' and Cantidad < 0) "
              "Order by [Cantidadneg] Desc, ID) AS Paginacion ");
}

TEST(ArmarSQLPagina, OracleFormSortsInsideLimitsOutsideAndBracketsTheCondition) {
    PaginaSql p;
    p.tabla = "T";
    p.clave = "ID";
    p.tamanoPagina = 10;
    p.desplazamiento = 20;
    p.motor = vq::Motor::Oracle;
    EXPECT_EQ(ArmarSQLPagina(p), " FROM (SELECT * FROM (SELECT * FROM T WHERE ID NOT IN (SELECT ID FROM (SELECT ID "
                                 "FROM T ORDER BY ID) WHERE ROWNUM<=20) ORDER BY ID) WHERE ROWNUM<=10)  Paginacion ");
    p.clausulaWhere = "where a=1 or b=2";
    p.condicionBase = "a=1 or b=2";
    p.filtro = "(c LIKE '%x%')";
    p.orderBy = " Order by [Fecha] Desc ";
    EXPECT_EQ(ArmarSQLPagina(p),
              " FROM (SELECT * FROM (SELECT * FROM T WHERE ID NOT IN (SELECT ID FROM (SELECT ID FROM T WHERE "
              "(a=1 or b=2) AND ((c LIKE '%x%')) Order by [Fecha] Desc, ID) WHERE ROWNUM<=20) AND (a=1 or b=2) AND "
              "((c LIKE '%x%')) Order by [Fecha] Desc, ID) WHERE ROWNUM<=10)  Paginacion ");
}

TEST(ArmarSQLPagina, EmbeddedFormSortsByTheOrderAndTheKeyThenSkipsAndTakes) {
    PaginaSql p;
    p.tabla = "Stk_Quirsen_Sin_Zudozed";
    p.clave = "ID";
    p.clausulaWhere = ArmarWhere(kPendientes, "");
    p.condicionBase = "iddeposito='   1' and Cantidad < 0";
    p.orderBy = " Order by [Cantidadneg] Desc ";
    p.tamanoPagina = 4000;
    p.desplazamiento = 96000;
    p.motor = vq::Motor::Sqlite;
    EXPECT_EQ(ArmarSQLPagina(p), " FROM Stk_Quirsen_Sin_Zudozed WHERE (iddeposito='   1' and Cantidad < 0) Order by "
                                 "Stk_Quirsen_Sin_Zudozed.[Cantidadneg] Desc, Stk_Quirsen_Sin_Zudozed.ID OFFSET 96000 "
                                 "ROWS FETCH NEXT 4000 ROWS ONLY ");
    PaginaSql q;
    q.tabla = "T";
    q.clave = "ID";
    q.tamanoPagina = 5;
    q.motor = vq::Motor::Sqlite;
    EXPECT_EQ(SentenciaPaginaCompleta("[a], ID", q),
              "SELECT  [a], ID FROM T ORDER BY T.ID OFFSET 0 ROWS FETCH NEXT 5 ROWS ONLY ");
    q.total = 6;
    q.desplazamiento = 5;  // the last row, read from the end and ordered again outside
    EXPECT_EQ(SentenciaPaginaCompleta("[a], ID", q),
              "SELECT  [a], ID FROM (SELECT * FROM T ORDER BY ID DESC OFFSET 0 ROWS FETCH NEXT 1 ROWS ONLY) AS Paginacion  ORDER BY "
              "Paginacion.ID");
}

TEST(ArmarSQLPagina, EmbeddedPagesPastTheMiddleAreReadFromTheEnd) {
    PaginaSql p;
    p.tabla = "T";
    p.clave = "ID";
    p.orderBy = " Order by [ALTA] Desc ";
    p.tamanoPagina = 4000;
    p.motor = vq::Motor::Sqlite;
    p.total = 1000000 - 1;
    p.desplazamiento = 996000;  // the last page, 3,999 rows
    EXPECT_EQ(ArmarSQLPagina(p), " FROM (SELECT * FROM T Order by [ALTA] ASC, ID DESC OFFSET 0 ROWS FETCH NEXT 3999 ROWS ONLY) AS Paginacion ");
    p.desplazamiento = 600000;
    EXPECT_EQ(ArmarSQLPagina(p), " FROM (SELECT * FROM T Order by [ALTA] ASC, ID DESC OFFSET 395999 ROWS FETCH NEXT 4000 ROWS ONLY) AS Paginacion ");
    p.desplazamiento = 496000;  // before the middle
    EXPECT_EQ(ArmarSQLPagina(p), " FROM T Order by T.[ALTA] Desc, T.ID OFFSET 496000 ROWS FETCH NEXT 4000 ROWS ONLY ");
    p.total = 100;  // a count older than the rows: read forward
    EXPECT_EQ(ArmarSQLPagina(p), " FROM T Order by T.[ALTA] Desc, T.ID OFFSET 496000 ROWS FETCH NEXT 4000 ROWS ONLY ");

    const struct {
        const char* orden;
        const char* inverso;
    } casos[] = {
        {"ORDER BY ID", "ORDER BY ID DESC"},
        {"Order by [b] Desc , [a de b] asc, ID", "Order by [b] ASC, [a de b] DESC, ID DESC"},
        {"ORDER BY ISNULL(x, id) Asc, ID", "ORDER BY ISNULL(x, id) DESC, ID DESC"},
    };
    for (const auto& c : casos) EXPECT_EQ(OrdenInverso(c.orden), c.inverso) << c.orden;
}

TEST(SentenciaPaginaCompleta, TheOuterOrderNamesTheStoredColumnsNotTheConvertedTexts) {
    PaginaSql p;
    p.tabla = "T";
    p.clave = "ID";
    p.clausulaWhere = " where (x = 1)";
    p.filtro = "(x = 1)";
    p.orderBy = " Order by [ALTA] Asc ";
    p.tamanoPagina = 5;
    const QString lista = " CONVERT(NVARCHAR,[ALTA],103) AS [ALTA], ID";
    EXPECT_TRUE(SentenciaPaginaCompleta(lista, p)
                    .endsWith(") AS Paginacion  where (x = 1) Order by Paginacion.[ALTA] Asc, Paginacion.ID"));
    const struct {
        const char* orden;
        const char* calificado;
    } casos[] = {
        {"ORDER BY ID", "ORDER BY P.ID"},
        {"Order by [b] Desc , [a de b] Asc, ID", "Order by P.[b] Desc , P.[a de b] Asc, P.ID"},
        {"ORDER BY ISNULL(x, id) Asc, ID", "ORDER BY ISNULL(x, id) Asc, P.ID"},
        {"ORDER BY t.x", "ORDER BY t.x"},
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(CalificarOrden(c.orden, "P"), c.calificado) << c.orden;
}

TEST(SentenciaConteo, CountsWhatThePagesAreDrawnFrom) {
    EXPECT_EQ(SentenciaConteo("T", ""), "SELECT COUNT(*) FROM T ");
    EXPECT_EQ(SentenciaConteo("Stk_Quirsen_Sin_Zudozed", ArmarWhere(kPendientes, "(x = 1)")),
              "SELECT COUNT(*) FROM Stk_Quirsen_Sin_Zudozed WHERE (iddeposito='   1' and Cantidad < 0) AND (x = 1)");
}

TEST(SentenciaDescubrimiento, OnlyTheLeadingSelectIsLimitedToOneRow) {
    const Par casos[] = {
        {"SELECT * FROM T  ", "SELECT TOP 1 * FROM T  "},
        {"SELECT a FROM T WHERE b IN (SELECT b FROM U) Order By a ", "SELECT TOP 1 a FROM T WHERE b IN (SELECT b FROM U) "},
        {"select distinct a from T ", "select distinct TOP 1 a from T "},
        {"SELECT TOP 5 a FROM T ", "SELECT TOP 5 a FROM T "},
        {"  \r\nSELECT\ta FROM T ", "  \r\nSELECT\tTOP 1 a FROM T "},
        {"exec sp_lista 1 ", "exec sp_lista 1 "},
        {"SELECT a FROM T WHERE n = 'order by' ORDER BY a ", "SELECT TOP 1 a FROM T WHERE n = 'order by' "},
    };
    for (const Par& c : casos)
        EXPECT_EQ(SentenciaDescubrimiento(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado)) << c.entrada;
}

TEST(ArmarListaCampos, PutsTheExpressionBeforeEachKnownAlias) {
    const Equivalencias eq = ArmarEquivalencias(kPendientes);
    QString lista = "[IdArticulo], [Cantidad], [Transferir], ID";
    const QString r = ArmarListaCampos(lista, eq);
    EXPECT_EQ(r, "[IdArticulo], [Cantidadneg] as [Cantidad], [CantidadATransferir] as [Transferir], ID");
    EXPECT_EQ(lista, r);  // changed in place

    QString fechas = " CONVERT(NVARCHAR,[Alta],103) AS [Alta], [Cantidad], ID";
    EXPECT_EQ(ArmarListaCampos(fechas, eq), " CONVERT(NVARCHAR,[Alta],103) AS [Alta], [Cantidadneg] as [Cantidad], ID");

    // A list read back from the saved row has no blanks after its commas.
    QString guardada = "[IdArticulo],CONVERT(NVARCHAR,[Alta],103)AS[Alta],[Cantidad],ID";
    EXPECT_EQ(ArmarListaCampos(guardada, eq),
              "[IdArticulo],CONVERT(NVARCHAR,[Alta],103)AS[Alta],[Cantidadneg] as [Cantidad],ID");
    // An alias that is also part of another item's name is replaced only as an item.
    QString parecidas = "[Cantidades], [Cantidad]";
    EXPECT_EQ(ArmarListaCampos(parecidas, eq), "[Cantidades], [Cantidadneg] as [Cantidad]");
}

// A date shown under an alias is converted from its column; an expression
// stands whole under its alias.
TEST(ArmarListaCampos, ReadsDatesAndExpressionsUnderTheirAliases) {
    const Equivalencias eq = ArmarEquivalencias(
        "SELECT COD AS \"Código\", FECHA AS Alta, COD + ' - ' + DESCRIPCION AS Nombre, ID FROM T ");
    const std::pair<QString, QString> casos[] = {
        {" CONVERT(NVARCHAR,[Alta],103) AS [Alta], ID", " CONVERT(NVARCHAR,[FECHA],103) AS [Alta], ID"},
        {"[Código],CONVERT(NVARCHAR,[Alta],103)AS[Alta],ID", "[COD] as [Código],CONVERT(NVARCHAR,[FECHA],103)AS[Alta],ID"},
        {"[Nombre], ID", "(COD + ' - ' + DESCRIPCION) as [Nombre], ID"},
        {"convert(nvarchar,[Nombre],103) as [Nombre]", "convert(nvarchar,(COD + ' - ' + DESCRIPCION),103) as [Nombre]"},
    };
    for (const auto& [lista, esperada] : casos) {
        QString l = lista;
        EXPECT_EQ(ArmarListaCampos(l, eq), esperada);
    }
}

TEST(DescubrirCampos, AllColumnsSkipLongFieldsConvertDatesAndEndWithTheKey) {
    using namespace vq::tipo;
    const std::vector<CampoDescubierto> campos = {
        {"Alta", kDate}, {"Codigo", kText}, {"Nota", 203}, {"Foto", kBinary}, {"Baja", kDate}, {"Cant", kDouble}};
    const Descubrimiento d = DescubrirTodos(campos, "", 103);
    EXPECT_EQ(d.campos, " CONVERT(NVARCHAR,[Alta],103) AS [Alta], [Codigo], CONVERT(NVARCHAR,[Baja],103) AS [Baja], "
                        "[Cant], ID");
    EXPECT_EQ(d.camposTabla, "[Alta], [Codigo],[Baja], [Cant], ID");
    EXPECT_EQ(d.columnasFecha, "|0||4|");
    EXPECT_EQ(d.combo, (QStringList{"Todos", "Alta", "Codigo", "Baja", "Cant"}));

    // A key the statement reads stands last, once, as the statement spells it.
    const Descubrimiento leida = DescubrirTodos({{"id", kInteger}, {"Codigo", kText}}, "", 103);
    EXPECT_EQ(leida.campos, "[Codigo], id");
    EXPECT_EQ(leida.camposTabla, "[Codigo], id");

    const Descubrimiento largos = DescubrirTodos({{"Nota", 203}, {"Foto", kBinary}}, "IDX", 103);
    EXPECT_EQ(largos.campos, "IDX");
    EXPECT_EQ(largos.camposTabla, "IDX");
    EXPECT_EQ(largos.combo, QStringList{"Todos"});
}

TEST(DescubrirCampos, ChosenColumnsTakeTheSearchEntriesFromTheChoice) {
    using namespace vq::tipo;
    const std::vector<CampoDescubierto> campos = {{"Codigo", kText}, {"Fecha", kDate}, {"ID", kInteger}};
    const Descubrimiento d = DescubrirElegidos(campos, "", 103, "[Codigo], [Fecha], ID");
    EXPECT_EQ(d.campos, "[Codigo],convert(nvarchar,[Fecha],103) as [Fecha], ID");  // the key once
    EXPECT_EQ(d.camposTabla, "[Codigo],[Fecha], ID");
    EXPECT_TRUE(d.columnasFecha.isEmpty());
    EXPECT_EQ(d.combo, (QStringList{"Todos", "Codigo", "Fecha"}));

    // Columns saved for the user but not chosen in this run: only "Todos".
    EXPECT_EQ(DescubrirElegidos(campos, "", 103, "").combo, QStringList{"Todos"});
}
