// The column chooser's list and the texts of the chosen columns, without
// windows or database.
#include "grid/ConfigColumnas.h"
#include "grid/ListaCampos.h"

#include <gtest/gtest.h>

namespace {

QString Leer(const ListaCampos& l) {
    QStringList t;
    for (const EntradaCampo& e : l.entradas) t << (e.marcado ? "+" : "-") + e.texto;
    return t.join(' ');
}

ListaCampos Lista(const QString& sel = {}, const QString& ordinales = {}) {
    ListaCampos l;
    l.Cargar("[a]|[b]|[c]|[ID]|", sel, ordinales);
    return l;
}

}  // namespace

TEST(ListaCampos, LoadPutsTheChosenColumnsFirstAndHoldsTheKeyApart) {
    struct Caso {
        const char *sel, *ordinales, *lista;
    } casos[] = {
        {"", "", "-a -b -c"},
        {"[c], [a], ID", "1|2|", "+c +a -b"},
        {"[b], ID", "2|", "+b -a -c"},
        // A choice from "*" comes back without positions: nothing is marked,
        // but every column is still offered.
        {"[a], [b], [c], ID", "", "-a -b -c"},
        {"[A], ID", "1|", "+A -b -c"},  // names compare without regard to case
    };
    for (const Caso& c : casos) {
        const ListaCampos l = Lista(c.sel, c.ordinales);
        EXPECT_EQ(Leer(l), c.lista) << c.sel;
        EXPECT_EQ(l.ultimoCampo, "ID") << c.sel;
    }
}

TEST(ListaCampos, ApplyGivesTheChosenColumnsTheirPositionsAndTheWholeOrder) {
    ListaCampos l = Lista("[c], [a], ID", "1|2|");
    EleccionCampos r = l.Aplicar();
    EXPECT_EQ(r.camposSel, "[c], [a], [ID]");
    EXPECT_EQ(r.ordinalSel, "1|2|");
    EXPECT_EQ(r.camposOrden, "[c], [a], [b], [ID]");

    l.entradas[0].marcado = false;
    l.entradas[1].marcado = false;
    r = l.Aplicar();
    EXPECT_EQ(r.camposSel, "");
    EXPECT_EQ(r.ordinalSel, "");
    EXPECT_EQ(r.camposOrden, "[c], [a], [b], [ID]");

    l.entradas[2].marcado = true;
    EXPECT_EQ(l.Aplicar().ordinalSel, "3|");
}

TEST(ListaCampos, MovingKeepsTheMarkAndStopsAtTheEnds) {
    ListaCampos l = Lista("[c], ID", "1|");
    EXPECT_EQ(l.Bajar(0), 1);
    EXPECT_EQ(Leer(l), "-a +c -b");
    EXPECT_EQ(l.Subir(1), 0);
    EXPECT_EQ(Leer(l), "+c -a -b");
    EXPECT_EQ(l.Subir(0), 0);
    EXPECT_EQ(l.Bajar(2), 2);
    EXPECT_EQ(l.Bajar(-1), -1);
    EXPECT_EQ(Leer(l), "+c -a -b");
}

TEST(ListaCampos, AllMarksEveryEntryAndAnEmptyListStaysEmpty) {
    ListaCampos l = Lista();
    l.MarcarTodos();
    EXPECT_EQ(Leer(l), "+a +b +c");
    EXPECT_EQ(l.Aplicar().ordinalSel, "1|2|3|");

    ListaCampos vacia;
    vacia.Cargar("", "", "");
    EXPECT_TRUE(vacia.entradas.empty());
    EXPECT_EQ(vacia.ultimoCampo, "");
}

TEST(ConfigColumnas, TheSelectListConvertsDatesAndPutsTheKeyLastOnce) {
    const std::vector<CampoDescubierto> elegidos = {{"Codigo", 202}, {"Fecha", 135}, {"ID", 3}};
    SeleccionColumnas s = ArmarSeleccion(elegidos, "", 103);
    EXPECT_EQ(s.camposSel, "[Codigo], CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], ID");
    EXPECT_EQ(s.camposElegidos, "[Codigo], [Fecha], ID");
    // Every column of a table whose key is its first column ("*").
    s = ArmarSeleccion({{"ID", 3}, {"ALTA", 135}, {"IMPORTE", 5}}, "ID", 112);
    EXPECT_EQ(s.camposSel, " CONVERT(NVARCHAR,[ALTA],112) AS [ALTA], [IMPORTE], ID");
    EXPECT_EQ(s.camposElegidos, "[ALTA], [IMPORTE], ID");
    EXPECT_EQ(ArmarSeleccion({}, "CLAVE", 103).camposSel, "CLAVE");
}

