// Option lists and file lists of the look-up engine.
#include "EntornoConsultas.h"
#include "common/Teclado.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/suite/Cp1252.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {

// Same environment as the list tests.
class Opciones : public PruebaConsultas {};

// Each row as its text with + when it is ticked and - when it is not, so checks and texts are
// compared in one list.
QStringList Textos(const Lib_FrmCons3& f) {
    QStringList r;
    for (int i = 0; i < f.Filas(); ++i)
        r << (f.Fila(i)->checkState(0) == Qt::Checked ? "+" : "-") + f.Fila(i)->text(0);
    return r;
}

TEST_F(Opciones, CheckOpcionesDevuelveLasTildadas) {
    op->ManejarModalDe<Lib_FrmCons3>([](Lib_FrmCons3& f) {
        EXPECT_EQ(f.windowTitle(), "Colores");
        EXPECT_EQ(f.ListView1->headerItem()->text(0), "Colores");
        EXPECT_FALSE(f.CmdNueva->isVisibleTo(&f));
        EXPECT_EQ(Textos(f), (QStringList{"+Rojo", "-Verde", "+Azul"}));
        f.Fila(0)->setCheckState(0, Qt::Unchecked);
        f.Fila(1)->setCheckState(0, Qt::Checked);
        Tecla(f.ListView1, Qt::Key_Return);
    });
    motor().CampoDevuelto = QStringLiteral("sin tocar");
    // A leading 1 or 0 on each option sets its starting tick and is not shown. The call returns an
    // empty string; the ticked texts come back in Valores in list order.
    EXPECT_EQ(motor().CheckOpciones(QStringLiteral("Colores"), nullptr, {"1Rojo", "0Verde", "1Azul"}), "");
    ASSERT_TRUE(motor().Valores.has_value());
    EXPECT_EQ(*motor().Valores, (QStringList{"Verde", "Azul"}));
    // CheckOpciones does not touch CampoDevuelto.
    EXPECT_EQ(motor().CampoDevuelto, "sin tocar");
}

TEST_F(Opciones, MenuOpcionesConUnaSolaOpcion) {
    op->ManejarModalDe<Lib_FrmCons3>([](Lib_FrmCons3& f) {
        EXPECT_EQ(Textos(f), QStringList{"-Unica"});
        f.ListView1->setCurrentItem(f.Fila(0));
        Tecla(f.ListView1, Qt::Key_Return);
    });
    // A single option still opens the window; the text of the chosen row is returned.
    EXPECT_EQ(motor().MenuOpciones(QStringLiteral("Elija"), {QStringLiteral("Unica")}), "Unica");
}

TEST_F(Opciones, ConsultaDesdeArchivo) {
    const QString ruta = base.Carpeta() + QStringLiteral("/lineas.txt");
    // Written in Cp1252, so the ñ checks that lines are read back in that encoding.
    ASSERT_TRUE(vq::EscribirArchivoCp1252(ruta, QStringLiteral("primera\r\nsegunda ñ\r\n")));
    op->ManejarModalDe<Lib_FrmCons3>([](Lib_FrmCons3& f) {
        EXPECT_EQ(Textos(f), (QStringList{"-primera", "-segunda ñ"}));
        f.ListView1->setCurrentItem(f.Fila(1));
        Tecla(f.ListView1, Qt::Key_Return);
    });
    EXPECT_EQ(motor().ConsultaDesdeArchivo(QStringLiteral("Lineas"), ruta), "segunda ñ");

    const QString falta = base.Carpeta() + QStringLiteral("/no.txt");
    op->ResponderMsgBox(vq::mb::OK, QStringLiteral("No existe el archivo ") + falta +
                                        QStringLiteral(" que desea consultar consulta "));
    // A missing file shows the message and returns an empty string.
    EXPECT_EQ(motor().ConsultaDesdeArchivo(QStringLiteral("Lineas"), falta), "");
}

TEST_F(Opciones, MascaraSinConfigurarAvisaYNoMuestraVentana) {
    QFile f(mascaras);
    ASSERT_TRUE(f.open(QIODevice::Append));
    // A mask record for V_TA_Unidad, appended to the query-mask file.
    f.write(RegistroMascara(QStringLiteral("X"), QStringLiteral("V_TA_Unidad"), QStringLiteral("|Descripcion|")));
    f.close();
    op->ResponderMsgBox(vq::mb::OK, QStringLiteral("Debe configurar la consulta para esta tabla"));
    motor().CampoDevuelto = QStringLiteral("IdUnidad");
    QString cb, where = QStringLiteral("a=1");
    motor().ConsultaSearch(QStringLiteral("V_TA_Unidad"), nullptr, {}, cb, where);
    EXPECT_EQ(op.Aviso(0).titulo, "Aviso al operador");
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::Information);
    EXPECT_EQ(motor().CampoDevuelto, "IdUnidad");
    // Even with no window, the caller's condition comes back wrapped in blanks and brackets, and
    // CampoDevuelto is kept.
    EXPECT_EQ(where, " (a=1) ");
}

}  // namespace
