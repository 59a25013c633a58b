/*
 * LeerIni resolves a name to a path with RutaIni and refuses a file that MensajeArchivoExcesivo
 * flags. It reads the file as Windows-1252 and hands the text to BuscarClaveIni, which scans it
 * line by line. A failure at any step gives the default.
 */
#include "platform/suite/ClsIni.h"

#include "platform/tipos/CarpetaDatos.h"
#include "platform/suite/Carpetas.h"
#include "platform/suite/Cp1252.h"

#include "platform/ui/Operador.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringTokenizer>

namespace vq {

namespace {

const QLatin1String kArchivoAjustes("VI000ve.INI");

bool Iguales(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString QuitarComillas(QStringView v) {
    // Quotes are removed only when the same character opens and closes: 'a' gives a, while "a' and
    // a lone " are kept.
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v.toString();
}

QString EnCarpeta(const QString& carpeta, const QString& nombre) {
    return ResolverMayusculas(QDir(carpeta).filePath(nombre));
}

}  // namespace

bool BuscarClaveIni(const QString& texto, const QString& seccion, const QString& clave, QString& valor) {
    const QString buscada = seccion.trimmed(), nombre = clave.trimmed();
    // A blank section or key name never matches.
    if (buscada.isEmpty() || nombre.isEmpty()) return false;
    bool dentro = false;
    bool vista = false;  // the first matching section has been entered
    bool primera = true;
    // Views of the text, no copies: one pass over a large file.
    for (QStringView linea : QStringTokenizer(texto, u'\n')) {
        linea = linea.trimmed();
        // A UTF-8 byte-order mark read as Windows-1252.
        if (primera && linea.startsWith(u"\u00EF\u00BB\u00BF")) linea = linea.mid(3).trimmed();
        primera = false;
        if (linea.isEmpty() || linea.startsWith(QLatin1Char(';'))) continue;
        if (linea.startsWith(QLatin1Char('['))) {
            // Once the first matching section has been entered, the next header of any name ends
            // the search, so a later duplicate section is never read.
            if (vista) return false;  // only the first section of that name counts
            qsizetype fin = linea.indexOf(QLatin1Char(']'));
            // With "[Datos]", fin is 6 and mid(1, 5) gives "Datos"; a header without "]" takes the
            // rest of the line.
            dentro = Iguales(linea.mid(1, fin < 0 ? -1 : fin - 1).trimmed(), buscada);
            vista = dentro;
            continue;
        }
        if (!dentro) continue;
        qsizetype igual = linea.indexOf(QLatin1Char('='));
        // Lines with no "=" or starting with "=" are skipped.
        if (igual <= 0) continue;
        if (Iguales(linea.left(igual).trimmed(), nombre)) {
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
        // If the variable names a folder that lacks the file, the search falls through to the data
        // folder. If it names a file, it stands only for the settings file.
        if (QFileInfo(env).isDir()) {
            QString r = EnCarpeta(env, archivo);
            if (QFileInfo::exists(r)) return r;
        } else if (archivo.compare(kArchivoAjustes, Qt::CaseInsensitive) == 0) {
            return ResolverMayusculas(env);
        }
    }
    QString r = EnCarpeta(CarpetaDatos(), archivo);
    if (QFileInfo::exists(r)) return r;
    // The program-folder path is returned whether or not the file exists there.
    return EnCarpeta(CarpetaPrograma(), archivo);
}

QString ClsIni::LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                        const QString& porDefecto) const {
    const QString ruta = RutaIni(archivo);
    if (const QString exceso = MensajeArchivoExcesivo(ruta); !exceso.isEmpty()) {
        // A function-local set shared by all calls, so a path is warned about once per run.
        static QSet<QString> avisados;  // once per file and run, not once per key
        if (!avisados.contains(ruta)) UI().MsgBox(exceso, mb::Exclamation, QStringLiteral("Archivo de configuración"));
        avisados.insert(ruta);
        return porDefecto;
    }
    QString texto;
    if (!LeerArchivoCp1252(ruta, texto)) return porDefecto;
    QString valor;
    return BuscarClaveIni(texto, seccion, clave, valor) ? valor : porDefecto;
}

ClsIni& Ini() {
    static ClsIni ini;
    return ini;
}

}  // namespace vq
