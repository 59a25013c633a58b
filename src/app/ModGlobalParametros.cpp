// The parameter string the programs of the suite hand each other, the
// machine key and the local settings file.
#include "app/ModGlobal.h"

#include "data/TextoSql.h"
#include "platform/suite/ClsIni.h"
#include "platform/suite/ClsSistema.h"
#include "platform/suite/ClsUtil.h"

namespace {

bool EsBlanco(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Position of the "=" that closes the key found at p; -1 when the text there
// is only the start of a longer key.
qsizetype IgualTrasClave(const QString& cadena, qsizetype p) {
    while (p < cadena.size() && EsBlanco(cadena[p])) ++p;
    return p < cadena.size() && cadena[p] == QLatin1Char('=') ? p : -1;
}

}  // namespace

bool BuscarParametro(const QString& cadena, const QString& clave, QString& valor) {
    if (clave.isEmpty()) return false;
    for (qsizetype p = cadena.indexOf(clave, 0, Qt::CaseInsensitive); p >= 0;
         p = cadena.indexOf(clave, p + 1, Qt::CaseInsensitive)) {
        const qsizetype igual = IgualTrasClave(cadena, p + clave.size());
        if (igual < 0) continue;
        const qsizetype fin = cadena.indexOf(QLatin1Char(';'), igual + 1);
        valor = cadena.mid(igual + 1, fin < 0 ? -1 : fin - igual - 1).trimmed();
        return true;
    }
    return false;
}

QString LeerParametro(const QString& cadena, const QString& clave) {
    QString valor;
    return BuscarParametro(cadena, clave, valor) ? valor : QString();
}

QString UsuarioDeParametros(const QString& cadena) {
    const QString logeado = LeerParametro(cadena, QStringLiteral("@UsuarioLogeado"));
    return logeado.isEmpty() ? LeerParametro(cadena, QStringLiteral("@Usuario")) : logeado;
}

std::optional<QString> ClaveDeParametros(const QString& cadena) {
    QString clave;
    if (!BuscarParametro(cadena, QStringLiteral("@Password"), clave)) return std::nullopt;
    if (clave.compare(LeerParametro(cadena, QStringLiteral("@DbName")), Qt::CaseInsensitive) == 0)
        return QStringLiteral("* *");
    return clave;
}

QString ArmarCadenaParametros(const QString& servidor, const QString& base, const QString& usuario,
                              const QString& clave) {
    return QStringLiteral("@server=") + servidor + QStringLiteral("; @dbname= ") + base +
           QStringLiteral("; @usuario= ") + usuario + QStringLiteral("; @Password= ") + clave +
           QStringLiteral("; @ParametroAdicional=; @Caja=1;duno@");
}

QString ArchivoIni() { return QStringLiteral("VI000ve.INI"); }

QString FormarClaveMaquina(const QString& maquina, const QString& usuario) {
    const QString clave = maquina.toUpper() + QLatin1Char('|') + usuario.toUpper();
    return clave.trimmed().size() > 50 ? clave.left(50) : clave;
}

QString ClaveMaquina() { return FormarClaveMaquina(vq::Sistema().NombreMaquina(), vq::Sistema().UsuarioWindows()); }

QString ClaveMaquinaBaseDeDatos() {
    return vq::Sistema().NombreMaquina().toUpper() + QLatin1Char('|') + vq::Sistema().UsuarioWindows().toUpper() +
           QStringLiteral("BaseDeDatos");
}

QString SeccionEstilo(const QString& baseDatos) {
    return vq::Sistema().UsuarioWindows().toUpper() + QLatin1Char('_') + baseDatos.toUpper() + QStringLiteral("Styles");
}

QString CadenaParametrosDesdeIni() {
    const vq::ClsUtil& u = vq::Util();
    const QString seccion = ClaveMaquinaBaseDeDatos();
    auto leer = [&](const char* clave, const QString& defecto, bool codificado) {
        QString v = vq::Ini().LeerIni(ArchivoIni(), seccion, QString::fromLatin1(clave), defecto);
        if (codificado) v = u.Desencriptar(v);
        return u.QuitarCaracteres(v, QStringLiteral("|"));
    };
    const QString servidor = leer("Servidor", {}, false);
    const QString base = leer("DbName", {}, false);
    const QString usuario = leer("Usuario", u.Encriptar(QStringLiteral("FstAylh")), true);
    const QString clave = leer("UserPassWord", u.Encriptar(QStringLiteral("pardelo")), true);
    return ArmarCadenaParametros(servidor, base, usuario, clave);
}

double FlatToolbarsIni() {
    return textosql::Val(vq::Ini().LeerIni(ArchivoIni(), ClaveMaquina(), QStringLiteral("FlatToolbars"),
                                           QStringLiteral("1")));
}

QString ControladorOdbcIni() {
    return vq::Ini().LeerIni(ArchivoIni(), ClaveMaquina(), QStringLiteral("ControladorODBC"), QStringLiteral("FreeTDS"));
}

QString OpcionesOdbcIni() { return vq::Ini().LeerIni(ArchivoIni(), ClaveMaquina(), QStringLiteral("OpcionesODBC"), {}); }

QString EstiloIni(const QString& baseDatos) {
    return vq::Ini().LeerIni(QStringLiteral("vi000ve.ini"), SeccionEstilo(baseDatos), QStringLiteral("Styles"),
                             QStringLiteral("4"));
}

QString ExtraerServidor(const QString& texto) {
    const qsizetype barra = texto.indexOf(QLatin1Char('/'));
    return barra < 0 ? texto : texto.mid(barra + 1);
}
