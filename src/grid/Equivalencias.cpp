#include "grid/Equivalencias.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& SeparadorAs() {
    static const QRegularExpression re(QStringLiteral("\\s+as\\s+"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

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

// The alias at the start of `resto` (the text after "as"): a bracketed name,
// or the word up to a blank or a comma. `largo` is how much of `resto` it
// takes; an empty result when it is not a name.
QString LeerAlias(const QString& resto, qsizetype& largo) {
    largo = 0;
    if (resto.startsWith(QLatin1Char('['))) {
        const qsizetype fin = resto.indexOf(QLatin1Char(']'));
        if (fin < 0) return {};
        largo = fin + 1;
        return resto.left(largo);
    }
    while (largo < resto.size() && !resto.at(largo).isSpace() && resto.at(largo) != QLatin1Char(',')) ++largo;
    const QString alias = resto.left(largo);
    return EsNombreSimple(alias) ? QLatin1Char('[') + alias + QLatin1Char(']') : QString();
}

// The last item of `antes` (the text before "as"): from the last "[" when it
// ends in "]", else after its last blank or comma; outer brackets of an
// expression such as "(Cantidad)" are dropped. Empty when it is no column.
QString LeerCampo(const QString& antes) {
    const QString f = antes.trimmed();
    QString campo;
    if (f.endsWith(QLatin1Char(']'))) {
        campo = f.mid(f.lastIndexOf(QLatin1Char('[')));
    } else {
        qsizetype corte = -1;
        for (qsizetype i = f.size() - 1; i >= 0; --i)
            if (f.at(i).isSpace() || f.at(i) == QLatin1Char(',')) { corte = i; break; }
        campo = f.mid(corte + 1);
    }
    while (campo.startsWith(QLatin1Char('(')) && campo.endsWith(QLatin1Char(')')))
        campo = campo.mid(1, campo.size() - 2).trimmed();
    return EsColumna(campo) ? EntreCorchetes(campo) : QString();
}

}  // namespace

Equivalencias ArmarEquivalencias(const QString& sql) {
    Equivalencias eq;
    qsizetype desde = 0;  // start of the text not yet paired
    auto it = SeparadorAs().globalMatch(sql);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.capturedStart() < desde) continue;  // inside an alias already read
        qsizetype largo = 0;
        const QString alias = LeerAlias(sql.mid(m.capturedEnd()), largo);
        const QString campo = LeerCampo(sql.mid(desde, m.capturedStart() - desde));
        if (!alias.isEmpty() && !campo.isEmpty()) eq.push_back({campo, alias});
        desde = m.capturedEnd() + largo;
    }
    eq.push_back({});
    return eq;
}

QString EquiCampo(const Equivalencias& eq, const QString& Campo, int Modo) {
    for (const EquivalenciaCampo& e : eq) {
        const QString& clave = Modo != 0 ? e.Campo : e.Alias;
        if (clave.compare(Campo, Qt::CaseInsensitive) == 0) return Modo != 0 ? e.Alias : e.Campo;
    }
    return Campo;
}
