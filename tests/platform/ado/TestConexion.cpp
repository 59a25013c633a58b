// Connection: the error numbers the program tests, ADO-level misuse,
// scripts that fail half-way inside a transaction, the busy database, and a
// fake backend that loses its link.
#include "BaseTemporal.h"
#include "platform/ado/Proveedores.h"
#include "platform/ado/sqlite/ErroresSqlite.h"

#include <QElapsedTimer>

using namespace vq;
using prueba::BaseTemporal;

namespace {

class Conexion : public BaseTemporal {
protected:
    void SetUp() override {
        BaseTemporal::SetUp();
        cn.Open(Cadena());
    }
    VbError Falla(const QString& texto) { return BaseTemporal::Falla(cn, texto); }
    long Contar(const char* tabla) { return BaseTemporal::Contar(cn, tabla); }
    Connection cn;
};

struct CasoError {
    const char* sql;
    long numero;
    long nativo;
    const char* estado;
};

TEST_F(Conexion, CadaFalloDaElNumeroYElErrorNativoDelServidor) {
    const CasoError casos[] = {
        {"INSERT INTO ART (ID, CODIGO) VALUES (9, 'a1')", err::kIntegrityViolation, 2627, "23000"},  // NOCASE unique
        {"INSERT INTO ART (ID, CODIGO) VALUES (1, 'Z9')", err::kIntegrityViolation, 2627, "23000"},
        {"INSERT INTO MOV (IDART, CANTIDAD) VALUES (99, 1)", err::kIntegrityViolation, 547, "23000"},
        {"INSERT INTO MOV (IDART, CANTIDAD) VALUES (1, NULL)", err::kIntegrityViolation, 515, "23000"},
        {"SELECT * FROM NOEXISTE with(nolock)", err::kNoTable, 208, "42S02"},
        {"UPDATE NOEXISTE SET A = 1", err::kNoTable, 208, "42S02"},
        {"SELECT NOCOLUMNA FROM ART", err::kErrorsInCommand, 207, "42S22"},
        {"SELEC * FROM ART", err::kErrorsInCommand, 102, "42000"},
        {"SELECT * FROM ART WHERE", err::kErrorsInCommand, 102, "42000"},
        {"COMMIT TRANSACTION", err::kErrorsInCommand, 3902, "25000"},
        {"ROLLBACK TRANSACTION", err::kErrorsInCommand, 3903, "25000"},
        {"SELECT ID FROM ART WHERE ID = @ID", err::kErrorsInCommand, 137, "42000"},
    };
    for (const CasoError& c : casos) {
        SCOPED_TRACE(c.sql);
        const VbError e = Falla(c.sql);
        EXPECT_EQ(e.Number(), c.numero);
        ASSERT_EQ(cn.Errors().Count(), 1);
        const Error& x = cn.Errors()[0];
        EXPECT_EQ(x.NativeError(), c.nativo);
        EXPECT_EQ(x.SQLState(), QString::fromLatin1(c.estado));
        EXPECT_EQ(x.Number(), c.numero);
        EXPECT_EQ(x.Description(), e.Description());
        EXPECT_FALSE(x.Description().contains("[motor:")) << "the engine's English: " << e.what();
    }
    // The next Execute clears the list.
    cn.Execute("SELECT 1");
    EXPECT_EQ(cn.Errors().Count(), 0);
}

TEST_F(Conexion, LosErroresDeUsoNoDejanErroresDelProveedor) {
    Falla("SELECT * FROM NOEXISTE");
    ASSERT_EQ(cn.Errors().Count(), 1);
    try {
        cn.Open(Cadena());
        ADD_FAILURE();
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), err::kOpenObject);
    }
    EXPECT_EQ(cn.Errors().Count(), 0);
    EXPECT_EQ(cn.State(), 1);

    cn.Close();
    EXPECT_EQ(cn.State(), 0);
    try {
        cn.Close();
        ADD_FAILURE();
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), err::kClosedObject);
    }
    const VbError e = Falla("SELECT 1");
    EXPECT_EQ(e.Number(), err::kConnectionUnusable);
    EXPECT_EQ(cn.Errors().Count(), 0);
    Recordset rs;
    try {
        rs.Open("SELECT 1", cn, 0, 1);
        ADD_FAILURE();
    } catch (const VbError& x) {
        EXPECT_EQ(x.Number(), err::kConnectionUnusable);
    }
    // Reopening with the connection's own string, as a reconnection does.
    EXPECT_EQ(cn.ConnectionString(), Cadena());
    cn.Open(cn.ConnectionString(), "sa", "otra", -1);
    EXPECT_EQ(Contar("ART"), 5);
}

