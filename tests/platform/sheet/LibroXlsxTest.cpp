#include "platform/tipos/VbError.h"
#include "platform/sheet/LectorXlsx.h"
#include "platform/sheet/LibroXlsx.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <set>
#include <gtest/gtest.h>

using vq::LibroXlsx;

namespace {

class LibroXlsxTest : public ::testing::Test {
protected:
    QString Ruta(const QString& nombre = QStringLiteral("libro.xlsx")) const { return dir_.filePath(nombre); }
    QTemporaryDir dir_;
};

TEST_F(LibroXlsxTest, CellsOfEveryKindAreWrittenAndReadBack) {
    VQ_REQUIERE_UNZIP();
    LibroXlsx libro(2);
    vq::HojaXlsx& h = libro.Hoja(1);
    h.Texto(1, 1, QStringLiteral("Harina O'Brien"));
    h.Texto(1, 2, QStringLiteral("Año <ñ> & \"€\""));
    h.Numero(2, 1, 1234.5);
    h.Numero(2, 2, -0.25);
    h.Fecha(3, 1, QDateTime(QDate(2026, 1, 15), QTime(0, 0)));
    h.Estilo(3, 1).formatoNumero = QStringLiteral("dd/mm/yyyy");
    libro.Hoja(2).Texto(5, 3, QStringLiteral("segunda"));
    ASSERT_TRUE(libro.Guardar(Ruta())) << libro.Error().toStdString();

    const HojaLeida l = LeerXlsx(Ruta());
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.celdas["A1"].valor, "Harina O'Brien");
    EXPECT_EQ(l.celdas["B1"].valor, "Año <ñ> & \"€\"");
    EXPECT_EQ(l.celdas["A2"].valor, "1234.5");  // never a regional decimal comma
    EXPECT_EQ(l.celdas["A2"].tipo, "n");
    EXPECT_EQ(l.celdas["B2"].valor, "-0.25");
    EXPECT_EQ(l.celdas["A3"].valor, "46037");  // the spreadsheet's serial day of 2026-01-15
    EXPECT_NE(l.celdas["A3"].estilo, 0);
    EXPECT_TRUE(l.estilos.contains("dd/mm/yyyy"));
    EXPECT_EQ(LeerXlsx(Ruta(), 2).celdas["C5"].valor, "segunda");
}

TEST_F(LibroXlsxTest, LooksAndColumnWidthsReachTheFile) {
    VQ_REQUIERE_UNZIP();
    LibroXlsx libro;
    vq::HojaXlsx& h = libro.Hoja(1);
    h.Texto(1, 1, QStringLiteral("Codigo"));
    vq::EstiloCelda& e = h.Estilo(1, 1);
    e.negrita = true;
    e.bordes = true;
    e.colorFondo = 0x0000FF;
    e.colorFuente = 0xFFFFFF;
    h.AnchoColumna(1, 20);
    h.AnchoColumna(3, 5.5);
    h.FormatoColumna(4, QStringLiteral("d/m/yyyy;@"));
    ASSERT_TRUE(libro.Guardar(Ruta()));

    const HojaLeida l = LeerXlsx(Ruta());
    EXPECT_NEAR(l.anchos[1], 20, 1);
    EXPECT_NEAR(l.anchos[3], 5.5, 1);
    EXPECT_FALSE(l.anchos.contains(2));
    EXPECT_TRUE(l.estilos.contains("<b/>"));
    EXPECT_TRUE(l.estilos.contains("FF0000FF"));  // fill
    EXPECT_TRUE(l.estilos.contains("FFFFFFFF"));  // font
    EXPECT_TRUE(l.estilos.contains("thin"));
    EXPECT_TRUE(l.estilos.contains("d/m/yyyy;@"));
}

TEST_F(LibroXlsxTest, AnEmptyWorkbookIsStillAValidFile) {
    VQ_REQUIERE_UNZIP();
    LibroXlsx libro;
    ASSERT_TRUE(libro.Guardar(Ruta()));
    const HojaLeida l = LeerXlsx(Ruta());
    EXPECT_TRUE(l.ok);
    EXPECT_TRUE(l.celdas.isEmpty());
}

