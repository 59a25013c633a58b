// The ODBC backend for real, through unixODBC and the SQLite ODBC driver
// (registered in a temporary odbcinst.ini): recordsets and their types,
// records affected, errors, transactions, schema rowsets and the last id;
// the diagnostic mapping and the SQL Server connection string by tables.
#include "BaseTemporal.h"
#include "platform/ado/Proveedores.h"
#include "platform/ado/odbc/BackendOdbc.h"
#include "platform/ado/odbc/CadenaOdbc.h"
#include "platform/ado/odbc/DiagnosticosOdbc.h"

#include <QFile>
#include <QFileInfo>

using namespace vq;
using prueba::BaseTemporal;

namespace {

QString DriverSqlite() {
    for (const char* ruta : {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so",
                             "/usr/lib/odbc/libsqlite3odbc.so", "/usr/local/lib/libsqlite3odbc.so"})
        if (QFileInfo(QString::fromLatin1(ruta)).isFile()) return QString::fromLatin1(ruta);
    return {};
}

// unixODBC reads the folder of its ini files once per process, so the test
// program's own folder is set before any test: the SQLite driver as "SQLite3"
// and a data source "PRUEBA_DSN" on a file there; no other driver, no other
// data source.
class ConfiguracionOdbc : public ::testing::Environment {
public:
    static QString Carpeta() { return carpeta_->path(); }
    static QString ArchivoDsn() { return Carpeta() + QStringLiteral("/dsn.sqlite"); }

    void SetUp() override {
        carpeta_ = std::make_unique<QTemporaryDir>();
        const QString driver = DriverSqlite();
        Escribir(QStringLiteral("odbcinst.ini"),
                 driver.isEmpty() ? QString() : QStringLiteral("[SQLite3]\nDescription=SQLite3\nDriver=%1\n").arg(driver));
        Escribir(QStringLiteral("odbc.ini"), QStringLiteral("[PRUEBA_DSN]\nDriver=SQLite3\nDatabase=%1\n").arg(ArchivoDsn()));
        previo_ = qgetenv("ODBCSYSINI");
        qputenv("ODBCSYSINI", Carpeta().toUtf8());
    }
    void TearDown() override {
        qputenv("ODBCSYSINI", previo_);
        carpeta_.reset();
    }

private:
    static void Escribir(const QString& nombre, const QString& texto) {
        QFile f(Carpeta() + QLatin1Char('/') + nombre);
        if (f.open(QIODevice::WriteOnly)) f.write(texto.toUtf8());
    }
    static inline std::unique_ptr<QTemporaryDir> carpeta_;
    QByteArray previo_;
};

::testing::Environment* const kConfiguracionOdbc = ::testing::AddGlobalTestEnvironment(new ConfiguracionOdbc);

class OdbcSqlite : public BaseTemporal {
protected:
    void SetUp() override {
        BaseTemporal::SetUp();
        if (DriverSqlite().isEmpty()) GTEST_SKIP() << "falta el controlador ODBC de SQLite (paquete libsqliteodbc)";
        const QString archivo = Carpeta() + QStringLiteral("/PRUEBA.sqlite");
        RegistrarFabrica(Motor::SqlServer, [archivo](const DestinoConexion&) {
            OpcionesOdbc o;
            o.cadena = QStringLiteral("DRIVER={SQLite3};Database=%1;FKSupport=1;Timeout=2000;").arg(ValorOdbc(archivo));
            o.descripcion = QStringLiteral("SQLite");
            o.sentenciaUltimoId = QStringLiteral("SELECT last_insert_rowid()");
            return CrearBackendOdbc(o);
        });
        cn.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=SRV01;Database =PRUEBA;UId=sa;Pwd=clave;"));
    }
    void TearDown() override {
        RegistrarFabrica(Motor::SqlServer, {});
        BaseTemporal::TearDown();
    }
    VbError Falla(const QString& texto) { return BaseTemporal::Falla(cn, texto); }
    long Contar(const char* tabla) { return BaseTemporal::Contar(cn, tabla); }

