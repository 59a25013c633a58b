// A result's texts kept as the engine gave them (UTF-8, one piece of
// memory) read back as the same QStrings and lengths as any other value:
// Spanish letters, a character beyond the basic plane, a text repeated from
// an earlier row, an empty one, one too long to keep so, and blocks reused
// from an earlier result; bytes that are no UTF-8 (Windows-1252) read alone;
// a dropped result's long texts are not kept for the next results.
#include "platform/ado/Tabla.h"

#include <gtest/gtest.h>
#include <malloc.h>

using vq::Tabla;
using vq::Variant;

namespace {

Tabla Resultado(const std::vector<QString>& textos) {
    Tabla t;
    t.columnas = {vq::Columna{QStringLiteral("TEXTO")}, vq::Columna{QStringLiteral("NUMERO"), vq::tipo::kDouble}};
    for (const QString& s : textos) {
        const QByteArray b = s.toUtf8();
        if (s == QStringLiteral("(igual)")) t.AgregarIgual(t.filas - 1, 0);
        else t.AgregarTexto(b.constData(), static_cast<size_t>(b.size()));
        t.Agregar(Variant(2.5 * static_cast<double>(t.filas)));
        ++t.filas;
    }
    return t;
}

}  // namespace

TEST(Tabla, LosTextosGuardadosEnUtf8SeLeenComoCualquierValor) {
    const QString largo(70000, QLatin1Char('x'));
    const std::vector<QString> textos = {QStringLiteral("Ñandú O'Higgins "), QStringLiteral("(igual)"),
                                         QString(),                          QString::fromUcs4(U"caño \U0001F600"),
                                         largo,                              QStringLiteral("  0001")};
    const std::vector<QString> leidos = {textos[0], textos[0], QString(), textos[3], largo, textos[5]};
    for (int vuelta = 0; vuelta < 2; ++vuelta) {  // the second takes the first's blocks
        const Tabla t = Resultado(textos);
        ASSERT_EQ(t.filas, static_cast<long>(textos.size()));
        for (long f = 0; f < t.filas; ++f) {
            SCOPED_TRACE(f);
            const Variant v = t.Valor(f, 0);
            ASSERT_NE(v.SiTexto(), nullptr);
            EXPECT_EQ(v.ToString(), leidos[static_cast<size_t>(f)]);
            EXPECT_EQ(t.LargoTexto(f, 0), v.ToString().size());
            EXPECT_EQ(t.LargoTexto(f, 0, true), v.ToString().size());
            EXPECT_EQ(t.Valor(f, 1).ToDouble(), 2.5 * static_cast<double>(f));
            EXPECT_EQ(t.LargoTexto(f, 1, true), -1);  // not a text
        }
    }
}

TEST(Tabla, UnResultadoDeMuchasFilasConservaCadaTextoEnSuCelda) {
    Tabla t;
    t.columnas = {vq::Columna{QStringLiteral("A")}, vq::Columna{QStringLiteral("B")}, vq::Columna{QStringLiteral("C")}};
    constexpr long kFilas = 20000;  // several blocks
    for (long f = 0; f < kFilas; ++f) {
        const QByteArray a = QStringLiteral("fila %1 ñ").arg(f).toUtf8();
        t.AgregarTexto(a.constData(), static_cast<size_t>(a.size()));
        t.Agregar(f % 3 ? Variant(f) : Variant::Null());
        if (f > 0 && f % 5 == 0) t.AgregarIgual(f - 1, 2);
        else t.AgregarTexto("c", 1);
        ++t.filas;
    }
    for (long f = 0; f < kFilas; f += 997) {
        EXPECT_EQ(t.Valor(f, 0).ToString(), QStringLiteral("fila %1 ñ").arg(f));
        EXPECT_EQ(t.Valor(f, 1).IsNull(), f % 3 == 0);
        EXPECT_EQ(t.Valor(f, 2).ToString(), QStringLiteral("c"));
    }
}

