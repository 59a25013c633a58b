#include "platform/ado/odbc/CadenaOdbc.h"

#include "platform/ado/Proveedores.h"

namespace vq {

namespace {

QString& Controlador() {
    static QString nombre;
    return nombre;
}

QString Par(const char* clave, const QString& valor) {
    return QLatin1String(clave) + QLatin1Char('=') + ValorOdbc(valor) + QLatin1Char(';');
}

bool SoloDigitos(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

// "tcp:host\inst,1433" -> host\inst and 1433.
void SepararServidor(QString servidor, QString& host, QString& puerto) {
    servidor = servidor.trimmed();
    if (servidor.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive)) servidor = servidor.mid(4);
    host = servidor;
    puerto.clear();
    for (QChar sep : {QLatin1Char(','), QLatin1Char(':')}) {
        const qsizetype i = servidor.lastIndexOf(sep);
        if (i > 0 && SoloDigitos(servidor.mid(i + 1).trimmed())) {
            host = servidor.left(i).trimmed();
            puerto = servidor.mid(i + 1).trimmed();
            return;
        }
    }
}

}  // namespace

QString ValorOdbc(const QString& valor) {
    const bool citar = valor.contains(QLatin1Char(';')) || valor.contains(QLatin1Char('{')) ||
                       valor.contains(QLatin1Char('}')) || valor.contains(QLatin1Char('=')) ||
                       (!valor.isEmpty() && (valor.front().isSpace() || valor.back().isSpace()));
    if (!citar) return valor;
    return QLatin1Char('{') + QString(valor).replace(QLatin1String("}"), QLatin1String("}}")) + QLatin1Char('}');
}

void FijarControladorSqlServer(const QString& nombre) { Controlador() = nombre.trimmed(); }

QString ControladorSqlServer() {
    return Controlador().isEmpty() ? QStringLiteral("FreeTDS") : Controlador();
}

QString CadenaSqlServer(const DestinoConexion& d) {
    QString controlador = d.cadena.Valor(QStringLiteral("Driver")).trimmed();
    if (controlador.isEmpty()) controlador = ControladorSqlServer();
    QString host, puerto;
    SepararServidor(d.servidor, host, puerto);
    QString s = QStringLiteral("DRIVER={") + QString(controlador).replace(QLatin1String("}"), QLatin1String("}}")) +
                QStringLiteral("};") + Par("SERVER", host);
    if (!puerto.isEmpty()) s += Par("PORT", puerto);
    if (!d.baseDatos.isEmpty()) s += Par("DATABASE", d.baseDatos);
    return s + Par("UID", d.usuario) + Par("PWD", d.clave);
}

QString CadenaOracle(const DestinoConexion& d) {
    return Par("DSN", d.servidor) + Par("UID", d.usuario) + Par("PWD", d.clave);
}

}  // namespace vq