    Connection cn;
};

TEST_F(OdbcSqlite, ElRecordsetTraeLosValoresConSusTiposAdo) {
    Recordset rs = cn.Execute("SELECT ID, CODIGO, PRECIO, PESO, ACTIVO, ALTA, NOTA FROM ART ORDER BY ID");
    struct Col {
        const char* nombre;
        int tipo;
        long tamano;
    };
    const Col esperadas[] = {{"ID", tipo::kInteger, 4},  {"CODIGO", tipo::kText, 25}, {"PRECIO", tipo::kCurrency, 8},
                             {"PESO", tipo::kDouble, 8}, {"ACTIVO", tipo::kBoolean, 2}, {"ALTA", tipo::kDate, 16}};
    for (const Col& c : esperadas) {
        EXPECT_EQ(rs.Fields()[c.nombre].Type(), c.tipo) << c.nombre;
        EXPECT_EQ(rs.Fields()[c.nombre].DefinedSize(), c.tamano) << c.nombre;
    }
    EXPECT_EQ(rs.Fields()["codigo"].Name(), "CODIGO");
    EXPECT_EQ(rs.Fields()["PRECIO"].Value(), Variant::FromCurrency(125000));
    EXPECT_EQ(rs.Fields()["ALTA"].Value().ToDate(), QDateTime(QDate(2024, 1, 15), QTime(10, 30)));
    EXPECT_TRUE(rs.Fields()["ACTIVO"].Value().ToBool());
    rs.MoveNext();
    EXPECT_TRUE(rs.Fields()["PRECIO"].Value().IsNull());
    EXPECT_EQ(rs.Fields()["ALTA"].Value().ToDate().date(), QDate(2024, 2, 1));  // stored as 'YYYYMMDD'
    EXPECT_EQ(rs.RecordCount(), 5);
}

TEST_F(OdbcSqlite, ImportesGrandesSinPerderDigitos) {
    struct Caso {
        const char* texto;
        int64_t diezmilesimas;
    };
    const Caso casos[] = {{"'92233720368547.7581'", 922337203685477581LL},
                          {"'922337203685477.5807'", INT64_MAX},
                          {"'-922337203685477.5808'", INT64_MIN},
                          {"'-0.5'", -5000},
                          {"'7'", 70000},
                          {"'1.23456'", 12346},
                          {"'-1.23455'", -12346}};
    // Held as text (SQLite would round a MONEY column to a double), named money
    // so the column reads as currency, as the server's decimal text would.
    cn.Execute("CREATE TABLE IMP (V MONEYTEXT)");
    cn.Execute("INSERT INTO IMP VALUES (NULL)");
    for (const Caso& c : casos) {
        cn.Execute(QStringLiteral("UPDATE IMP SET V = %1").arg(c.texto));
        EXPECT_EQ(cn.Execute("SELECT V FROM IMP").Fields()[0].Value(),
                  Variant::FromCurrency(c.diezmilesimas))
            << c.texto;
    }
}

TEST_F(OdbcSqlite, TextosAcentuadosYLargosIntactos) {
    const QString largo = QString(20000, QLatin1Char('x')) + QStringLiteral("ñ");
    cn.Execute(QStringLiteral("UPDATE ART SET DESCRIPCION = 'Añil ''ácido'' €', NOTA = '%1' WHERE ID = 1").arg(largo));
    Recordset rs = cn.Execute("SELECT DESCRIPCION, NOTA FROM ART WHERE ID = 1");
    EXPECT_EQ(rs.Fields()[0].Value().ToString(), QStringLiteral("Añil 'ácido' €"));
    EXPECT_EQ(rs.Fields()[1].Value().ToString(), largo);
}

TEST_F(OdbcSqlite, RegistrosAfectados) {
    struct Caso {
        const char* sql;
        long afectados;
    };
    const Caso casos[] = {{"UPDATE ART SET PESO = 1 WHERE ID > 3", 2},
                          {"UPDATE ART SET PESO = 1 WHERE ID > 30", 0},
                          {"DELETE FROM MOV WHERE IDART = 2", 2},
                          {"INSERT INTO MOV (IDART, CANTIDAD) VALUES (1, 4)", 1},
                          {"SELECT * FROM ART", -1}};
    for (const Caso& c : casos) {
        long n = 99;
        cn.Execute(c.sql, &n);
        EXPECT_EQ(n, c.afectados) << c.sql;
    }
    EXPECT_EQ(Contar("MOV"), 2);
}

TEST_F(OdbcSqlite, LosErroresDelControladorLlenanLaListaSinSusPrefijos) {
    struct Caso {
        const char* sql;
        const char* texto;
    };
    // This driver reports every failure as HY000 with SQLite's own code as the
    // native number: they come as errors in the command.
    const Caso casos[] = {{"SELECT * FROM NOEXISTE", "no such table: NOEXISTE"},
                          {"INSERT INTO ART (ID, CODIGO) VALUES (9, 'A1')", "UNIQUE constraint failed"},
                          {"INSERT INTO MOV (IDART, CANTIDAD) VALUES (99, 1)", "FOREIGN KEY constraint failed"},
                          {"SELEC 1", "syntax error"}};
    for (const Caso& c : casos) {
        const VbError e = Falla(c.sql);
        EXPECT_EQ(e.Number(), err::kErrorsInCommand) << c.sql;
        EXPECT_TRUE(e.Description().startsWith(QLatin1String(c.texto)) || e.Description().contains(c.texto))
            << e.what();
        EXPECT_FALSE(e.Description().startsWith(QLatin1Char('['))) << e.what();
        EXPECT_EQ(e.Source(), "vq.ODBC");
        ASSERT_EQ(cn.Errors().Count(), 1) << c.sql;
        EXPECT_EQ(cn.Errors()[0].SQLState(), "HY000");
        EXPECT_EQ(cn.Errors()[0].Number(), e.Number());
    }
    EXPECT_EQ(cn.Execute("SELECT COUNT(*) FROM ART").Fields()[0].Value().ToLong(), 5);  // still usable
    EXPECT_EQ(cn.Errors().Count(), 0);
}

TEST_F(OdbcSqlite, TransaccionesConfirmadasDeshechasYAnidadas) {
    EXPECT_EQ(cn.BeginTrans(), 1);
    cn.Execute("DELETE FROM MOV");
    cn.RollbackTrans();
    EXPECT_EQ(Contar("MOV"), 3);

    EXPECT_EQ(cn.BeginTrans(), 1);
    EXPECT_EQ(cn.BeginTrans(), 2);
    cn.Execute("DELETE FROM MOV WHERE IDART = 1");
    cn.CommitTrans();  // inner: nothing is committed yet
    Connection otra;
    otra.Open(Cadena());
    EXPECT_EQ(otra.Execute("SELECT COUNT(*) FROM MOV").Fields()[0].Value().ToLong(), 3);
    cn.CommitTrans();
    EXPECT_EQ(otra.Execute("SELECT COUNT(*) FROM MOV").Fields()[0].Value().ToLong(), 2);

    // After the transaction every statement commits by itself again.
    cn.Execute("DELETE FROM MOV");
    EXPECT_EQ(otra.Execute("SELECT COUNT(*) FROM MOV").Fields()[0].Value().ToLong(), 0);
}

TEST_F(OdbcSqlite, ConfirmarODeshacerSinTransaccionEsUnError) {
    for (bool confirmar : {true, false}) {
        try {
            confirmar ? cn.CommitTrans() : cn.RollbackTrans();
            ADD_FAILURE();
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), err::kErrorsInCommand);
            ASSERT_EQ(cn.Errors().Count(), 1);
            EXPECT_EQ(cn.Errors()[0].NativeError(), confirmar ? 3902 : 3903);
        }
    }
}