// A failing script leaves its errors, and the transaction the caller opened
// before it, open; one the script opened itself is rolled back at the error
// (TestComoServidorTransacciones).
TEST_F(Conexion, UnGuionQueFallaDejaLosErroresYLaTransaccionAbiertaParaElQueLlama) {
    const QString guion = QStringLiteral(
        "\r\r\r INSERT INTO MOV (IDART, CANTIDAD) VALUES (1, 1)\r"
        " INSERT INTO MOV (IDART, CANTIDAD) VALUES (99, 1)\r INSERT INTO MOV (IDART, CANTIDAD) VALUES (2, 1)\r");
    cn.BeginTrans();
    const VbError e = Falla(guion);
    EXPECT_EQ(e.Number(), err::kIntegrityViolation);
    ASSERT_EQ(cn.Errors().Count(), 1);
    EXPECT_EQ(cn.Errors()[0].NativeError(), 547);
    EXPECT_EQ(Contar("MOV"), 4);  // the first insert ran, the third did not

    // The open transaction holds the write lock: another connection waits and gives up.
    Connection otra;
    otra.Open(Cadena());
    otra.SetCommandTimeout(1);
    try {
        otra.Execute("UPDATE ART SET PESO = 0 WHERE ID = 1");
        ADD_FAILURE() << "otra conexión escribió dentro de la transacción ajena";
    } catch (const VbError& x) {
        // A time-out is the command's error, not a lost link: nobody reconnects.
        EXPECT_EQ(x.Number(), err::kErrorsInCommand);
        ASSERT_EQ(otra.Errors().Count(), 1);
        EXPECT_EQ(otra.Errors()[0].NativeError(), 1222);
        EXPECT_EQ(otra.Errors()[0].SQLState(), "HYT00");
        EXPECT_TRUE(x.Description().contains("ocupada")) << x.what();
    }
    // The waiting connection still reads (and its reads see the last commit).
    EXPECT_EQ(otra.Execute("SELECT COUNT(*) FROM MOV").Fields()[0].Value().ToLong(), 3);

    cn.Execute("ROLLBACK TRANSACTION");
    EXPECT_EQ(Contar("MOV"), 3);
    otra.Execute("UPDATE ART SET PESO = 0 WHERE ID = 1");
}

// A statement that runs past the command time-out is ended as the server
// ends it: its own number, and the connection (and its transaction) stay.
TEST_F(Conexion, UnaInstruccionQuePasaElTiempoDeEsperaSeCortaConSuPropioNumero) {
    cn.SetCommandTimeout(1);
    cn.BeginTrans();
    cn.Execute("INSERT INTO MOV (IDART, CANTIDAD) VALUES (1, 1)");
    const QElapsedTimer reloj = [] { QElapsedTimer r; r.start(); return r; }();
    const VbError e = Falla("WITH n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT COUNT(*) FROM n");
    EXPECT_LT(reloj.elapsed(), 10000);
    EXPECT_EQ(e.Number(), sqlite::kTiempoAgotado);
    ASSERT_EQ(cn.Errors().Count(), 1);
    EXPECT_EQ(cn.Errors()[0].SQLState(), "HYT00");
    EXPECT_EQ(Contar("MOV"), 4);  // still inside the transaction
    cn.CommitTrans();
    EXPECT_EQ(Contar("MOV"), 4);
    // Without a time-out nothing is cut.
    cn.SetCommandTimeout(0);
    EXPECT_EQ(cn.Execute("WITH n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
                         "SELECT COUNT(*) FROM n").Fields()[0].Value().ToLong(), 300000);
}

TEST_F(Conexion, UnGuionCorrectoSeConfirmaYCuentaLasFilasAfectadas) {
    long n = 0;
    cn.Execute("BEGIN TRANSACTION \r\rINSERT INTO MOV (IDART, CANTIDAD) VALUES (1, 1)\r"
               "UPDATE ART SET PESO = 1 WHERE ID <= 3\r",
               &n);
    EXPECT_EQ(n, 4);
    cn.Execute("COMMIT TRANSACTION", &n);
    EXPECT_EQ(n, -1);
    Connection otra;
    otra.Open(Cadena());
    EXPECT_EQ(otra.Execute("SELECT COUNT(*) FROM MOV").Fields()[0].Value().ToLong(), 4);

    Recordset rs = cn.Execute("SET NOCOUNT ON\nDELETE FROM MOV WHERE ID = 1\nSELECT COUNT(*) AS N FROM MOV", &n);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(rs.State(), 1);
    EXPECT_EQ(rs.Fields()["n"].Value().ToLong(), 3);
    EXPECT_EQ(cn.Execute("UPDATE ART SET PESO = 2").State(), 0);
}

