#include "platform/suite/ClsIni.h"

#include "platform/ado/CarpetaDatos.h"
#include "platform/suite/Carpetas.h"
#include "platform/suite/Cp1252.h"

#include <QDir>
#include <QFileInfo>

namespace vq {

namespace {

const QLatin1String kArchivoAjustes("VI000ve.INI");

bool Iguales(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString QuitarComillas(const QString& v) {
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

QString EnCarpeta(const QString& carpeta, const QString& nombre) {
    return ResolverMayusculas(QDir(carpeta).filePath(nombre));
}

}  // namespace

bool BuscarClaveIni(const QString& texto, const QString& seccion, const QString& clave, QString& valor) {
    if (seccion.trimmed().isEmpty() || clave.trimmed().isEmpty()) return false;
    bool dentro = false;
    bool vista = false;  // the first matching section has been entered
    const QStringList lineas = texto.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lineas.size(); ++n) {
        QString linea = lineas[n].trimmed();
        // A UTF-8 byte-order mark read as Windows-1252.
        if (n == 0 && linea.startsWith(QStringLiteral("\u00EF\u00BB\u00BF"))) linea = linea.mid(3).trimmed();
        if (linea.isEmpty() || linea.startsWith(QLatin1Char(';'))) continue;
        if (linea.startsWith(QLatin1Char('['))) {
            if (vista) return false;  // only the first section of that name counts
            qsizetype fin = linea.indexOf(QLatin1Char(']'));
            dentro = Iguales(linea.mid(1, fin < 0 ? -1 : fin - 1).trimmed(), seccion.trimmed());
            vista = dentro;
            continue;
        }
        if (!dentro) continue;
        qsizetype igual = linea.indexOf(QLatin1Char('='));
        if (igual <= 0) continue;
        if (Iguales(linea.left(igual).trimmed(), clave.trimmed())) {
            valor = QuitarComillas(linea.mid(igual + 1).trimmed());
            return true;
        }
    }
    return false;
}

QString ClsIni::RutaIni(const QString& archivo) const {
    if (archivo.contains(QLatin1Char('/')) || archivo.contains(QLatin1Char('\\')))
        return ResolverMayusculas(RutaLocal(archivo));
    const QString env = qEnvironmentVariable("VI000VE_INI").trimmed();
    if (!env.isEmpty()) {
        if (QFileInfo(env).isDir()) {
            QString r = EnCarpeta(env, archivo);
            if (QFileInfo::exists(r)) return r;
        } else if (Iguales(archivo, kArchivoAjustes)) {
            return ResolverMayusculas(env);
        }
    }
    QString r = EnCarpeta(CarpetaDatos(), archivo);
    if (QFileInfo::exists(r)) return r;
    return EnCarpeta(CarpetaPrograma(), archivo);
}

QString ClsIni::LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                        const QString& porDefecto) const {
    QString texto;
    if (!LeerArchivoCp1252(RutaIni(archivo), texto)) return porDefecto;
    QString valor;
    return BuscarClaveIni(texto, seccion, clave, valor) ? valor : porDefecto;
}

ClsIni& Ini() {
    static ClsIni ini;
    return ini;
}

}  // namespace vq
