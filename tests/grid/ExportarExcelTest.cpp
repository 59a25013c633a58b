// Spreadsheet export of a flex grid: the sheet as built, and the .xlsx file
// written through the file dialog, read back with unzip.
#include "BaseGrilla.h"
#include "common/OperadorPrueba.h"
#include "common/VariableEntorno.h"
#include "grid/ModExportarExcel.h"
#include "platform/sheet/LectorXlsx.h"
#include "platform/sheet/LibroXlsx.h"
#include "platform/suite/ClsAvance.h"
#include "platform/ui/FlexGrid.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Tipo = vq::CeldaXlsx::Tipo;

// Row numbers, a hidden key, a code, an amount and a date, as the grid shows them.
void Llenar(vq::FlexGrid& g) {
    const QStringList filas[] = {
        {"", "ID", "CODIGO", "IMPORTE", "ALTA"},
        {"1", "10", "Harina O'Brien", "1,5", "15/01/2026"},
        {"2", "11", " C000002 ", "0", "15-01-2026"},
        {"3", "12", "", "-3", "1/2/2026"},
        {"4", "13", "15/01/2026 extra", "1234.25", "2026/03/04 10:30:00"},
    };
    g.SetCols(5);
    g.SetRows(5);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) g.SetTextMatrix(r, c, filas[r][c]);
    g.SetColWidth(0, 450);
    g.SetColWidth(1, 0);
    g.SetColWidth(2, 1800);
}

class ExportarExcel : public ::testing::Test {
protected:
    void SetUp() override {
        Llenar(g);
        previo_ = FijarAbrirLibro([this](const QString& a) {
            abiertos << a;
            return true;
        });
    }
    void TearDown() override { FijarAbrirLibro(previo_); }

    vq::FlexGrid g;
    OperadorPrueba op;
    QTemporaryDir dir;
    QStringList abiertos;

private:
    AbrirLibro previo_;
};

}  // namespace

TEST_F(ExportarExcel, VisibleColumnsOnlyRenumberedWithTheHeaderInRowOne) {
    vq::HojaXlsx h;
    std::vector<int> avance;
    EscribirHojaGrilla(h, g, {}, [&](int fila, int ultima) { avance.push_back(fila * 10 + ultima); });
    EXPECT_EQ(avance, (std::vector<int>{14, 24, 34, 44}));
    const QString encabezados[] = {"", "CODIGO", "IMPORTE", "ALTA"};
    for (int k = 1; k <= 4; ++k) {
        ASSERT_NE(h.Celda(1, k), nullptr);
        EXPECT_EQ(h.Celda(1, k)->texto, encabezados[k - 1]);
        const vq::EstiloCelda& e = h.Celda(1, k)->estilo;
        EXPECT_TRUE(e.negrita && e.bordes);
        EXPECT_EQ(e.colorFondo, 0x0000FF);
        EXPECT_EQ(e.colorFuente, 0xFFFFFF);
    }
    EXPECT_EQ(h.Celda(1, 5), nullptr);  // the hidden key is not exported
    EXPECT_EQ(h.Celda(6, 1), nullptr);  // grid rows 1 to 4 in sheet rows 2 to 5
    EXPECT_DOUBLE_EQ(h.Columnas().at(2).ancho, 20);
    EXPECT_DOUBLE_EQ(h.Columnas().at(1).ancho, 5);
}

TEST_F(ExportarExcel, NumbersDatesAndTextsAreToldApartAsTheGridShowsThem) {
    vq::HojaXlsx h;
    EscribirHojaGrilla(h, g, {});
    struct Caso {
        int fila, col;
        Tipo tipo;
        QString texto;
        double numero;
        QDate fecha;
    } casos[] = {
        {2, 2, Tipo::Texto, "Harina O'Brien", 0, {}},
        {2, 3, Tipo::Numero, "", 1.5, {}},  // decimal comma read, never written regional
        {2, 4, Tipo::Fecha, "", 0, QDate(2026, 1, 15)},
        {3, 2, Tipo::Texto, "C000002", 0, {}},  // trimmed
        {3, 3, Tipo::Numero, "", 0, {}},  // zero and negatives are numbers too
        {3, 4, Tipo::Texto, "15-01-2026", 0, {}},
        {4, 3, Tipo::Numero, "", -3, {}},
        {4, 4, Tipo::Texto, "1/2/2026", 0, {}},  // its first "/" is the second character
        {5, 2, Tipo::Texto, "15/01/2026 extra", 0, {}},
        {5, 3, Tipo::Numero, "", 1234.25, {}},
        {5, 4, Tipo::Fecha, "", 0, QDate(2026, 3, 4)},
    };
    for (const Caso& c : casos) {
        const vq::CeldaXlsx* x = h.Celda(c.fila, c.col);
        ASSERT_NE(x, nullptr) << c.fila << "," << c.col;
        EXPECT_EQ(x->tipo, c.tipo) << c.fila << "," << c.col;
        if (c.tipo == Tipo::Texto) {
            EXPECT_EQ(x->texto, c.texto);
        } else if (c.tipo == Tipo::Numero) {
            EXPECT_DOUBLE_EQ(x->numero, c.numero);
        } else {
            EXPECT_EQ(x->fecha.date(), c.fecha);
            EXPECT_EQ(x->estilo.formatoNumero, "dd/mm/yyyy");
        }
    }
    EXPECT_EQ(h.Columnas().at(4).formato, "dd/mm/yyyy");
}

