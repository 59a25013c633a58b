/*
 * Gives the program and temporary folders and turns suite paths into Linux form.
 * ResolverMayusculas walks a path one name at a time. It replaces each name that does not exist as
 * given with the first directory entry that equals it without regard to case.
 */
#include "platform/suite/Carpetas.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDir>
#include <QFileInfo>

namespace vq {

namespace {

QString Entorno(const char* nombre) { return qEnvironmentVariable(nombre).trimmed(); }

}  // namespace

QString CarpetaPrograma() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // Without an application object, it reads the Linux /proc/self/exe link instead.
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

QString CarpetaTemporal() {
    for (const char* v : {"TEMP", "TMPDIR"}) {
        QString c = Entorno(v);
        if (!c.isEmpty()) return c;
    }
    return QStringLiteral("/tmp");
}

QString RutaLocal(const QString& ruta) {
    QString r = ruta;
    return r.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString ResolverMayusculas(const QString& ruta) {
    // A path that exists as given is returned at once, with no directory listing.
    if (ruta.isEmpty() || QFileInfo::exists(ruta)) return ruta;
    const bool absoluta = ruta.startsWith(QLatin1Char('/'));
    // SkipEmptyParts collapses doubled slashes and drops a trailing one.
    const QStringList partes = ruta.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString actual = absoluta ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < partes.size(); ++i) {
        QDir dir(actual.isEmpty() ? QStringLiteral(".") : actual);
        QString nombre = partes[i];
        if (!dir.exists(nombre)) {
            // Hidden and system entries are listed too, so dot-files can match; when several
            // entries differ only in case, the first in list order wins.
            const QStringList hallados = dir.entryList({}, QDir::AllEntries | QDir::Hidden | QDir::System);
            auto it = std::find_if(hallados.begin(), hallados.end(), [&](const QString& h) {
                return h.compare(nombre, Qt::CaseInsensitive) == 0;
            });
            // One unmatched name returns the original path unchanged.
            if (it == hallados.end()) return ruta;
            nombre = *it;
        }
        // Avoids a doubled slash after the root: "/ETC/Hosts" becomes "/" then "/etc" then
        // "/etc/hosts".
        actual = (actual.isEmpty() || actual.endsWith(QLatin1Char('/'))) ? actual + nombre
                                                                        : actual + QLatin1Char('/') + nombre;
    }
    return actual;
}

}  // namespace vq
