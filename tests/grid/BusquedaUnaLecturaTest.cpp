// A search on all pages at the cost of one read: its first page is read
// before its count, a page with fewer rows than the page size is the count,
// a text column is searched as it is and numbers only when their text may
// hold what is searched.
#include "BaseGrilla.h"
#include "data/DB_Dll.h"
#include "grid/Busqueda.h"
#include "grid/Paginador.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Tabla.h"
#include "platform/ui/TextBox.h"

#include <QComboBox>
#include <QLabel>
#include <set>

namespace {

using namespace vq::tipo;

TEST(CondicionBusqueda, OnlyWhatIsNoShortTextGoesThroughConvertAndNumbersOnlyWhenTheirTextMayMatch) {
    const ColumnaBusqueda codigo{"[Codigo]", false, kText, 25};
    const ColumnaBusqueda nota{"[Nota]", false, kText, 0};         // a text of no declared size
    const ColumnaBusqueda larga{"[Larga]", false, 202, 8000};      // longer than the server's conversion
    const ColumnaBusqueda cantidad{"[Cantidad]", false, kDouble, 8};
    const ColumnaBusqueda desconocida{"[Otra]", false, 0, 0};     // a column the page does not show
    const ColumnaBusqueda alta{"[Alta]", true, kDate, 8};
    const std::vector<ColumnaBusqueda> todas = {codigo, nota, larga, cantidad, desconocida, alta};
    struct Caso {
        const char* texto;
        const char* condicion;
    } const casos[] = {
        {"o'brien",
         " ( [Codigo] LIKE '%o''brien%' ESCAPE '!' or  CONVERT(NVARCHAR(4000),[Nota]) LIKE '%o''brien%' ESCAPE '!' or  "
         "CONVERT(NVARCHAR(4000),[Larga]) LIKE '%o''brien%' ESCAPE '!' or  "
         "CONVERT(NVARCHAR(4000),[Otra]) LIKE '%o''brien%' ESCAPE '!') "},
        // Digits, a sign, a point and an exponent may be a number's text.
        {"-1.5e", " ( [Codigo] LIKE '%-1.5e%' ESCAPE '!' or  CONVERT(NVARCHAR(4000),[Nota]) LIKE '%-1.5e%' ESCAPE '!' or  "
                  "CONVERT(NVARCHAR(4000),[Larga]) LIKE '%-1.5e%' ESCAPE '!' or  "
                  "CONVERT(NVARCHAR(4000),[Cantidad]) LIKE '%-1.5e%' ESCAPE '!' or  "
                  "CONVERT(NVARCHAR(4000),[Otra]) LIKE '%-1.5e%' ESCAPE '!') "},
        {"1 5", " ( [Codigo] LIKE '%1 5%' ESCAPE '!' or  CONVERT(NVARCHAR(4000),[Nota]) LIKE '%1 5%' ESCAPE '!' or  "
                "CONVERT(NVARCHAR(4000),[Larga]) LIKE '%1 5%' ESCAPE '!' or  "
                "CONVERT(NVARCHAR(4000),[Otra]) LIKE '%1 5%' ESCAPE '!') "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CondicionTodos(todas, QString::fromUtf8(c.texto), vq::Motor::Sqlite), QString::fromUtf8(c.condicion));
    // Only numbers and a text no number holds: nothing to search.
    EXPECT_EQ(CondicionTodos({cantidad, alta}, "ñ", vq::Motor::Sqlite), "");
    // One column: the same choice of form.
    QString condicion;
    ASSERT_TRUE(CondicionColumna(codigo, "100%", condicion, vq::Motor::Sqlite));
    EXPECT_EQ(condicion, " [Codigo] LIKE '%100!%%' ESCAPE '!'");
    ASSERT_TRUE(CondicionColumna(cantidad, "12", condicion, vq::Motor::Sqlite));
    EXPECT_EQ(condicion, " CONVERT(NVARCHAR(4000),[Cantidad]) LIKE '%12%' ESCAPE '!'");
}

// PRUEBA_GRILLA of 1000 rows; every thousandth description holds
// "O'Brien", GRUPO runs 0..6.
class LecturaAdelantada : public BaseGrilla {
protected:
    LecturaAdelantada() : BaseGrilla(1000) {}
    void SetUp() override {
        BaseGrilla::SetUp();
        db.OpenServerADODB(false, 3, Cadena(), false, false);
        ASSERT_TRUE(db.gOpenFlag);
        origen.sql = "SELECT * FROM PRUEBA_GRILLA ";
        origen.tamano = 50;
        origen.motor = vq::Motor::Sqlite;
    }

    QStringList Ids(vq::Recordset& rs) {
        QStringList ids;
        for (rs.MoveFirst(); rs.State() != 0 && !rs.Eof(); rs.MoveNext()) ids << rs.Fields()["ID"].Value().ToString();
        return ids;
    }

    DB_Dll db;
    Paginador pag;
    OrigenPaginas origen;
    const QString lista = "[CODIGO], [DESCRIPCION], ID";
};

}  // namespace

// Another connection writes a row the search finds between the read and the
// count: a short first page is the count (no second walk sees the new row,
// so the label agrees with the rows shown); a full one is shown first and
// counted after it.
TEST_F(LecturaAdelantada, AShortFirstPageIsTheCountAndAFullOneIsCounted) {
    struct Caso {
        const char* filtro;
        const char* fila;  // the row written in between
        int64_t total;
        int32_t paginas;
    } const casos[] = {
        {"(DESCRIPCION LIKE '%o''brien%')", "2007, 'C002007', 'Harina O''Brien 2007', 5", 1, 1},
        {"(ID > 5000)", "6000, 'C006000', 'Articulo 6000', 1", 0, 0},
        {"(GRUPO = 3)", "2003, 'C002003', 'Articulo 2003', 3", 144, 3},
        {"(ID <= 50)", "0, 'C000000', 'Articulo 0', 0", 51, 2},  // exactly a page may hold more: counted
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro);
        base.Ejecutar("DELETE FROM PRUEBA_GRILLA WHERE ID > 1000 OR ID < 1");
        pag.Reiniciar();
        pag.Origen(origen);
        pag.Buscar(c.filtro);
        pag.LeerAntesDeContar(db, lista);
        base.Ejecutar(QString("INSERT INTO PRUEBA_GRILLA VALUES (%1, '2024-01-01', 1)").arg(c.fila));
        ASSERT_TRUE(pag.Contar(db));
        if (pag.CuentaPendiente()) {
            ASSERT_TRUE(pag.Recontar(db));
        }
        EXPECT_EQ(pag.Total(), c.total);
        EXPECT_EQ(pag.ArmarPaginas(origen.tamano), c.paginas);
    }
}

