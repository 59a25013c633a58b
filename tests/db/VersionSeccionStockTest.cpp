// The stock section of db/schema.sql runs again on every file whose PRAGMA
// user_version is below the section's, and only then: a section changed
// under the same version never reaches the files already opened. Each
// version's section is recorded here by the digest of its tokens (comments
// and blanks aside, so rewording a comment needs no new version).
#include "platform/ado/sqlite/ActualizacionEsquema.h"
#include "platform/ado/sqlite/Tokenizador.h"

#include <QCryptographicHash>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using vq::sqlite::SeccionStockEsquema;

// One row per version, in order. A changed section fails the test until its
// version (the PRAGMA user_version at its end) is raised and a row added:
// never edit a recorded row.
struct Registro {
    int version;
    const char* huella;
};
constexpr Registro kVersiones[] = {
    {9, "d2b6f1798f096cc878bf0a3aee14dc6364686924f8a30c95dc3f359d17fad7f8"},
    {10, "7380938b63ab9b8b6fa188b5996bd12ef71a7b93a2351ba38e46e000ac47edad"},
};

// SHA-256 of the section's tokens, without its comments and blanks.
QString Huella(const QString& seccion) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const vq::sqlite::Token& t : vq::sqlite::Tokenizar(seccion)) {
        if (!t.Significativo()) continue;
        h.addData(t.texto.toUtf8());
        h.addData(QByteArrayView("\n"));
    }
    return QString::fromLatin1(h.result().toHex());
}

TEST(VersionSeccionStock, TheSectionIsTheOneRecordedForItsVersion) {
    const Registro& ultimo = *std::prev(std::end(kVersiones));
    ASSERT_EQ(vq::sqlite::VersionEsquema(), ultimo.version)
        << "record the section of the new version in kVersiones";
    EXPECT_EQ(Huella(SeccionStockEsquema()).toStdString(), ultimo.huella)
        << "the stock section changed under version " << ultimo.version
        << ": raise its PRAGMA user_version and record the new digest in kVersiones";
}

// What the digest sees: every statement's words, names, numbers and
// literals; not comments nor the blanks between tokens.
TEST(VersionSeccionStock, CommentsAndBlanksAsideEveryTokenCounts) {
    const QString seccion = SeccionStockEsquema();
    const auto reemplazar = [&](const char* de, const char* a) {
        EXPECT_TRUE(seccion.contains(QString::fromUtf8(de))) << de;
        return QString(seccion).replace(QString::fromUtf8(de), QString::fromUtf8(a));
    };
    const struct {
        const char* caso;
        std::function<QString()> editar;
        bool igual;
    } casos[] = {
        {"a comment reworded", [&] { return reemplazar("-- Its version is", "-- Su versión está en"); }, true},
        {"a comment added", [&] { return "-- revisado por el depósito\n" + seccion; }, true},
        {"blanks and line breaks", [&] { return QString(seccion).replace("\n", "\r\n \t"); }, true},
        {"a number", [&] { return reemplazar("ROUND(s.STOCK, 4)", "ROUND(s.STOCK, 2)"); }, false},
        {"a letter's case inside a literal", [&] { return reemplazar("'ñ', 'Ñ'", "'ñ', 'ñ'"); }, false},
        {"a blank inside a literal", [&] { return reemplazar("'ñ', 'Ñ'", "'ñ ', 'Ñ'"); }, false},
        {"a dropped statement", [&] { return reemplazar("DROP TRIGGER IF EXISTS TR_STK_CREDITOS_BAJA;", ""); }, false},
        {"the version alone", [&] { return reemplazar("PRAGMA user_version = ", "PRAGMA user_version = 1"); }, false},
    };
    const QString original = Huella(seccion);
    for (const auto& c : casos) EXPECT_EQ(Huella(c.editar()) == original, c.igual) << c.caso;
}

}  // namespace
