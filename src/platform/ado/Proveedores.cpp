#include "platform/ado/Proveedores.h"

#include "platform/tipos/CarpetaDatos.h"
#include "platform/ado/odbc/BackendOdbc.h"
#include "platform/ado/odbc/CadenaOdbc.h"
#include "platform/ado/sqlite/ActualizacionEsquema.h"
#include "platform/ado/sqlite/EsperaBloqueo.h"
#include "platform/ado/sqlite/BackendSqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <mutex>

namespace vq {

namespace {

const QString kFuente = QStringLiteral("vq.Proveedor");

// The factories tests register in place of the real backends: connections
// are opened from several threads (a grid's idle reads, the ODBC tests).
std::mutex mutexFabricas;
std::map<Motor, FabricaBackend>& Fabricas() {
    static std::map<Motor, FabricaBackend> fabricas;
    return fabricas;
}

FabricaBackend Fabrica(Motor m) {
    const std::lock_guard<std::mutex> cierre(mutexFabricas);
    const auto f = Fabricas().find(m);
    return f == Fabricas().end() ? FabricaBackend() : f->second;
}

// The embedded file <data folder>/<name>.sqlite, its name matched without
// regard to case.
QString ArchivoIncorporado(const QString& nombre) {
    QDir dir(CarpetaDatos());
    const QString buscado = nombre + QStringLiteral(".sqlite");
    if (!dir.exists(buscado)) {
        for (const QString& f : dir.entryList(QDir::Files))
            if (f.compare(buscado, Qt::CaseInsensitive) == 0) return dir.filePath(f);
    }
    return dir.filePath(buscado);
}

// The name with each control character written as its code (\x01).
QString Visible(const QString& nombre) {
    QString r;
    for (const QChar c : nombre)
        r += c.category() == QChar::Other_Control ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                                                  : QString(c);
    return r;
}

FalloProveedor FalloAbrir(const QString& descripcion, long nativo = 4060, const QString& estado = "42000") {
    return FalloProveedor::Simple(err::kEFail, nativo, estado, descripcion, kFuente);
}

DestinoConexion Incorporada(DestinoConexion d) {
    QString nombre = d.cadena.Valor(QStringLiteral("Database"));
    if (nombre.trimmed().isEmpty()) nombre = d.cadena.Valor(QStringLiteral("Initial Catalog"));
    nombre = nombre.trimmed();
    if (nombre.isEmpty())
        throw FalloAbrir(QStringLiteral("No se indicó la base de datos a abrir (clave Database)."));
    // A control character does not show in a message: the name would read as
    // another database's.
    if (std::any_of(nombre.cbegin(), nombre.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        throw FalloAbrir(QStringLiteral("El nombre de base de datos \"%1\" no es válido: tiene caracteres de control.")
                             .arg(Visible(nombre)));
    if (nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\')) || nombre.startsWith(QLatin1Char('.')))
        throw FalloAbrir(QStringLiteral("El nombre de base de datos \"%1\" no es válido.").arg(nombre));
    d.motor = Motor::Sqlite;
    d.baseDatos = nombre;
    d.archivo = ArchivoIncorporado(nombre);
    return d;
}

bool EsArchivoAccess(const QString& ruta) {
    const QString ext = QFileInfo(ruta).suffix().toLower();
    if (ext == QLatin1String("mdb") || ext == QLatin1String("accdb") || ext == QLatin1String("mde")) return true;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray cabecera = f.read(32);
    return cabecera.contains("Standard Jet DB") || cabecera.contains("Standard ACE DB");
}

DestinoConexion Jet(DestinoConexion d) {
    const QString ruta = QString(d.cadena.Valor(QStringLiteral("Data Source")).trimmed())
                             .replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (ruta.isEmpty())
        throw FalloAbrir(QStringLiteral("No se indicó el archivo de base de datos (clave Data Source)."), 3044,
                         QStringLiteral("3044"));
    if (EsArchivoAccess(ruta))
        throw FalloAbrir(QStringLiteral("Los archivos de Microsoft Access no se pueden abrir en esta versión del "
                                        "programa: \"%1\". Use una base de datos SQLite.").arg(ruta),
                         3343, QStringLiteral("3343"));
    if (!QFileInfo(ruta).isFile())
        throw FalloAbrir(QStringLiteral("No se encuentra el archivo \"%1\".").arg(ruta), 3024,
                         QStringLiteral("3024"));
    d.motor = Motor::Sqlite;
    d.archivo = ruta;
    d.baseDatos = QFileInfo(ruta).completeBaseName();
    return d;
}

// Which family of providers a connection string names.
enum class Familia { SqlServer, Oracle, Jet, Ninguna };

Familia FamiliaDe(const CadenaConexion& c) {
    const QString proveedor = c.Valor(QStringLiteral("Provider")).trimmed().toLower();
    const auto es = [&](const char* prefijo) { return proveedor.startsWith(QLatin1String(prefijo)); };
    if (es("sqloledb") || es("sqlncli") || es("msoledbsql")) return Familia::SqlServer;
    if (es("oraoledb") || es("msdaora")) return Familia::Oracle;
    if (es("microsoft.jet.oledb") || es("microsoft.ace.oledb")) return Familia::Jet;
    return Familia::Ninguna;
}

// A SQL Server string's server: Server, else Data Source.
QString ServidorSql(const CadenaConexion& c) {
    const QString servidor = c.Valor(QStringLiteral("Server"));
    return (servidor.trimmed().isEmpty() ? c.Valor(QStringLiteral("Data Source")) : servidor).trimmed();
}

bool ServidorIncorporado(const QString& servidor) {
    return servidor.compare(QLatin1String("(sqlite)"), Qt::CaseInsensitive) == 0;
}

}  // namespace

Motor MotorDeDestino(const QString& texto) {
    const CadenaConexion c = CadenaConexion::Leer(texto);
    switch (FamiliaDe(c)) {
    case Familia::SqlServer: return ServidorIncorporado(ServidorSql(c)) ? Motor::Sqlite : Motor::SqlServer;
    case Familia::Oracle: return Motor::Oracle;
    case Familia::Jet: return Motor::Sqlite;
    case Familia::Ninguna: break;
    }
    return kMotorPorDefecto;
}

DestinoConexion ElegirDestino(const QString& texto, const QString& usuario, const QString& clave) {
    DestinoConexion d;
    d.cadena = CadenaConexion::Leer(texto);
    d.usuario = usuario.isEmpty() ? d.cadena.Valor(QStringLiteral("User Id")) : usuario;
    d.clave = clave.isEmpty() ? d.cadena.Valor(QStringLiteral("Password")) : clave;
    switch (FamiliaDe(d.cadena)) {
    case Familia::SqlServer:
        if (ServidorIncorporado(ServidorSql(d.cadena))) return Incorporada(d);
        d.motor = Motor::SqlServer;
        d.servidor = ServidorSql(d.cadena);
        d.baseDatos = d.cadena.Valor(QStringLiteral("Database")).trimmed();
        return d;
    case Familia::Oracle:
        d.motor = Motor::Oracle;
        d.servidor = d.cadena.Valor(QStringLiteral("Data Source")).trimmed();
        return d;
    case Familia::Jet: return Jet(d);
    case Familia::Ninguna: break;
    }
    throw VbError(err::kProviderNotFound,
                  QStringLiteral("No se encuentra el proveedor \"%1\". Es posible que no esté instalado "
                                 "correctamente.").arg(d.cadena.Valor(QStringLiteral("Provider"))),
                  QStringLiteral("vq.Connection"));
}

std::unique_ptr<Backend> CrearBackend(const DestinoConexion& d) {
    const FabricaBackend f = Fabrica(d.motor);
    if (f) return f(d);
    if (d.motor == Motor::Sqlite) return CrearBackendSqlite(d);
    return CrearBackendOdbc(d);
}

void RegistrarFabrica(Motor motor, FabricaBackend fabrica) {
    const std::lock_guard<std::mutex> cierre(mutexFabricas);
    Fabricas()[motor] = std::move(fabrica);
}

void AlActualizarEsquema(std::function<void(int porcentaje)> aviso) { sqlite::AlActualizar(std::move(aviso)); }

void AlEsperarBloqueo(std::function<void(bool esperando)> aviso) { sqlite::AlEsperarBloqueo(std::move(aviso)); }

int VersionEsquemaEmbebido() { return sqlite::VersionEsquema(); }

QString SeccionStockEmbebida() { return sqlite::SeccionStockEsquema(); }

QString EsquemaEmbebido() { return sqlite::EsquemaCompleto(); }

QString HostDelServidor(const QString& servidor) { return SepararServidor(servidor).host; }

}  // namespace vq
