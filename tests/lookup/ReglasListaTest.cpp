// The list window's rules without the window: F5 filter statements, the
// listed table, stock levels, maintenance programs, and the column-width file.
#include "Impresion.h"
#include "lookup/AnchoColumnas.h"
#include "lookup/ReglasLista.h"
#include "platform/suite/Cp1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each case gives the statement, the field, the typed text, whether "contains" is asked, the
// statement expected, and what the search box holds afterwards.
TEST(FiltroLista, SentenciasDelF5) {
    struct C {
        const char* nombre;
        const char* sql;
        const char* campo;
        const char* texto;
        bool contiene;
        const char* esperada;
        const char* cajaQueda;
    };
    // A * in the text becomes %, and the box shows that %. A blank becomes % only in the
    // statement. Apostrophes are doubled in the statement only. An empty box yields like '%'.
    const C casos[] = {
        {"empieza con, comodin *", "SELECT CODIGO,DESCRIPCION FROM V_TA_RUBROS ORDER BY DESCRIPCION ", "DESCRIPCION",
         "LA*A", false, "SELECT CODIGO,DESCRIPCION FROM V_TA_RUBROS  where DESCRIPCION like 'LA%A%' ORDER BY DESCRIPCION ",
         "LA%A"},
        {"contiene, blancos a %", "SELECT CODIGO,DESCRIPCION FROM V_TA_RUBROS ORDER BY DESCRIPCION ", "DESCRIPCION",
         "ROJO CLARO", true,
         "SELECT CODIGO,DESCRIPCION FROM V_TA_RUBROS  where DESCRIPCION like '%ROJO%CLARO%' ORDER BY DESCRIPCION ",
         "ROJO CLARO"},
        {"ya tiene where: va entre parentesis", "SELECT a FROM T WHERE b = 1 ", "a", "x", false,
         "SELECT a FROM T WHERE (b = 1) and a like 'x%' ", "x"},
        {"or en la condicion", "SELECT a FROM T WHERE b = 1 OR c = 'Ñ' ORDER BY a ", "a", "x", false,
         "SELECT a FROM T WHERE (b = 1 OR c = 'Ñ') and a like 'x%' ORDER BY a ", "x"},
        {"where de una subconsulta no es el suyo", "SELECT a, (SELECT MAX(d) FROM U WHERE U.a = T.a) AS m FROM T ", "a",
         "x", false, "SELECT a, (SELECT MAX(d) FROM U WHERE U.a = T.a) AS m FROM T  where a like 'x%' ", "x"},
        {"where dentro de un literal no cuenta", "SELECT a FROM T WHERE b = 'x where y' OR b IS NULL ", "a", "x", false,
         "SELECT a FROM T WHERE (b = 'x where y' OR b IS NULL) and a like 'x%' ", "x"},
        {"apostrofo en un nombre entre corchetes", "SELECT [it's] FROM T WHERE b = 1 ", "a", "x", false,
         "SELECT [it's] FROM T WHERE (b = 1) and a like 'x%' ", "x"},
        {"where en un comentario no cuenta", "SELECT a FROM T /* where */ ", "a", "x", false,
         "SELECT a FROM T /* where */  where a like 'x%' ", "x"},
        {"nombres que contienen where", "SELECT [where], nowhere_ FROM T ", "a", "x", false,
         "SELECT [where], nowhere_ FROM T  where a like 'x%' ", "x"},
        {"prefijo de tabla", "SELECT v_ma_articulos.DESCRIPCION FROM v_ma_articulos ", "DESCRIPCION", "A", false,
         "SELECT v_ma_articulos.DESCRIPCION FROM v_ma_articulos  where v_ma_articulos.DESCRIPCION like 'A%' ", "A"},
        {"group by y order by", "SELECT a, COUNT(*) FROM T GROUP BY a ORDER BY a ", "a", "x", false,
         "SELECT a, COUNT(*) FROM T  where a like 'x%' GROUP BY a ORDER BY a ", "x"},
        {"caja vacia", "SELECT a FROM T ", "a", "", false, "SELECT a FROM T  where a like '%' ", ""},
        {"apostrofo duplicado", "SELECT a FROM T ", "a", "O'Brien", true, "SELECT a FROM T  where a like '%O''Brien%' ",
         "O'Brien"},
    };
    // Inside a subquery, string literal, comment or bracketed name, WHERE does not count as the
    // statement's own. The new condition goes before GROUP BY and ORDER BY.
    for (const C& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The filter state starts from the unfiltered statement; each call stores the statement it
        // returns in SqlActual.
        EstadoFiltro e{QString::fromUtf8(c.sql), {}};
        QString texto = QString::fromUtf8(c.texto);
        const QString s = FiltrarSentenciaLista(QString::fromUtf8(c.sql), QString::fromUtf8(c.campo), texto, c.contiene, e);
        EXPECT_EQ(s, QString::fromUtf8(c.esperada));
        EXPECT_EQ(texto, QString::fromUtf8(c.cajaQueda));
        EXPECT_EQ(e.SqlActual, s);
    }
}

