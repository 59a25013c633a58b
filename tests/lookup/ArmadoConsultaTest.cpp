// The statements the look-up engine builds: masks, built-in look-ups, the
// table's own columns and ready statements; each one is also run on the demo
// database.
#include "EntornoConsultas.h"
#include "lookup/ArmadoConsulta.h"

#include <QFile>

namespace {

// One build request and its expected statement; campoElegido is the search column left in the
// request after building, since the builder may overwrite it.
struct Caso {
    const char* nombre;
    const char* sql;
    const char* campoBusqueda;  // given by the caller
    const char* where;          // already wrapped
    bool mascaras;
    const char* esperada;
    const char* campoElegido;
};

class ArmadoConsulta : public PruebaConsultas {
protected:
    // rutaMascaras always points at the fixture's mask file, whether or not masks are used.
    PedidoConsulta Pedido(const Caso& c) {
        PedidoConsulta p;
        p.sql = QString::fromUtf8(c.sql);
        p.CampoBusqueda = QString::fromUtf8(c.campoBusqueda);
        p.Where = QString::fromUtf8(c.where);
        p.usarMascaras = c.mascaras;
        p.rutaMascaras = mascaras;
        return p;
    }
    // Append mode keeps earlier records, so masks added in one test pile up; a failed ASSERT
    // returns only from this helper.
    void AgregarMascara(const QString& tabla, const QString& campos, const QString& where = {}) {
        QFile f(mascaras);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(RegistroMascara(QStringLiteral("PRUEBA"), tabla, campos, where));
    }
    // The statement runs on the demo database and lists rows.
    long Filas(const QString& sentencia) {
        // State 1 is taken as an open recordset; any other state gives -1, so EXPECT_GT in the
        // caller fails as well.
        vq::Recordset rs;
        gDBPrincipal->AbrirRecordset(sentencia, rs);
        EXPECT_EQ(rs.State(), 1) << sentencia.toStdString();
        return rs.State() == 1 ? rs.RecordCount() : -1;
    }
};

TEST_F(ArmadoConsulta, SentenciasPorOrigen) {
    // The mask lookup ignores case and blanks around the name, maps V_MA_ARTICULOS to
    // VT_MA_ARTICULOS with a nolock hint and its own condition, and lets the caller's search
    // column (IDARTICULO) and condition win. A built-in look-up instead overrides the caller's
    // column with IdUnidad. Ready statements keep their columns, get the condition and leave the
    // search column empty. Unless a statement is given, the limit is TOP 1000.
    const Caso casos[] = {
        {"mascara de articulos", "V_MA_ARTICULOS", "", "", true,
         "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 ORDER BY "
         "DESCRIPCION",
         "DESCRIPCION"},
        {"mascara, nombre en otra caja y con blancos", "  v_ma_articulos ", "IDARTICULO", " (IDFAMILIA LIKE '01%') ", true,
         "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE  (IDFAMILIA LIKE '01%')  ORDER "
         "BY IDARTICULO",
         "IDARTICULO"},
        {"mascara de deposito", "V_TA_DEPOSITO", "", "", true,
         "SELECT TOP 1000 Descripcion,IdDeposito FROM V_TA_DEPOSITO  with(nolock)  ORDER BY Descripcion", "Descripcion"},
        {"sin mascaras: consulta incorporada", "V_TA_STATUS", "", "", false,
         "SELECT TOP 1000 Descripcion,Tipo,CodigoEstado FROM V_TA_STATUS  ORDER BY CodigoEstado", "CodigoEstado"},
        {"incorporada pisa el campo del llamador", "v_ta_unidad", "Descripcion", " (IdUnidad = '  KG') ", false,
         "SELECT TOP 1000 Descripcion,IdUnidad FROM v_ta_unidad WHERE   (IdUnidad = '  KG')  ORDER BY IdUnidad",
         "IdUnidad"},
        {"sin mascara: columnas de la tabla", "V_TA_MotivoStock", "", "", true,
         "SELECT TOP 1000 Descripcion,IdMotivoStock FROM V_TA_MotivoStock  ORDER BY Descripcion", "Descripcion"},
        {"sentencia lista", "SELECT IdArticulo, Descripcion FROM V_MA_ARTICULOS", "", " (SUSPENDIDO = 0) ", true,
         "SELECT IdArticulo, Descripcion FROM VT_MA_ARTICULOS WHERE  (SUSPENDIDO = 0) ", ""},
        {"'select' dentro del nombre es sentencia", "select * from V_TA_Unidad", "", "", true,
         "select * from V_TA_Unidad", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PedidoConsulta p = Pedido(c);
        const std::optional<QString> s = ArmarSentenciaConsulta(p);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(*s, QString::fromUtf8(c.esperada));
        EXPECT_EQ(p.CampoBusqueda, QString::fromUtf8(c.campoElegido));
        EXPECT_GT(Filas(*s), 0);
    }
}

TEST_F(ArmadoConsulta, CondicionDeSentenciaListaGanaLaPalabraWhere) {
    PedidoConsulta p;
    p.sql = QStringLiteral("SELECT IdUnidad FROM V_TA_Unidad");
    // A ready statement gains " WHERE " before the wrapped condition, and the builder writes the
    // result back into p.Where.
    p.Where = EnvolverCondicion(QStringLiteral("IdUnidad = '  KG'"));
    const QString s = *ArmarSentenciaConsulta(p);
    EXPECT_EQ(s, "SELECT IdUnidad FROM V_TA_Unidad WHERE  (IdUnidad = '  KG') ");
    EXPECT_EQ(p.Where, " WHERE  (IdUnidad = '  KG') ");
    EXPECT_EQ(Filas(s), 1);
}

TEST_F(ArmadoConsulta, MascarasPropias) {
    AgregarMascara(QStringLiteral("V_TA_Unidad"), QStringLiteral("|Descripcion|"));
    AgregarMascara(QStringLiteral("V_TA_STATUS"), QString());
    AgregarMascara(QStringLiteral("V_TA_MotivoStock"), QStringLiteral("|Descripcion|IdMotivoStock|"),
                   QStringLiteral("IdMotivoStock <> '   8'"));
    PedidoConsulta p;
    p.usarMascaras = true;
    p.rutaMascaras = mascaras;

    // A single column with no search column: the look-up must be configured.
    p.sql = QStringLiteral("V_TA_Unidad");
    EXPECT_FALSE(ArmarSentenciaConsulta(p).has_value());
    // A blank column list lists everything, but needs a search column too.
    p.sql = QStringLiteral("V_TA_STATUS");
    EXPECT_FALSE(ArmarSentenciaConsulta(p).has_value());
    p.CampoBusqueda = QStringLiteral("CodigoEstado");
    EXPECT_EQ(*ArmarSentenciaConsulta(p), "SELECT TOP 1000 * FROM V_TA_STATUS  with(nolock)  ORDER BY CodigoEstado");
    // The mask's own condition wins over the caller's.
    p.sql = QStringLiteral("V_TA_MotivoStock");
    p.CampoBusqueda.clear();
    p.Where = QStringLiteral(" (1 = 0) ");
    const QString s = *ArmarSentenciaConsulta(p);
    EXPECT_EQ(s, "SELECT TOP 1000 Descripcion,IdMotivoStock FROM V_TA_MotivoStock  with(nolock)  WHERE IdMotivoStock "
                 "<> '   8' ORDER BY Descripcion");
    EXPECT_EQ(Filas(s), 7);
}

TEST(ReglasArmado, CondicionEnvuelta) {
    // Only a bare comparison such as "a=1" is wrapped as " (a=1) "; an empty input, a lone word,
    // padded text or text opening with a parenthesis comes back as it was.
    const std::pair<const char*, const char*> casos[] = {
        {"", ""}, {"a", "a"}, {" a ", " a "}, {"(a=1) or b", "(a=1) or b"}, {"a=1", " (a=1) "},
    };
    for (const auto& [entrada, salida] : casos) EXPECT_EQ(EnvolverCondicion(QString::fromUtf8(entrada)), salida) << entrada;
}

TEST(ReglasArmado, LimiteDeFilas) {
    // Blank, zero or non-numeric values give the default 1000, and a leading number is read ("250
    // filas" gives 250); halves round to the even neighbour, so "2.5" gives 2 and "3.5" gives 4.
    const std::pair<const char*, long> casos[] = {
        {" ", 1000}, {"", 1000}, {"0", 1000}, {"abc", 1000}, {"250", 250}, {"250 filas", 250}, {"2.5", 2}, {"3.5", 4},
    };
    for (const auto& [valor, limite] : casos) EXPECT_EQ(LimiteFilas(QString::fromUtf8(valor)), limite) << valor;
}

TEST(ReglasArmado, ColumnasDeUnaTablaSinMascara) {
    struct C {
        const char* tabla;
        QStringList columnas;
        const char* lista;
        const char* busqueda;
    };
    // Columns are listed last to first, each followed by a comma, dropping ID and
    // FECHAHORA_GRABACION. NOMBRE is the search column when present, otherwise CODIGO;
    // v_mv_mutuales keeps ID and searches by it, and a table with only ID gives nothing.
    const C casos[] = {
        {"T", {"ID", "CODIGO", "NOMBRE", "PRECIO"}, "PRECIO,NOMBRE,CODIGO,", "NOMBRE"},
        {"T", {"CODIGO", "FECHAHORA_GRABACION", "PRECIO"}, "PRECIO,CODIGO,", "CODIGO"},
        {"v_mv_mutuales", {"CODIGO", "ID"}, "ID,CODIGO,", "ID"},
        {"T", {"ID"}, "", ""},
    };
    for (const C& c : casos) {
        QString lista, busqueda;
        ColumnasDeTabla(QString::fromUtf8(c.tabla), c.columnas, lista, busqueda);
        EXPECT_EQ(lista, c.lista);
        EXPECT_EQ(busqueda, c.busqueda);
    }
}

}  // namespace