TEST_F(ExportarExcel, TitlesGoAboveTheHeaderAndDateColumnsGetTheirFormat) {
    vq::HojaXlsx h;
    OpcionesExportacion o{"Existencias", "Deposito 1", {3, -1, 0}, {}};
    op->ResponderMsgBox(vq::mb::OK);  // no database here: the server date falls back to the clock
    VariableEntorno datos("VI000VE_DATA", dir.path());  // where that failure is logged
    EscribirHojaGrilla(h, g, o);
    EXPECT_TRUE(QFile::exists(dir.filePath("VQERR.LOG")));
    EXPECT_EQ(h.Celda(1, 2)->texto, "Existencias");
    EXPECT_EQ(h.Celda(1, 2)->estilo.colorFuente, 0xFF0000);
    EXPECT_EQ(h.Celda(1, 4)->texto.size(), 5);  // the server date, "dd/MM"
    EXPECT_EQ(h.Celda(2, 1)->texto, "Deposito 1");
    EXPECT_EQ(h.Celda(3, 2)->texto, "CODIGO");
    EXPECT_EQ(h.Celda(4, 2)->texto, "Harina O'Brien");  // grid row 1 right below the header
    EXPECT_EQ(h.Celda(7, 2)->texto, "15/01/2026 extra");
    EXPECT_EQ(h.Columnas().at(3).formato, "d/m/yyyy;@");
    EXPECT_FALSE(h.Columnas().contains(5));
}

TEST_F(ExportarExcel, TheFileNamedByTheOperatorHoldsTheSheetAndIsOpened) {
    VQ_REQUIERE_UNZIP();
    const QString archivo = dir.filePath("grilla");
    op->ResponderArchivo(archivo);
    ExportaExcelHFlexGrid(g, true, "", "", -1, -1, -1);
    EXPECT_TRUE(op.Aviso(0).archivo.guardar);
    EXPECT_EQ(op.Aviso(0).archivo.titulo, "Exportando a Excel");
    ASSERT_EQ(abiertos, QStringList{archivo + ".xlsx"});
    EXPECT_FALSE(vq::Avance().Abierta());
    EXPECT_EQ(vq::Avance().Pie(), "4 de 4");
    EXPECT_GE(op->LlamadasDoEvents(), 4);

    const HojaLeida l = LeerXlsx(archivo + ".xlsx");
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.celdas["B1"].valor, "CODIGO");
    EXPECT_EQ(l.celdas["B2"].valor, "Harina O'Brien");
    EXPECT_EQ(l.celdas["C2"].valor, "1.5");
    EXPECT_EQ(l.celdas["C2"].tipo, "n");
    EXPECT_EQ(l.celdas["D2"].valor, "46037");
    EXPECT_EQ(l.celdas["C3"].valor, "0");
    EXPECT_EQ(l.celdas["C3"].tipo, "n");
    EXPECT_FALSE(l.celdas.contains("E1"));
    EXPECT_NEAR(l.anchos[2], 20, 1);
    EXPECT_TRUE(l.estilos.contains("FF0000FF"));
}

