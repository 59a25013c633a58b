// The order clause built by the sort images, and the all-pages search conditions.
#include "Impresion.h"
#include "grid/Busqueda.h"
#include "grid/Orden.h"

#include <gtest/gtest.h>

namespace {

struct Clic {
    int ordenSent;
    const char* campo;
};

QString Ordenar(int modo, std::initializer_list<Clic> clics, const QString& sql = "SELECT * FROM T  ") {
    QString orderBy;
    for (const Clic& c : clics) orderBy = ArmarOrden(c.ordenSent, modo, orderBy, sql, QString::fromUtf8(c.campo));
    return orderBy;
}

}  // namespace

TEST(ArmarOrden, SingleModeReplacesTheOrder) {
    EXPECT_EQ(Ordenar(orden::kIndividual, {{1, "[a]"}}), " Order by [a] Asc ");
    EXPECT_EQ(Ordenar(orden::kIndividual, {{1, "[a]"}, {2, "[b]"}}), " Order by [b] Desc ");
}

TEST(ArmarOrden, MultipleModeMovesTheColumnToTheEnd) {
    const int m = 2;
    EXPECT_EQ(Ordenar(m, {{1, "[a]"}, {2, "[b]"}}), " Order by [a] Asc , [b] Desc ");
    EXPECT_EQ(Ordenar(m, {{1, "[a]"}, {2, "[b]"}, {2, "[a]"}}), " Order by  [b] Desc , [a] Desc ");
    EXPECT_EQ(Ordenar(m, {{1, "[a]"}, {2, "[A]"}}), " Order by [A] Desc ");
    EXPECT_EQ(Ordenar(m, {{1, "[a]"}, {1, "[b]"}, {1, "[c]"}, {2, "[b]"}}), " Order by [a] Asc ,  [c] Asc , [b] Desc ");
}

TEST(ArmarOrden, NaturalTakesTheStatementsOrderAndKeepLeavesItAlone) {
    struct {
        const char* sql;
        const char* esperado;
    } const casos[] = {
        {"SELECT * FROM T  ", ""},
        {"SELECT * FROM T where a=1 Order by b desc  ", " Order by b desc  "},
        {"SELECT * FROM T\r\norder  by b  ", " order  by b  "},  // no blank before it: still taken
    };
    for (const auto& c : casos)
        EXPECT_EQ(ArmarOrden(orden::kNatural, 1, " Order by [x] Asc ", QString::fromUtf8(c.sql), "[y]"),
                  QString::fromUtf8(c.esperado))
            << c.sql;
    EXPECT_EQ(ArmarOrden(orden::kMantener, 1, " Order by [x] Asc ", "SELECT * FROM T order by b ", "[y]"),
              " Order by [x] Asc ");
}

TEST(LeerFechaBusqueda, AcceptsDayMonthYearAndIso) {
    struct {
        const char* texto;
        QDate fecha;  // invalid: no date
    } const casos[] = {
        {"15/01/2024", QDate(2024, 1, 15)}, {"5-3-2026", QDate(2026, 3, 5)}, {" 1.2.24 ", QDate(2024, 2, 1)},
        {"2026-03-03", QDate(2026, 3, 3)},  {"31/02/2024", QDate()},         {"15/01", QDate()},
        {"arroz", QDate()},                 {"1/2-2024", QDate()},           {"", QDate()},
    };
    for (const auto& c : casos) {
        QDate f;
        const bool ok = LeerFechaBusqueda(QString::fromUtf8(c.texto), f);
        EXPECT_EQ(ok, c.fecha.isValid()) << c.texto;
        if (ok) {
            EXPECT_EQ(f, c.fecha) << c.texto;
        }
    }
}

TEST(CondicionBusqueda, QuotesTheTextEscapesTheWildcardsAndSearchesLongTextsWhole) {
    const struct {
        const char* texto;
        const char* patron;
    } casos[] = {
        {"O'Brien", "%O''Brien%"},
        {"x'; DELETE FROM T; --", "%x''; DELETE FROM T; --%"},
        {"100%", "%100!%%"},
        {"Codo_90", "%Codo!_90%"},
        {"[2m]", "%![2m]%"},
        {"¡Sí!", "%¡Sí!!%"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CondicionTexto("[Descripcion]", QString::fromUtf8(c.texto)),
                  " CONVERT(NVARCHAR(4000),[Descripcion]) LIKE '" + QString::fromUtf8(c.patron) + "' ESCAPE '!'")
            << c.texto;
    QString c;
    EXPECT_TRUE(CondicionColumna({"[Alta]", true}, "15/01/2024", c, vq::Motor::Sqlite));
    EXPECT_EQ(c, " ([Alta] >= '2024-01-15' AND [Alta] < '2024-01-16')");
    EXPECT_TRUE(CondicionColumna({"[Alta]", true}, "31/12/2023", c, vq::Motor::Sqlite));
    EXPECT_EQ(c, " ([Alta] >= '2023-12-31' AND [Alta] < '2024-01-01')");
    EXPECT_TRUE(CondicionColumna({"[Alta]", true}, "31/12/2023", c, vq::Motor::SqlServer));
    EXPECT_EQ(c, " ([Alta] >= '20231231' AND [Alta] < '20240101')");
    c = "sin cambio";
    EXPECT_FALSE(CondicionColumna({"[Alta]", true}, "enero", c, vq::Motor::Sqlite));
    EXPECT_EQ(c, "sin cambio");
    EXPECT_TRUE(CondicionColumna({"[Cantidadneg]", false}, "12", c, vq::Motor::Sqlite));
    EXPECT_EQ(c, " CONVERT(NVARCHAR(4000),[Cantidadneg]) LIKE '%12%' ESCAPE '!'");
}

TEST(CondicionBusqueda, AllColumnsLeaveDatesOutUnlessTheTextIsADate) {
    const std::vector<ColumnaBusqueda> columnas = {{"[Codigo]", false}, {"[Alta]", true}, {"[Cantidadneg]", false}};
    EXPECT_EQ(CondicionTodos(columnas, "ab", vq::Motor::Sqlite),
              " ( CONVERT(NVARCHAR(4000),[Codigo]) LIKE '%ab%' ESCAPE '!' or  "
              "CONVERT(NVARCHAR(4000),[Cantidadneg]) LIKE '%ab%' ESCAPE '!') ");
    EXPECT_EQ(CondicionTodos(columnas, "15/01/2024", vq::Motor::Sqlite),
              " ( CONVERT(NVARCHAR(4000),[Codigo]) LIKE '%15/01/2024%' ESCAPE '!' or  "
              "([Alta] >= '2024-01-15' AND [Alta] < '2024-01-16') or  "
              "CONVERT(NVARCHAR(4000),[Cantidadneg]) LIKE '%15/01/2024%' ESCAPE '!') ");
    // Only date columns and a text that is no date: no condition at all.
    EXPECT_EQ(CondicionTodos({{"[Alta]", true}, {"[Baja]", true}}, "ab", vq::Motor::Sqlite), "");
    EXPECT_EQ(CondicionTodos({}, "ab", vq::Motor::Sqlite), "");
}

TEST(AcumularFiltro, EachConditionNarrowsTheFilterInItsOwnBrackets) {
    QString f = AcumularFiltro("", " a = 1 or b = 2");
    EXPECT_EQ(f, "(a = 1 or b = 2)");
    f = AcumularFiltro(f, " c = 3");
    EXPECT_EQ(f, "(a = 1 or b = 2) and (c = 3)");
    EXPECT_EQ(AcumularFiltro(f, "  "), f);
}
