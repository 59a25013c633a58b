// The growable text buffer: capacities by chunks, bounds of Insert and
// Remove, Find modes, and refused sizes.
#include "json/cStringBuilder.h"
#include "platform/tipos/VbError.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs f and returns the Number() of the vq::VbError it throws, or 0 when f returns normally; any
// other exception type escapes and fails the test, so a result of 0 means only that no VbError was
// raised.
long NumeroDeError(const std::function<void()>& f) {
    try {
        f();
    } catch (const vq::VbError& e) {
        return e.Number();
    }
    return 0;
}

// Capacity grows in whole chunks and starts at zero, so an empty builder has reserved nothing yet.
TEST(cStringBuilder, CapacidadCreceEnTrozosEnteros) {
    cStringBuilder sb;
    EXPECT_EQ(sb.Length(), 0);
    EXPECT_EQ(sb.Capacity(), 0);
    EXPECT_EQ(sb.ChunkSize(), 8192);
    EXPECT_EQ(sb.toString(), QString());

    sb.Append(QStringLiteral("a"));
    EXPECT_EQ(sb.Length(), 1);
    EXPECT_EQ(sb.Capacity(), 8192);

    cStringBuilder grande;
    grande.Append(QString(8193, QLatin1Char('x')));
    // 8193 characters are one past a single 8192 chunk, so two chunks are reserved: 16384.
    EXPECT_EQ(grande.Capacity(), 16384);
    EXPECT_EQ(grande.toString(), QString(8193, QLatin1Char('x')));

    cStringBuilder chico;
    chico.ChunkSize(10);
    // With chunk 10, 25 characters round up to 30; the next 5 fill it to exactly 30 with no
    // growth, and one more character (31) moves to 40.
    chico.Append(QString(25, QLatin1Char('y')));
    EXPECT_EQ(chico.Capacity(), 30);
    chico.Append(QStringLiteral("12345"));
    EXPECT_EQ(chico.Capacity(), 30);
    chico.Append(QStringLiteral("6"));
    EXPECT_EQ(chico.Capacity(), 40);
    EXPECT_EQ(chico.toString(), QString(25, QLatin1Char('y')) + QStringLiteral("123456"));
}

// A chunk of 7 forces many regrowths across 500 pieces of 2 to 4 characters, and text and length
// must survive every one.
TEST(cStringBuilder, MuchasPiezasConservanSuOrden) {
    cStringBuilder sb;
    sb.ChunkSize(7);
    QString esperado;
    for (int i = 0; i < 500; ++i) {
        const QString pieza = QString::number(i) + QLatin1Char(';');
        sb.Append(pieza);
        esperado += pieza;
    }
    EXPECT_EQ(sb.toString(), esperado);
    EXPECT_EQ(sb.Length(), esperado.size());
}

TEST(cStringBuilder, TheStringReemplazaYConservaLaCapacidad) {
    cStringBuilder sb;
    sb.Append(QString(9000, QLatin1Char('a')));
    // Replacing a non-empty text keeps the two chunks (16384) taken by the 9000 characters, while
    // an empty text drops capacity to 0.
    sb.TheString(QStringLiteral("hola"));
    EXPECT_EQ(sb.toString(), QStringLiteral("hola"));
    EXPECT_EQ(sb.Capacity(), 16384);
    sb.TheString(QString());
    EXPECT_EQ(sb.toString(), QString());
    EXPECT_EQ(sb.Capacity(), 0);
    // AppendNL adds "\r\n" after its text, and AppendByVal adds its text alone.
    sb.AppendNL(QStringLiteral("x"));
    sb.AppendByVal(QStringLiteral("y"));
    EXPECT_EQ(sb.toString(), QStringLiteral("x\r\ny"));
}

TEST(cStringBuilder, InsertarYQuitarDentroDeLimites) {
    cStringBuilder sb;
    sb.ChunkSize(4);
    sb.Append(QStringLiteral("acd"));
    // Inserting at 1 puts "b" before the old second character: "acd" becomes "abcd"; the builder
    // then reads ">abcd<" before InsertByVal places "efghij" ahead of the "<".
    sb.Insert(1, QStringLiteral("b"));
    sb.Insert(0, QStringLiteral(">"));
    sb.Insert(sb.Length(), QStringLiteral("<"));  // at Length: appends
    sb.InsertByVal(5, QStringLiteral("efghij"));   // grows past the chunk
    EXPECT_EQ(sb.toString(), QStringLiteral(">abcdefghij<"));

    // Remove takes a 0-based start and a count: from 1, four characters ("abcd") go.
    sb.Remove(1, 4);
    EXPECT_EQ(sb.toString(), QStringLiteral(">efghij<"));
    // A start equal to Length with count 0 is in range and changes nothing.
    sb.Remove(sb.Length(), 0);
    EXPECT_EQ(sb.toString(), QStringLiteral(">efghij<"));

    // Removing all the text keeps the reserved buffer, unlike TheString with an empty string.
    const int capacidad = sb.Capacity();
    sb.Remove(0, sb.Length());
    EXPECT_EQ(sb.toString(), QString());
    EXPECT_EQ(sb.Capacity(), capacidad);
}