TEST_F(LibroXlsxTest, AnUnwritableFileIsReportedNotClaimedAsSaved) {
    LibroXlsx libro;
    libro.Hoja(1).Texto(1, 1, QStringLiteral("x"));
    EXPECT_FALSE(libro.Guardar(Ruta(QStringLiteral("no/existe/libro.xlsx"))));
    EXPECT_TRUE(libro.Error().startsWith("No se pudo")) << libro.Error().toStdString();
}

TEST_F(LibroXlsxTest, CellsOutsideTheSheetRaiseAndTextsAreCutToTheCellLimit) {
    LibroXlsx libro;
    vq::HojaXlsx& h = libro.Hoja(1);
    EXPECT_THROW(h.Texto(0, 1, QStringLiteral("x")), vq::VbError);
    EXPECT_THROW(h.Numero(1, 16385, 1), vq::VbError);
    EXPECT_THROW(libro.Hoja(2), vq::VbError);
    h.Texto(1, 1, QString(40000, QLatin1Char('a')));
    EXPECT_EQ(h.Celda(1, 1)->texto.size(), vq::HojaXlsx::kLargoMaximo);
    h.Texto(2, 3, QString(vq::HojaXlsx::kLargoMaximo, QLatin1Char('b')));  // fits
    // A pair across the limit goes whole, never half.
    h.Texto(3, 2, QString(vq::HojaXlsx::kLargoMaximo - 1, QLatin1Char('c')) + QString::fromUtf8("😀"));
    EXPECT_EQ(h.Celda(3, 2)->texto.size(), vq::HojaXlsx::kLargoMaximo - 1);
    EXPECT_EQ(h.Recortadas(), (std::set<std::pair<int, int>>{{1, 1}, {3, 2}}));
    EXPECT_TRUE(libro.Guardar(Ruta()));
}

// Every part of the file parses as XML.
void EsXmlLegible(const QString& archivo, const QString& parte) {
    QXmlStreamReader x(ParteXlsx(archivo, parte));
    while (!x.atEnd()) x.readNext();
    EXPECT_FALSE(x.hasError()) << parte.toStdString() << ": " << x.errorString().toStdString();
}

TEST_F(LibroXlsxTest, CharactersXmlCannotHoldAreReplacedSoTheFileAlwaysOpens) {
    VQ_REQUIERE_UNZIP();
    const QChar sustituto(QChar::ReplacementCharacter);
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("Piña") + QChar(0xFFFE) + "x", QStringLiteral("Piña") + sustituto + "x"},
        {QString(QChar(0xFFFF)), QString(sustituto)},
        {QStringLiteral("a\x01" "b\x1F"), QStringLiteral("a") + sustituto + "b" + sustituto},
        {QStringLiteral("a") + QChar(0xD800) + "b" + QChar(0xDC00), QStringLiteral("a") + sustituto + "b" + sustituto},
        {QStringLiteral("tab\tLF\nO'Brien ") + QString::fromUtf8("😀"), QStringLiteral("tab\tLF\nO'Brien ") + QString::fromUtf8("😀")},
    };
    LibroXlsx libro;
    int fila = 0;
    for (const auto& [texto, esperado] : casos) libro.Hoja(1).Texto(++fila, 1, texto);
    libro.Hoja(1).Numero(1, 2, 7);
    ASSERT_TRUE(libro.Guardar(Ruta())) << libro.Error().toStdString();
    for (const char* parte : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"}) EsXmlLegible(Ruta(), parte);
    const HojaLeida l = LeerXlsx(Ruta());
    fila = 0;
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(l.celdas[QStringLiteral("A%1").arg(++fila)].valor, esperado) << fila;
    EXPECT_EQ(l.celdas["B1"].valor, "7");
    EXPECT_TRUE(libro.Hoja(1).Recortadas().empty());
}

TEST(ReferenciaCelda, NamesTheCellAsTheSpreadsheetShowsIt) {
    const std::tuple<int, int, const char*> casos[] = {
        {1, 1, "A1"}, {7, 26, "Z7"}, {2, 27, "AA2"}, {2, 28, "AB2"}, {9, 702, "ZZ9"}, {1, 703, "AAA1"}, {1, 16384, "XFD1"}};
    for (const auto& [fila, col, nombre] : casos) EXPECT_EQ(vq::ReferenciaCelda(fila, col), QString(nombre)) << col;
}

}  // namespace
