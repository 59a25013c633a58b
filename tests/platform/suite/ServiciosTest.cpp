// The report folder and the file-selection dialog.
#include "common/OperadorPrueba.h"
#include "platform/suite/ClsDialogoArchivo.h"
#include "platform/suite/ClsReporte.h"

#include <gtest/gtest.h>

using namespace vq;

TEST(ClsReporte, KeepsTheApplicationFolder) {
    // The folder set through one Reporte() call is read back through another, trailing slash
    // included.
    Reporte().FijarCarpeta(QStringLiteral("/opt/vq/"));
    EXPECT_EQ(Reporte().Carpeta(), QStringLiteral("/opt/vq/"));
}

TEST(ClsDialogoArchivo, ChosenFileOrCancel) {
    OperadorPrueba op;
    // Two answers are queued: a path, then a null string, which acts as Cancel.
    op->ResponderArchivo(QStringLiteral("/datos/empresa.mdb")).ResponderArchivo(QString());
    ClsDialogoArchivo dlg;
    dlg.TituloDialogo = QStringLiteral("Buscar Base de Datos");
    dlg.Filtro = QStringLiteral("Base de Datos de Microsoft Access |*.MDB");
    dlg.MostrarAbrir();
    EXPECT_EQ(dlg.Archivo, QStringLiteral("/datos/empresa.mdb"));
    EXPECT_FALSE(dlg.Cancelado);
    // The first recorded prompt carries the dialog's title and filter, in open mode rather than
    // save.
    EXPECT_EQ(op.Aviso(0).archivo.titulo, QStringLiteral("Buscar Base de Datos"));
    EXPECT_EQ(op.Aviso(0).archivo.filtro, QStringLiteral("Base de Datos de Microsoft Access |*.MDB"));
    EXPECT_FALSE(op.Aviso(0).archivo.guardar);

    dlg.MostrarAbrir();
    // Cancelling sets Cancelado and clears Archivo, even after an earlier choice.
    EXPECT_TRUE(dlg.Cancelado);
    EXPECT_EQ(dlg.Archivo, QString());
}
