// The library's conversions and text helpers.
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Cp1252.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {
QString T(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TEST(ANumero, ReadsFixedPointRoundingHalfAwayFromZero) {
    const struct {
        const char* texto;
        int64_t diezmilesimos;
    } casos[] = {
        {"", 0},                  {"   ", 0},             {"12abc", 0},        {"abc", 0},
        {"1.2.3", 0},             {"1,234.5", 0},        {"12", 120000},      {" 12 ", 120000},
        {"12.5", 125000},         {"12,5", 125000},      {"-3,25", -32500},   {"+7", 70000},
        {".5", 5000},             {"5.", 50000},         {"0.00005", 1},      {"-0.00005", -1},
        {"0.00004999", 0},        {"1.23456", 12346},    {"2.00015", 20002},  {"-2.00015", -20002},
        {"1e3", 10000000},        {"1.5E-2", 150},       {"123456789.1234", 1234567891234},
        {"0.1", 1000},            {"0.7", 7000},         {"000012.3400", 123400},
        {"922337203685477.5807", 9223372036854775807LL}, {"1e-30", 0},
    };
    for (const auto& c : casos) EXPECT_EQ(Util().ANumero(T(c.texto)), c.diezmilesimos) << c.texto;
}

TEST(ANumero, NumbersBeyondTheRangeRaiseOverflow) {
    for (const char* t : {"922337203685477.5808", "1e20", "-99999999999999999999"}) {
        try {
            Util().ANumero(T(t));
            ADD_FAILURE() << t;
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), 6) << t;
        }
    }
}

TEST(ALong, ReadsWholeNumbersIn32Bits) {
    const struct {
        const char* texto;
        int32_t valor;
    } casos[] = {
        {"", 0},     {"x", 0},      {"12abc", 0},  {"0001", 1},           {"42", 42},
        {"-42", -42}, {"2.5", 3},   {"-2.5", -3},  {"2,4999", 2},         {"1e2", 100},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : casos) EXPECT_EQ(Util().ALong(T(c.texto)), c.valor) << c.texto;
    for (const char* t : {"2147483648", "-2147483649", "1e12"}) {
        try {
            Util().ALong(T(t));
            ADD_FAILURE() << t;
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), 6) << t;
        }
    }
}

TEST(ADouble, AcceptsTheTextsEsNumericoAccepts) {
    const struct {
        const char* texto;
        bool numero;
        double valor;
    } casos[] = {
        {"", false, 0},          {"abc", false, 0},     {"12abc", false, 0},   {"1.5", true, 1.5},
        {"1,5", true, 1.5},      {" -0,25 ", true, -0.25}, {"1e3", true, 1000}, {"nan", false, 0},
        {"inf", false, 0},       {"1.000,5", false, 0}, {"0", true, 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Util().EsNumerico(T(c.texto)), c.numero) << c.texto;
        EXPECT_DOUBLE_EQ(Util().ADouble(T(c.texto)), c.valor) << c.texto;
    }
}

TEST(NullAString, NullAndEmptyGiveEmptyText) {
    EXPECT_EQ(Util().NullAString(Variant::Null()), QString());
    EXPECT_EQ(Util().NullAString(Variant()), QString());
    EXPECT_EQ(Util().NullAString(Variant(QStringLiteral(" A1 "))), QStringLiteral(" A1 "));
    EXPECT_EQ(Util().NullAString(Variant(12)), QStringLiteral("12"));
    EXPECT_EQ(Util().NullAString(Variant(2.5)), QStringLiteral("2.5"));
}

