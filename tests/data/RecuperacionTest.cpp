// The lost-connection protocol: how many reconnections are tried before the
// operator is asked, what Yes and No do, and the question's exact text.
#include "EntornoDatos.h"
#include "platform/ado/odbc/DiagnosticosOdbc.h"
#include "platform/ado/sqlite/ErroresSqlite.h"

#include <sqlite3.h>

using namespace vq;

namespace {

const QString kPregunta =
    "\r\n\r\n\r\nSe perdio la conexion con la base de datos EMPRESA\r\n Servidor SRV01\r\n\r\n"
    "Elija SI para reintentar conectarse\r\nElija NO para cerrar la aplicacion\r\n\r\n\r\n";

class Recuperacion : public PruebaDatos {
protected:
    void SetUp() override {
        PruebaDatos::SetUp();
        registro = std::make_unique<RegistroFalso>(srv);
        AbrirFalso("EMPRESA");
        // A grid's private instance, opened from a connection string.
        grilla.OpenServerADODB(false, 3, "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=EMPRESA;Pwd=EMPRESA;");
        ASSERT_TRUE(grilla.gOpenFlag);
        srv.responder = [](const QString&) { return Filas({"Codigo"}, {{Variant("1")}}); };
    }
    void TearDown() override {
        registro.reset();
        PruebaDatos::TearDown();
    }

