#pragma once
// Test environment on the demo company: the demo database in a temporary
// data folder, opened on the shared database object as the start-up opens it
// and signed in as DEMO; the error log in a temporary $TEMP; the scripted
// operator. The exits' and the look-up lists' environments start from it.
#include "common/BaseDemo.h"
#include "common/EstadoSesion.h"
#include "common/OperadorPrueba.h"
#include "common/VariableEntorno.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Opens a database object on the embedded company database of the data folder.
inline void AbrirDemo(DB_Dll& db, const QString& nombre = QStringLiteral("DEMO")) {
    db.gServidor = QStringLiteral("(sqlite)");
    db.gDBName = db.gUsuario = db.gUserPassWord = nombre;
    db.OpenServerADODB(false, 3, {}, false, false);
    ASSERT_TRUE(db.gOpenFlag);
}

class PruebaDemo : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciarSesion();
        gUsuarioLogeado = QStringLiteral("DEMO");
        AbrirDemo(*gDBPrincipal);
    }
    void TearDown() override { ReiniciarSesion(); }
    DB_Dll& db() { return *gDBPrincipal; }

    BaseDemo base;
    QTemporaryDir temporal;
    VariableEntorno temp{"TEMP", temporal.path()};
    VariableEntorno datos{"VI000VE_DATA", base.Carpeta()};
    OperadorPrueba op;
};