TEST(FiltroLista, SegundoF5EstrechaElPrimero) {
    EstadoFiltro e{QStringLiteral("SELECT a, b FROM T ORDER BY a "), {}};
    QString t1 = QStringLiteral("x"), t2 = QStringLiteral("y");
    const QString s1 = FiltrarSentenciaLista(e.SqlActual, QStringLiteral("a"), t1, false, e);
    const QString s2 = FiltrarSentenciaLista(s1, QStringLiteral("b"), t2, false, e);
    // The second call brackets the first filter's condition and joins the new one with "and";
    // ORDER BY stays at the end.
    EXPECT_EQ(s2, "SELECT a, b FROM T  where (a like 'x%') and b like 'y%' ORDER BY a ");
}

TEST(FiltroArbol, SentenciasDelF5) {
    // The tree filter always searches Descripcion as "contains", with apostrophes doubled. The
    // blanks around "where" differ with and without ORDER BY, as the expected texts show.
    EXPECT_EQ(FiltrarSentenciaArbol(QStringLiteral("SELECT c, d FROM T"), QStringLiteral("ab")),
              "SELECT c, d FROM T where Descripcion like '%ab%' ");
    EXPECT_EQ(FiltrarSentenciaArbol(QStringLiteral("SELECT c, d FROM T ORDER BY c"), QStringLiteral("a'b")),
              "SELECT c, d FROM T  where Descripcion like '%a''b%' ORDER BY c");
    EXPECT_EQ(FiltrarSentenciaArbol(QStringLiteral("SELECT c FROM T WHERE x=1"), QString()),
              "SELECT c FROM T WHERE (x=1) and Descripcion like '%%' ");
    EXPECT_EQ(FiltrarSentenciaArbol(QStringLiteral("SELECT c, d FROM T where x=1 or y=2 order by c"), QStringLiteral("ñ")),
              "SELECT c, d FROM T where (x=1 or y=2) and Descripcion like '%ñ%' order by c");
}

// Only a DESC on the first ORDER BY key counts. A name that begins with desc, a literal or a
// comment does not.
TEST(ReglasLista, OrdenDescendenteDeLaSentencia) {
    const std::pair<const char*, bool> casos[] = {
        {"SELECT a FROM T ORDER BY a", false},
        {"SELECT a FROM T ORDER BY a DESC ", true},
        {"SELECT a FROM T order by a desc, b", true},
        {"SELECT a FROM T ORDER BY a, b DESC", false},
        {"SELECT descripcion FROM T ORDER BY descripcion", false},
        {"SELECT a FROM T WHERE b = 'order by x desc'", false},
        {"SELECT a FROM T ORDER BY a /* desc */, b", false},
        {"SELECT a FROM T", false},
    };
    for (const auto& [sql, desc] : casos) EXPECT_EQ(OrdenDescendente(QString::fromLatin1(sql)), desc) << sql;
}

TEST(ReglasLista, TablaDeLaSentencia) {
    // The name after FROM is returned; with no SELECT ... FROM, as in the bare table name, the
    // result is empty.
    EXPECT_EQ(TablaDeSentencia(QStringLiteral("SELECT a FROM V_TA_RUBROS ORDER BY a ")), "V_TA_RUBROS");
    // Stk_ma_articulos gives an empty name, unlike the plain T.
    EXPECT_EQ(TablaDeSentencia(QStringLiteral("select a from  Stk_ma_articulos ")), "");
    EXPECT_EQ(TablaDeSentencia(QStringLiteral("select a from T ")), "T");
    EXPECT_EQ(TablaDeSentencia(QStringLiteral("V_TA_RUBROS")), "");
}

