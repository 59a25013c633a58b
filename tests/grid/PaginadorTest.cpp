// The grid's paging rules without a window: the page list from the count,
// the moves and the label, and the next and previous pages read on from the
// keys of the page shown, checked against the pages read by position on a
// real database file.
#include "BaseGrilla.h"
#include "data/DB_Dll.h"
#include "grid/Paginador.h"
#include "platform/ado/Recordset.h"

namespace {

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
        p.embebida = true;
        return p;
    }

    // Reads the page as the grid does and tells the pager it was shown.
    QStringList Leer(int32_t pagina, bool& porClave, const QString& orden = {}) {
        PaginaSql p = Parametros(orden);
        pag.Completar(p, pagina);
        porClave = !p.despuesDe.isEmpty() || !p.antesDe.isEmpty();
        const QString sentencia = SentenciaPaginaCompleta(kLista, p);
        EXPECT_EQ(sentencia.contains("OFFSET"), !porClave) << sentencia.toStdString();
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
    servidor.embebida = false;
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
