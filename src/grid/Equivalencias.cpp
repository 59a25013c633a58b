#include "grid/Equivalencias.h"

#include <QRegularExpression>

namespace {

bool EsNombreSimple(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[\\p{L}_#@$][\\p{L}\\p{N}_#@$]*$"));
    return re.match(s).hasMatch();
}

// A column as the statement may name it: name, owner.name, [name].
bool EsColumna(const QString& s) {
    static const QRegularExpression re(
        QStringLiteral("^([\\p{L}_#@$][\\p{L}\\p{N}_#@$]*\\.)*([\\p{L}_#@$][\\p{L}\\p{N}_#@$]*|\\[[^\\]]+\\])$"));
    return re.match(s).hasMatch();
}

QString EntreCorchetes(QString s) {
    s = s.trimmed();
    return s.contains(QLatin1Char('[')) ? s : QLatin1Char('[') + s + QLatin1Char(']');
}

// Runs over `s` from `desde`, calling `alto(i)` at every character outside
// quotes, brackets and parentheses; returns the first position where it
// answers true, or -1.
template <class F>
qsizetype NivelSuperior(const QString& s, qsizetype desde, F alto) {
    QChar cierre;
    int parentesis = 0;
    for (qsizetype i = desde; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (!cierre.isNull()) {
            if (c == cierre) cierre = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            cierre = c;
        } else if (c == QLatin1Char('[')) {
            cierre = QLatin1Char(']');
        } else if (c == QLatin1Char('(')) {
            ++parentesis;
        } else if (c == QLatin1Char(')')) {
            --parentesis;
        } else if (parentesis == 0 && alto(i)) {
            return i;
        }
    }
    return -1;
}

bool EsPalabra(const QString& s, qsizetype i, QLatin1StringView palabra) {
    const auto letra = [&](qsizetype k) {
        return k >= 0 && k < s.size() && (s.at(k).isLetterOrNumber() || s.at(k) == QLatin1Char('_'));
    };
    return !letra(i - 1) && !letra(i + palabra.size()) &&
           QStringView(s).mid(i, palabra.size()).compare(palabra, Qt::CaseInsensitive) == 0;
}

// The select list's items, between SELECT (and DISTINCT, TOP n) and FROM.
QStringList ItemsSelect(const QString& sql) {
    static const QRegularExpression inicio(
        QStringLiteral("^\\s*SELECT\\s+((DISTINCT|ALL)\\s+)?(TOP\\s*\\(?\\s*\\d+\\s*\\)?(\\s+PERCENT)?\\s+)?"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = inicio.match(sql);
    if (!m.hasMatch()) return {};
    const qsizetype desde = m.capturedEnd();
    qsizetype hasta = NivelSuperior(sql, desde, [&](qsizetype i) { return EsPalabra(sql, i, QLatin1StringView("FROM")); });
    if (hasta < 0) hasta = sql.size();
    QStringList items;
    qsizetype a = desde;
    const QString lista = sql.left(hasta);
    for (qsizetype c; (c = NivelSuperior(lista, a, [&](qsizetype i) { return lista.at(i) == QLatin1Char(','); })) >= 0;
         a = c + 1)
        items << lista.mid(a, c - a);
    items << lista.mid(a);
    return items;
}

// A name as an alias may be written: plain, [bracketed], "quoted" or
// 'quoted'; bracketed in the result, empty when it is no name.
QString LeerAlias(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.size() >= 2) {
        const QChar a = t.front(), z = t.back();
        const bool corchetes = a == QLatin1Char('[') && z == QLatin1Char(']');
        const bool comillas = (a == QLatin1Char('"') || a == QLatin1Char('\'')) && z == a;
        const QString dentro = t.mid(1, t.size() - 2);
        if (corchetes && !dentro.contains(QLatin1Char(']'))) return t;
        if (comillas && !dentro.isEmpty() && !dentro.contains(a)) return QLatin1Char('[') + dentro + QLatin1Char(']');
    }
    return EsNombreSimple(t) ? QLatin1Char('[') + t + QLatin1Char(']') : QString();
}

// True when the text is one group in parentheses, "(...)".
bool EntreParentesis(const QString& s) {
    return s.startsWith(QLatin1Char('(')) &&
           NivelSuperior(s, 0, [](qsizetype) { return true; }) < 0 && s.endsWith(QLatin1Char(')'));
}

// What an alias stands for: a column bracketed, any other expression whole
// and in parentheses, so it reads as one term wherever it is put.
QString LeerCampo(const QString& expresion) {
    QString campo = expresion.trimmed();
    if (campo.isEmpty()) return {};
    QString nucleo = campo;
    while (EntreParentesis(nucleo)) nucleo = nucleo.mid(1, nucleo.size() - 2).trimmed();
    if (EsColumna(nucleo)) return EntreCorchetes(nucleo);
    return EntreParentesis(campo) ? campo : QLatin1Char('(') + campo + QLatin1Char(')');
}

}  // namespace

bool SepararAlias(const QString& elemento, QString& expresion, QString& alias) {
    qsizetype as = -1;
    NivelSuperior(elemento, 0, [&](qsizetype i) {
        if (EsPalabra(elemento, i, QLatin1StringView("AS"))) as = i;
        return false;
    });
    if (as < 0) return false;
    expresion = elemento.left(as);
    alias = elemento.mid(as + 2);
    return true;
}

Equivalencias ArmarEquivalencias(const QString& sql) {
    Equivalencias eq;
    for (const QString& item : ItemsSelect(sql)) {
        QString expresion, texto;
        if (!SepararAlias(item, expresion, texto)) continue;
        const QString alias = LeerAlias(texto);
        const QString campo = LeerCampo(expresion);
        if (!alias.isEmpty() && !campo.isEmpty()) eq.push_back({campo, alias});
    }
    eq.push_back({});
    return eq;
}

QString SustituirAlias(const Equivalencias& eq, const QString& elemento) {
    QString expresion, alias;
    if (!SepararAlias(elemento, expresion, alias)) expresion = elemento;
    static const QRegularExpression nombre(QStringLiteral("\\[[^\\]]*\\]"));
    QString r;
    qsizetype desde = 0;
    for (auto it = nombre.globalMatch(expresion); it.hasNext();) {
        const auto m = it.next();
        r += expresion.mid(desde, m.capturedStart() - desde) + EquiCampo(eq, m.captured(), 0);
        desde = m.capturedEnd();
    }
    r += expresion.mid(desde);
    return r == expresion ? elemento : r + elemento.mid(expresion.size());
}

QString EquiCampo(const Equivalencias& eq, const QString& Campo, int Modo) {
    for (const EquivalenciaCampo& e : eq) {
        const QString& clave = Modo != 0 ? e.Campo : e.Alias;
        if (clave.compare(Campo, Qt::CaseInsensitive) == 0) return Modo != 0 ? e.Alias : e.Campo;
    }
    return Campo;
}
