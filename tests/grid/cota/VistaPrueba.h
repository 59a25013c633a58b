#pragma once
// The bounds' grid over the test view V_PRUEBA_GRILLA of n rows (and what
// `mas` makes after them), in a data folder of its own, loaded; and its
// release, the data folder restored.
#include "Medicion.h"
#include "TablaPrueba.h"
#include "common/BaseDemo.h"
#include "common/BasesGuardadas.h"
#include "data/ModGlobalDatos.h"
#include "grid/DiRaRiruUDB.h"

struct VistaPrueba {
    BaseDemo* base = nullptr;
    DiRaRiruUDB* grilla = nullptr;
    QByteArray previo;

    void Crear(int filas, const QString& mas = {}) {
        FijarNucleo();
        previo = qgetenv("VI000VE_DATA");
        base = new BaseDemo(BaseDemo::Contenido::SoloEsquema);
        base->UsarComoCarpetaDatos();
        CargarGuardada(*base, TablaPrueba(filas) + mas);
        gUsuarioLogeado = "DEMO";
        grilla = new DiRaRiruUDB;
        grilla->pConnString = kCadenaDemo;
        grilla->SetSql("SELECT * FROM V_PRUEBA_GRILLA");
        grilla->LoadDiRARiru();
    }
    void Liberar() {
        delete grilla;
        delete base;
        gDBPrincipal.Liberar();
        qputenv("VI000VE_DATA", previo);
    }
};