TEST_F(OdbcSqlite, UnFalloDentroDeLaTransaccionSeDeshaceEntero) {
    cn.BeginTrans();
    cn.Execute("DELETE FROM MOV WHERE IDART = 2");
    Falla("INSERT INTO ART (ID, CODIGO) VALUES (9, 'A1')");
    cn.RollbackTrans();
    EXPECT_EQ(Contar("MOV"), 3);
    EXPECT_EQ(cn.BeginTrans(), 1);  // the level starts again from the top
    cn.CommitTrans();
}

TEST_F(OdbcSqlite, UnaTransaccionAbiertaSeDeshaceAlCerrar) {
    cn.BeginTrans();
    cn.Execute("DELETE FROM MOV");
    cn.Close();
    Connection otra;
    otra.Open(Cadena());
    EXPECT_EQ(otra.Execute("SELECT COUNT(*) FROM MOV").Fields()[0].Value().ToLong(), 3);
}

TEST_F(OdbcSqlite, EsquemaDeTablasYVistas) {
    Recordset rs = cn.OpenSchema(esquema::kTablas);
    std::vector<QString> filas;
    while (!rs.Eof()) {
        const QString nombre = rs.Fields()["TABLE_NAME"].Value().ToString();
        if (!nombre.startsWith("sqlite_"))  // the engine's own bookkeeping, listed by this driver
            filas.push_back(nombre + "|" + rs.Fields()["TABLE_TYPE"].Value().ToString());
        rs.MoveNext();
    }
    std::sort(filas.begin(), filas.end());
    EXPECT_EQ(filas, (std::vector<QString>{"ART|TABLE", "MOV|TABLE", "V_ART|VIEW", "V_TA_FAMILIAS|TABLE"}));
    Recordset vistas = cn.OpenSchema(esquema::kTablas, {Variant(), Variant(), Variant(), "VIEW"});
    EXPECT_EQ(Filas(vistas), (std::vector<QString>{"PRUEBA|dbo|V_ART|VIEW"}));
}

