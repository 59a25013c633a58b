// The ODBC backend for real, through unixODBC and the SQLite ODBC driver
// (registered in a temporary odbcinst.ini): recordsets and their types,
// records affected, errors, transactions, schema rowsets and the last id;
// the diagnostic mapping and the SQL Server connection string by tables.
#include "BaseTemporal.h"
#include "common/ServidorMudo.h"
#include "common/VariableEntorno.h"
#include "platform/ado/Proveedores.h"
#include "platform/ado/odbc/BackendOdbc.h"
#include "platform/ado/odbc/CadenaOdbc.h"
#include "platform/ado/odbc/DiagnosticosOdbc.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <future>
#include <optional>
#include <thread>

using namespace vq;
using prueba::BaseTemporal;

namespace {

// The shared library of a driver installed from the Debian packages; empty when missing.
QString Libreria(const char* nombre) {
    for (const char* carpeta : {"/usr/lib/x86_64-linux-gnu/odbc/", "/usr/lib/aarch64-linux-gnu/odbc/", "/usr/lib/odbc/",
                                "/usr/local/lib/"}) {
        const QString ruta = QString::fromLatin1(carpeta) + QString::fromLatin1(nombre);
        if (QFileInfo(ruta).isFile()) return ruta;
    }
    return {};
}

QString DriverSqlite() { return Libreria("libsqlite3odbc.so"); }
QString DriverFreeTds() { return Libreria("libtdsodbc.so"); }

// unixODBC reads the folder of its ini files once per process, so the test
// program's own folder is set before any test: the SQLite driver as "SQLite3",
// FreeTDS under its default name and a data source "PRUEBA_DSN" on a file
// there; no other driver, no other data source. FreeTDS gets a settings file
// of its own that leaves the TDS version to it ("auto"), the setting that
// made a silent server hang the program.
class ConfiguracionOdbc : public ::testing::Environment {
public:
    static QString Carpeta() { return carpeta_->path(); }
    static QString ArchivoDsn() { return Carpeta() + QStringLiteral("/dsn.sqlite"); }

    void SetUp() override {
        carpeta_ = std::make_unique<QTemporaryDir>();
        QString drivers;
        for (const auto& [nombre, ruta] : {std::pair{"SQLite3", DriverSqlite()}, std::pair{"FreeTDS", DriverFreeTds()}})
            if (!ruta.isEmpty()) drivers += QStringLiteral("[%1]\nDescription=%1\nDriver=%2\n").arg(QLatin1String(nombre), ruta);
        Escribir(QStringLiteral("odbcinst.ini"), drivers);
        Escribir(QStringLiteral("odbc.ini"), QStringLiteral("[PRUEBA_DSN]\nDriver=SQLite3\nDatabase=%1\n").arg(ArchivoDsn()));
        Escribir(QStringLiteral("freetds.conf"), QStringLiteral("[global]\n\ttds version = auto\n"));
        odbc_ = std::make_unique<VariableEntorno>("ODBCSYSINI", Carpeta());
        freetds_ = std::make_unique<VariableEntorno>("FREETDSCONF", Carpeta() + QStringLiteral("/freetds.conf"));
    }
    void TearDown() override {
        freetds_.reset();
        odbc_.reset();
        carpeta_.reset();
    }

private:
    static void Escribir(const QString& nombre, const QString& texto) {
        QFile f(Carpeta() + QLatin1Char('/') + nombre);
        if (f.open(QIODevice::WriteOnly)) f.write(texto.toUtf8());
    }
    static inline std::unique_ptr<QTemporaryDir> carpeta_;
    std::unique_ptr<VariableEntorno> odbc_, freetds_;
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
    // Opened first: the embedded backend's first open of a file in a run
    // refuses it while another program holds the write lock.
    Connection otra;
    otra.Open(Cadena());
    EXPECT_EQ(cn.BeginTrans(), 1);
    cn.Execute("DELETE FROM MOV");
    cn.RollbackTrans();
    EXPECT_EQ(Contar("MOV"), 3);

