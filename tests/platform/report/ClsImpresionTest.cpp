// Report printing: the selection and formula texts as callers write them,
// the PDF file with every row over several pages, and the preview shown
// through the operator port.
#include "common/OperadorPrueba.h"
#include "platform/tipos/VbError.h"
#include "platform/report/ClsImpresion.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The PDF's text, or a null text when pdftotext is not installed.
QString TextoPdf(const QString& archivo) {
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programa.isEmpty()) return {};
    QProcess p;
    p.start(programa, {QStringLiteral("-layout"), archivo, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

vq::Informe Ejemplo(int filas) {
    vq::Informe inf;
    inf.titulo = QStringLiteral("Asignacion de Posiciones (Zeduvov) 000100000045X");
    inf.encabezado = {QStringLiteral("Distribuidora del Litoral S.A."), QStringLiteral("Rosario")};
    inf.columnas = {QStringLiteral("Articulo"), QStringLiteral("Posicion"), QStringLiteral("Cantidad")};
    inf.anchos = {3, 2, 1};
    for (int i = 1; i <= filas; ++i)
        inf.filas.push_back({QStringLiteral("Articulo %1").arg(i), QStringLiteral("P-%1").arg(i), QString::number(i)});
    inf.pie = QStringLiteral("Fin del reporte");
    return inf;
}

TEST(Seleccion, ConditionsAsCallersWriteThem) {
    const auto c = vq::LeerSeleccion(
        "{V_MV_Stock_QUIRSEN.TC} ='TRP' and {V_MV_Stock_QUIRSEN.sucursal} ='0001' AND "
        "{V_MV_Stock_QUIRSEN.letra} ='it''s and {x}'");
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].tabla, QStringLiteral("V_MV_Stock_QUIRSEN"));
    EXPECT_EQ(c[0].campo, QStringLiteral("TC"));
    EXPECT_EQ(c[0].valor, QStringLiteral("TRP"));
    EXPECT_EQ(c[1].valor, QStringLiteral("0001"));
    EXPECT_EQ(c[2].valor, QStringLiteral("it''s and {x}"));
    EXPECT_TRUE(vq::LeerSeleccion("  ").empty());
    for (const char* mala : {"{T.C} = TRP", "T.C ='x'", "{T.C} ='x' or {T.D} ='y'", "{T.C} ='x'; drop table T"})
        EXPECT_THROW(vq::LeerSeleccion(mala), vq::VbError) << mala;
}

TEST(Seleccion, FormulasByName) {
    const auto f = vq::LeerFormulas({"NombreEmpresa = 'Distribuidora'", "", "TITULO = 'A ''B'' C'", "sin forma"});
    EXPECT_EQ(f.size(), 2u);
    EXPECT_EQ(f.at("NOMBREEMPRESA"), QStringLiteral("Distribuidora"));
    EXPECT_EQ(f.at("TITULO"), QStringLiteral("A ''B'' C"));
}

class Impresion : public ::testing::Test {
protected:
    void SetUp() override {
        imp.FijarCarpeta(carpeta.filePath("reportes"));
        imp.Registrar("RP_Prueba", [this](const vq::PedidoReporte& p) {
            pedido = p;
            return Ejemplo(filas);
        });
    }
    QTemporaryDir carpeta;
    vq::ClsImpresion imp;
    vq::PedidoReporte pedido;
    int filas = 3;
    OperadorPrueba op;
};

TEST_F(Impresion, WritesThePdfWithEveryRowAndShowsThePreview) {
    filas = 150;  // several pages
    QString titulo;
    op->ManejarModal([&](QWidget& w) { titulo = w.windowTitle(); });
    imp.FijarFormulas({"", "TITULO = 'x'", "", "Localidad = 'Rosario'"}, 3);
    const QString archivo = imp.Imprimir("rp_prueba", {"", ""}, "{T.C} ='1'", "DSN=x", "NombreEmpresa = 'D'");
    EXPECT_TRUE(archivo.startsWith(carpeta.filePath("reportes")));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_EQ(titulo, QStringLiteral("Asignacion de Posiciones (Zeduvov) 000100000045X"));
    EXPECT_EQ(pedido.seleccion, QStringLiteral("{T.C} ='1'"));
    EXPECT_EQ(pedido.formulas.join(";"), QStringLiteral("TITULO = 'x';Localidad = 'Rosario';NombreEmpresa = 'D'"));

    const QString texto = TextoPdf(archivo);
    if (texto.isNull()) GTEST_SKIP() << "pdftotext is not installed";
    for (const char* t : {"Asignacion de Posiciones (Zeduvov) 000100000045X", "Distribuidora del Litoral S.A.",
                          "Articulo 1 ", "Articulo 150", "P-150", "Fin del reporte", "Pagina 2"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    EXPECT_GE(texto.count(QStringLiteral("Posicion")), 2);  // captions on every page
}

TEST_F(Impresion, UnknownReportAndUnwritableFolder) {
    try {
        imp.Imprimir("RP_Otro", {}, {}, {});
        FAIL() << "printed";
    } catch (const vq::VbError& e) {
        EXPECT_EQ(e.Number(), 5);
    }
    QFile bloqueo(carpeta.filePath("archivo"));
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    imp.FijarCarpeta(carpeta.filePath("archivo/reportes"));  // a file stands where the folder should be
    try {
        imp.Imprimir("RP_Prueba", {}, {}, {});
        FAIL() << "printed";
    } catch (const vq::VbError& e) {
        EXPECT_EQ(e.Number(), 75);
    }
    EXPECT_TRUE(op.Avisos().empty());
}

}  // namespace
