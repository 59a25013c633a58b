/*
 * Builds the ODBC connection strings for SQL Server and Oracle from a DestinoConexion. Driver
 * name, extra options and connect seconds live in one process-wide Configuracion. The Fijar
 * functions set it, and it is read each time a string is built, so settings must be in place
 * before the connection they should affect. SepararServidor splits the server text into host and
 * port, and ValorOdbc quotes each value. RevisarLimitesOdbc checks name lengths before any
 * connection is tried.
 */
#include "platform/ado/odbc/CadenaOdbc.h"

#include "platform/ado/CadenaConexion.h"
#include "platform/ado/Proveedores.h"
#include "platform/ado/odbc/BackendOdbc.h"
#include "platform/tipos/TextoVisible.h"

#include <algorithm>

namespace vq {

namespace {

struct Configuracion {
    QString controlador;
    QString opciones;
    long segundosConexion = 0;
};

// A function-local static, built on first use and shared by every caller.
Configuracion& Config() {
    static Configuracion c;
    return c;
}

QString Par(const char* clave, const QString& valor) {
    return QLatin1String(clave) + QLatin1Char('=') + ValorOdbc(valor) + QLatin1Char(';');
}

// One to five digits naming 1 to 65535.
bool EsPuerto(const QString& s) {
    if (s.isEmpty() || s.size() > 5) return false;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    const int n = s.toInt();
    return n > 0 && n <= 65535;
}

bool EsFreeTds(const QString& controlador) {
    return controlador.contains(QLatin1String("freetds"), Qt::CaseInsensitive) ||
           controlador.contains(QLatin1String("tdsodbc"), Qt::CaseInsensitive);
}

// "Encrypt=yes ; X=1" -> "Encrypt=yes ; X=1;"
QString Opciones() {
    QString o = Config().opciones.trimmed();
    if (!o.isEmpty() && !o.endsWith(QLatin1Char(';'))) o += QLatin1Char(';');
    return o;
}

}  // namespace

// Values with a semicolon, a brace, an equals sign or an edge space go in braces, each closing
// brace doubled: a;b} becomes {a;b}}}.
QString ValorOdbc(const QString& valor) {
    const bool citar = valor.contains(QLatin1Char(';')) || valor.contains(QLatin1Char('{')) ||
                       valor.contains(QLatin1Char('}')) || valor.contains(QLatin1Char('=')) ||
                       (!valor.isEmpty() && (valor.front().isSpace() || valor.back().isSpace()));
    if (!citar) return valor;
    return QLatin1Char('{') + QString(valor).replace(QLatin1String("}"), QLatin1String("}}")) + QLatin1Char('}');
}

void FijarControladorSqlServer(const QString& nombre, const QString& opciones) {
    Config().controlador = nombre.trimmed();
    Config().opciones = opciones.trimmed();
}

void FijarSegundosConexionOdbc(long segundos) { Config().segundosConexion = std::max(segundos, 0L); }

// Zero, the value until one is set or after any negative setting, falls back to kSegundosConexion.
long SegundosConexionOdbc() { return Config().segundosConexion > 0 ? Config().segundosConexion : kSegundosConexion; }

QString ControladorSqlServer() {
    return Config().controlador.isEmpty() ? QStringLiteral("FreeTDS") : Config().controlador;
}

// Examples: tcp:db1,1500 gives db1 and 1500; [fe80::1]:1500 gives fe80::1 and 1500; fe80::1 stays
// whole, as does db1:x, whose tail is no port.
ServidorOdbc SepararServidor(const QString& servidor) {
    QString s = servidor.trimmed();
    if (s.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive)) s = s.mid(4).trimmed();
    if (s.startsWith(QLatin1Char('['))) {  // "[v6]", "[v6]:port", "[v6],port"
        const qsizetype cierre = s.indexOf(QLatin1Char(']'));
        if (cierre > 1) {
            const QString host = s.mid(1, cierre - 1).trimmed();
            const QString resto = s.mid(cierre + 1).trimmed();
            if (resto.isEmpty()) return {host, {}};
            const QString puerto = resto.mid(1).trimmed();
            if ((resto.front() == QLatin1Char(',') || resto.front() == QLatin1Char(':')) && EsPuerto(puerto))
                return {host, puerto};
        }
        return {s, {}};  // as written: the driver tells what is wrong with it
    }
    // The last comma is used, so host\inst,1433 keeps the instance in the host.
    const qsizetype coma = s.lastIndexOf(QLatin1Char(','));
    if (coma > 0 && EsPuerto(s.mid(coma + 1).trimmed())) return {s.left(coma).trimmed(), s.mid(coma + 1).trimmed()};
    // One colon separates a port; more make a bare IPv6 address ("fe80::1").
    const qsizetype dosPuntos = s.indexOf(QLatin1Char(':'));
    if (dosPuntos > 0 && s.count(QLatin1Char(':')) == 1 && EsPuerto(s.mid(dosPuntos + 1).trimmed()))
        return {s.left(dosPuntos).trimmed(), s.mid(dosPuntos + 1).trimmed()};
    return {s, {}};
}

