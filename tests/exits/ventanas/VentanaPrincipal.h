#pragma once
// The main window on the demo database, started from a parameter string as
// the program is, with the scripted operator.
#include "exits/EntornoExits.h"
#include "exits/frmVaroviv_OZARIZU_DOVADI.h"
#include "common/EstadoSesion.h"
#include "common/Teclado.h"
#include "grid/DiRaRiruUDB.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

inline const QString kSesion = "@server=(sqlite);@dbname=DEMO;@usuario=DEMO;@Password=demo;";
inline const QString kArticulo = "                    10061";

class VentanaPrincipal : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciarSesion();
        gLib_ClsCons3.Liberar();
    }
    void TearDown() override {
        if (v) v->Form_Unload();
        v.reset();
        ReiniciarSesion();
    }
    void Iniciar(const QString& claves) {
        v = std::make_unique<frmVaroviv_OZARIZU_DOVADI>(kSesion + claves);
        v->Form_Load();
        v->show();
        v->activateWindow();
        QApplication::processEvents();
    }
    QString Caja(const char* campo) const { return v->Campo(campo).Text(); }
    vq::FlexGrid& Grilla() const { return *v->DiRaRiru1->MsFlexGrid; }
    vq::TextBox& Editor() const { return *v->DiRaRiru1->txtEdit; }
    // The grid row of an article and batch; -1 when not shown.
    int FilaDe(const QString& articulo, const QString& lote) const {
        for (int r = 1; r < Grilla().Rows(); ++r)
            if (Grilla().TextMatrix(r, 1).trimmed() == articulo && Grilla().TextMatrix(r, 3) == lote) return r;
        return -1;
    }
    // Types a quantity into the transfer column of a row and confirms it.
    void Transferir(int fila, const QString& cantidad) {
        Grilla().SetRow(fila);
        Grilla().SetCol(8);
        Escribir(&Grilla(), cantidad.left(1));
        Escribir(&Editor(), cantidad.mid(1));
        Enter(&Editor());
    }
    int Contar(const QString& sql) const { return base.Valor(sql).toInt(); }
    // Types the saved demo transfer 0001-00000001-X into the header, each
    // box confirmed with Enter, as the operator recalls it.
    void RecuperarTecleando(frmVaroviv_OZARIZU_DOVADI& w) {
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        vq::TextBox& sucursal = w.Campo("SUCURSAL");
        sucursal.setFocus();
        QApplication::processEvents();
        for (const char* texto : {"1", "1", "X"}) {
            auto* caja = dynamic_cast<vq::TextBox*>(QApplication::focusWidget());
            ASSERT_NE(caja, nullptr);
            caja->selectAll();
            Escribir(caja, texto);
            Enter(caja);
            QApplication::processEvents();
        }
        ASSERT_TRUE(w.ModoModificacion);
    }
    // The delete key of the command bar, on whatever has the focus.
    void F6() {
        Tecla(QApplication::focusWidget(), Qt::Key_F6);
        QApplication::processEvents();
    }

    BaseDemo base;
    QTemporaryDir temporal;
    VariableEntorno temp{"TEMP", temporal.path()};
    VariableEntorno datos{"VI000VE_DATA", base.Carpeta()};
    VariableEntorno ini{"VI000VE_INI", temporal.filePath("no-existe.ini")};
    OperadorPrueba op;
    std::unique_ptr<frmVaroviv_OZARIZU_DOVADI> v;
};