    ServidorFalso srv;
    std::unique_ptr<RegistroFalso> registro;
    DB_Dll grilla;
};

struct Operacion {
    const char* nombre;
    std::function<void(DB_Dll& principal, DB_Dll& grilla)> correr;
    int intentosSinPreguntar;
};

const Operacion kOperaciones[] = {
    {"EjecutaConsultaSQL", [](DB_Dll&, DB_Dll& g) { g.EjecutaConsultaSQL("UPDATE T SET A = 1"); }, 4},
    {"AbrirRecordset", [](DB_Dll&, DB_Dll& g) { Recordset rs; g.AbrirRecordset("SELECT * FROM T", rs); }, 2},
    {"ExisteEnTabla", [](DB_Dll& p, DB_Dll&) { p.ExisteEnTabla("T", "1"); }, 2},
};

TEST_F(Recuperacion, ServidorCaidoIntentaPreguntaSiRepiteNoTermina) {
    for (const Operacion& o : kOperaciones) {
        SCOPED_TRACE(o.nombre);
        srv.enlacesPerdidos = 1;
        srv.fallarAperturas = -1;
        const int antes = srv.aperturas;
        const size_t avisos = op.Avisos().size();
        op->ResponderMsgBox(mb::Yes, kPregunta).ResponderMsgBox(mb::No, kPregunta);
        EXPECT_THROW(o.correr(*gDBPrincipal, grilla), FinPrograma);
        // n quiet attempts, the question, one more attempt after Yes, the question again.
        EXPECT_EQ(srv.aperturas - antes, o.intentosSinPreguntar + 1);
        ASSERT_EQ(op.Avisos().size(), avisos + 2);
        EXPECT_EQ(op.Aviso(avisos).estilo, 20);
        EXPECT_EQ(op.Aviso(avisos).titulo, "AVISO AL OPERADOR");
        // Server back for the next operation.
        srv.fallarAperturas = 0;
        gDBPrincipal->ReintentaConectar();
        grilla.ReintentaConectar();
    }
}

TEST_F(Recuperacion, EjecutaConsultaSQLRepiteLaSentenciaAlReconectar) {
    srv.enlacesPerdidos = 1;
    srv.fallarAperturas = 3;  // the fourth attempt reconnects, still without asking
    const int antes = srv.aperturas;
    srv.sentencias.clear();
    grilla.EjecutaConsultaSQL("UPDATE T SET A = 1");
    EXPECT_EQ(srv.aperturas - antes, 4);
    EXPECT_EQ(srv.sentencias, (std::vector<QString>{"UPDATE T SET A = 1", "UPDATE T SET A = 1"}));
    EXPECT_TRUE(grilla.gOpenFlag);
    EXPECT_TRUE(op.Avisos().empty());
}

TEST_F(Recuperacion, ConTransaccionPropiaNoSeReconectaNiRepite) {
    srv.enlacesPerdidos = 1;
    const int antes = srv.aperturas;
    srv.sentencias.clear();
    grilla.EjecutaConsultaSQL("BEGIN TRANS UPDATE T SET A = 1 COMMIT TRANS");
    EXPECT_EQ(srv.aperturas, antes);
    EXPECT_EQ(srv.sentencias.size(), 1u);
    EXPECT_EQ(grilla.gCnn.Errors()[0].NativeError(), err::kLinkLost);
    EXPECT_TRUE(op.Avisos().empty());
}

TEST_F(Recuperacion, AbrirRecordsetReconectadoMuestraElDialogoYReintenta) {
    srv.enlacesPerdidos = 1;  // the first reconnection works: the operator decides
    op->ResponderMsgBox(mb::Retry);
    Recordset rs;
    grilla.AbrirRecordset("SELECT * FROM T", rs);
    EXPECT_EQ(rs.State(), 1);
    EXPECT_TRUE(op.Aviso(0).titulo.endsWith(" - AbrirRecordset Aviso al operador!!! - 5 "));
}

// A lock time-out, as the embedded engine raises it, is the statement's
// error: the connection (and the transaction open on it) stays, the operator
// is asked, and Retry runs the read again on the same connection.
TEST_F(Recuperacion, UnBloqueoAgotadoNoReconectaNiPierdeLaTransaccion) {
    int ocupada = 1;
    srv.responder = [&](const QString&) -> ResultadoEjecucion {
        if (ocupada-- > 0) throw sqlite::FalloSqlite(SQLITE_BUSY, "database is locked");
        return Filas({"Codigo"}, {{Variant("1")}});
    };
    grilla.gCnn.BeginTrans();
    const int antes = srv.aperturas;
    srv.sentencias.clear();
    op->ResponderMsgBox(mb::Retry);
    Recordset rs;
    grilla.AbrirRecordset("SELECT * FROM T", rs);
    EXPECT_EQ(rs.State(), 1);
    EXPECT_EQ(srv.aperturas, antes);
    EXPECT_EQ(srv.sentencias, (std::vector<QString>{"SELECT * FROM T", "SELECT * FROM T"}));
    ASSERT_EQ(op.Avisos().size(), 1u);
    EXPECT_TRUE(op.Aviso(0).texto.contains("ocupada")) << op.Aviso(0).texto.toStdString();
    grilla.gCnn.CommitTrans();
    EXPECT_EQ(srv.sentencias.back(), "<COMMIT>");
}

TEST_F(Recuperacion, ExisteEnTablaReconectadoRepiteSinPreguntar) {
    srv.enlacesPerdidos = 1;
    Recordset rs;
    EXPECT_TRUE(gDBPrincipal->ExisteEnTabla("T", "1", "Codigo", &rs));
    EXPECT_EQ(rs.Fields()["Codigo"].Value().ToString(), "1");
    EXPECT_TRUE(op.Avisos().empty());
}

// A statement that ran out of time, or waited too long for a lock, is an
// error of that statement: the link is not renewed, so the open transaction
// goes on, and the operator sees the error dialog.
TEST_F(Recuperacion, UnTiempoAgotadoNoSeTomaPorEnlacePerdido) {
    struct Caso {
        const char* nombre;
        odbc::Diagnostico diagnostico;
        long numero;
    };
    const Caso casos[] = {
        {"orden", {"HYT00", 0, "[FreeTDS][SQL Server]Timeout expired"}, err::kCommandTimeout},
        {"bloqueo", {"HY000", 1222, "[FreeTDS][SQL Server]Lock request time out period exceeded."}, err::kErrorsInCommand},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const int antes = srv.aperturas;
        const size_t avisos = op.Avisos().size();
        srv.sentencias.clear();
        srv.responder = [&c](const QString& sql) -> ResultadoEjecucion {
            if (sql.contains("T_LENTA")) throw odbc::FalloOdbc({c.diagnostico}, "prueba");
            return Filas({"Codigo"}, {{Variant("1")}});
        };
        grilla.gCnn.BeginTrans();
        grilla.EjecutaConsultaSQL("UPDATE T SET A = 1");

        op->ResponderMsgBox(mb::Abort);
        Recordset rs;
        grilla.AbrirRecordset("SELECT * FROM T_LENTA", rs);
        EXPECT_EQ(rs.State(), 0);
        ASSERT_EQ(op.Avisos().size(), avisos + 1);  // the error dialog, never the lost-link question
        EXPECT_TRUE(op.Aviso(avisos).titulo.endsWith(" - AbrirRecordset Aviso al operador!!! - 5 "));

        grilla.EjecutaConsultaSQL("UPDATE T_LENTA SET A = 2");  // silent, its error left for the caller
        ASSERT_EQ(grilla.gCnn.Errors().Count(), 1);
        EXPECT_EQ(grilla.gCnn.Errors()[0].Number(), c.numero);
        EXPECT_EQ(op.Avisos().size(), avisos + 1);

        grilla.gCnn.CommitTrans();
        EXPECT_EQ(srv.aperturas, antes);  // same connection throughout
        EXPECT_EQ(srv.sentencias, (std::vector<QString>{"<BEGIN>", "UPDATE T SET A = 1", "SELECT * FROM T_LENTA",
                                                        "UPDATE T_LENTA SET A = 2", "<COMMIT>"}));
        EXPECT_TRUE(grilla.gOpenFlag);
    }
}

}  // namespace