TEST(ConfigColumnas, TheChooserListHasEveryColumnOnceAndTheKeyLast) {
    EXPECT_EQ(ListaParaElegir("[a], [b], ID"), "[a]|[b]|[ID]|");
    EXPECT_EQ(ListaParaElegir("[ID], [a],[F], ID"), "[a]|[F]|[ID]|");
    EXPECT_EQ(ListaParaElegir(""), "");
}

TEST(ConfigColumnas, TheStoredValueKeepsCommasAsBarsAndNamesWithBlanks) {
    const QString sel = "[Codigo], CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], ID";
    EXPECT_EQ(ValorGuardado(sel), "[Codigo]|CONVERT(NVARCHAR|[Fecha]|103)AS[Fecha]|ID");
    EXPECT_EQ(CamposDeValor(ValorGuardado(sel)), "[Codigo],CONVERT(NVARCHAR,[Fecha],103)AS[Fecha],ID");
    EXPECT_EQ(ValorGuardado("[Fecha de alta], ID"), "[Fecha de alta]|ID");
}

TEST(ConfigColumnas, StatementsQuoteEveryValueAndCutTheKey) {
    const ClaveColumnas c = ArmarClaveColumnas("Prog", QString(120, 'x'), "O'Brien");
    EXPECT_EQ(c.formulario, "Prog" + QString(96, 'x'));
    EXPECT_EQ(c.nombre, "@DIRARIRU");
    const QString donde = " WHERE FORMULARIO = 'Prog" + QString(96, 'x') + "' AND USUARIO= 'O''Brien' and Nombre = '@DIRARIRU'";
    EXPECT_EQ(SentenciaLeerColumnas(c), "SELECT * FROM TA_CONFIG_FORM" + donde);
    EXPECT_EQ(SentenciaBorrarColumnas(c), "DELETE TA_CONFIG_FORM" + donde);
    EXPECT_EQ(SentenciaGrabarColumnas(c, "[a], ID"),
              "INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES ('Prog" +
                  QString(96, 'x') + "','O''Brien','@DiRaRiru','@DIRARIRU','CamposSel','@DiRaRiru','[a]|ID')");
}

TEST(ConfigColumnas, TheKeyLeavesOutThePasswordAndTheLogin) {
    const QString linea = "@server=(sqlite); @dbname= DEMO; @usuario= ana; @Password= s3cr3t; @Caja=1;duno@";
    const struct {
        const char* linea;
        const char* sin;
    } casos[] = {
        {"@server=(sqlite); @dbname= DEMO; @usuario= ana; @Password= s3cr3t; @Caja=1;duno@",
         "@server=(sqlite); @dbname= DEMO; @Caja=1;duno@"},
        {"@PASSWORD = x;@UsuarioLogeado=ana;@Usuario=ana", "@UsuarioLogeado=ana;"},
        {"@dbname=DEMO; @password=", "@dbname=DEMO;"},
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(LineaSinCredenciales(c.linea), c.sin) << c.linea;
    const ClaveColumnas nueva = ArmarClaveColumnas("Prog", linea, "ana");
    EXPECT_EQ(nueva.formulario, "Prog@server=(sqlite); @dbname= DEMO; @Caja=1;duno@");
    EXPECT_FALSE(nueva.formulario.contains("s3cr3t"));
    // Rows saved before were keyed on the whole line.
    EXPECT_EQ(ArmarClaveAnterior("Prog", linea, "ana").formulario, ("Prog" + linea).left(100));
    // A changed password keeps the row.
    EXPECT_EQ(ArmarClaveColumnas("Prog", QString(linea).replace("s3cr3t", "otra"), "ana").formulario, nueva.formulario);
}

TEST(ConfigColumnas, TheSavedSelectionGivesBackTheChosenNamesAndTheirPositions) {
    const struct {
        const char* sel;
        const char* elegidos;
        const char* ordinales;
    } casos[] = {
        {"[Codigo],CONVERT(NVARCHAR,[Fecha],103)AS[Fecha],ID", "[Codigo], [Fecha], ID", "1|2|"},
        {"[Codigo], CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], ID", "[Codigo], [Fecha], ID", "1|2|"},
        {"[Fecha de alta],[Descripción, larga],IDX", "[Fecha de alta], [Descripción, larga], IDX", "1|2|"},
        {"ID", "ID", ""},
    };
    for (const auto& c : casos) {
        const SeleccionColumnas s = ElegidosDeSeleccion(QString::fromUtf8(c.sel));
        EXPECT_EQ(s.camposElegidos, QString::fromUtf8(c.elegidos)) << c.sel;
        EXPECT_EQ(OrdinalesDeElegidos(s.camposElegidos), c.ordinales) << c.sel;
    }
}
