#pragma once
// Test environment of the look-up lists: the demo company in a temporary
// data folder, opened on the shared database object; the error log in a
// temporary $TEMP; the default query-mask file; a fresh look-up engine; the
// scripted operator.
#include "Impresion.h"
#include "app/ModGlobal.h"
#include "common/BaseDemo.h"
#include "common/OperadorPrueba.h"
#include "common/VariableEntorno.h"
#include "data/ModGlobalDatos.h"
#include "lookup/Lib_ClsCons3.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class PruebaConsultas : public ::testing::Test {
protected:
    void SetUp() override {
        gDBPrincipal.Liberar();
        gLib_ClsCons3.Liberar();
        gUsuarioLogeado = QStringLiteral("DEMO");
        DB_Dll& db = *gDBPrincipal;
        db.gServidor = QStringLiteral("(sqlite)");
        db.gDBName = db.gUsuario = db.gUserPassWord = QStringLiteral("DEMO");
        db.OpenServerADODB(false, 3, {}, false, false);
        ASSERT_TRUE(db.gOpenFlag);
        mascaras = RutaMascaraConsultas();
        ASSERT_TRUE(PrepararMascaraConsultas(mascaras));
        motor().gUsarMascarasConsultas = true;
        motor().gRutaMascaraConsultas = mascaras;
        motor().gConnString = db.gConnString;
    }
    void TearDown() override {
        gLib_ClsCons3.Liberar();
        gDBPrincipal.Liberar();
        gUsuarioLogeado.clear();
    }
    Lib_ClsCons3& motor() { return *gLib_ClsCons3; }

    BaseDemo base;
    QTemporaryDir temporal;
    VariableEntorno temp{"TEMP", temporal.path()};
    VariableEntorno datos{"VI000VE_DATA", base.Carpeta()};
    OperadorPrueba op;
    QString mascaras;
};
