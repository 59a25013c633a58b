/*
 * Reads and rewrites the column-width file. Lineas splits the file into non-blank lines and takes
 * two fields from each with Campo. LeerAnchos keeps the lines of one table and turns their
 * "|"-separated text into numbers. GrabarAnchos writes every other line back, appends the table's
 * new line and swaps the file in through a temporary twin.
 */
#include "lookup/AnchoColumnas.h"

#include "platform/tipos/CarpetaDatos.h"
#include "platform/suite/Carpetas.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Cp1252.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QFile>
#include <QStringList>

namespace {

// One field of a comma-separated line: quoted (up to the closing quote) or
// bare (up to the comma). `pos` moves past the field and its comma.
QString Campo(const QString& linea, qsizetype& pos) {
    while (pos < linea.size() && linea[pos] == QLatin1Char(' ')) ++pos;
    QString v;
    // A quoted field keeps its inner spaces and a bare one is trimmed. For "VT_X","1200|800|", the
    // first call returns VT_X with pos past its comma, and the second returns 1200|800| with pos
    // at the end.
    if (pos < linea.size() && linea[pos] == QLatin1Char('"')) {
        const qsizetype fin = linea.indexOf(QLatin1Char('"'), pos + 1);
        v = linea.mid(pos + 1, fin < 0 ? -1 : fin - pos - 1);
        // A missing closing quote takes the rest of the line.
        pos = fin < 0 ? linea.size() : fin + 1;
        // Anything between the closing quote and the next comma is skipped.
        const qsizetype coma = linea.indexOf(QLatin1Char(','), pos);
        pos = coma < 0 ? linea.size() : coma + 1;
    } else {
        const qsizetype coma = linea.indexOf(QLatin1Char(','), pos);
        v = linea.mid(pos, coma < 0 ? -1 : coma - pos).trimmed();
        pos = coma < 0 ? linea.size() : coma + 1;
    }
    return v;
}

struct Linea {
    QString tabla, anchos;
};

std::vector<Linea> Lineas(const QString& ruta) {
    std::vector<Linea> r;
    QString texto;
    // A missing or unreadable file gives no lines.
    if (!vq::LeerArchivoCp1252(vq::ResolverMayusculas(ruta), texto)) return r;
    // Accepts both CR LF and LF line ends.
    for (const QString& l : texto.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        if (l.trimmed().isEmpty()) continue;
        qsizetype pos = 0;
        Linea x;
        x.tabla = Campo(l, pos);
        // A line with only one field gets an empty widths text.
        x.anchos = Campo(l, pos);
        r.push_back(x);
    }
    return r;
}

}  // namespace

QString RutaAnchoColumnas() {
    return vq::Util().NormalizarRuta(vq::CarpetaDatos()) + QStringLiteral("CONSULTASLEN.VQX");
}

QString ClaveAnchos(const QString& tabla) {
    if (tabla.compare(QLatin1String("Stk_ma_articulos"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("VT_MA_ARTICULOS");
    return tabla;
}

std::vector<std::vector<long>> LeerAnchos(const QString& ruta, const QString& tabla) {
    std::vector<std::vector<long>> r;
    for (const Linea& l : Lineas(ruta)) {
        if (l.tabla.compare(tabla, Qt::CaseInsensitive) != 0) continue;
        std::vector<long> anchos;
        const QStringList partes = l.anchos.split(QLatin1Char('|'));
        // The text ends with "|": the last piece is not a width.
        for (qsizetype i = 0; i + 1 < partes.size(); ++i) {
            // For example, "1200|x|800|" keeps only the piece before "x".
            if (!vq::Util().EsNumerico(partes[i])) break;
            // The value from ANumero is divided by 10000 and truncated toward zero by the cast.
            anchos.push_back(static_cast<long>(vq::Util().ANumero(partes[i]) / 10000));
        }
        // A line whose first piece is not a number still adds an empty list.
        r.push_back(anchos);
    }
    return r;
}

bool GrabarAnchos(const QString& ruta, const QString& tabla, const std::vector<long>& anchos) {
    const QString real = vq::ResolverMayusculas(ruta);
    QString texto;
    // Every line of another table is written back re-quoted. All lines of this table, in any
    // letter case, are dropped.
    for (const Linea& l : Lineas(real))
        if (l.tabla.compare(tabla, Qt::CaseInsensitive) != 0)
            texto += QLatin1Char('"') + l.tabla + QStringLiteral("\",\"") + l.anchos + QStringLiteral("\"\r\n");
    QString lista;
    for (long a : anchos) lista += QString::number(a) + QLatin1Char('|');
    // The table's new line goes last, with a "|" after each width. An empty list writes
    // "table","".
    texto += QLatin1Char('"') + tabla + QStringLiteral("\",\"") + lista + QStringLiteral("\"\r\n");
    // The twin sits in the same folder as the file, so the rename stays within that folder.
    const QString aux = QFileInfo(real).absolutePath() + QStringLiteral("/CONSULTASLEN.AUX");
    // Any old twin is removed first so the write starts from nothing.
    QFile::remove(aux);
    if (!vq::EscribirArchivoCp1252(aux, texto)) return false;
    QFile::remove(real);
    // The file is recreated as CONSULTASLEN.VQX in upper case, whatever the letter case of the
    // path it was found under.
    return QFile::rename(aux, QFileInfo(real).absolutePath() + QStringLiteral("/CONSULTASLEN.VQX"));
}