TEST_F(OdbcSqlite, EsquemaDeColumnasConGuionesBajosEnElNombre) {
    // "_" is a wildcard in catalog patterns: V_TA_FAMILIAS must not match other names.
    cn.Execute("CREATE TABLE VXTAXFAMILIAS (OTRA INTEGER)");
    Recordset rs = cn.OpenSchema(esquema::kColumnas, {Variant(), Variant(), "V_TA_FAMILIAS"});
    std::vector<QString> filas;
    while (!rs.Eof()) {
        const Fields& f = rs.Fields();
        filas.push_back(QStringList{f["COLUMN_NAME"].Value().ToString(), f["DATA_TYPE"].Value().ToString(),
                                    f["CHARACTER_MAXIMUM_LENGTH"].Value().ToString(), f["IS_NULLABLE"].Value().ToString()}
                            .join('|'));
        rs.MoveNext();
    }
    EXPECT_EQ(filas, (std::vector<QString>{"IdFamilia|202|10|True", "Descripcion|202|30|True"}));

    Recordset mov = cn.OpenSchema(esquema::kColumnas, {Variant(), Variant(), "MOV"});
    std::vector<QString> nulos;
    for (; !mov.Eof(); mov.MoveNext())
        nulos.push_back(mov.Fields()["COLUMN_NAME"].Value().ToString() + "|" + mov.Fields()["IS_NULLABLE"].Value().ToString());
    EXPECT_EQ(nulos, (std::vector<QString>{"ID|True", "IDART|False", "CANTIDAD|False", "NUMERO|True", "TC|True"}));

    Recordset art = cn.OpenSchema(esquema::kColumnas, {Variant(), Variant(), "ART", "PRECIO"});
    ASSERT_FALSE(art.Eof());
    EXPECT_EQ(art.Fields()["DATA_TYPE"].Value().ToLong(), tipo::kCurrency);
}

TEST_F(OdbcSqlite, UltimoIdYTiempoDeEspera) {
    cn.SetCommandTimeout(5);
    cn.Execute("INSERT INTO MOV (IDART, CANTIDAD) VALUES (1, 4)");
    EXPECT_EQ(cn.UltimoIdInsertado(), 4);
    EXPECT_EQ(Contar("MOV"), 4);
}

TEST_F(OdbcSqlite, UnLoteQueElControladorNoAdmiteFallaSinEjecutarNada) {
    // Batches are the server's business; this driver refuses them whole.
    Falla("DELETE FROM MOV; DELETE FROM ART");
    EXPECT_GE(cn.Errors().Count(), 1);
    EXPECT_EQ(Contar("MOV"), 3);
}

// The default factories, end to end: the SQL Server string with a configured
// driver, and an Oracle data source named in odbc.ini.
TEST_F(OdbcSqlite, LasFabricasPorDefectoAbrenPorOdbc) {
    RegistrarFabrica(Motor::SqlServer, {});
    const QString archivo = Carpeta() + QStringLiteral("/PRUEBA.sqlite");
    QFile::remove(ConfiguracionOdbc::ArchivoDsn());
    ASSERT_TRUE(QFile::copy(archivo, ConfiguracionOdbc::ArchivoDsn()));

    FijarControladorSqlServer("SQLite3");
    Connection servidor;
    servidor.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=SRV01,1433;Database =%1;UId=sa;Pwd=a;b;").arg(archivo));
    FijarControladorSqlServer({});
    EXPECT_EQ(servidor.Execute("SELECT COUNT(*) FROM ART").Fields()[0].Value().ToLong(), 5);
    long n = -5;
    EXPECT_EQ(servidor.Execute("  ", &n).State(), 0);

    Connection oracle;
    oracle.Open("Provider=OraOLEDB.Oracle.1;Data Source=PRUEBA_DSN;User Id=EMP;Password=EMP;");
    EXPECT_EQ(oracle.Execute("SELECT CODIGO FROM ART WHERE ID = 2").Fields()[0].Value().ToString(), "B2");
    EXPECT_EQ(oracle.UltimoIdInsertado(), 0);  // no identity on that engine
}

