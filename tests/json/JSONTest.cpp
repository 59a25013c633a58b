// The JSON reader: what each text reads as, and the exact error lines.
#include "Describir.h"
#include "json/JSON.h"
#include "platform/tipos/VbError.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

const QString kDuplicada = QStringLiteral("This key is already associated with an element of this collection");

struct Caso {
    const char* texto;
    const char* arbol;    // Describir of the result; "" for no object
    const char* errores;  // ObtenerErroresParser, lines ending in CR LF
};

// ObtenerErroresParser reports the last ParsearJSON call, so errors are checked right after each
// reading. An empty arbol means the result is not an object.
void Verificar(const Caso& c) {
    const Valor v = JSON::ParsearJSON(QString::fromUtf8(c.texto));
    EXPECT_EQ(v.EsObjeto() ? Describir(v) : QString(), QString::fromUtf8(c.arbol)) << c.texto;
    EXPECT_EQ(JSON::ObtenerErroresParser(), QString::fromUtf8(c.errores)) << c.texto;
}

// All of these read without error: bare and quoted keys, blanks and control characters dropped
// from keys, spare or missing separators, comments, parentheses around values, text after the last
// bracket, and numbers with a leading point, a trailing point, a plus sign or an exponent.
TEST(JSONLectura, FormasAdmitidas) {
    const Caso casos[] = {
        {"{a:1, 'b':2 ,\"c\":3}", "{a:1,b:2,c:3}", ""},
        {"{\"first name\":\"x\"}", "{firstname:\"x\"}", ""},
        {"{ a b :1, \"x\ty\n\":2}", "{ab:1,xy:2}", ""},
        {"{\"a:b\":1, 'c:d':2}", "{a:b:1,c:d:2}", ""},
        {"['it\"s', \"it's\"]", "[\"it\\\"s\",\"it's\"]", ""},
        {"[1,,2,]", "[1,2]", ""},
        {"[1 2]", "[1,2]", ""},
        {"{\"a\":1,}", "{a:1}", ""},
        {"{,\"a\":1,,\"b\":2,}", "{a:1,b:2}", ""},
        {"{\"a\":1 \"b\":2}", "{a:1,b:2}", ""},
        {"[true,false,null,\"\",[],{}]", "[true,false,null,\"\",[],{}]", ""},
        {"{'a' : {\"b\" : [ 1, {c:[]} ] } }", "{a:{b:[1,{c:[]}]}}", ""},
        {"[/* c */ 1, // x\n 2]", "[1,2]", ""},
        {"/* head */ // line\r\n [1]", "[1]", ""},
        {"[(1), (\"a\")]", "[1,\"a\"]", ""},
        {"[1] anything after {", "[1]", ""},
        {"[-0.50, 1E+3, .5, 5., +7, 1.5e-3]", "[-0.5,1000,0.5,5,7,0.0015]", ""},
    };
    for (const Caso& c : casos) Verificar(c);
}

// Only the quote that opened a key closes it; the other kind is part of the key.
TEST(JSONLectura, ComillaDeLaOtraClaseDentroDeUnaClave) {
    // Positions count from 1. In the last case the 1 stands at position 15, where the colon should
    // be; the error is logged, yet the value is still stored under the key.
    const Caso casos[] = {
        {"{\"O'Brien\":1, \"Peña\":2}", "{O'Brien:1,Peña:2}", ""},
        {"{'dice \"sí\"':\"x\", b:2}", "{dice\"sí\":\"x\",b:2}", ""},
        {"{\"a'b:c\":1}", "{a'b:c:1}", ""},
        {"{\"d'Artagnan\" 1}", "{d'Artagnan:1}", "Invalid Key at position 15 : d'Artagnan\r\n"},
    };
    for (const Caso& c : casos) Verificar(c);
}