TEST(ReglasLista, NivelDeStock) {
    struct C {
        double p, s;
        int nivel;
    };
    // Worked levels. Point 0 and stock 5 gives 1; 5 and 6 gives 2; 5 and 4 gives 3. Equal values,
    // zero stock, negative stock or a negative point give 4.
    for (const C& c : {C{0, 5, 1}, C{5, 6, 2}, C{5, 4, 3}, C{5, 5, 4}, C{0, 0, 4}, C{0, -1, 4}, C{-1, 3, 4}})
        EXPECT_EQ(NivelStock(c.p, c.s), c.nivel) << c.p << " " << c.s;
}

TEST(ReglasLista, ProgramaDeMantenimiento) {
    struct C {
        const char *tabla, *programa, *parametro;
    };
    // Tables matched by name, even with a trailing blank, get their own program and parameter. Any
    // other table goes to SHELL:V_TA_TABLAS with its own name as the parameter.
    const C casos[] = {
        {"V_TA_RUBROS", "SHELL:V_TA_TABLAS", "V_TA_RUBROS"}, {"vt_clientes", "SHELL:V_MA_CLIENTES", "1"},
        {"VT_PROVEEDORES ", "SHELL:V_MA_CLIENTES", "0"},     {"V_TA_TECNICOS", "SHELL:V_TA_Tecnicos", ""},
        {"VT_MA_ARTICULOS", "SHELL:V_MA_ARTICULOS", ""},     {"OTRA", "SHELL:V_TA_TABLAS", "OTRA"},
    };
    for (const C& c : casos) {
        const auto [programa, parametro] = ProgramaMantenimiento(QString::fromUtf8(c.tabla));
        EXPECT_EQ(programa, c.programa);
        EXPECT_EQ(parametro, c.parametro);
    }
}

TEST(AnchoColumnas, GrabarYLeer) {
    QTemporaryDir d;
    const QString ruta = d.filePath(QStringLiteral("CONSULTASLEN.VQX"));
    ASSERT_TRUE(vq::EscribirArchivoCp1252(ruta, QStringLiteral("\"OTRA\",\"100|200|\"\r\n\"V_TA_Unidad\",\"1|2|\"\r\n")));
    // The V_TA_Unidad line is found regardless of case and replaced in place. The name is written
    // as given, other lines are kept, and no CONSULTASLEN.AUX is left beside the file.
    ASSERT_TRUE(GrabarAnchos(ruta, QStringLiteral("v_ta_unidad"), {1500, 2400}));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"OTRA\",\"100|200|\"\r\n\"v_ta_unidad\",\"1500|2400|\"\r\n"));
    EXPECT_FALSE(QFile::exists(d.filePath(QStringLiteral("CONSULTASLEN.AUX"))));
    const auto lineas = LeerAnchos(ruta, QStringLiteral("V_TA_UNIDAD"));
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_EQ(lineas[0], (std::vector<long>{1500, 2400}));
}

TEST(AnchoColumnas, LineasRepetidasYCortas) {
    QTemporaryDir d;
    const QString ruta = d.filePath(QStringLiteral("CONSULTASLEN.VQX"));
    ASSERT_TRUE(vq::EscribirArchivoCp1252(ruta, QStringLiteral("\"T\",\"1|2|3|\"\r\n\"T\",\"9|\"\r\n\"T\",\"5|x|7|\"\r\n")));
    // Every line for the table is returned, in file order. A missing file gives an empty result.
    const auto lineas = LeerAnchos(ruta, QStringLiteral("t"));
    ASSERT_EQ(lineas.size(), 3u);
    EXPECT_EQ(lineas[1], std::vector<long>{9});
    EXPECT_EQ(lineas[2], std::vector<long>{5});  // stops at the first width that is not a number
    EXPECT_TRUE(LeerAnchos(d.filePath(QStringLiteral("NOESTA.VQX")), QStringLiteral("T")).empty());
    // The stk_ prefix maps to the VT_ key in upper case.
    EXPECT_EQ(ClaveAnchos(QStringLiteral("stk_MA_articulos")), "VT_MA_ARTICULOS");
}

}  // namespace
