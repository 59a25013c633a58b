#include "data/TextoSql.h"

#include "platform/ado/sqlite/ReglaTexto.h"
#include "platform/tipos/Variant.h"

#include <QRegularExpression>

namespace textosql {

namespace {

bool EsBlanco(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

bool FechaValida(int a, int m, int d, int h, int mi, int s, QDateTime& fecha) {
    const QDate f(a, m, d);
    const QTime t(h, mi, s);
    if (!f.isValid() || !t.isValid()) return false;
    fecha = QDateTime(f, t);
    return true;
}

int Anio(const QString& a) {
    const int n = a.toInt();
    if (a.size() > 2) return n;
    return n < 30 ? 2000 + n : 1900 + n;  // two-digit years as the suite reads them
}

}  // namespace

double Val(const QString& texto) {
    QString num;
    bool punto = false, digitos = false;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    auto saltar = [&] { while (i < n && EsBlanco(texto[i])) ++i; };
    saltar();
    if (i < n && (texto[i] == u'-' || texto[i] == u'+')) num += texto[i++];
    for (; i < n; ++i) {
        const QChar c = texto[i];
        if (EsBlanco(c)) continue;
        if (c.isDigit() && c.unicode() < 128) { num += c; digitos = true; }
        else if (c == u'.' && !punto) { num += c; punto = true; }
        else break;
    }
    if (!digitos) return 0;
    if (i < n && (texto[i] == u'e' || texto[i] == u'E' || texto[i] == u'd' || texto[i] == u'D')) {
        QString exp = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < n && (texto[j] == u'-' || texto[j] == u'+')) exp += texto[j++];
        bool expDig = false;
        for (; j < n && texto[j].isDigit() && texto[j].unicode() < 128; ++j) { exp += texto[j]; expDig = true; }
        if (expDig) num += exp;
    }
    bool ok = false;
    const double d = num.toDouble(&ok);
    return ok ? d : 0;
}

QString NumeroVal(const QString& texto) { return vq::NumeroATexto(Val(texto)).trimmed(); }

bool LeerFechaTexto(const QString& texto, QDateTime& fecha, bool compacta) {
    static const QString hora = QStringLiteral(R"((?:[ T]+(\d{1,2}):(\d{2})(?::(\d{2}))?)?)");
    static const QRegularExpression dma(QStringLiteral(R"(^(\d{1,2})([/.-])(\d{1,2})\2(\d{4}|\d{2}))") + hora + "$");
    static const QRegularExpression amd(QStringLiteral(R"(^(\d{4})([/.-])(\d{1,2})\2(\d{1,2}))") + hora + "$");
    static const QRegularExpression comp(QStringLiteral(R"(^(\d{4})(\d{2})(\d{2}))") + hora + "$");
    const QString t = texto.trimmed();
    auto tiempo = [](const QRegularExpressionMatch& m, int& h, int& mi, int& s) {
        h = m.captured(5).toInt();
        mi = m.captured(6).toInt();
        s = m.captured(7).toInt();
    };
    int h = 0, mi = 0, s = 0;
    QRegularExpressionMatch m = dma.match(t);
    if (m.hasMatch()) {
        tiempo(m, h, mi, s);
        return FechaValida(Anio(m.captured(4)), m.captured(3).toInt(), m.captured(1).toInt(), h, mi, s, fecha);
    }
    m = amd.match(t);
    if (m.hasMatch()) {
        tiempo(m, h, mi, s);
        return FechaValida(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), h, mi, s, fecha);
    }
    if (!compacta) return false;
    m = comp.match(t);
    if (!m.hasMatch()) return false;
    // The compact form has no separator group: its time groups are 4 to 6.
    return FechaValida(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                       m.captured(5).toInt(), m.captured(6).toInt(), fecha);
}

QString FechaIso(const QDateTime& fecha) { return vq::Variant(fecha).ToString(); }

QString Trim(const QString& texto) {
    qsizetype i = 0, j = texto.size();
    while (i < j && texto[i] == u' ') ++i;
    while (j > i && texto[j - 1] == u' ') --j;
    return texto.mid(i, j - i);
}

QString Comillas(const QString& texto) { return vq::sqlite::LiteralSql(texto); }

QString ValorCadena(const QString& valor) {
    const bool citar = valor.contains(u';') || valor.contains(u'"') || valor.contains(u'\'') ||
                       valor != valor.trimmed() || valor.startsWith(u'{');
    if (!citar) return valor;
    QString v = valor;
    v.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

bool EsDeNombre(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

}  // namespace textosql
