// Val, date texts, connection-string values, quoting and trimming.
#include "EntornoDatos.h"
#include "data/TextoSql.h"

using namespace textosql;

TEST(TextoSql, ValLeeElNumeroDelComienzo) {
    const struct {
        const char* texto;
        double valor;
    } casos[] = {
        {"12.5", 12.5}, {"  7abc", 7},   {"-3.25x", -3.25}, {"1 2", 12},   {"1,5", 1},    {"", 0},
        {"abc", 0},     {".5", 0.5},     {"1e3", 1000},     {"2E", 2},     {"0012", 12},  {"+4", 4},
    };
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(Val(c.texto), c.valor) << c.texto;
    EXPECT_EQ(NumeroVal("  12.50 "), "12.5");
}

TEST(TextoSql, FechasEscritasDiaMesAnioOIso) {
    const struct {
        const char* texto;
        bool compacta;
        const char* iso;  // nullptr: not a date
    } casos[] = {
        {"15/01/2024", false, "2024-01-15"},
        {"5-3-24", false, "2024-03-05"},
        {"31/12/99", false, "1999-12-31"},
        {"2024-01-15 10:30", false, "2024-01-15 10:30:00"},
        {"15/01/2024 08:05:09", false, "2024-01-15 08:05:09"},
        {"31/02/2024", false, nullptr},
        {"20240115", false, nullptr},
        {"20240115", true, "2024-01-15"},
        {"hola", true, nullptr},
        {"15/01-2024", false, nullptr},
    };
    for (const auto& c : casos) {
        QDateTime f;
        const bool es = LeerFechaTexto(c.texto, f, c.compacta);
        EXPECT_EQ(es, c.iso != nullptr) << c.texto;
        if (es && c.iso) {
            EXPECT_EQ(FechaIso(f), c.iso) << c.texto;
        }
    }
}

TEST(TextoSql, ValoresDeCadenaDeConexionSeCitanSoloCuandoHaceFalta) {
    EXPECT_EQ(ValorCadena("DEMO"), "DEMO");
    EXPECT_EQ(ValorCadena("p;w"), "\"p;w\"");
    EXPECT_EQ(ValorCadena("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(ValorCadena("o'k"), "\"o'k\"");
    EXPECT_EQ(ValorCadena(" x"), "\" x\"");
    // What the connection reads back is the value as given.
    for (const char* v : {"p;w", "a\"b", "o'k", " x", "{llave}"}) {
        const auto c = vq::CadenaConexion::Leer(QStringLiteral("Pwd=") + ValorCadena(v) + ";UId=u;");
        EXPECT_EQ(c.Valor("Password"), v);
        EXPECT_EQ(c.Valor("User Id"), "u");
    }
}

TEST(TextoSql, LiteralesYRecortes) {
    EXPECT_EQ(Comillas("O'Brien"), "'O''Brien'");
    EXPECT_EQ(Trim("  a b \t "), "a b \t");
}
