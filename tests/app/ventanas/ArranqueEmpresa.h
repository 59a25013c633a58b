// The start-up on the company file EMPRESA of the demo's content, with no
// connection dialog: what the start-up tests of the database file share.
#pragma once
#include "app/EntornoApp.h"
#include "app/ModInicio.h"
#include "data/DialogoConexion.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/suite/ClsAvance.h"

inline constexpr int kSesion = -1;  // Iniciar's result when the operator signed in

inline const QString kParametrosEmpresa = "@server=(sqlite); @dbname=EMPRESA; @usuario=DEMO; @Password=demo;";

class ArranqueEmpresa : public PruebaApp {
protected:
    ArranqueEmpresa() : PruebaApp(BaseDemo::Contenido::Demo, "EMPRESA") {}

    void SetUp() override {
        PruebaApp::SetUp();
        InstalarDialogoConexion(nullptr);
        gLib_ClsCons3.Liberar();
    }
    void TearDown() override {
        vq::Avance().Cerrar();
        PruebaApp::TearDown();
    }

    // The start-up's end code; kSesion when it signed in.
    static int Iniciar(const QString& parametros = kParametrosEmpresa) {
        QString cadena;
        try {
            IniciarAplicacion(false, parametros, cadena, 3);
            return kSesion;
        } catch (const vq::FinPrograma& fin) {
            return fin.Codigo();
        }
    }
};
