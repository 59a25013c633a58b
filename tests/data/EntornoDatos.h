#pragma once
// Test environment of the database object: a demo database in a temporary
// data folder, the scripted operator, fresh session globals, and the fake
// server (common/ServidorFalso.h).
#include "common/BaseDemo.h"
#include "common/EstadoSesion.h"
#include "common/OperadorPrueba.h"
#include "common/ServidorFalso.h"
#include "data/DB_Dll.h"
#include "data/DialogoConexion.h"
#include "platform/ado/Proveedores.h"
#include "platform/suite/Cp1252.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A connection dialog that answers with fixed values and keeps what it was shown.
class DialogoFalso : public DialogoConexion {
public:
    DatosConexion respuesta;
    std::vector<DatosConexion> mostrados;
    void Mostrar(DatosConexion& d) override {
        mostrados.push_back(d);
        d = respuesta;
    }
};

class PruebaDatos : public ::testing::Test {
protected:
    explicit PruebaDatos(BaseDemo::Contenido contenido = BaseDemo::Contenido::Demo) : base(contenido) {}

    void SetUp() override {
        previo_ = qgetenv("VI000VE_DATA");
        base.UsarComoCarpetaDatos();
        ReiniciarSesion();
        gUsuarioLogeado = "DEMO";
        gClaveUsuario = "demo";
        gSesion.NombreEjecutable = "Varoviv_OZARIZU_DOVADI";
    }
    void TearDown() override {
        ReiniciarSesion();
        InstalarDialogoConexion(nullptr);
        qputenv("VI000VE_DATA", previo_);
    }

    // Opens the shared instance on the embedded demo database, as the start-up does.
    DB_Dll& AbrirPrincipal(const QString& base = "DEMO") {
        DB_Dll& db = *gDBPrincipal;
        db.gServidor = "(sqlite)";
        db.gDBName = db.gUsuario = db.gUserPassWord = base;
        db.OpenServerADODB(false, 3, {}, true, true);
        EXPECT_TRUE(db.gOpenFlag);
        return db;
    }

    // Opens the shared instance on the fake server.
    DB_Dll& AbrirFalso(const QString& base = "EMPRESA") {
        DB_Dll& db = *gDBPrincipal;
        db.gServidor = "SRV01";
        db.gDBName = db.gUsuario = db.gUserPassWord = base;
        db.OpenServerADODB(false, 3, {}, true, true);
        EXPECT_TRUE(db.gOpenFlag);
        return db;
    }

    // The error log as bytes ("" when missing).
    QByteArray Registro(const QString& ruta = {}) const {
        QFile f(ruta.isEmpty() ? base.Carpeta() + "/VQERR.LOG" : ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    BaseDemo base;
    OperadorPrueba op;

private:
    QByteArray previo_;
};