TEST(JSONLectura, Escapes) {
    const Caso casos[] = {
        {"[\"\\u0041\\q\\/\"]", "[\"Aq/\"]", ""},
        {"[\"\\\"\\\\\\'\"]", "[\"\\\"\\\\'\"]", ""},
        {"['a\\'b']", "[\"a'b\"]", ""},
        {"[\"\\u00e9\\u00C9\"]", "[\"éÉ\"]", ""},
        // A surrogate pair is one character; a lone surrogate is U+FFFD.
        {"[\"\\uD83D\\uDE00\"]", "[\"😀\"]", ""},
        {"[\"\\uD83Dx\"]", "[\"\xEF\xBF\xBDx\"]", ""},
        {"[\"\\uDE00\\uD83D\"]", "[\"\xEF\xBF\xBD\xEF\xBF\xBD\"]", ""},
        {"[\"\\uD83D\\u0041\"]", "[\"\xEF\xBF\xBD" "A\"]", ""},
        // Fewer than four hexadecimal digits: the value up to the first other one.
        {"[\"\\u4xyzB\"]", "[\"\x04" "B\"]", ""},
    };
    for (const Caso& c : casos) Verificar(c);

    const Valor v = JSON::ParsearJSON(QStringLiteral("[\"\\b\\f\\n\\r\\t\"]"));
    // Items are numbered from 1: Item(1) is the only string.
    EXPECT_EQ(v.ComoColeccion()->Item(1).Texto(), QStringLiteral("\b\f\n\r\t"));
}

TEST(JSONLectura, ErroresConSuTexto) {
    // Text that does not start with a bracket gives no object and the bare "Invalid JSON", without
    // CR LF. An unclosed container keeps what it read, a number cut off by the end reads as
    // <empty>, and the message quotes at most the last 20 characters. A bad number, an overflow or
    // a repeated key ends the reading.
    const Caso casos[] = {
        {"", "", "Invalid JSON"},
        {"  // only a comment\n", "", "Invalid JSON"},
        {"  x[1]", "", "Invalid JSON"},
        {"[1,2", "[1,<empty>]", "Missing ']': [1,2\r\n"},
        {"[\"abcdefghijklmnopqrstuvwxyz\"", "[\"abcdefghijklmnopqrstuvwxyz\"]",
         "Missing ']': hijklmnopqrstuvwxyz\"\r\n"},
        {"{\"a\":1", "{a:<empty>}", "Missing '}': {\"a\":1\r\n"},
        {"{\"a\":\"x", "{a:\"x\"}", "Missing '}': {\"a\":\"x\r\n"},
        {"{\"a\" 1}", "{a:1}", "Invalid Key at position 6 : a\r\n"},
        {"[1.2.3, 4]", "[]", "Type mismatch: , 4]\r\n"},
        {"[1e400]", "[]", "Overflow: ]\r\n"},
        {"{\"a\":1,\"a\":2,\"b\":3}", "{a:1}", "This key is already associated with an element of this collection: a\r\n"},
    };
    for (const Caso& c : casos) Verificar(c);
}

// Text no value can start with, and broken literals, end the reading with one
// error line: every enclosing array and object returns what it holds.
TEST(JSONLectura, TextoIlegibleTerminaLaLectura) {
    // Each message gives the position where the literal starts and the text from there on. In the
    // object case, "c" is never read because reading ends at nil.
    const Caso casos[] = {
        {"[tru]", "[]", "Invalid Boolean at position 2 : tru]\r\n"},
        {"{a:fals}", "{}", "Invalid Boolean at position 4 : fals}\r\n"},
        {"[1,[2,nul]], 3", "[1,[2]]", "Invalid null value at position 7 : nul]], 3\r\n"},
        {"{\"a\":[1,{\"b\":nil}],\"c\":2}", "{a:[1,{}]}", "Invalid null value at position 14 : nil}],\"c\":2}\r\n"},
        {"[x]", "[]", "Type mismatch: x]\r\n"},
        {"[[[:]]]", "[[[]]]", "Type mismatch: :]]]\r\n"},
        {"{\"a\":}", "{}", "Type mismatch: a\r\n"},
    };
    for (const Caso& c : casos) Verificar(c);
}

