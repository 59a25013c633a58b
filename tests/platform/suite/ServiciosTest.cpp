// The progress window, the report folder and the file-selection dialog.
#include "common/OperadorPrueba.h"
#include "platform/suite/ClsAvance.h"
#include "platform/suite/ClsDialogoArchivo.h"
#include "platform/suite/ClsReporte.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace vq;

TEST(ClsAvance, ShowsTextsWithoutAskingAndCloses) {
    OperadorPrueba op;  // any prompt would fail the test
    ClsAvance avance;
    long h = avance.Iniciar(QStringLiteral("Conectando Base de Datos"));
    avance.Mostrar(h, QStringLiteral("Iniciando Aplicacion"), QStringLiteral("Varoviv_OZARIZU_DOVADI"),
                   QStringLiteral("Espere por favor"));
    EXPECT_TRUE(avance.Abierta());
    EXPECT_EQ(avance.Titulo(), QStringLiteral("Conectando Base de Datos"));
    EXPECT_EQ(avance.Detalle(), QStringLiteral("Varoviv_OZARIZU_DOVADI"));
    ASSERT_NE(avance.Ventana(), nullptr);
    EXPECT_TRUE(avance.Ventana()->isVisible());

    avance.Mostrar(0, QStringLiteral("Exportando a Excel"), QStringLiteral("Espere Por Favor"),
                   QStringLiteral("3 de 10"));
    EXPECT_EQ(avance.Pie(), QStringLiteral("3 de 10"));
    avance.Cerrar();
    EXPECT_FALSE(avance.Abierta());
    EXPECT_FALSE(avance.Ventana()->isVisible());
    avance.Cerrar();  // closing twice is harmless
}

TEST(ClsReporte, KeepsTheApplicationFolder) {
    Reporte().FijarCarpeta(QStringLiteral("/opt/vq/"));
    EXPECT_EQ(Reporte().Carpeta(), QStringLiteral("/opt/vq/"));
}

TEST(ClsDialogoArchivo, ChosenFileOrCancel) {
    OperadorPrueba op;
    op->ResponderArchivo(QStringLiteral("/datos/empresa.mdb")).ResponderArchivo(QString());
    ClsDialogoArchivo dlg;
    dlg.TituloDialogo = QStringLiteral("Buscar Base de Datos");
    dlg.Filtro = QStringLiteral("Base de Datos de Microsoft Access |*.MDB");
    dlg.MostrarAbrir();
    EXPECT_EQ(dlg.Archivo, QStringLiteral("/datos/empresa.mdb"));
    EXPECT_FALSE(dlg.Cancelado);
    EXPECT_EQ(op.Aviso(0).archivo.titulo, QStringLiteral("Buscar Base de Datos"));
    EXPECT_EQ(op.Aviso(0).archivo.filtro, QStringLiteral("Base de Datos de Microsoft Access |*.MDB"));
    EXPECT_FALSE(op.Aviso(0).archivo.guardar);

    dlg.MostrarAbrir();
    EXPECT_TRUE(dlg.Cancelado);
    EXPECT_EQ(dlg.Archivo, QString());
}