TEST(Rellenar, RightJustifiesCodesWithBlanks) {
    const struct {
        const char* codigo;
        int ancho;
        const char* resultado;
    } casos[] = {
        {"A1", 4, "  A1"},       {"1", 25, "                        1"},
        {"ABCD", 4, "ABCD"},     {"ABCDE", 4, "ABCDE"},          // longer: unchanged, never cut
        {"A1 ", 4, "  A1"},      {" A1", 4, "  A1"},             // the code's own blanks do not count
        {"  A1", 4, "  A1"},     {"", 4, "    "},
        {"x ", 0, "x "},         {"ab", -1, "ab"},               // no width: unchanged
        {"ÑANDÚ", 8, "   ÑANDÚ"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Util().Rellenar(T(c.codigo), c.ancho), T(c.resultado)) << c.codigo << "/" << c.ancho;
    EXPECT_EQ(Util().Rellenar(QStringLiteral(" 7")), QStringLiteral(" 7"));
}

TEST(TextHelpers, RemoveReplaceCutAndCount) {
    ClsUtil& u = Util();
    EXPECT_EQ(u.QuitarCaracteres(T("a=b==c"), T("=")), T("abc"));
    EXPECT_EQ(u.QuitarCaracteres(T("|s|e-r v|"), T("|"), T("-"), T(" ")), T("serv"));
    EXPECT_EQ(u.QuitarCaracteres(T("abc"), T("")), T("abc"));
    EXPECT_EQ(u.ReemplazarVar(T("1,5"), T(","), T(".")), T("1.5"));
    EXPECT_EQ(u.Reemplazar(T("a|b|c"), T("|"), T(", ")), T("a, b, c"));
    EXPECT_EQ(u.Reemplazar(T("Aa"), T("a"), T("x")), T("Ax"));  // letter case respected
    EXPECT_EQ(u.Reemplazar(T("abc"), T(""), T("x")), T("abc"));
    EXPECT_EQ(u.Recortar(T("abcdef"), 3), T("abc"));
    EXPECT_EQ(u.Recortar(T("ab"), 5), T("ab"));
    EXPECT_EQ(u.Recortar(T("ab"), 0), T(""));
    EXPECT_EQ(u.Recortar(T("ab"), -1), T(""));
    EXPECT_EQ(u.ContarPalabras(T("")), 0);
    EXPECT_EQ(u.ContarPalabras(T("   ")), 0);
    EXPECT_EQ(u.ContarPalabras(T(" uno  dos\ttres\r\ncuatro ")), 4);
}

TEST(NormalizarRuta, OneTrailingSeparatorOfThePathsKind) {
    const struct {
        const char* ruta;
        const char* resultado;
    } casos[] = {
        {"/opt/vq", "/opt/vq/"},   {"/opt/vq/", "/opt/vq/"},  {"/opt/vq//", "/opt/vq/"},
        {"C:\\VQ", "C:\\VQ\\"},    {"C:\\VQ\\\\", "C:\\VQ\\"}, {"rel", "rel/"},
        {"/", "/"},                {"", ""},                  {"/a\\b", "/a\\b/"},
    };
    for (const auto& c : casos) EXPECT_EQ(Util().NormalizarRuta(T(c.ruta)), T(c.resultado)) << c.ruta;
}

TEST(Encriptar, KnownValuesForTheStoredDemoTexts) {
    EXPECT_EQ(Util().Encriptar(T("FstAylh")), T("1C121C2E0F11EC"));
    EXPECT_EQ(Util().Encriptar(T("pardelo")), T("2A001A0B1311EB"));
    EXPECT_EQ(Util().Encriptar(T("ñandú")), T("AB00060B8C"));
    EXPECT_EQ(Util().Encriptar(T("")), T(""));
    EXPECT_EQ(Util().Desencriptar(T("1C121C2E0F11EC")), T("FstAylh"));
    EXPECT_EQ(Util().Desencriptar(T(" 2A001A0B1311EB ")), T("pardelo"));
}

TEST(Encriptar, RoundTripOfEveryByteWithoutForbiddenCharacters) {
    QByteArray todos;
    for (int b = 0; b < 256; ++b) todos.append(static_cast<char>(b));
    // Every byte at every key offset: the whole set, reversed and shifted.
    QByteArray invertidos;
    for (int b = 255; b >= 0; --b) invertidos.append(static_cast<char>(b));
    for (const QByteArray& bytes : {todos, invertidos, todos.mid(1) + todos.left(1), QByteArray(300, ','),
                                    QByteArray("\r\n;,"), QByteArray(1, '\0')}) {
        const QString texto = DeCp1252(bytes);
        const QString cifrado = Util().Encriptar(texto);
        EXPECT_EQ(cifrado.size(), bytes.size() * 2);
        for (QChar c : {QChar(','), QChar(';'), QChar('\r'), QChar('\n')}) EXPECT_FALSE(cifrado.contains(c));
        EXPECT_EQ(ACp1252(Util().Desencriptar(cifrado)), bytes);
    }
    for (const char* t : {"Clave con ñ, acentos: áéíóú y €", "KT_RESUMENDIARI", "a"}) {
        EXPECT_EQ(Util().Desencriptar(Util().Encriptar(T(t))), T(t)) << t;
    }
}

TEST(Encriptar, TextThatIsNotSuchHexComesBackUnchanged) {
    for (const char* t : {"pardelo", "ABC", "1c12", "12 34", "G0", "1C121C2E0F11E"})
        EXPECT_EQ(Util().Desencriptar(T(t)), T(t)) << t;
}
