// A result's texts kept as the engine gave them (UTF-8, one piece of
// memory) read back as the same QStrings and lengths as any other value:
// Spanish letters, a character beyond the basic plane, a text repeated from
// an earlier row, an empty one, one too long to keep so, and blocks reused
// from an earlier result.
#include "platform/ado/Tabla.h"

#include <gtest/gtest.h>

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
