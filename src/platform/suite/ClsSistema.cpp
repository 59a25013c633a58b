/*
 * Reports host and user names and starts programs. DividirLineaComandos reads the program name
 * with LeerPrograma and each later argument with LeerArgumento, which applies the backslash and
 * quote rules. EjecutarLinea sends web addresses and non-executable files to the operator port and
 * starts anything else detached. IniciarProceso starts the line detached and throws VbError 53
 * when no process id comes back.
 */
#include "platform/suite/ClsSistema.h"

#include "platform/tipos/VbError.h"
#include "platform/ui/Operador.h"

#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QUrl>
#include <algorithm>
#include <pwd.h>
#include <unistd.h>

namespace vq {

namespace {

// Only space and tab separate arguments; other whitespace stays part of an argument.
bool EsBlanco(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// The program: up to the first blank, quotes grouping and dropped.
QString LeerPrograma(const QString& l, qsizetype& i) {
    QString prog;
    bool comillas = false;
    for (; i < l.size(); ++i) {
        // Quotes toggle grouping and are dropped, and backslashes are kept: "\"C:\\a b\\p.exe\" x"
        // gives C:\a b\p.exe.
        if (l[i] == QLatin1Char('"')) comillas = !comillas;
        else if (EsBlanco(l[i]) && !comillas) break;
        else prog += l[i];
    }
    return prog;
}

QString LeerArgumento(const QString& l, qsizetype& i) {
    QString arg;
    bool comillas = false;
    while (i < l.size()) {
        QChar c = l[i];
        if (c == QLatin1Char('\\')) {
            qsizetype barras = 0;
            while (i < l.size() && l[i] == QLatin1Char('\\')) ++barras, ++i;
            if (i < l.size() && l[i] == QLatin1Char('"')) {
                // Four backslashes before a quote give two, and the quote is left for the next
                // pass to toggle quoting; three give one backslash plus a literal quote, which is
                // consumed here.
                arg += QString(barras / 2, QLatin1Char('\\'));
                if (barras % 2) arg += l[i++];  // escaped quote
            } else {
                arg += QString(barras, QLatin1Char('\\'));
            }
        } else if (c == QLatin1Char('"')) {
            // Inside quotes a doubled quote is literal and quoting continues: a"b""c"d gives
            // ab"cd.
            if (comillas && i + 1 < l.size() && l[i + 1] == QLatin1Char('"')) {
                arg += c;
                i += 2;
            } else {
                comillas = !comillas;
                ++i;
            }
        } else if (EsBlanco(c) && !comillas) {
            break;
        } else {
            arg += c;
            ++i;
        }
    }
    return arg;
}

bool EsDireccion(const QString& p) {
    return p.contains(QStringLiteral("://")) || p.startsWith(QStringLiteral("www."), Qt::CaseInsensitive) ||
           p.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive);
}

}  // namespace

QStringList DividirLineaComandos(const QString& linea) {
    QStringList partes;
    qsizetype i = 0;
    while (i < linea.size() && EsBlanco(linea[i])) ++i;
    // A blank or empty line gives an empty list.
    if (i == linea.size()) return partes;
    partes << LeerPrograma(linea, i);
    for (;;) {
        while (i < linea.size() && EsBlanco(linea[i])) ++i;
        if (i >= linea.size()) break;
        partes << LeerArgumento(linea, i);
    }
    return partes;
}

QString ClsSistema::NombreMaquina() const { return QSysInfo::machineHostName(); }

QString ClsSistema::UsuarioWindows() const {
    // The password entry's name comes first, then USER, then LOGNAME, and finally the numeric user
    // id.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    for (const char* v : {"USER", "LOGNAME"}) {
        QString u = qEnvironmentVariable(v).trimmed();
        if (!u.isEmpty()) return u;
    }
    return QString::number(geteuid());
}

QString ClsSistema::CarpetaSistema() const {
    // Reads only TMPDIR, unlike CarpetaTemporal, which prefers TEMP.
    QString c = qEnvironmentVariable("TMPDIR").trimmed();
    return c.isEmpty() ? QStringLiteral("/tmp") : c;
}

bool ClsSistema::EjecutarLinea(long, const QString&, const QString& linea, const QString& parametros,
                               const QString& carpeta, int) const {
    QStringList partes = DividirLineaComandos(linea);
    // A dummy program "x" makes the first parameter go through argument rules; mid(1) then drops
    // it.
    if (!parametros.trimmed().isEmpty()) partes += DividirLineaComandos(QStringLiteral("x ") + parametros).mid(1);
    // A line such as "\"\"" yields an empty program name and returns false.
    if (partes.isEmpty() || partes.front().isEmpty()) return false;
    const QString programa = partes.takeFirst();
    if (EsDireccion(programa)) return UI().AbrirDocumento(QUrl::fromUserInput(programa));
    const QFileInfo info(programa);
    // An existing file without execute permission is opened as a document; a name that is not a
    // file goes to startDetached.
    if (info.isFile() && !info.isExecutable()) return UI().AbrirDocumento(QUrl::fromLocalFile(info.absoluteFilePath()));
    return QProcess::startDetached(programa, partes, carpeta);
}

qint64 ClsSistema::IniciarProceso(const QString& linea, int) const {
    QStringList partes = DividirLineaComandos(linea);
    qint64 pid = 0;
    if (!partes.isEmpty() && !partes.front().isEmpty()) {
        const QString programa = partes.takeFirst();
        // A failed start leaves pid 0, the same as an empty line.
        if (!QProcess::startDetached(programa, partes, {}, &pid)) pid = 0;
    }
    // Both an empty line and a failed start end here with error 53.
    if (pid == 0) throw VbError(53, QStringLiteral("No se encontró el archivo"));
    return pid;
}

ClsSistema& Sistema() {
    static ClsSistema sistema;
    return sistema;
}

}  // namespace vq