TEST(OdbcConexion, SinControladorNiOrigenDeDatosLaAperturaLoDiceClaramente) {
    for (const char* cadena : {"PROVIDER=SQLOLEDB;Server=SRV01,1433;Database =EMPRESA;UId=a;Pwd=b;",
                               "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=a;Password=b;"}) {
        Connection cn;
        try {
            cn.Open(cadena);
            ADD_FAILURE();
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), err::kEFail);
            ASSERT_EQ(cn.Errors().Count(), 1);
            EXPECT_EQ(cn.Errors()[0].SQLState(), "IM002");
            EXPECT_TRUE(e.Description().contains("no está disponible")) << e.what();
        }
        EXPECT_EQ(cn.State(), 0);
        EXPECT_EQ(cn.ConnectionString(), QString::fromLatin1(cadena));
    }
}

TEST(OdbcDiagnosticos, NumeroOleDbDeCadaDiagnostico) {
    struct Caso {
        const char* estado;
        long nativo;
        long numero;
    };
    const Caso casos[] = {
        {"23000", 2627, err::kIntegrityViolation},  // duplicate key (constraint)
        {"23000", 2601, err::kIntegrityViolation},  // duplicate key (unique index)
        {"23000", 547, err::kIntegrityViolation},   // reference
        {"23000", 515, err::kIntegrityViolation},   // NULL into NOT NULL
        {"23505", 0, err::kIntegrityViolation},     // any integrity class
        {"42S02", 208, err::kNoTable},
        {"42S02", 942, err::kNoTable},              // Oracle's missing table
        {"42000", 208, err::kNoTable},
        {"42S22", 207, err::kErrorsInCommand},
        {"42000", 102, err::kErrorsInCommand},
        {"22001", 8152, err::kErrorsInCommand},
        {"22018", 245, err::kCantConvert},
        {"HY000", 19, err::kErrorsInCommand},
        {"08S01", 0, err::kEFail},
        {"08S02", 10054, err::kEFail},
        {"08001", 0, err::kEFail},
        {"28000", 18456, err::kEFail},
        {"HYT00", 0, err::kEFail},
        {"IM002", 0, err::kEFail},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(odbc::NumeroOleDb(c.estado, c.nativo), c.numero) << c.estado << " " << c.nativo;
}

TEST(OdbcDiagnosticos, ListaDeErroresDeUnaLlamada) {
    using odbc::Diagnostico;
    // Warnings are left out; the server's text loses the driver's prefixes.
    FalloProveedor f = odbc::FalloOdbc(
        {{"01000", 5701, "[FreeTDS][SQL Server]Changed database context to 'X'."},
         {"23000", 2627, "[unixODBC][FreeTDS][SQL Server]Violation of PRIMARY KEY constraint 'PK_T'."},
         {"01000", 3621, "[FreeTDS][SQL Server]The statement has been terminated."}},
        "prueba");
    EXPECT_EQ(f.Number(), err::kIntegrityViolation);
    ASSERT_EQ(f.Errores().size(), 1u);
    EXPECT_EQ(f.Errores()[0].Description(), "Violation of PRIMARY KEY constraint 'PK_T'.");
    EXPECT_EQ(f.Errores()[0].NativeError(), 2627);
    EXPECT_EQ(f.Errores()[0].SQLState(), "23000");

    // A lost link goes first, with native 11, so the connection stops using the link.
    FalloProveedor perdido = odbc::FalloOdbc({{"42000", 102, "[FreeTDS]Incorrect syntax"},
                                              {"08S01", 20004, "[FreeTDS][SQL Server]Read from the server failed"}},
                                             "prueba");
    EXPECT_EQ(perdido.Number(), err::kEFail);
    EXPECT_TRUE(perdido.EsEnlacePerdido());
    ASSERT_EQ(perdido.Errores().size(), 2u);
    EXPECT_EQ(perdido.Errores()[0].SQLState(), "08S01");
    EXPECT_EQ(perdido.Errores()[1].NativeError(), 102);

    FalloProveedor mudo = odbc::FalloOdbc({}, "ejecución");
    EXPECT_EQ(mudo.Number(), err::kEFail);
    ASSERT_EQ(mudo.Errores().size(), 1u);
    EXPECT_TRUE(mudo.Errores()[0].Description().contains("ejecución"));
}

TEST(OdbcCadena, SqlServerConFreeTdsYValoresEntreLlaves) {
    struct Caso {
        const char* servidor;
        const char* base;
        const char* usuario;
        const char* clave;
        const char* extra;  // the rest of the program's connection string
        const char* esperada;
    };
    const Caso casos[] = {
        {"SRV01", "EMPRESA", "usr", "p", "", "DRIVER={FreeTDS};SERVER=SRV01;DATABASE=EMPRESA;UID=usr;PWD=p;"},
        {"SRV01\\INST", "EMPRESA", "usr", "p", "", "DRIVER={FreeTDS};SERVER=SRV01\\INST;DATABASE=EMPRESA;UID=usr;PWD=p;"},
        {"SRV01,1433", "E", "u", "p", "", "DRIVER={FreeTDS};SERVER=SRV01;PORT=1433;DATABASE=E;UID=u;PWD=p;"},
        {"tcp:10.0.0.5, 1500", "E", "u", "p", "", "DRIVER={FreeTDS};SERVER=10.0.0.5;PORT=1500;DATABASE=E;UID=u;PWD=p;"},
        {"srv:2433", "E", "u", "p", "", "DRIVER={FreeTDS};SERVER=srv;PORT=2433;DATABASE=E;UID=u;PWD=p;"},
        {"SRV01", "E", "u", "p;w", "", "DRIVER={FreeTDS};SERVER=SRV01;DATABASE=E;UID=u;PWD={p;w};"},
        {"SRV01", "E", "u", "a}b", "", "DRIVER={FreeTDS};SERVER=SRV01;DATABASE=E;UID=u;PWD={a}}b};"},
        {"SRV01", "E", "u", "{x", "", "DRIVER={FreeTDS};SERVER=SRV01;DATABASE=E;UID=u;PWD={{x};"},
        {"SRV01", "E", "u", "a=b", "", "DRIVER={FreeTDS};SERVER=SRV01;DATABASE=E;UID=u;PWD={a=b};"},
        {"SRV01", "E", " u", "", "", "DRIVER={FreeTDS};SERVER=SRV01;DATABASE=E;UID={ u};PWD=;"},
        {"SRV01", "", "u", "p", "", "DRIVER={FreeTDS};SERVER=SRV01;UID=u;PWD=p;"},
        {"SRV01", "E", "u", "p", "Driver={ODBC Driver 18 for SQL Server}",
         "DRIVER={ODBC Driver 18 for SQL Server};SERVER=SRV01;DATABASE=E;UID=u;PWD=p;"},
    };
    for (const Caso& c : casos) {
        DestinoConexion d;
        d.motor = Motor::SqlServer;
        d.servidor = c.servidor;
        d.baseDatos = c.base;
        d.usuario = c.usuario;
        d.clave = c.clave;
        d.cadena = CadenaConexion::Leer(QString::fromUtf8(c.extra));
        EXPECT_EQ(CadenaSqlServer(d), c.esperada) << c.servidor << " " << c.clave;
    }
}

TEST(OdbcCadena, ControladorConfiguradoYOracle) {
    DestinoConexion d = ElegirDestino("PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=usr;Pwd=p;w;");
    FijarControladorSqlServer("TDS {x}");
    EXPECT_EQ(CadenaSqlServer(d), "DRIVER={TDS {x}}};SERVER=SRV01;DATABASE=EMPRESA;UID=usr;PWD=p;");
    FijarControladorSqlServer({});
    EXPECT_EQ(ControladorSqlServer(), "FreeTDS");

    DestinoConexion o = ElegirDestino("Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=EMP;Password=a;b;", {}, "x;y");
    EXPECT_EQ(CadenaOracle(o), "DSN=ORCL;UID=EMP;PWD={x;y};");
}

}  // namespace