// A text longer than a cell holds is cut, the operator is told which cell,
// and the workbook, with a character XML cannot hold beside it, still opens.
TEST_F(ExportarExcel, ACutCellIsReportedAndTheFileStillOpens) {
    VQ_REQUIERE_UNZIP();
    g.SetTextMatrix(2, 2, QString(40000, QLatin1Char('x')));
    g.SetTextMatrix(3, 2, QStringLiteral("Año") + QChar(0xFFFF));
    const QString archivo = dir.filePath("largo.xlsx");
    op->ResponderArchivo(archivo);
    op->ResponderMsgBox(vq::mb::OK);
    ExportaExcelHFlexGrid(g, true, "", "", -1, -1, -1);
    EXPECT_EQ(op.Aviso(1).texto,
              "1 celda(s) superaban los 32767 caracteres que admite una celda y se guardaron recortadas (la primera, B3).");
    EXPECT_EQ(op.Aviso(1).estilo, vq::mb::Exclamation);
    ASSERT_EQ(abiertos, QStringList{archivo});
    const HojaLeida l = LeerXlsx(archivo);
    EXPECT_EQ(l.celdas["B3"].valor.size(), 32767);
    EXPECT_EQ(l.celdas["B4"].valor, QStringLiteral("Año") + QChar(QChar::ReplacementCharacter));
    EXPECT_EQ(l.celdas["B2"].valor, "Harina O'Brien");
}

// A grid of one column holding each text, under the header "VALOR".
void UnaColumna(vq::FlexGrid& g, const QStringList& textos) {
    g.SetCols(2);
    g.SetRows(static_cast<int>(textos.size()) + 1);
    g.SetColWidth(0, 0);  // no row numbers: the values are the sheet's first column
    g.SetTextMatrix(0, 1, "VALOR");
    for (int r = 1; r <= textos.size(); ++r) g.SetTextMatrix(r, 1, textos[r - 1]);
}

// A code keeps every character (a number would drop leading zeros or round
// long digit strings); every true number is a number, whatever its sign, so
// a spreadsheet total counts it.
TEST_F(ExportarExcel, CodesStayTextAndEveryNumberIsANumber) {
    const struct {
        const char* texto;
        Tipo tipo;
        double numero;
    } casos[] = {
        {"000123", Tipo::Texto, 0},
        {"0123", Tipo::Texto, 0},
        {"-0042", Tipo::Texto, 0},
        {"00.5", Tipo::Texto, 0},
        {"12345678901234567890", Tipo::Texto, 0},  // 20 digits
        {"1234567890123456", Tipo::Texto, 0},      // 16 significant digits
        {"1234567890.123456", Tipo::Texto, 0},
        {"123456789012345", Tipo::Numero, 123456789012345.0},  // 15 fit exactly
        {"0", Tipo::Numero, 0},
        {"-0", Tipo::Numero, 0},
        {"-3", Tipo::Numero, -3},
        {"-12,5", Tipo::Numero, -12.5},
        {"0,25", Tipo::Numero, 0.25},
        {"0.000001", Tipo::Numero, 0.000001},
        {"+7", Tipo::Numero, 7},
        {" 1234.5 ", Tipo::Numero, 1234.5},
        {"1e+20", Tipo::Numero, 1e20},
        {"1.234,5", Tipo::Texto, 0},  // grouped: not a form the program writes
        {"12E3", Tipo::Texto, 0},     // a code with a letter
        {"A-01-3", Tipo::Texto, 0},
        {"Cañería ½\" ÑANDÚ", Tipo::Texto, 0},
        {"-", Tipo::Texto, 0},
    };
    QStringList textos;
    for (const auto& c : casos) textos << QString::fromUtf8(c.texto);
    vq::FlexGrid una;
    UnaColumna(una, textos);
    vq::HojaXlsx h;
    EscribirHojaGrilla(h, una, {});
    for (int i = 0; i < textos.size(); ++i) {
        SCOPED_TRACE(casos[i].texto);
        const vq::CeldaXlsx* x = h.Celda(i + 2, 1);
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->tipo, casos[i].tipo);
        if (casos[i].tipo == Tipo::Texto) EXPECT_EQ(x->texto, textos[i].trimmed());
        else EXPECT_DOUBLE_EQ(x->numero, casos[i].numero);
    }
}