    EXPECT_EQ(cn.BeginTrans(), 1);
    EXPECT_EQ(cn.BeginTrans(), 2);
    cn.Execute("DELETE FROM MOV WHERE IDART = 1");
    cn.CommitTrans();  // inner: nothing is committed yet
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

// A driver's or a data source's name past what the driver manager copies
// (it would overrun its buffer and abort the process) is refused before the
// call, naming the value cut short and the limit; one at the limit reaches
// the driver manager, which says it does not know it.
TEST_F(OdbcSqlite, UnNombreMasLargoQueElDelAdministradorSeRechazaAntesDeLlamarlo) {
    RegistrarFabrica(Motor::SqlServer, {});
    RegistrarFabrica(Motor::Oracle, {});
    const struct {
        const char* caso;
        QString controlador;
        QString cadena;
        const char* texto;
    } casos[] = {
        {"a driver of 1,100 characters", "Controlador Ñandú " + QString(1082, 'x'),
         "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=sa;Pwd=a;", "ocupa 1102 bytes"},
        {"a driver key in the string", {}, "PROVIDER=SQLOLEDB;Driver=" + QString(300, 'D') + ";Server=SRV01;Database =E;",
         "ocupa 300 bytes"},
        {"an Oracle data source of 40", {}, "Provider=OraOLEDB.Oracle.1;Data Source=" + QString(40, 'O') + ";User Id=E;",
         "origen de datos de Oracle ocupa 40 bytes"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        FijarControladorSqlServer(c.controlador);
        Connection otra;
        EXPECT_THROW(otra.Open(c.cadena), VbError);
        FijarControladorSqlServer({});
        ASSERT_EQ(otra.Errors().Count(), 1);
        const QString texto = otra.Errors()[0].Description();
        EXPECT_TRUE(texto.contains(c.texto)) << texto.toStdString();
        EXPECT_TRUE(texto.contains("admite hasta")) << texto.toStdString();
        EXPECT_LT(texto.size(), 400) << texto.toStdString();
        EXPECT_EQ(otra.Errors()[0].SQLState(), "IM010");
    }
    FijarControladorSqlServer(QString(kLargoControlador, 'x'));
    Connection limite;
    EXPECT_THROW(limite.Open("PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=sa;Pwd=a;"), VbError);
    FijarControladorSqlServer({});
    ASSERT_GE(limite.Errors().Count(), 1);
    EXPECT_NE(limite.Errors()[0].SQLState(), "IM010") << "refused by the driver manager, not before it";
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
    for (const char* cadena : {"PROVIDER=SQLOLEDB;Server=SRV01,1433;Database =EMPRESA;UId=a;Pwd=b;Driver={No Instalado};",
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

// What an open on another thread ended with; the test waits for it a bounded time.
struct Apertura {
    std::optional<VbError> error;
    std::vector<Error> errores;
    double segundos = 0;
};

std::future<Apertura> AbrirAparte(const QString& cadena) {
    auto promesa = std::make_shared<std::promise<Apertura>>();
    std::future<Apertura> f = promesa->get_future();
    std::thread([promesa, cadena] {
        Apertura a;
        QElapsedTimer reloj;
        reloj.start();
        Connection cn;
        try {
            cn.Open(cadena);
        } catch (const VbError& e) {
            a.error = e;
        }
        a.segundos = reloj.elapsed() / 1000.0;
        a.errores.assign(cn.Errors().begin(), cn.Errors().end());
        promesa->set_value(std::move(a));
    }).detach();  // left behind only when the open hangs, and then the test has failed
    return f;
}

// The default connection through FreeTDS to a server that accepts and stays
// silent gives up when its wait is over, with a message that says what
// happened. The wait is shortened here: the driver must keep to whatever it
// is given (the program's 15 s are well within the 20 s an operator waits).
TEST(OdbcConexion, UnServidorMudoNoCuelgaLaApertura) {
    if (DriverFreeTds().isEmpty()) GTEST_SKIP() << "falta el controlador ODBC FreeTDS (paquete tdsodbc)";
    static_assert(kSegundosConexion + 3 < 20, "the program's own wait, with the driver's slack, stays under 20 s");
    constexpr long kEspera = 2;
    FijarSegundosConexionOdbc(kEspera);
    struct Restaurar {
        ~Restaurar() { FijarSegundosConexionOdbc(0); }
    } restaurar;
    ServidorMudo v4(false), v6(true);
    ASSERT_NE(v4.Puerto(), 0);
    struct Caso {
        QString servidor;
        std::future<Apertura> apertura;
    };
    std::vector<Caso> casos;
    casos.push_back({QStringLiteral("127.0.0.1,%1").arg(v4.Puerto()), {}});
    if (v6.Puerto() != 0) casos.push_back({QStringLiteral("[::1]:%1").arg(v6.Puerto()), {}});
    for (Caso& c : casos)  // at the same time: each one takes the whole wait
        c.apertura = AbrirAparte(QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =EMPRESA;UId=sa;Pwd=clave;").arg(c.servidor));
    for (Caso& c : casos) {
        SCOPED_TRACE(c.servidor.toStdString());
        ASSERT_EQ(c.apertura.wait_for(std::chrono::seconds(40)), std::future_status::ready) << "la apertura quedó colgada";
        const Apertura a = c.apertura.get();
        ASSERT_TRUE(a.error.has_value());
        EXPECT_GE(a.segundos, kEspera - 0.5);  // the driver waited what it was told
        EXPECT_LT(a.segundos, kEspera + 3.0);   // and gave up then
        EXPECT_EQ(a.error->Number(), err::kEFail);  // a failed login: the connection error box, no retry loop
        ASSERT_FALSE(a.errores.empty());
        EXPECT_EQ(a.errores.front().SQLState(), "HYT00");
        EXPECT_EQ(a.error->Description(),
                  QStringLiteral("SQL Server (servidor '%1') no respondió en %2 segundos. Compruebe el nombre del "
                                 "servidor y el puerto, y que el servidor esté en marcha y sea el de la base de datos.")
                      .arg(c.servidor)
                      .arg(kEspera));
    }
    EXPECT_GE(v4.Aceptadas(), 1);  // it was the silence, not a refused connection
    if (v6.Puerto() != 0) {
        EXPECT_GE(v6.Aceptadas(), 1);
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
        {"08001", 20009, err::kEFail},             // server unreachable
        {"28000", 18456, err::kEFail},             // login refused
        {"HYT00", 0, err::kCommandTimeout},        // the command's time-out
        {"HYT01", 0, err::kCommandTimeout},
        {"HY000", 1222, err::kErrorsInCommand},    // lock time-out: an error of the statement
        {"HYT00", 1222, err::kErrorsInCommand},
        {"IM001", 0, err::kErrorsInCommand},       // the driver cannot do it: nothing wrong with the link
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

    // A time-out leaves the link in use.
    FalloProveedor espera = odbc::FalloOdbc({{"HYT00", 0, "[FreeTDS][SQL Server]Timeout expired"}}, "prueba");
    EXPECT_EQ(espera.Number(), err::kCommandTimeout);
    EXPECT_FALSE(espera.EsEnlacePerdido());
    EXPECT_EQ(espera.Errores()[0].Description(),
              "Se agotó el tiempo de espera: el servidor no respondió a tiempo. [controlador: Timeout expired]");

    FalloProveedor mudo = odbc::FalloOdbc({}, "ejecución");
    EXPECT_EQ(mudo.Number(), err::kEFail);
    ASSERT_EQ(mudo.Errores().size(), 1u);
    EXPECT_TRUE(mudo.Errores()[0].Description().contains("ejecución"));
}

TEST(OdbcCadena, ElServidorConSuPuertoEnCadaNotacion) {
    struct Caso {
        const char* escrito;
        const char* host;
        const char* puerto;
    };
    const Caso casos[] = {
        {"SRV01", "SRV01", ""},
        {" SRV01 ", "SRV01", ""},
        {"SRV01\\INST", "SRV01\\INST", ""},
        {"SRV01,1433", "SRV01", "1433"},
        {"SRV01\\INST,1500", "SRV01\\INST", "1500"},
        {"tcp:10.0.0.5, 1500", "10.0.0.5", "1500"},
        {"srv:2433", "srv", "2433"},
        {"[::1]:1433", "::1", "1433"},
        {"[fe80::1%eth0],1500", "fe80::1%eth0", "1500"},
        {"tcp:[::1]:1433", "::1", "1433"},
        {"[2001:db8::5]", "2001:db8::5", ""},
        {"2001:db8::5", "2001:db8::5", ""},  // its last group is not a port
        {"::1", "::1", ""},
        {"::1,1433", "::1", "1433"},
        {"srv:99999", "srv:99999", ""},      // no such port: the driver is given it as written
        {"[::1]x", "[::1]x", ""},
    };
    for (const Caso& c : casos) {
        const ServidorOdbc s = SepararServidor(c.escrito);
        EXPECT_EQ(s.host, c.host) << c.escrito;
        EXPECT_EQ(s.puerto, c.puerto) << c.escrito;
    }
}

// FreeTDS is given its port apart and a TDS version; any other driver the
// server's own "host,port".
TEST(OdbcCadena, SqlServerPorControladorYValoresEntreLlaves) {
    struct Caso {
        const char* servidor;
        const char* base;
        const char* usuario;
        const char* clave;
        const char* extra;  // the rest of the program's connection string
        const char* esperada;
    };
    const Caso casos[] = {
        {"SRV01", "EMPRESA", "usr", "p", "", "DRIVER={FreeTDS};SERVER=SRV01;TDS_Version=7.4;DATABASE=EMPRESA;UID=usr;PWD=p;"},
        {"SRV01\\INST", "EMPRESA", "usr", "p", "",
         "DRIVER={FreeTDS};SERVER=SRV01\\INST;TDS_Version=7.4;DATABASE=EMPRESA;UID=usr;PWD=p;"},
        {"SRV01,1433", "E", "u", "p", "", "DRIVER={FreeTDS};SERVER=SRV01;PORT=1433;TDS_Version=7.4;DATABASE=E;UID=u;PWD=p;"},
        {"[::1]:1433", "E", "u", "p", "", "DRIVER={FreeTDS};SERVER=::1;PORT=1433;TDS_Version=7.4;DATABASE=E;UID=u;PWD=p;"},
        {"::1", "E", "u", "p", "", "DRIVER={FreeTDS};SERVER=::1;PORT=1433;TDS_Version=7.4;DATABASE=E;UID=u;PWD=p;"},
        {"SRV01", "E", "u", "p;w", "", "DRIVER={FreeTDS};SERVER=SRV01;TDS_Version=7.4;DATABASE=E;UID=u;PWD={p;w};"},
        {"SRV01", "E", "u", "a}b", "", "DRIVER={FreeTDS};SERVER=SRV01;TDS_Version=7.4;DATABASE=E;UID=u;PWD={a}}b};"},
        {"SRV01", "E", "u", "{x", "", "DRIVER={FreeTDS};SERVER=SRV01;TDS_Version=7.4;DATABASE=E;UID=u;PWD={{x};"},
        {"SRV01", "E", "u", "a=b", "", "DRIVER={FreeTDS};SERVER=SRV01;TDS_Version=7.4;DATABASE=E;UID=u;PWD={a=b};"},
        {"SRV01", "E", " u", "", "", "DRIVER={FreeTDS};SERVER=SRV01;TDS_Version=7.4;DATABASE=E;UID={ u};PWD=;"},
        {"SRV01", "", "u", "p", "", "DRIVER={FreeTDS};SERVER=SRV01;TDS_Version=7.4;UID=u;PWD=p;"},
        {"SRV01,1433", "E", "u", "p", "Driver=/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so",
         "DRIVER={/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so};SERVER=SRV01;PORT=1433;TDS_Version=7.4;DATABASE=E;UID=u;PWD=p;"},
        {"SRV01", "E", "u", "p", "Driver={ODBC Driver 18 for SQL Server}",
         "DRIVER={ODBC Driver 18 for SQL Server};SERVER=SRV01;DATABASE=E;UID=u;PWD=p;"},
        {"srv:2433", "E", "u", "p", "Driver={ODBC Driver 18 for SQL Server}",
         "DRIVER={ODBC Driver 18 for SQL Server};SERVER=srv,2433;DATABASE=E;UID=u;PWD=p;"},
        {"[fe80::1]:1500", "E", "u", "p", "Driver={ODBC Driver 18 for SQL Server}",
         "DRIVER={ODBC Driver 18 for SQL Server};SERVER=fe80::1,1500;DATABASE=E;UID=u;PWD=p;"},
        {"SRV01\\INST,1500", "E", "u", "p", "Driver={ODBC Driver 18 for SQL Server}",
         "DRIVER={ODBC Driver 18 for SQL Server};SERVER=SRV01\\INST,1500;DATABASE=E;UID=u;PWD=p;"},
    };
    for (const Caso& c : casos) {
        DestinoConexion d;
        d.motor = Motor::SqlServer;
        d.servidor = c.servidor;
        d.baseDatos = c.base;
        d.usuario = c.usuario;
        d.clave = c.clave;
        d.cadena = CadenaConexion::Leer(QString::fromUtf8(c.extra));
        EXPECT_EQ(CadenaSqlServer(d), c.esperada) << c.servidor << " " << c.clave << " " << c.extra;
    }
}

// The driver and the extra keywords of the local settings; a TDS version
// named there is the one FreeTDS gets.
TEST(OdbcCadena, ControladorYOpcionesConfiguradosYOracle) {
    struct Caso {
        const char* controlador;
        const char* opciones;
        const char* esperada;
    };
    const Caso casos[] = {
        {"TDS {x}", "", "DRIVER={TDS {x}}};SERVER=SRV01,1433;DATABASE=EMPRESA;UID=usr;PWD=p;"},
        {"ODBC Driver 18 for SQL Server", " Encrypt=yes;TrustServerCertificate=yes ",
         "DRIVER={ODBC Driver 18 for SQL Server};SERVER=SRV01,1433;DATABASE=EMPRESA;UID=usr;PWD=p;Encrypt=yes;"
         "TrustServerCertificate=yes;"},
        {"FreeTDS", "tds_version=7.3;ClientCharset=UTF-8;",
         "DRIVER={FreeTDS};SERVER=SRV01;PORT=1433;DATABASE=EMPRESA;UID=usr;PWD=p;tds_version=7.3;ClientCharset=UTF-8;"},
        {"", "Encrypt=no", "DRIVER={FreeTDS};SERVER=SRV01;PORT=1433;TDS_Version=7.4;DATABASE=EMPRESA;UID=usr;PWD=p;Encrypt=no;"},
    };
    const DestinoConexion d = ElegirDestino("PROVIDER=SQLOLEDB;Server=SRV01:1433;Database =EMPRESA;UId=usr;Pwd=p;w;");
    for (const Caso& c : casos) {
        FijarControladorSqlServer(c.controlador, c.opciones);
        EXPECT_EQ(CadenaSqlServer(d), c.esperada) << c.controlador;
    }
    FijarControladorSqlServer({});
    EXPECT_EQ(ControladorSqlServer(), "FreeTDS");
    EXPECT_EQ(CadenaSqlServer(d), "DRIVER={FreeTDS};SERVER=SRV01;PORT=1433;TDS_Version=7.4;DATABASE=EMPRESA;UID=usr;PWD=p;");

    DestinoConexion o = ElegirDestino("Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=EMP;Password=a;b;", {}, "x;y");
    EXPECT_EQ(CadenaOracle(o), "DSN=ORCL;UID=EMP;PWD={x;y};");
}

}  // namespace