TEST(cStringBuilder, IndicesFueraDeRangoNoCambianNada) {
    cStringBuilder sb;
    sb.Append(QStringLiteral("abc"));
    // Each call is refused with error 9 and leaves "abc" as it was: Remove(2, 2) ends at 4, past
    // length 3, and Remove(1, INT32_MAX) has an end beyond any int, yet it must still be refused.
    const std::pair<const char*, std::function<void()>> casos[] = {
        {"Insert(Length + 1)", [&] { sb.Insert(4, QStringLiteral("x")); }},
        {"Insert(-1)", [&] { sb.Insert(-1, QStringLiteral("x")); }},
        {"Remove(-1, 1)", [&] { sb.Remove(-1, 1); }},
        {"Remove(0, -1)", [&] { sb.Remove(0, -1); }},
        {"Remove(4, 0)", [&] { sb.Remove(4, 0); }},
        {"Remove(2, 2)", [&] { sb.Remove(2, 2); }},
        {"Remove(1, INT32_MAX)", [&] { sb.Remove(1, INT32_MAX); }},
    };
    // The cases share one builder in order, so a case that changed the text would also fail every
    // case after it.
    for (const auto& [nombre, f] : casos) {
        EXPECT_EQ(NumeroDeError(f), 9) << nombre;
        EXPECT_EQ(sb.toString(), QStringLiteral("abc")) << nombre;
    }
}

TEST(cStringBuilder, TamanosDeTrozoRechazados) {
    cStringBuilder sb;
    // Zero and negative sizes give error 5, a size too big as bytes gives 6, and after all three
    // the chunk is still the default 8192.
    EXPECT_EQ(NumeroDeError([&] { sb.ChunkSize(0); }), 5);
    EXPECT_EQ(NumeroDeError([&] { sb.ChunkSize(-3); }), 5);
    EXPECT_EQ(NumeroDeError([&] { sb.ChunkSize(0x40000000); }), 6);  // not in 32 bits as bytes
    EXPECT_EQ(sb.ChunkSize(), 8192);
    sb.Append(QStringLiteral("ok"));
    EXPECT_EQ(sb.toString(), QStringLiteral("ok"));
}

// Find returns a 1-based position, or 0 when nothing matches; desde is a 1-based start, where 0
// and negatives act as 1 and a start past the 9 characters gives 0; modo 0 matches case, while 1
// ignores it. For example, "C" from 1 is 6 in mode 0 but 3 in mode 1, and " " is never found,
// because only the 9 characters are searched and not the spare capacity.
TEST(cStringBuilder, BuscarSoloEnElTexto) {
    cStringBuilder sb;
    sb.Append(QStringLiteral("abcABCabc"));
    struct Caso {
        const char* buscado;
        int desde;
        int modo;
        int esperado;
    };
    const Caso casos[] = {
        {"c", 0, 0, 3},     {"c", 4, 0, 9},      {"C", 1, 0, 6},  {"C", 7, 0, 0},
        {"C", 1, 1, 3},     {"abc", -5, 1, 1},   {"ABC", 2, 1, 4}, {"cA", 1, 0, 3},
        {"zz", 1, 0, 0},    {"c", 10, 0, 0},     {" ", 1, 0, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(sb.Find(QString::fromLatin1(c.buscado), c.desde, c.modo), c.esperado)
            << c.buscado << " desde " << c.desde << " modo " << c.modo;
}

// 95 characters take 100 with chunk 10, and removing 80 keeps 100; HeapMinimize cuts to 20 for the
// 15 left, which is within one chunk of the length.
TEST(cStringBuilder, HeapMinimizeDejaUnTrozoLibreComoMucho) {
    cStringBuilder sb;
    sb.ChunkSize(10);
    sb.Append(QString(95, QLatin1Char('a')));
    sb.Remove(0, 80);
    EXPECT_EQ(sb.Capacity(), 100);
    sb.HeapMinimize();
    EXPECT_EQ(sb.Capacity(), 20);
    EXPECT_EQ(sb.toString(), QString(15, QLatin1Char('a')));
    sb.Append(QStringLiteral("bbbbbb"));  // grows again from the cut buffer
    EXPECT_EQ(sb.toString(), QString(15, QLatin1Char('a')) + QStringLiteral("bbbbbb"));

    // After Clear, HeapMinimize frees everything: capacity 0.
    sb.Clear();
    sb.HeapMinimize();
    EXPECT_EQ(sb.Capacity(), 0);
    EXPECT_EQ(sb.Length(), 0);
}

}  // namespace