// Another program's Windows-1252 bytes (ñ is 0xF1, á 0xE1) are no UTF-8: each
// text reads back alone, with its own length and width, whatever its size,
// and the next column keeps its value.
TEST(Tabla, UnTextoQueNoEsUtf8SeLeeEnteroYSoloConSuLargo) {
    for (const int bytes : {100, 40000, 70000}) {
        SCOPED_TRACE(bytes);
        QByteArray cp1252;
        while (cp1252.size() < bytes) cp1252 += "Mu\xF1oz p\xE1gina ";
        cp1252.truncate(bytes);
        Tabla t;
        t.columnas = {vq::Columna{QStringLiteral("NOTA")}, vq::Columna{QStringLiteral("COD")},
                      vq::Columna{QStringLiteral("N"), vq::tipo::kDouble}};
        for (int fila = 0; fila < 3; ++fila) {
            t.AgregarTexto(cp1252.constData(), static_cast<size_t>(cp1252.size()));
            t.AgregarTexto("Z", 1);
            t.Agregar(Variant(fila));
            ++t.filas;
        }
        const QString esperado = QString::fromUtf8(cp1252);
        for (long f = 0; f < t.filas; ++f) {
            EXPECT_EQ(t.Valor(f, 0).ToString(), esperado);
            EXPECT_EQ(t.LargoTexto(f, 0), esperado.size());
            EXPECT_EQ(t.Valor(f, 1).ToString(), QStringLiteral("Z"));
            EXPECT_EQ(t.LargoTexto(f, 1), 1);
            EXPECT_EQ(t.Valor(f, 2).ToDouble(), f);
        }
    }
    // Cut or overlong sequences and surrogates are no UTF-8 either.
    for (const QByteArray& malo : {QByteArray("ab\xC3"), QByteArray("\xC0\xAF"), QByteArray("\xED\xA0\x80x"),
                                   QByteArray("\xF4\x90\x80\x80"), QByteArray("\xE2\x82")}) {
        Tabla t;
        t.columnas = {vq::Columna{QStringLiteral("T")}};
        t.AgregarTexto(malo.constData(), static_cast<size_t>(malo.size()));
        ++t.filas;
        EXPECT_EQ(t.LargoTexto(0, 0), QString::fromUtf8(malo).size()) << malo.toHex().toStdString();
    }
}

// A dropped result of long texts leaves no text in the blocks the thread
// keeps for its next results: the memory goes back while small results follow.
TEST(Tabla, UnResultadoSoltadoNoRetieneSusTextosLargos) {
    const auto enUso = [] {  // the bytes the allocator has given, large ones (mapped) too
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;
    };
    const size_t antes = enUso();
    {
        Tabla grande;  // two whole blocks of values: a note of 100,000 characters and four numbers a row
        grande.columnas = {vq::Columna{QStringLiteral("NOTA")}, vq::Columna{QStringLiteral("A"), vq::tipo::kDouble},
                           vq::Columna{QStringLiteral("B"), vq::tipo::kDouble}, vq::Columna{QStringLiteral("C"), vq::tipo::kDouble},
                           vq::Columna{QStringLiteral("D"), vq::tipo::kDouble}};
        const QByteArray largo(100000, 'x');
        for (int f = 0; f < 2000; ++f) {
            grande.AgregarTexto(largo.constData(), static_cast<size_t>(largo.size()));
            for (int c = 0; c < 4; ++c) grande.Agregar(Variant(f * c));
            ++grande.filas;
        }
        EXPECT_GT(enUso(), antes + 300'000'000u);  // 2,000 QStrings of 200 KB
    }
    for (int i = 0; i < 50; ++i) {
        const Tabla chica = Resultado({QStringLiteral("a"), QStringLiteral("b")});
        EXPECT_EQ(chica.Valor(1, 0).ToString(), QStringLiteral("b"));
    }
    EXPECT_LT(enUso(), antes + 20'000'000u);
}