TEST_F(Conexion, LasTransaccionesSeAnidanComoEnElServidor) {
    EXPECT_EQ(cn.BeginTrans(), 1);
    cn.Execute("INSERT INTO MOV (IDART, CANTIDAD) VALUES (1, 1)");
    EXPECT_EQ(cn.BeginTrans(), 2);
    cn.Execute("INSERT INTO MOV (IDART, CANTIDAD) VALUES (1, 2)");
    cn.CommitTrans();  // inner: nothing is committed yet
    cn.RollbackTrans();
    EXPECT_EQ(Contar("MOV"), 3);
    EXPECT_THROW(cn.CommitTrans(), VbError);
    EXPECT_EQ(cn.Errors()[0].NativeError(), 3902);

    cn.BeginTrans();
    cn.Execute("INSERT INTO MOV (IDART, CANTIDAD) VALUES (1, 3)");
    const int64_t id = cn.UltimoIdInsertado();
    cn.CommitTrans();
    EXPECT_EQ(cn.Execute(QStringLiteral("SELECT CANTIDAD FROM MOV WHERE ID = %1").arg(id)).Fields()[0].Value().ToLong(), 3);
}

TEST_F(Conexion, PropiedadesComoLasDejaElPrograma) {
    EXPECT_EQ(cn.DefaultDatabase(), "PRUEBA");
    cn.SetDefaultDatabase("OTRA");
    EXPECT_EQ(cn.DefaultDatabase(), "OTRA");
    EXPECT_EQ(Contar("ART"), 5);  // still the same file
    cn.SetCommandTimeout(90);
    EXPECT_EQ(cn.CommandTimeout(), 90);
    cn.SetIsolationLevel(256);
    EXPECT_EQ(cn.IsolationLevel(), 256);
    cn.SetCursorLocation(3);
    EXPECT_EQ(cn.CursorLocation(), 3);
}

// A server backend that answers until told its link is gone.
class Falso : public Backend {
public:
    explicit Falso(bool& caido) : caido_(caido) {}
    ResultadoEjecucion Ejecutar(const QString&) override {
        if (caido_) throw FalloProveedor::EnlacePerdido();
        ResultadoEjecucion r;
        r.filas = std::make_shared<Tabla>();
        r.filas->columnas.push_back({"X", tipo::kInteger, 4});
        r.filas->AgregarFila({Variant(1)});
        return r;
    }

private:
    bool& caido_;
};

TEST(ConexionServidor, UnEnlacePerdidoSeInformaHastaQueSeReabre) {
    bool caido = false;
    int aperturas = 0;
    DestinoConexion visto;
    RegistrarFabrica(Motor::SqlServer, [&](const DestinoConexion& d) -> std::unique_ptr<Backend> {
        ++aperturas;
        visto = d;
        return std::make_unique<Falso>(caido);
    });
    const QString cadena = "PROVIDER=SQLOLEDB;Server=SRV01\\INST;Database =EMPRESA;UId=usr;Pwd=p;w;";
    Connection cn;
    cn.Open(cadena);
    EXPECT_EQ(visto.servidor, "SRV01\\INST");
    EXPECT_EQ(visto.baseDatos, "EMPRESA");
    EXPECT_EQ(visto.usuario, "usr");
    EXPECT_EQ(cn.Execute("SELECT 1").Fields()[0].Value().ToLong(), 1);

    caido = true;
    for (int i = 0; i < 2; ++i) {  // once lost, every use reports it
        try {
            cn.Execute("SELECT 1");
            ADD_FAILURE();
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), err::kEFail);
            ASSERT_EQ(cn.Errors().Count(), 1);
            EXPECT_EQ(cn.Errors()[0].NativeError(), err::kLinkLost);
            EXPECT_EQ(cn.Errors()[0].SQLState(), "08S01");
        }
        caido = false;
    }
    cn.SetCommandTimeout(90);
    cn.Close();
    cn.Open(cn.ConnectionString(), "usr", "nueva", -1);
    EXPECT_EQ(visto.clave, "nueva");
    EXPECT_EQ(aperturas, 2);
    EXPECT_EQ(cn.Execute("SELECT 1").State(), 1);
    RegistrarFabrica(Motor::SqlServer, {});
}

}  // namespace