TEST(JSONLectura, AnidamientoExcesivoNoAgotaLaPila) {
    // With 100000 opening brackets, the reader stops at depth 512, names position 513 and quotes
    // 20 brackets, rather than recursing on.
    const Valor v = JSON::ParsearJSON(QString(100000, QLatin1Char('[')));
    ASSERT_EQ(v.Tipo(), TipoValor::Coleccion);
    EXPECT_EQ(JSON::ObtenerErroresParser(),
              QStringLiteral("Anidamiento excesivo en la posicion 513 : ") + QString(20, QLatin1Char('[')) +
                  QStringLiteral("\r\n"));
    int niveles = 1;
    // Walks down through each level's only item, counting the outermost level as 1; the innermost
    // collection is empty, which ends the loop.
    for (Valor c = v; c.ComoColeccion()->Count() == 1; c = c.ComoColeccion()->Item(1)) ++niveles;
    EXPECT_EQ(niveles, 512);

    // Exactly 512 balanced levels read with no error, so the limit lies between 512 and 513.
    const QString hondo = QString(512, QLatin1Char('[')) + QString(512, QLatin1Char(']'));
    JSON::ParsearJSON(hondo);
    EXPECT_EQ(JSON::ObtenerErroresParser(), QString());
}

TEST(JSONLectura, CadaLecturaEmpiezaSinErrores) {
    JSON::ParsearJSON(QStringLiteral("[tru]"));
    ASSERT_FALSE(JSON::ObtenerErroresParser().isEmpty());
    JSON::ParsearJSON(QStringLiteral("[true]"));
    EXPECT_EQ(JSON::ObtenerErroresParser(), QString());
}

TEST(JSONLectura, NumerosConPuntoSeaCualSeaLaConfiguracionRegional) {
    const QLocale anterior;
    // This locale writes decimals with a comma, yet the reader must still take the point, and
    // "2,5" reads as two numbers. The default is restored before checking, so later tests see it
    // unchanged.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const Valor v = JSON::ParsearJSON(QStringLiteral("[2.5, 1000.25, 2,5]"));
    QLocale::setDefault(anterior);
    EXPECT_EQ(Describir(v), QStringLiteral("[2.5,1000.25,2,5]"));
}

// Each routine takes a 1-based position by reference and leaves it on the first character after
// what it read. A key is read through its colon, so "  a b : 1" from 1 ends at 8; a string ends
// past its closing quote; and at the end of the text the position is its length plus one.
TEST(JSONRutinas, DejanLaPosicionTrasLoLeido) {
    struct CasoRutina {
        const char* texto;
        int desde;
        QString (*leer)(const QString&, int&);
        const char* resultado;
        int hasta;
    };
    auto clave = [](const QString& t, int& p) { return JSON::ParsearClave(t, p); };
    auto cadena = [](const QString& t, int& p) { return JSON::ParsearCadena(t, p); };
    auto numero = [](const QString& t, int& p) { return Describir(JSON::ParsearNumero(t, p)); };
    auto blancos = [](const QString& t, int& p) { JSON::SaltarBlancos(t, p); return QString(); };
    const CasoRutina casos[] = {
        {"  a b : 1", 1, clave, "ab", 8},
        {"'k' :1", 1, clave, "k", 6},
        {"x:'a\"b' z", 3, cadena, "a\"b", 8},
        {"\"abc", 1, cadena, "abc", 5},
        {"12e2,", 1, numero, "1200", 5},
        {"-12", 1, numero, "<empty>", 4},
        {"  x", 1, blancos, "", 3},
        {"//c\nx", 1, blancos, "", 5},
        {"/* a */x", 1, blancos, "", 8},
        {"( )x", 1, blancos, "", 4},
        {"/x", 1, blancos, "", 2},
        {"   ", 2, blancos, "", 4},
    };
    for (const CasoRutina& c : casos) {
        int pos = c.desde;
        EXPECT_EQ(c.leer(QString::fromUtf8(c.texto), pos), QString::fromUtf8(c.resultado)) << c.texto;
        EXPECT_EQ(pos, c.hasta) << c.texto;
    }
}

