// SQL literals, ADO type tests and object-name helpers.
#include "EntornoDatos.h"

namespace {

TEST(Literales, SQLValue) {
    DB_Dll db;
    const struct {
        vq::Variant valor;
        const char* tipo;
        const char* esperado;
    } casos[] = {
        {"abc", "'", "'abc'"},
        {"O'Brien", "'", "'O''Brien'"},
        {"", "'", "''"},
        {vq::Variant::Null(), "'", "NULL"},
        {vq::Variant::Null(), "@", "0"},
        {"1234,5", "@", "1234.5"},
        {"1234.5", "@", "1234.5"},
        {2.25, "@", "2.25"},
        {"12abc", "@", "0"},
        {2.5, "'", "'2.5'"},
        {QDateTime(QDate(2024, 1, 15), QTime(0, 0)), "'", "'2024-01-15'"},
        {QDateTime(QDate(2024, 1, 15), QTime(9, 5, 7)), "'", "'2024-01-15 09:05:07'"},
        {"abc", "", "abc"},
        {"abc", "#", "abc"},
        {vq::Variant::Null(), "x", "NULL"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(db.SQLValue(c.valor, c.tipo).ToString(), c.esperado) << c.valor.ToString().toStdString() << c.tipo;
        EXPECT_EQ(db.SQLValue2(c.valor, c.tipo), db.SQLValue(c.valor, c.tipo));
    }
    EXPECT_EQ(db.SQLValue("x").ToString(), "'x'");  // "'" is the default
}

TEST(Literales, PruebasDeTiposAdo) {
    DB_Dll db;
    for (int c : {7, 133, 134, 135, 137, 64}) {
        EXPECT_TRUE(db.adodate(c)) << c;
        EXPECT_EQ(db.ADOComilla(c), "'") << c;
    }
    for (int c : {8, 129, 130, 200, 201, 202, 203}) {
        EXPECT_TRUE(db.ADOText(c)) << c;
        EXPECT_EQ(db.ADOComilla(c), "'") << c;
    }
    for (int c : {2, 3, 4, 5, 14, 16, 17, 18, 19, 20, 21, 131}) {
        EXPECT_TRUE(db.ADONumeric(c)) << c;
        EXPECT_EQ(db.ADOComilla(c), "") << c;
    }
    EXPECT_TRUE(db.ADOCurrency(6));
    EXPECT_TRUE(db.ADOBoolean(11));
    EXPECT_TRUE(db.ADOText("202"));  // a code held as text counts too
    for (const vq::Variant& v : {vq::Variant(11), vq::Variant(), vq::Variant::Null(), vq::Variant("abc")}) {
        EXPECT_FALSE(db.adodate(v));
        EXPECT_FALSE(db.ADOText(v));
        EXPECT_FALSE(db.ADONumeric(v));
        EXPECT_FALSE(db.ADOCurrency(v));
    }
}

TEST(Literales, NombresDeObjetos) {
    DB_Dll db;
    QString n = "dbo.Tabla";
    EXPECT_EQ(db.stSTF(n, 1), "Tabla");
    EXPECT_EQ(db.stSTF(n, 0), "dbo");
    n = "Tabla";
    EXPECT_EQ(db.stSTF(n, 1), "Tabla");
    n = "base.dbo.Tabla";
    EXPECT_EQ(db.stSTF(n, 0), "dbo.Tabla");
    EXPECT_EQ(n, "dbo.Tabla");  // passed through StripOwner, which changes it

    EXPECT_EQ(db.AddBrackets("Mi Tabla"), "[Mi Tabla]");
    EXPECT_EQ(db.AddBrackets("[Mi Tabla]"), "[Mi Tabla]");
    EXPECT_EQ(db.AddBrackets("Tabla"), "Tabla");
    EXPECT_EQ(db.StripConnect("Clientes -> Base"), "Clientes");
    EXPECT_EQ(db.StripConnect("->x"), "");
    EXPECT_EQ(db.StripConnect("Clientes"), "Clientes");
    EXPECT_EQ(db.StripBrackets("[Mi Tabla]"), "Mi Tabla");
    EXPECT_EQ(db.StripBrackets("["), "");
    EXPECT_EQ(db.StripFileName("C:\\Datos\\Base.mdb"), "C:\\Datos");
    EXPECT_EQ(db.StripFileName("Base.mdb"), "");
}

TEST(Literales, NombresDeProveedores) {
    const DB_Dll db;
    EXPECT_EQ(db.pJETOLEDB40(), "Microsoft.Jet.OLEDB.4.0");
    EXPECT_EQ(db.pJETOLEDB35(), "Microsoft.Jet.OLEDB.3.51");
    EXPECT_EQ(db.pSQLOLEDB(), "SQLOLEDB");
}

}  // namespace