// A column the result set types as text holds codes: "123" stays "123";
// its dates (the grid shows date columns as day/month/year text) stay dates.
TEST_F(ExportarExcel, ATextFieldKeepsItsValuesAsText) {
    vq::FlexGrid una;
    UnaColumna(una, {"123", "0", "-5", "15/01/2026", "Pañol"});
    OpcionesExportacion o;
    o.tipoColumna = {{0, 3}, {1, 202}};
    vq::HojaXlsx h;
    EscribirHojaGrilla(h, una, o);
    EXPECT_EQ(h.Celda(2, 1)->tipo, Tipo::Texto);
    EXPECT_EQ(h.Celda(2, 1)->texto, "123");
    EXPECT_EQ(h.Celda(3, 1)->texto, "0");
    EXPECT_EQ(h.Celda(4, 1)->texto, "-5");
    EXPECT_EQ(h.Celda(5, 1)->tipo, Tipo::Fecha);
    EXPECT_EQ(h.Celda(6, 1)->texto, "Pañol");

    o.tipoColumna = {{1, 131}};  // a numeric field: its values are numbers
    vq::HojaXlsx n;
    EscribirHojaGrilla(n, una, o);
    EXPECT_EQ(n.Celda(2, 1)->tipo, Tipo::Numero);
    EXPECT_EQ(n.Celda(4, 1)->tipo, Tipo::Numero);
}

// What a spreadsheet program reads from the file: the codes with their zeros
// and every digit, accents intact, numbers of any sign as numbers.
TEST_F(ExportarExcel, TheFileHoldsCodesAccentsAndNumbersAsTheyAre) {
    VQ_REQUIERE_UNZIP();
    const QStringList filas[] = {
        {"", "CODIGO", "DESCRIPCIÓN", "CANTIDAD", "LOTE"},
        {"1", "000123", "Caño de cañería ½\" O'Higgins", "-3", "0042"},
        {"2", "12345678901234567890", "PAÑOL — ÁREA Ñ", "0", ""},
        {"3", "  77", "Válvula", "1234,5", "L-0001"},
    };
    vq::FlexGrid datos;
    datos.SetCols(5);
    datos.SetRows(4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) datos.SetTextMatrix(r, c, filas[r][c]);
    datos.SetColWidth(0, 450);
    OpcionesExportacion o;
    o.tipoColumna = {{1, 202}, {2, 202}, {3, 131}, {4, 202}};
    const QString archivo = dir.filePath("códigos.xlsx");
    op->ResponderArchivo(archivo);
    ExportaExcelHFlexGrid(datos, true, o);
    ASSERT_EQ(abiertos, QStringList{archivo});

    const HojaLeida l = LeerXlsx(archivo);
    ASSERT_TRUE(l.ok);
    const struct {
        const char* celda;
        const char* valor;
        const char* tipo;
    } casos[] = {
        {"A2", "1", "n"},  // the row numbers
        {"B1", "CODIGO", "s"},
        {"C1", "DESCRIPCIÓN", "s"},
        {"B2", "000123", "s"},
        {"C2", "Caño de cañería ½\" O'Higgins", "s"},
        {"D2", "-3", "n"},
        {"E2", "0042", "s"},
        {"B3", "12345678901234567890", "s"},
        {"C3", "PAÑOL — ÁREA Ñ", "s"},
        {"D3", "0", "n"},
        {"B4", "77", "s"},
        {"D4", "1234.5", "n"},
        {"E4", "L-0001", "s"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.celda);
        const CeldaLeida x = l.celdas.value(QString::fromLatin1(c.celda));
        EXPECT_EQ(x.valor, QString::fromUtf8(c.valor));
        EXPECT_EQ(x.tipo, QString::fromLatin1(c.tipo));
    }
    EXPECT_FALSE(l.celdas.contains("E3"));  // an empty batch is an empty cell
}

// Where no program opens the workbook, the operator is told where it is.
TEST_F(ExportarExcel, AWorkbookNothingOpensIsReportedWithItsPath) {
    const AbrirLibro abre = FijarAbrirLibro([this](const QString& a) {
        abiertos << a;
        return false;
    });
    const QString archivo = dir.filePath("Depósito 1.xlsx");
    op->ResponderArchivo(archivo);
    op->ResponderMsgBox(vq::mb::OK);
    ExportaExcelHFlexGrid(g, true, "", "", -1, -1, -1);
    FijarAbrirLibro(abre);
    EXPECT_TRUE(QFile::exists(archivo));
    ASSERT_EQ(op.Avisos().size(), 2u);
    EXPECT_EQ(op.Aviso(1).texto, "El libro se guardó en " + QDir::toNativeSeparators(archivo) +
                                     "\r\nNo hay un programa para abrirlo en este equipo.");
    EXPECT_EQ(op.Aviso(1).estilo, vq::mb::Information);
    EXPECT_EQ(op.Aviso(1).titulo, "Exportando a Excel");
}