TEST(JSONRutinas, LiteralesInvalidosNoMuevenLaPosicion) {
    // This reading clears the error list, so the two failed literals each add one line, with the
    // unchanged position 2.
    JSON::ParsearJSON(QStringLiteral("[]"));
    int pos = 2;
    EXPECT_FALSE(JSON::ParsearBooleano(QStringLiteral("[tx"), pos));
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(JSON::ParsearNulo(QStringLiteral("[nul"), pos).Tipo(), TipoValor::Empty);
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(JSON::ObtenerErroresParser(),
              QStringLiteral("Invalid Boolean at position 2 : tx\r\nInvalid null value at position 2 : nul\r\n"));
}

TEST(JSONRutinas, ContenedorEsperadoQueNoEsta) {
    JSON::ParsearJSON(QStringLiteral("[]"));
    int pos = 1;
    // A routine called where its opening bracket is missing returns an empty container and logs
    // the text from that position, cut to 20 characters. ParsearArreglo skips blanks first, so it
    // reports position 3.
    EXPECT_EQ(JSON::ParsearObjeto(QStringLiteral("x: 1, and more"), pos)->Count(), 0);
    pos = 1;
    EXPECT_EQ(JSON::ParsearArreglo(QStringLiteral("  abcdefghijklmnopqrstuvwxyz"), pos)->Count(), 0);
    EXPECT_EQ(JSON::ObtenerErroresParser(),
              QStringLiteral("Invalid Object at position 1 : x: 1, and more\r\n"
                             "Invalid Array at position 3 : abcdefghijklmnopqrst\r\n"));
}

TEST(Decimal28, LecturaExacta) {
    // Texto drops leading zeros, trailing zeros and the sign of zero. A 5 in the 29th decimal
    // place is a tie that goes to the even digit, so .15 and .25 at that depth both end in 2.
    const std::pair<const char*, const char*> casos[] = {
        {"1.50", "1.5"},
        {"-0", "0"},
        {"-0.000", "0"},
        {"007", "7"},
        {"1e5", "100000"},
        {"1.5E-3", "0.0015"},
        {"0.1", "0.1"},
        {"123456789.123456789", "123456789.123456789"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"-79228162514264337593543950335", "-79228162514264337593543950335"},
        {"7.9228162514264337593543950335", "7.9228162514264337593543950335"},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
        // Past 28 decimals, or past the 96-bit mantissa: rounded half to even.
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
        {"0.000000000000000000000000000049", "0"},
        {"1e-99999999999999", "0"},
        {"1.23456789012345678901234567895", "1.234567890123456789012345679"},
        {"79228162514264337593543950334.5", "79228162514264337593543950334"},
        {"99999999999999999999999999999e-1", "10000000000000000000000000000"},
        // Too many digits for the mantissa: rounded once, from the digits as written.
        {"8.00000000000000000000000000146", "8.000000000000000000000000001"},
        {"12.34567890123456789012345678549", "12.345678901234567890123456785"},
        {"79228162514264337593543950335.46", "79228162514264337593543950335"},
    };
    // In 8.00000000000000000000000000146, 28 decimals would need the mantissa
    // 80000000000000000000000000015, which is above 79228162514264337593543950335, so 27 are kept
    // and the 46 after them rounds down to ...001. Rounding first to 28 places and then to 27
    // would turn the tie ...0015 into ...002.
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(Decimal28::DesdeTexto(QString::fromLatin1(texto)).Texto(), QString::fromLatin1(esperado)) << texto;
}

// Decimal digit strings of equal length, as whole numbers.
std::string Restar(const std::string& mayor, const std::string& menor) {
    std::string r = mayor;
    int llevar = 0;
    for (int i = static_cast<int>(r.size()) - 1; i >= 0; --i) {
        int d = (mayor[i] - '0') - (menor[i] - '0') - llevar;
        llevar = d < 0;
        r[i] = static_cast<char>('0' + (d + 10) % 10);
    }
    return r;
}

