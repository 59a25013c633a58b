#pragma once
// Provider selection: which engine a connection string names, and the
// factories that open a backend for it. A test can register its own factory
// (a fake backend that loses its link or fails with chosen numbers). Without
// one, server engines open through the ODBC backend (odbc/BackendOdbc.h).
#include "platform/ado/Backend.h"
#include "platform/ado/CadenaConexion.h"
#include "platform/ado/Motor.h"

#include <functional>
#include <memory>

namespace vq {

struct DestinoConexion {
    Motor motor = kMotorPorDefecto;
    QString archivo;    // SQLite: the database file
    QString servidor;   // SQL Server: server; Oracle: the data source
    QString baseDatos;  // the catalog's name (SQLite: the Database value or the file's base name)
    QString usuario;    // Open's arguments when given, else the string's
    QString clave;
    CadenaConexion cadena;
};

using FabricaBackend = std::function<std::unique_ptr<Backend>(const DestinoConexion&)>;

// Reads the connection string and decides the engine. Raises FalloProveedor
// for an Access file or a missing Jet file, VbError 3706 for an unknown provider.
DestinoConexion ElegirDestino(const QString& cadena, const QString& usuario = {}, const QString& clave = {});

// The engine a connection string reaches, from its provider alone (no file
// is looked at, nothing is raised): Oracle for its providers, SQL Server for
// its own, the embedded file for a Jet file or the server "(sqlite)",
// kMotorPorDefecto for any other text. The one place a destination's engine
// is decided: ElegirDestino reads it the same way.
Motor MotorDeDestino(const QString& cadena);

// Opens a backend for the destination with the factory registered for its engine.
std::unique_ptr<Backend> CrearBackend(const DestinoConexion& destino);

// Replaces the factory of an engine; an empty function restores the default.
void RegistrarFabrica(Motor motor, FabricaBackend fabrica);

// The SQL Server driver's name and the extra "key=value;..." text appended to
// every SQL Server connection string: set once from the local settings;
// "FreeTDS" and nothing until then. An empty name restores the default.
void FijarControladorSqlServer(const QString& nombre, const QString& opciones = {});
// How long a server open waits for the server's answer; 0 restores the
// default (kSegundosConexion). Only tests shorten it.
void FijarSegundosConexionOdbc(long segundos);

// Told while an embedded file of an earlier schema is brought up to date on
// open, from 0 to 100 (the share of the work done; 100 once committed), and
// again with the same share a few times a second during a long step.
void AlActualizarEsquema(std::function<void(int porcentaje)> aviso);
// Told (true) a few times a second while a call on an embedded file waits
// for another program's lock, and once (false) when that call ends.
void AlEsperarBloqueo(std::function<void(bool esperando)> aviso);
// The schema version the program brings an embedded file to, and the text of
// the stock section that does it (its CREATE statements name what a file of
// an earlier version still lacks).
int VersionEsquemaEmbebido();
QString SeccionStockEmbebida();
// The whole schema a new embedded file is made with (db/schema.sql).
QString EsquemaEmbebido();

// The host part of a SQL Server name in any notation (host:port, host,port,
// [v6]:port, host\instance).
QString HostDelServidor(const QString& servidor);

}  // namespace vq