TEST_F(ExportarExcel, ACancelledDialogWritesAndOpensNothing) {
    op->ResponderArchivo("");
    ExportaExcelHFlexGrid(g, true, "", "", -1, -1, -1);
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_EQ(op.Avisos().size(), 1u);
}

TEST_F(ExportarExcel, AFileThatCannotBeWrittenIsReportedAndNotOpened) {
    op->ResponderArchivo(dir.filePath("no/existe/libro.xlsx"));
    op->ResponderMsgBox(vq::mb::OK);
    ExportaExcelHFlexGrid(g, true, "", "", -1, -1, -1);
    EXPECT_TRUE(op.Aviso(1).texto.startsWith("No se pudo guardar el libro")) << op.Aviso(1).texto.toStdString();
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_FALSE(vq::Avance().Abierta());
}

// The grid control's "Excel" button exports its page.
class ExcelGrilla : public BaseGrilla {
protected:
    ExcelGrilla() : BaseGrilla(20) {}
};

TEST_F(ExcelGrilla, TheExcelButtonExportsThePageShown) {
    VQ_REQUIERE_UNZIP();
    QStringList abiertos;
    const AbrirLibro previo = FijarAbrirLibro([&](const QString& a) {
        abiertos << a;
        return true;
    });
    Cargar("SELECT * FROM PRUEBA_GRILLA", 5);
    QTemporaryDir dir;
    op->ResponderArchivo(dir.filePath("pagina.xlsx"));
    grilla->Toolbar1_ButtonClick("Excel");
    FijarAbrirLibro(previo);
    ASSERT_EQ(abiertos.size(), 1);
    const HojaLeida l = LeerXlsx(abiertos[0]);
    QStringList esperados, escritos;
    for (int c = 0; c < G().Cols(); ++c)
        if (G().ColWidth(c) > 50) esperados << G().TextMatrix(0, c);
    for (int k = 0; k < esperados.size(); ++k) escritos << l.celdas[QString(QChar('A' + k)) + "1"].valor;
    EXPECT_EQ(escritos, esperados);
    const int codigo = static_cast<int>(esperados.indexOf("CODIGO"));
    ASSERT_GE(codigo, 0);
    EXPECT_EQ(l.celdas[QString(QChar('A' + codigo)) + "2"].valor, "C000001");
    EXPECT_EQ(l.celdas.contains("A7"), false);  // five rows on the page
}

TEST_F(ExcelGrilla, TheExcelButtonKeepsTextFieldsAsText) {
    VQ_REQUIERE_UNZIP();
    base.Ejecutar("CREATE TABLE CODIGOS (ID INTEGER PRIMARY KEY, CODIGO VARCHAR(10), NOMBRE VARCHAR(40), PRECIO REAL);"
                  "INSERT INTO CODIGOS (CODIGO, NOMBRE, PRECIO) VALUES ('123', 'Piña', 0), ('000777', 'O''Brien', -2.5);");
    QStringList abiertos;
    const AbrirLibro previo = FijarAbrirLibro([&](const QString& a) {
        abiertos << a;
        return true;
    });
    Cargar("SELECT CODIGO, NOMBRE, PRECIO, ID FROM CODIGOS");
    QTemporaryDir dir;
    op->ResponderArchivo(dir.filePath("codigos.xlsx"));
    grilla->Toolbar1_ButtonClick("Excel");
    FijarAbrirLibro(previo);
    ASSERT_EQ(abiertos.size(), 1);
    const HojaLeida l = LeerXlsx(abiertos[0]);
    // Row 1 holds the header; a code without a leading zero is text all the same.
    const auto columna = [&](const QString& campo) {
        for (char c = 'A'; c <= 'H'; ++c)
            if (l.celdas[QString(QChar(c)) + "1"].valor == campo) return QString(QChar(c));
        return QString("?");
    };
    const std::tuple<const char*, const char*, const char*, const char*> casos[] = {
        {"CODIGO", "2", "123", "s"}, {"CODIGO", "3", "000777", "s"}, {"NOMBRE", "2", "Piña", "s"},
        {"PRECIO", "2", "0", "n"},   {"PRECIO", "3", "-2.5", "n"}};
    for (const auto& [campo, fila, valor, tipo] : casos) {
        const QString celda = columna(campo) + fila;
        SCOPED_TRACE(celda.toStdString());
        EXPECT_EQ(l.celdas[celda].valor, QString::fromUtf8(valor));
        EXPECT_EQ(l.celdas[celda].tipo, tipo);
    }
}
