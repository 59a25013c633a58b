// Record look-ups: the statements they send and what they find.
#include "EntornoDatos.h"

using namespace vq;

namespace {

class Busquedas : public PruebaDatos {};

// Each case compares the exact text the fake server records, double spaces included. A key is
// trimmed, quote-doubled and matched against LTRIM(RTRIM(column)): " 10 " becomes '10' and O'Brien
// becomes 'O''Brien'. With a numeric type only the leading number is kept, so " 12.50abc" gives
// 12.5 and "1; DROP TABLE MA_X" gives 1. A type-7 "15/01/2024" is sent as '2024-01-15'.
TEST_F(Busquedas, SentenciasDeExisteEnTablaYDatosTabla) {
    ServidorFalso srv;
    RegistroFalso registro(srv);
    // RegistroFalso has to be built first, so that the SqlServer factory it registers is the one
    // this open reaches.
    DB_Dll& db = AbrirFalso();
    // Each case pairs a call with the statement that call must leave last in srv.sentencias.
    const struct {
        std::function<void()> llamar;
        const char* sentencia;
    } casos[] = {
        {[&] { db.ExisteEnTabla("MA_X", " 10 "); },
         "SELECT TOP 1  * FROM MA_X with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='10'"},
        {[&] { db.ExisteEnTabla("MA_X", "O'Brien", "Nombre"); },
         "SELECT TOP 1  * FROM MA_X with(nolock)  WHERE LTRIM(RTRIM(Nombre)) ='O''Brien'"},
        {[&] { db.ExisteEnTabla("MA_X", "x' OR '1'='1"); },
         "SELECT TOP 1  * FROM MA_X with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='x'' OR ''1''=''1'"},
        {[&] { db.ExisteEnTabla("MA_X", " 12.50abc", "Peso", nullptr, 5); },
         "SELECT TOP 1 * FROM MA_X with(nolock)  WHERE Peso = 12.5"},
        {[&] { db.ExisteEnTabla("MA_X", "1; DROP TABLE MA_X", "N", nullptr, "3"); },
         "SELECT TOP 1 * FROM MA_X with(nolock)  WHERE N = 1"},
        {[&] { db.ExisteEnTabla("MA_X", "15/01/2024", "Alta", nullptr, 7); },
         "SELECT TOP 1 * FROM MA_X with(nolock)  WHERE Alta = '2024-01-15' "},
        {[&] { db.ExisteEnTabla("MA_X", "1", "Activo", nullptr, 11); },
         "SELECT TOP 1 * FROM MA_X with(nolock)  WHERE Activo = 1"},
        {[&] { db.ExisteEnTabla("MA_X", "a'b", "Activo", nullptr, 11); },
         "SELECT TOP 1 * FROM MA_X with(nolock)  WHERE Activo = 'a''b'"},
        // A condition replaces the key; " WHERE " inside it (any case) is kept.
        {[&] { db.ExisteEnTabla("MA_X", "", "", nullptr, 8, "A = 1"); },
         "SELECT TOP 1 * FROM MA_X with(nolock)  WHERE A = 1"},
        {[&] { db.ExisteEnTabla("MA_X", "", "", nullptr, 8, "X where A = 1"); },
         "SELECT TOP 1 * FROM MA_X with(nolock)  X where A = 1"},
        {[&] { db.ExisteEnTabla("MA_X", "", "", nullptr, 8, "WHERE A = 1"); },
         "SELECT TOP 1 * FROM MA_X with(nolock)  WHERE WHERE A = 1"},
        // The same, without synonyms, on the shared connection.
        {[&] { db.ExisteEnTablaST("V_TA_DEPOSITO", " 1", "Id"); },
         "SELECT * FROM V_TA_DEPOSITO with(nolock)   WHERE Id =' 1'"},
        {[&] { db.ExisteEnTablaST("T", "2,5", "N", nullptr, 4); }, "SELECT * FROM T with(nolock)   WHERE N = 2"},
        {[&] { db.ExisteEnTablaST("T", "", "", nullptr, 8, "A = 1"); }, "SELECT * FROM T with(nolock)   WHERE A = 1"},
        {[&] { db.DatosTabla("MA_X", " O'Brien ", "Desc", "Nombre", "'"); },
         "SELECT TOP 1 * FROM MA_X with(nolock)  WHERE LTRIM(RTRIM(Nombre)) ='O''Brien' "},
        {[&] { db.DatosTabla("MA_X", " a ", "Desc", "Codigo", 8, "B = 2", false); },
         "SELECT TOP 1 * FROM MA_X with(nolock)  WHERE Codigo =' a '  AND B = 2"},
        {[&] { db.DatosTabla("MA_X", "a", "Desc", "Codigo", 8, "   "); },
         "SELECT TOP 1 * FROM MA_X with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='a'    "},
        {[&] { db.DatosTabla("MA_X", "2024-03-01", "Desc", "Alta", 7, "B = 2"); },
         "SELECT TOP 1 * FROM MA_X with(nolock)  WHERE Alta = '2024-03-01'  AND B = 2"},
        {[&] { db.DatosTabla("MA_X", "7", "Desc", "N", 3, "B = 2"); },
         "SELECT TOP 1 * FROM MA_X with(nolock)  WHERE N = 7 AND B = 2"},
    };
    // srv.responder is unset, so every call gets a one-column table with no rows. A search that
    // finds nothing must not bring up a box.
    for (const auto& c : casos) {
        c.llamar();
        // Only the last recorded statement is compared, so each call must send its look-up last.
        EXPECT_EQ(srv.sentencias.back(), c.sentencia);
    }
    // ExisteEnTabla goes through the synonyms; ExisteEnTablaST does not.
    db.ExisteEnTabla("V_TA_DEPOSITO", "1");
    // This is the same table as the ExisteEnTablaST case above, but the statement carries the SS_
    // prefix.
    EXPECT_EQ(srv.sentencias.back(), "SELECT TOP 1  * FROM SS_V_TA_DEPOSITO with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='1'");
    EXPECT_TRUE(op.Avisos().empty());
}

// On a Jet connection a type-7 date goes between # signs, with seconds added: "15/01/2024 10:30"
// becomes #2024-01-15 10:30:00#.
TEST_F(Busquedas, EnUnaConexionJetLasFechasVanEntreNumerales) {
    ServidorFalso srv;
    RegistroFalso registro(srv, Motor::Sqlite);  // the Jet provider opens a file through the embedded engine
    DB_Dll& db = *gDBPrincipal;
    db.gProveedor = db.pJETOLEDB40();
    db.gDBName = base.Archivo();
    db.OpenLocalADODB();
    // The assertion stops the test if the file did not open, because every later check reads the
    // fake's statements.
    ASSERT_TRUE(db.gOpenFlag);
    db.DatosTabla("MA_X", "15/01/2024 10:30", "Desc", "Alta", 7);
    EXPECT_EQ(srv.sentencias.back(), "SELECT TOP 1 * FROM MA_X with(nolock)  WHERE Alta = #2024-01-15 10:30:00# ");
    // Text that does not parse as a date falls back to a quoted string, even with type 7.
    db.ExisteEnTabla("MA_X", "no es fecha", "Alta", nullptr, 7);
    EXPECT_EQ(srv.sentencias.back(), "SELECT TOP 1 * FROM MA_X with(nolock)  WHERE Alta = 'no es fecha' ");
}

TEST_F(Busquedas, ExisteEnTablaEncuentraOBrienYDejaElRecordsetEnLaFila) {
    // The stored id is space-padded, and the padding has to come back unchanged through the
    // recordset.
    base.Ejecutar("INSERT INTO V_TA_Deposito (IdDeposito, Descripcion, UnidadNegocio) VALUES ('   9', 'O''Brien', '   1')");
    DB_Dll& db = AbrirPrincipal();
    Recordset rs;
    EXPECT_TRUE(db.ExisteEnTabla("V_TA_Deposito", "O'Brien", "Descripcion", &rs));
    EXPECT_EQ(rs.Fields()["IdDeposito"].Value().ToString(), "   9");
    // A miss still leaves rs open (State 1), positioned at Eof.
    EXPECT_FALSE(db.ExisteEnTabla("V_TA_Deposito", "O'Brian", "Descripcion", &rs));
    EXPECT_EQ(rs.State(), 1);
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(db.ExisteEnTabla("V_TA_Deposito", "1", "IdDeposito"));  // the trimmed key
    EXPECT_TRUE(db.ExisteEnTablaST("V_TA_Deposito", "O'Brien", "Descripcion"));
    EXPECT_TRUE(op.Avisos().empty());
}

TEST_F(Busquedas, ExisteEnTablaConErrorPreguntaAlOperador) {
    DB_Dll& db = AbrirPrincipal();
    // Retry makes the failing look-up run and ask a second time; Abort then ends it with false.
    // That is why exactly two boxes are expected.
    op->ResponderMsgBox(mb::Retry).ResponderMsgBox(mb::Abort);
    EXPECT_FALSE(db.ExisteEnTabla("NO_EXISTE", "1"));
    ASSERT_EQ(op.Avisos().size(), 2u);
    EXPECT_EQ(op.Aviso(0).estilo, 18);
    EXPECT_EQ(op.Aviso(0).titulo, "Aviso al Operador");
    EXPECT_TRUE(op.Aviso(0).texto.contains("NO_EXISTE")) << op.Aviso(0).texto.toStdString();
    EXPECT_TRUE(Registro().isEmpty());  // this box leaves no log line
}

TEST_F(Busquedas, DatosTablaDevuelveLaColumnaComoTexto) {
    // Row '   2' gets a NULL Unidad, so the NULL path can be checked next to the missing-row path.
    base.Ejecutar("UPDATE V_TA_Deposito SET Unidad = NULL WHERE IdDeposito = '   2'");
    DB_Dll& db = AbrirPrincipal();
    EXPECT_EQ(db.DatosTabla("V_TA_Deposito", "1", "Descripcion", "IdDeposito").ToString(), "Deposito Central");
    // A NULL column and a missing row both come back as an empty String, not as Null.
    const Variant nulo = db.DatosTabla("V_TA_Deposito", "2", "Unidad", "IdDeposito");
    EXPECT_EQ(nulo.Type(), VarType::String);
    EXPECT_EQ(nulo.ToString(), "");
    const Variant falta = db.DatosTabla("V_TA_Deposito", "99", "Descripcion", "IdDeposito");
    EXPECT_EQ(falta.Type(), VarType::String);
    EXPECT_EQ(falta.ToString(), "");
}

TEST_F(Busquedas, DatosTablaConErrores) {
    DB_Dll& db = AbrirPrincipal();
    // IgnoraError: silent, the empty text.
    EXPECT_EQ(db.DatosTabla("V_TA_Deposito", "1", "NoHay", "IdDeposito", 8, {}, true, true).Type(), VarType::String);
    EXPECT_TRUE(op.Avisos().empty());
    // Otherwise the operator is asked; Abort returns what was reached (nothing).
    op->ResponderMsgBox(mb::Abort);
    // Unlike the silent case above, which returns an empty String, Abort returns an Empty Variant.
    EXPECT_TRUE(db.DatosTabla("V_TA_Deposito", "1", "NoHay", "IdDeposito").IsEmpty());
    EXPECT_EQ(op.Aviso(0).titulo, "Aviso al Operador");
}

class BusquedasMaximo : public PruebaDatos {
protected:
    // The schema is there with no rows, so MAX starts from an empty table.
    BusquedasMaximo() : PruebaDatos(BaseDemo::Contenido::SoloEsquema) {}
};

TEST_F(BusquedasMaximo, LosCodigosDeArticuloQueEmpiezanConCeroNoCuentan) {
    DB_Dll& db = AbrirPrincipal();
    // With the default type the empty result is 0.0; with type 7 it is "".
    EXPECT_EQ(db.BuscaMaximo("V_MA_ARTICULOS", "IDARTICULO"), Variant(0.0));  // MAX of no rows is Null
    EXPECT_EQ(db.BuscaMaximo("V_MA_ARTICULOS", "IDARTICULO", 7), Variant(""));
    // Only ' 77' and ' 12' start with something other than '0' after the left trim, so '0999' and
    // '0500' are left out of the maximum.
    base.Ejecutar("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES "
                  "('0999', '0a'), ('0500', '0b'), (' 77', '0c'), (' 12', '0d')");
    QString condicion;
    // condicion is read and written: the clause that skips '0'-prefixed codes is appended to it
    // and returned to the caller.
    EXPECT_EQ(db.BuscaMaximo("V_MA_ARTICULOS", "IDARTICULO", {}, condicion), Variant(77.0));
    EXPECT_EQ(condicion, " substring(ltrim(idarticulo),1,1)<>'0'");
    condicion = "IDARTICULO <> ' 77'";
    // The caller's condition is joined to the clause with " and ", and ' 77' is excluded. A
    // lower-case table name works too, and type 7 returns the padded text " 12".
    EXPECT_EQ(db.BuscaMaximo("v_ma_articulos", "IDARTICULO", 7, condicion), Variant(" 12"));
    EXPECT_EQ(condicion, "IDARTICULO <> ' 77' and substring(ltrim(idarticulo),1,1)<>'0'");
    // A column the clause does not filter comes back the same: the search ends.
    EXPECT_EQ(db.BuscaMaximo("V_MA_ARTICULOS", "DESCRIPCION", 7), Variant("0d"));
}

TEST_F(BusquedasMaximo, MinimoYUltimoCodigo) {
    base.Ejecutar("INSERT INTO V_TA_Deposito (IdDeposito) VALUES ('4'), ('12'), ('7')");
    DB_Dll& db = AbrirPrincipal();
    EXPECT_EQ(db.BuscaMinimo("V_TA_Deposito", "CAST(IdDeposito AS INTEGER)"), Variant(4.0));
    // Without CAST the column compares as text. '12' > '4' is false, because '1' < '4', so the
    // minimum above '4' is 7.
    EXPECT_EQ(db.BuscaMinimo("V_TA_Deposito", "IdDeposito", {}, "IdDeposito > '4'"), Variant(7.0));
    // With no condition, the textual minimum among '4', '12' and '7' is '12'.
    EXPECT_EQ(db.BuscaMinimo("V_TA_Deposito", "IdDeposito", {}, "  "), Variant(12.0));  // blank: no condition
    EXPECT_EQ(db.BuscaUltimoCodigo("V_TA_Deposito", "CAST(IdDeposito AS INTEGER)"), Variant(12.0));
    // As text both '4' and '12' are below '5', and the larger of the two as text is '4'.
    EXPECT_EQ(db.BuscaUltimoCodigo("V_TA_Deposito", "IdDeposito", 8, "IdDeposito < '5'"), Variant(4.0));
    EXPECT_THROW(db.BuscaUltimoCodigo("NO_EXISTE", "A"), VbError);  // raised to the caller
}

}  // namespace
