#pragma once
// Test environment of the look-up lists: the demo company signed in as DEMO
// (common/EntornoDemo.h), the default query-mask file and a fresh look-up
// engine on the shared connection.
#include "Impresion.h"
#include "app/ModGlobal.h"
#include "common/EntornoDemo.h"
#include "lookup/Lib_ClsCons3.h"

class PruebaConsultas : public PruebaDemo {
protected:
    void SetUp() override {
        gLib_ClsCons3.Liberar();
        PruebaDemo::SetUp();
        if (HasFatalFailure()) return;
        mascaras = RutaMascaraConsultas();
        ASSERT_TRUE(PrepararMascaraConsultas(mascaras));
        motor().gUsarMascarasConsultas = true;
        motor().gRutaMascaraConsultas = mascaras;
        motor().gConnString = db().gConnString;
    }
    void TearDown() override {
        gLib_ClsCons3.Liberar();
        PruebaDemo::TearDown();
    }
    Lib_ClsCons3& motor() { return *gLib_ClsCons3; }

    QString mascaras;
};