// The rows read ahead serve the load of the same statement once; any other
// statement (another select list, another order) reads for itself.
TEST_F(LecturaAdelantada, TheRowsReadAheadServeTheSameStatementOnce) {
    pag.Origen(origen);
    pag.Buscar("(GRUPO = 3)");
    pag.LeerAntesDeContar(db, lista);
    ASSERT_TRUE(pag.Contar(db));
    pag.ArmarPaginas(origen.tamano);
    const QString sentencia = pag.Sentencia(db, lista, 1);
    vq::Recordset rs;
    ASSERT_TRUE(pag.Adelantada(sentencia, rs));
    QStringList esperados;
    for (int id = 3; esperados.size() < 50; id += 7) esperados << QString::number(id);
    EXPECT_EQ(Ids(rs), esperados);
    EXPECT_FALSE(pag.Adelantada(sentencia, rs));

    pag.LeerAntesDeContar(db, lista);  // counted already: nothing is read ahead
    EXPECT_FALSE(pag.Adelantada(sentencia, rs));
    pag.SinBusqueda();
    pag.Buscar("(GRUPO = 4)");
    pag.LeerAntesDeContar(db, lista);
    EXPECT_FALSE(pag.Adelantada(pag.Sentencia(db, "[CODIGO], ID", 1), rs));
    EXPECT_FALSE(pag.Adelantada(pag.Sentencia(db, lista, 1), rs));  // dropped by the other statement
}

namespace {

class BusquedaUnaLectura : public BaseGrilla {};

}  // namespace

// Through the grid: whatever the number of rows found, the label and the
// pages hold each found row once, and a sort or a new search after it reads
// its own rows.
TEST_F(BusquedaUnaLectura, TheFoundRowsFillThePagesOnceWhateverTheirNumber) {
    struct Caso {
        const char* campo;
        const char* texto;
        int64_t filas;
        int32_t paginas;
    } const casos[] = {
        {"DESCRIPCION", "no existe", 0, 1},
        {"DESCRIPCION", "O'Brien 9007", 1, 1},
        {"DESCRIPCION", "o'brien", 10, 1},  // exactly a page
        {"Todos", "Articulo 12", 111, 12},
        {"CODIGO", "C001", 1000, 100},
    };
    DiRaRiruUDB& g = Cargar("SELECT * FROM V_PRUEBA_GRILLA", 10);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        g.Toolbar1_ButtonClick("ACTUALIZAR");
        g.CboFiltroCampo()->setCurrentText(c.campo);
        g.TxtBuscar()->SetText(QString::fromUtf8(c.texto));
        g.Toolbar1_ButtonClick("BUSCAR");
        g.ContarPendiente();  // a full first page is counted in idle time
        EXPECT_EQ(g.LblPaginas()->text(), QString::fromUtf8("        Página        1 de %1").arg(c.paginas));
        std::set<QString> vistos;
        int64_t filas = 0;
        for (int p = 1; p <= g.UltimaPagina(); ++p) {
            g.CargarPagina(p);
            for (const QString& id : Valores("ID"))
                if (!id.isEmpty()) filas += vistos.insert(id).second ? 1 : 100000;
        }
        EXPECT_EQ(filas, c.filas);
    }
    g.Toolbar1_ButtonClick("ACTUALIZAR");
    g.CboFiltroCampo()->setCurrentText("DESCRIPCION");
    g.TxtBuscar()->SetText("o'brien");
    g.Toolbar1_ButtonClick("BUSCAR");
    G().SetCol(Columna("ID"));
    g.ImgOrdenDesc_Click();
    EXPECT_EQ(Valores("ID").first(), "9007");
}
