// Date patterns, the server's date, the Oracle adaptation, the statement
// builders and the list splitter.
#include "EntornoApp.h"

namespace {

struct CasoSeparar {
    const char* cadena;
    const char* separador;
    QStringList partes;
};

class SepararCadenaTest : public ::testing::TestWithParam<CasoSeparar> {};

// The parts start with stale values to show they are replaced, not appended to. The input string
// is always consumed to empty.
TEST_P(SepararCadenaTest, CutsAndConsumes) {
    QString cadena = GetParam().cadena;
    QStringList partes = {"resto", "de", "antes"};
    SepararCadena(cadena, GetParam().separador, partes);
    EXPECT_EQ(partes, GetParam().partes);
    EXPECT_TRUE(cadena.isEmpty());
}

// Every result ends with one extra empty part, and an empty input gives exactly one. The match
// ignores capitals ("X" and "x" both cut), and an empty separator cuts nothing.
INSTANTIATE_TEST_SUITE_P(
    Casos, SepararCadenaTest,
    ::testing::Values(CasoSeparar{"", "|", {""}},
                      CasoSeparar{"a", "|", {"a", ""}},
                      CasoSeparar{"a|b", "|", {"a", "b", ""}},
                      // the list format of the picker: "|" before each element and after the last
                      CasoSeparar{"|12|3.5|", "|", {"", "12", "3.5", ""}},
                      CasoSeparar{"a||b", "|", {"a", "", "b", ""}},
                      CasoSeparar{"a|", "|", {"a", ""}},
                      CasoSeparar{"|", "|", {"", ""}},
                      CasoSeparar{"uno<->dos<->tres", "<->", {"uno", "dos", "tres", ""}},
                      CasoSeparar{"unoXdosxtres", "x", {"uno", "dos", "tres", ""}},
                      CasoSeparar{"sin separador", "", {"sin separador", ""}}));

TEST(FormatearFechaTest, SuitePatterns) {
    // Day, month and second have one digit, so each case shows whether its pattern pads with
    // zeros.
    const QDateTime f(QDate(2026, 3, 5), QTime(14, 7, 9));
    struct {
        QString patron;
        const char* texto;
    } casos[] = {
        {FormatoFechaHora(), "05/03/26 14:07"},
        {FormatoFecha() + " " + FormatoHora(), "05/03/26 14:07"},
        {FormatoFecha(), "05/03/26"},
        {FormatoHora(), "14:07"},
        {"dd/mm/yyyy hh:mm:ss", "05/03/2026 14:07:09"},
        {"d/m/yy h:n", "5/3/26 14:7"},
        {"yyyy-mm-dd", "2026-03-05"},
    };
    for (const auto& c : casos) EXPECT_EQ(FormatearFecha(f, c.patron), QString(c.texto)) << c.patron.toStdString();
    EXPECT_EQ(FormatearFecha(QDateTime(QDate(2031, 12, 31), QTime(0, 0)), FormatoFechaHora()), "31/12/31 00:00");
}

TEST(AdaptarSQLTest, OnlyOracleConnectionsChange) {
    // Liberar drops the connection object, so the connection string set next is the only state
    // AdaptarSQL reads.
    gDBPrincipal.Liberar();
    gDBPrincipal->gConnString = "PROVIDER=SQLOLEDB;Server=(sqlite);Database =DEMO;";
    EXPECT_EQ(AdaptarSQL("Select TOP 1 * from Control_Acceso  with(nolock) "),
              "Select TOP 1 * from Control_Acceso  with(nolock) ");
    EXPECT_EQ(AdaptarSQL("len"), "len");

    gDBPrincipal->gConnString = "Provider=OraOLEDB.Oracle.1;Data Source=EMPRESA;User Id=EMPRESA;Password=EMPRESA;";
    struct {
        const char* sentencia;
        const char* adaptada;
    } casos[] = {
        {"Select TOP 1 * from Control_Acceso  with(nolock) ",
         "Select  *  from Control_Acceso  with(nolock)  WHERE ROWNUM <=  1 "},
        {"select top 10 * from AUX_ERR", "select  *  from AUX_ERR WHERE ROWNUM <=  10 "},
        {"len", "LENGTH"},
        {"LEN", "LENGTH"},
        {"TRIM", "TRIM"},
        {"select stop from t", "select stop from t"},
        {"select * from DESKTOP where x = 1 ", "select * from DESKTOP where x = 1 "},
        {"select top 5 nombre from t", "select top 5 nombre from t"},  // no "*": left as it is
    };
    for (const auto& c : casos) EXPECT_EQ(AdaptarSQL(c.sentencia), QString(c.adaptada)) << c.sentencia;
    // Released again so later tests do not run against the Oracle connection string.
    gDBPrincipal.Liberar();
}

class ConstructoresTest : public ::testing::Test {
protected:
    // The field list is a global, so it is cleared before and after each test.
    void SetUp() override { gListaCampos.clear(); }
    void TearDown() override { gListaCampos.clear(); }
};

TEST_F(ConstructoresTest, InsertAndUpdateFromTheFieldList) {
    // With "'" the value is quoted and its apostrophe doubled. The value "null" becomes a bare
    // Null, and with "@" the value goes in bare.
    AgregarCampo("Nombre", "O'Brien", "'", true);
    AgregarCampo("Nota", "null");
    AgregarCampo("Cantidad", "12.5", "@");
    QStringList sentencias = {"previa"};
    QString where;
    ArmarSentencia(gListaCampos, sentencias, "T", false, where, true);
    ASSERT_EQ(sentencias.size(), 2);
    EXPECT_EQ(sentencias[1], "INSERT INTO T (Nombre,Nota,Cantidad) VALUES ('O''Brien',Null,12.5)");
    EXPECT_EQ(gListaCampos.size(), 3u);  // kept

    where = "ID = 4";
    ArmarSentencia(gListaCampos, sentencias, "T", true, where, false);
    // A condition without "WHERE" gets " WHERE " put in front and is written back into the
    // caller's string. One that already starts with "where" is used as it stands.
    EXPECT_EQ(where, " WHERE ID = 4");
    EXPECT_EQ(sentencias[2], "UPDATE T SET Nombre = 'O''Brien',Nota = Null,Cantidad = 12.5  WHERE ID = 4");
    EXPECT_TRUE(gListaCampos.empty());

    where = "where ID = 5";
    AgregarCampo("Nota", "x", "'", true);
    ArmarSentencia(gListaCampos, sentencias, "T", true, where);
    EXPECT_EQ(sentencias[3], "UPDATE T SET Nota = 'x' where ID = 5");
}

TEST_F(ConstructoresTest, NuevoStartsAfreshAndTheInsertListCompletesAStatement) {
    AgregarCampo("A", "1", "'", true);
    AgregarCampo("B", "2", "'", true);
    QString sql = " INSERT INTO V ";
    // With false only the last field, B, completes the statement and one entry stays in the list.
    // With true the list is emptied.
    ArmarListaInsert(sql, gListaCampos, false);
    EXPECT_EQ(sql, " INSERT INTO V (B) VALUES ('2')");
    EXPECT_EQ(gListaCampos.size(), 1u);
    ArmarListaInsert(sql, gListaCampos, true);
    EXPECT_TRUE(gListaCampos.empty());
}

class FechaServidorTest : public PruebaApp {};

TEST_F(FechaServidorTest, TheServersClockInWholeSeconds) {
    AbrirPrincipal();
    // The server time must fall within two seconds of this machine's clock. A millisecond part of
    // 0 shows it is cut to whole seconds.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
    const QDateTime f = FechaServidor();
    EXPECT_GE(f, antes);
    EXPECT_LE(f, QDateTime::currentDateTime().addSecs(2));
    EXPECT_EQ(f.time().msec(), 0);
}

TEST_F(FechaServidorTest, WithoutARowTheOperationDateWhenAsked) {
    ServidorGuionado servidor;
    servidor.responder = [](const QString& sql) {
        // The server returns no row for its date, so the operation date stored under
        // FECHAOPERHASTA is used, at midnight, because gUtilizarFechaDia is set.
        if (sql.contains("getDate", Qt::CaseInsensitive)) return Resultado({"fecha"}, {});
        if (sql.contains("FECHAOPERHASTA")) return Resultado({"VALOR", "valoraux"}, {{"2026-02-27", vq::Variant::Null()}});
        return Resultado({"VALOR", "valoraux"}, {});
    };
    AbrirGuionado();
    gUtilizarFechaDia = true;
    EXPECT_EQ(FechaServidor(), QDateTime(QDate(2026, 2, 27), QTime(0, 0)));

    servidor.responder = [](const QString& sql) {
        // A blank operation date is not taken. The result is still a current time, as the check
        // after it shows.
        if (sql.contains("FECHAOPERHASTA")) return Resultado({"VALOR", "valoraux"}, {{"  ", ""}});
        return Resultado({"fecha"}, {});
    };
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
    EXPECT_GE(FechaServidor(), antes);
    // Put the global back so other tests do not use the operation date.
    gUtilizarFechaDia = false;
}

}  // namespace
