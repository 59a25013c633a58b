// Connection strings as the program builds them, and which engine and file
// each one opens.
#include "BaseTemporal.h"
#include "platform/ado/CadenaConexion.h"
#include "platform/ado/Proveedores.h"

#include <QFile>

using namespace vq;
using prueba::BaseTemporal;

namespace {

TEST(CadenaConexion, ClavesSinMayusculasNiBlancosYValoresEntreComillas) {
    const CadenaConexion c = CadenaConexion::Leer(
        "PROVIDER=SQLOLEDB;Server=(sqlite);Database =DEMO;UId=sa;Pwd=\"a;b\"\"c\";"
        "Data Source = C:\\datos\\x.db ;Extended Properties='x=1;y=2';Clave={va}}l;or};sin igual;;Vacio=;");
    struct {
        const char* clave;
        const char* valor;
    } casos[] = {
        {"provider", "SQLOLEDB"},     {"SERVER", "(sqlite)"},       {"Database", "DEMO"},
        {"User Id", "sa"},            {"userid", "sa"},             {"Password", "a;b\"c"},
        {"pwd", "a;b\"c"},            {"DataSource", "C:\\datos\\x.db"}, {"data  source", "C:\\datos\\x.db"},
        {"Extended Properties", "x=1;y=2"}, {"clave", "va}l;or"},   {"Vacio", ""},
        {"NoEsta", ""},
    };
    for (const auto& k : casos) EXPECT_EQ(c.Valor(k.clave), QString::fromLatin1(k.valor)) << k.clave;
    EXPECT_TRUE(c.Tiene("VACIO"));
    EXPECT_FALSE(c.Tiene("NoEsta"));
}

class Proveedores : public BaseTemporal {
protected:
    static VbError FallaAbrir(const QString& cadena, Connection& cn) {
        try {
            cn.Open(cadena);
        } catch (const VbError& e) {
            return e;
        }
        ADD_FAILURE() << "abrió " << cadena.toStdString();
        return VbError(0, {});
    }
};

TEST_F(Proveedores, ElServidorSqliteAbreElArchivoDeLaCarpetaDeDatos) {
    const std::pair<const char*, const char*> casos[] = {
        {"PROVIDER=SQLOLEDB;Server=(SQLITE);Database =prueba;UId=x;Pwd=y;", "prueba"},
        {"Provider=sqloledb;Data Source=(Sqlite);Initial Catalog=PRUEBA;User Id=x;", "PRUEBA"},
    };
    for (const auto& [cadena, base] : casos) {
        Connection cn;
        cn.Open(cadena);
        EXPECT_EQ(cn.DefaultDatabase(), base);
        EXPECT_EQ(cn.Execute("SELECT COUNT(*) FROM ART").Fields()[0].Value().ToLong(), 5);
    }
    Connection cn;
    cn.Open(Cadena());
    EXPECT_EQ(prueba::ShellSqlite(Carpeta() + "/PRUEBA.sqlite", "PRAGMA journal_mode;"), QStringList{"wal"});
    // References are checked: a movement of no article is the server's 547.
    try {
        cn.Execute("INSERT INTO MOV (IDART, CANTIDAD) VALUES (99, 1)");
        ADD_FAILURE() << "se grabó un movimiento sin artículo";
    } catch (const VbError&) {
        EXPECT_EQ(cn.Errors()[0].NativeError(), 547);
    }
    const DestinoConexion d = ElegirDestino(Cadena("Prueba"));
    EXPECT_EQ(d.motor, Motor::Sqlite);
    EXPECT_EQ(d.archivo, Carpeta() + "/PRUEBA.sqlite");
}

TEST_F(Proveedores, JetAbreUnArchivoSqliteYRechazaAccess) {
    Connection cn;
    cn.Open("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =" + Carpeta() + "/PRUEBA.sqlite;User Id=;Password=;");
    EXPECT_EQ(cn.Execute("SELECT COUNT(*) FROM MOV").Fields()[0].Value().ToLong(), 3);
    cn.Close();

    QFile mdb(Carpeta() + "/viejo.mdb");
    ASSERT_TRUE(mdb.open(QIODevice::WriteOnly));
    mdb.write(QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    mdb.close();
    struct {
        QString cadena;
        const char* estado;
        const char* texto;
    } casos[] = {
        {"PROVIDER=Microsoft.Jet.OLEDB.3.51;Data Source =" + mdb.fileName() + ";", "3343", "Microsoft Access"},
        {"PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =" + Carpeta() + "/falta.db;", "3024", "No se encuentra"},
        {"PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =;", "3044", "No se indicó"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cadena.toStdString());
        const VbError e = FallaAbrir(c.cadena, cn);
        EXPECT_EQ(e.Number(), err::kEFail);
        ASSERT_EQ(cn.Errors().Count(), 1);
        EXPECT_EQ(cn.Errors()[0].SQLState(), QString::fromLatin1(c.estado));
        EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.texto))) << e.what();
        EXPECT_EQ(cn.State(), 0);
    }
}

TEST_F(Proveedores, UnaBaseIncorporadaQueNoExisteNoSeCrea) {
    Connection cn;
    VbError e = FallaAbrir(Cadena("NOHAY"), cn);
    EXPECT_EQ(e.Number(), err::kEFail);
    ASSERT_EQ(cn.Errors().Count(), 1);
    EXPECT_EQ(cn.Errors()[0].NativeError(), 4060);
    EXPECT_TRUE(e.Description().contains("NOHAY")) << e.what();
    EXPECT_FALSE(QFile::exists(Carpeta() + "/NOHAY.sqlite"));

    QFile basura(Carpeta() + "/BASURA.sqlite");
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write("esto no es una base de datos, solo texto suficiente para llenar la cabecera........");
    basura.close();
    e = FallaAbrir(Cadena("BASURA"), cn);
    EXPECT_EQ(cn.Errors()[0].NativeError(), 824);  // the engine says it is no database: damage
    EXPECT_TRUE(e.Description().contains(QStringLiteral("dañado"))) << e.what();

    for (const char* nombre : {"../PRUEBA", "", "a/b"}) {
        e = FallaAbrir(Cadena(nombre), cn);
        EXPECT_EQ(e.Number(), err::kEFail) << nombre;
    }
    e = FallaAbrir("Provider=Desconocido;Data Source=x;", cn);
    EXPECT_EQ(e.Number(), err::kProviderNotFound);
    EXPECT_EQ(cn.Errors().Count(), 0);
}

}  // namespace
