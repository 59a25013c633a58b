// The Windows-1252 codec and the shared file helpers.
#include "platform/suite/Carpetas.h"
#include "platform/suite/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vq;

// All 256 byte values are decoded and must encode back to the same bytes, so every byte maps to
// its own character. The 0x80–0x9F range maps to code points above 0xFF, as 0x80 and 0x8A show,
// while 0xF1 keeps its own value.
TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    QByteArray todos;
    for (int b = 0; b < 256; ++b) todos.append(static_cast<char>(b));
    const QString texto = DeCp1252(todos);
    EXPECT_EQ(texto.size(), 256);
    EXPECT_EQ(ACp1252(texto), todos);
    EXPECT_EQ(texto.at(0x80), QChar(0x20AC));  // €
    EXPECT_EQ(texto.at(0xF1), QChar(0xF1));    // ñ
    EXPECT_EQ(texto.at(0x8A), QChar(0x160));   // Š
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // Letters, the euro sign, the dash and curly quotes all lie in the page and give one byte
    // each, so "ñ" becomes 0xF1 and "€" becomes 0x80. The literal is split after \x80 so that "5"
    // is not read into the hex escape.
    EXPECT_EQ(ACp1252(QString::fromUtf8("año €5 — “x”")), QByteArray("a\xf1o \x80" "5 \x97 \x93x\x94"));
    EXPECT_EQ(ACp1252(QString::fromUtf8("中a")), QByteArray("?a"));
    // The emoji is two QChars (a surrogate pair), yet it yields a single '?'.
    EXPECT_EQ(ACp1252(QString::fromUtf8("😀b")), QByteArray("?b"));  // one per character, not per half
    EXPECT_EQ(ACp1252(QString(QChar(0x0085))), QByteArray("?"));   // a C1 control the page does not hold
}

TEST(Cp1252, FilesAreReadAndAppendedAsWindows1252Lines) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("BASES.TXT"));
    // A line is appended with "\r\n" added, as the expected bytes at the end show.
    ASSERT_TRUE(AgregarLineaCp1252(ruta, QStringLiteral("PEÑA / SRV,Peña")));
    ASSERT_TRUE(AgregarLineaCp1252(dir.filePath(QStringLiteral("bases.txt")), QStringLiteral("dos\r\nlíneas\nen una")));
    // AgregarTextoCp1252 appends the text as it is, with no line end added.
    ASSERT_TRUE(AgregarTextoCp1252(ruta, QStringLiteral("\r")));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("PE\xd1" "A / SRV,Pe\xf1" "a\r\ndos l\xedneas en una\r\n\r"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("bases.txt"))));  // appended to the existing file

    QString texto;
    ASSERT_TRUE(LeerArchivoCp1252(dir.filePath(QStringLiteral("Bases.Txt")), texto));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("PEÑA / SRV,Peña\r\n")));
    // A missing file reads as false, and a missing folder is not created, so appending there fails
    // too.
    EXPECT_FALSE(LeerArchivoCp1252(dir.filePath(QStringLiteral("falta.txt")), texto));
    EXPECT_FALSE(AgregarLineaCp1252(dir.filePath(QStringLiteral("no/hay/carpeta.log")), QStringLiteral("x")));

    // Writing replaces the whole contents instead of appending.
    ASSERT_TRUE(EscribirArchivoCp1252(ruta, QStringLiteral("nuevo")));
    ASSERT_TRUE(LeerArchivoCp1252(ruta, texto));
    EXPECT_EQ(texto, QStringLiteral("nuevo"));
}

TEST(Carpetas, NamesMatchWithoutRegardToCase) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Styles/iTunes"));
    QFile f(dir.filePath(QStringLiteral("Styles/iTunes/Normalitunes.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Each existing part of the path is matched to the case it has on disk.
    EXPECT_EQ(ResolverMayusculas(dir.filePath(QStringLiteral("styles/ITUNES/normalitunes.INI"))),
              dir.filePath(QStringLiteral("Styles/iTunes/Normalitunes.ini")));
    const QString falta = dir.filePath(QStringLiteral("styles/nuevo.txt"));
    // When any part is missing, the whole input comes back unchanged, even the "styles" folder
    // that does exist.
    EXPECT_EQ(ResolverMayusculas(falta), falta);
    // Backslashes become forward slashes.
    EXPECT_EQ(RutaLocal(QStringLiteral("Styles\\iTunes")), QStringLiteral("Styles/iTunes"));
}