// The driver a SQL Server connection goes through.
QString ControladorDe(const DestinoConexion& d) {
    // A Driver key in the destination's own string wins over the configured driver.
    const QString propio = d.cadena.Valor(QStringLiteral("Driver")).trimmed();
    return propio.isEmpty() ? ControladorSqlServer() : propio;
}

void RevisarLimitesOdbc(const DestinoConexion& d) {
    const bool oracle = d.motor == Motor::Oracle;
    const QString valor = oracle ? d.servidor : ControladorDe(d);
    const qsizetype limite = oracle ? kLargoOrigenDatos : kLargoControlador;
    // The limit is in UTF-8 bytes, not characters: an accented letter counts twice.
    const qsizetype largo = valor.toUtf8().size();
    if (largo <= limite) return;
    const QString que = oracle ? QStringLiteral("El nombre del origen de datos de Oracle")
                               : QStringLiteral("El nombre del controlador ODBC de SQL Server (clave ControladorODBC "
                                                "del archivo de configuración, o Driver de la cadena de conexión)");
    throw FalloProveedor::Simple(err::kEFail, 0, QStringLiteral("IM010"),
                                 QStringLiteral("%1 ocupa %2 bytes y el administrador de controladores ODBC "
                                                "admite hasta %3: \"%4\". Corríjalo y vuelva a intentarlo.")
                                     .arg(que)
                                     .arg(largo)
                                     .arg(limite)
                                     .arg(Abreviado(valor, 60)),
                                 QStringLiteral("vq.Proveedor"));
}

QString CadenaSqlServer(const DestinoConexion& d) {
    const QString controlador = ControladorDe(d);
    const ServidorOdbc srv = SepararServidor(d.servidor);
    const QString opciones = Opciones();
    QString s = QStringLiteral("DRIVER={") + QString(controlador).replace(QLatin1String("}"), QLatin1String("}}")) +
                QStringLiteral("};");
    // FreeTDS takes the port as a key of its own; other drivers take host,port in SERVER.
    if (EsFreeTds(controlador)) {
        s += Par("SERVER", srv.host);
        // FreeTDS reads a colon in a bare IPv6 host as a port unless one is given.
        const bool ipv6 = srv.host.contains(QLatin1Char(':')) && !srv.host.contains(QLatin1Char('\\'));
        // A host with a colon and no backslash is taken as IPv6 and given port 1433 explicitly; a
        // backslash marks a named instance.
        if (!srv.puerto.isEmpty() || ipv6) s += Par("PORT", srv.puerto.isEmpty() ? QStringLiteral("1433") : srv.puerto);
        // Options that already name a TDS_Version keep theirs; the configured options go last in
        // the string.
        if (!CadenaConexion::Leer(opciones).Tiene(QStringLiteral("TDS_Version")))
            s += Par("TDS_Version", QString::fromLatin1(kVersionTds));
    } else {  // the server's own notation, understood by the other drivers
        s += Par("SERVER", srv.puerto.isEmpty() ? srv.host : srv.host + QLatin1Char(',') + srv.puerto);
    }
    if (!d.baseDatos.isEmpty()) s += Par("DATABASE", d.baseDatos);
    // Example: driver FreeTDS, server db1,1500, database Ventas and user u give
    // DRIVER={FreeTDS};SERVER=db1;PORT=1500;TDS_Version= and
    // kVersionTds;DATABASE=Ventas;UID=u;PWD= and the key, then the options.
    return s + Par("UID", d.usuario) + Par("PWD", d.clave) + opciones;
}

// The Oracle server text is a data source name, so no driver key is given.
QString CadenaOracle(const DestinoConexion& d) {
    return Par("DSN", d.servidor) + Par("UID", d.usuario) + Par("PWD", d.clave);
}

}  // namespace vq