// Numbers with more digits than the mantissa holds, as JSON writers send
// them: each must be the nearest value at the finest scale that fits (ties
// to even), which only one rounding of the digits as written gives.
TEST(Decimal28, MuchosDigitosRedondeanUnaSolaVez) {
    std::mt19937 gen(20260112);
    auto cifra = [&](int desde) { return static_cast<char>('0' + std::uniform_int_distribution<int>(desde, 9)(gen)); };
    int mal = 0;
    for (int n = 0; n < 20000; ++n) {
        // Integer part of 1 to 3 digits not starting with 7: scale 29 - k fits
        // for a first digit up to 6, 28 - k is needed for 8 or 9.
        const int k = std::uniform_int_distribution<int>(1, 3)(gen);
        std::string entero(1, cifra(1));
        while (entero[0] == '7') entero[0] = cifra(1);
        while (static_cast<int>(entero.size()) < k) entero += cifra(0);
        std::string fraccion;
        const int largo = std::uniform_int_distribution<int>(30, 36)(gen);
        while (static_cast<int>(fraccion.size()) < largo) fraccion += cifra(0);
        // For example, entero "42" gives escala 27, or 29 digits in all, while "91" gives 26.
        const int escala = (entero[0] <= '6' ? 29 : 28) - k;

        const QString texto = QString::fromStdString(entero + "." + fraccion);
        const QString leido = Decimal28::DesdeTexto(texto).Texto();
        const qsizetype punto = leido.indexOf(QLatin1Char('.'));
        // The reading is rebuilt as one integer digit string at largo decimals, its decimals
        // padded to escala and then with zeros; o holds the written digits. Both are left-padded
        // to one width, so string order matches numeric order.
        std::string r = leido.left(punto < 0 ? leido.size() : punto).toStdString();
        std::string decimales = punto < 0 ? std::string() : leido.mid(punto + 1).toStdString();
        // A reading never keeps more decimals than the finest scale that fits.
        ASSERT_LE(static_cast<int>(decimales.size()), escala) << texto.toStdString();
        decimales.resize(static_cast<size_t>(escala), '0');
        // The last kept digit decides ties, since a tie must leave it even.
        const bool par = (decimales.empty() ? r.back() : decimales.back()) % 2 == 0;
        r += decimales + std::string(static_cast<size_t>(largo - escala), '0');
        std::string o = entero + fraccion;
        const size_t ancho = std::max(o.size(), r.size());
        o.insert(0, ancho - o.size(), '0');
        r.insert(0, ancho - r.size(), '0');
        // This is half a unit of the last kept place: for largo 32 and escala 28 it is "5000"
        // before padding.
        std::string mitad = "5" + std::string(static_cast<size_t>(largo - escala - 1), '0');
        mitad.insert(0, ancho - mitad.size(), '0');
        const std::string diferencia = o > r ? Restar(o, r) : Restar(r, o);
        if (diferencia > mitad || (diferencia == mitad && !par)) {
            // Only the first five failures are printed, to keep the log short; mal still counts
            // them all.
            if (++mal <= 5) ADD_FAILURE() << texto.toStdString() << " se leyo " << leido.toStdString();
        }
    }
    EXPECT_EQ(mal, 0);
}

TEST(Decimal28, TextoQueNoEsNumeroOFueraDeRango) {
    // Malformed texts, including a comma used as a decimal point, throw one error number. Values
    // beyond the largest magnitude throw another, including one that only rounding pushes past it.
    const std::pair<const char*, long> casos[] = {
        {"", 13}, {".", 13}, {"+", 13}, {"e5", 13}, {"1e", 13}, {"1e+", 13}, {"1.2.3", 13},
        {"--1", 13}, {"1-", 13}, {"1e5e5", 13}, {"1,5", 13},
        {"79228162514264337593543950336", 6}, {"1e29", 6}, {"1e99999999999999", 6},
        {"79228162514264337593543950335.5", 6},
    };
    for (const auto& [texto, numero] : casos) {
        try {
            Decimal28::DesdeTexto(QString::fromLatin1(texto));
            ADD_FAILURE() << texto << " se leyo como numero";
        } catch (const vq::VbError& e) {
            EXPECT_EQ(e.Number(), numero) << texto;
        }
    }
}

}  // namespace
