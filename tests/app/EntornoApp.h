#pragma once
// Test environment of the shared services: a demo company database (and the
// statistics database) in a temporary data folder, the error log in a
// temporary $TEMP, the scripted operator, fresh session globals, and a
// scripted server for what the embedded engine never reports.
#include "app/ModGlobal.h"
#include "common/BaseDemo.h"
#include "common/EstadoSesion.h"
#include "common/OperadorPrueba.h"
#include "common/ServidorFalso.h"
#include "common/VariableEntorno.h"
#include "platform/ado/Proveedores.h"
#include "platform/suite/Cp1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The session, the configuration, the connections and the statement lists
// as a fresh process has them.
inline void ReiniciarGlobales() {
    ReiniciarSesion();
    gListaCampos.clear();
    gSentencias.clear();
}

// A result of the given columns and rows.
inline vq::ResultadoEjecucion Resultado(const QStringList& columnas, const std::vector<std::vector<vq::Variant>>& filas) {
    return Filas(columnas, filas);
}

// A server that answers through a function: it may return rows or throw a
// FalloProveedor with the errors it should report. Installed for SQL Server
// while it lives.
class ServidorGuionado {
public:
    std::function<vq::ResultadoEjecucion(const QString&)> responder;
    std::vector<QString> sentencias;

    ServidorGuionado() {
        vq::RegistrarFabrica(vq::Motor::SqlServer, [this](const vq::DestinoConexion&) -> std::unique_ptr<vq::Backend> {
            return std::make_unique<Backend>(*this);
        });
    }
    ~ServidorGuionado() { vq::RegistrarFabrica(vq::Motor::SqlServer, {}); }
    ServidorGuionado(const ServidorGuionado&) = delete;
    ServidorGuionado& operator=(const ServidorGuionado&) = delete;

private:
    class Backend : public vq::Backend {
    public:
        explicit Backend(ServidorGuionado& s) : s_(s) {}
        vq::ResultadoEjecucion Ejecutar(const QString& texto) override {
            s_.sentencias.push_back(texto);
            return s_.responder ? s_.responder(texto) : vq::ResultadoEjecucion{};
        }

    private:
        ServidorGuionado& s_;
    };
};

class PruebaApp : public ::testing::Test {
protected:
    explicit PruebaApp(BaseDemo::Contenido contenido = BaseDemo::Contenido::Demo, const QString& nombre = "DEMO")
        : base(contenido, nombre), nombre_(nombre) {}

    void SetUp() override {
        base.UsarComoCarpetaDatos();
        ReiniciarGlobales();
        gSesion.NombreEjecutable = "Varoviv_OZARIZU_DOVADI";
    }
    void TearDown() override { ReiniciarGlobales(); }

    // The shared instance on the embedded company database, as the start-up
    // opens it (login and password are the database's name).
    DB_Dll& AbrirPrincipal() { return Abrir(*gDBPrincipal, nombre_, "(sqlite)"); }
    DB_Dll& AbrirEstadisticas() { return Abrir(*gDBEstadisticas, "KT_RESUMENDIARI", "(sqlite)"); }
    // The shared instance on the scripted server.
    DB_Dll& AbrirGuionado() { return Abrir(*gDBPrincipal, "EMPRESA", "SRV01"); }

    static DB_Dll& Abrir(DB_Dll& db, const QString& nombre, const QString& servidor) {
        db.gServidor = servidor;
        db.gDBName = db.gUsuario = db.gUserPassWord = nombre;
        db.OpenServerADODB(false, 3, {}, false, false);
        EXPECT_TRUE(db.gOpenFlag) << nombre.toStdString();
        return db;
    }

    QString RutaLog() const { return temporal.filePath("VQERR.LOG"); }
    QByteArray Log() const {
        QFile f(RutaLog());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    BaseDemo base;
    QTemporaryDir temporal;
    VariableEntorno temp{"TEMP", temporal.path()};
    VariableEntorno datos{"VI000VE_DATA", base.Carpeta()};
    OperadorPrueba op;

private:
    QString nombre_;
};
