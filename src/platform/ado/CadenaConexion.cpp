#include "platform/ado/CadenaConexion.h"

namespace vq {

namespace {

// Reads a quoted value starting at s[i] (the opening quote); i ends after the
// closing quote.
QString LeerEntreComillas(const QString& s, qsizetype& i) {
    const QChar abre = s[i];
    const QChar cierra = abre == QLatin1Char('{') ? QLatin1Char('}') : abre;
    QString v;
    ++i;
    while (i < s.size()) {
        if (s[i] == cierra) {
            if (i + 1 < s.size() && s[i + 1] == cierra) {
                v += cierra;
                i += 2;
                continue;
            }
            ++i;
            return v;
        }
        v += s[i++];
    }
    return v;  // unterminated: the rest of the text
}

}  // namespace

QString CadenaConexion::Normalizar(const QString& clave) {
    QString k;
    for (QChar c : clave)
        if (!c.isSpace()) k += c.toLower();
    if (k == QLatin1String("uid")) return QStringLiteral("userid");
    if (k == QLatin1String("pwd")) return QStringLiteral("password");
    return k;
}

CadenaConexion CadenaConexion::Leer(const QString& s) {
    CadenaConexion c;
    qsizetype i = 0;
    while (i < s.size()) {
        qsizetype igual = s.indexOf(QLatin1Char('='), i);
        qsizetype pc = s.indexOf(QLatin1Char(';'), i);
        if (igual < 0 || (pc >= 0 && pc < igual)) {  // a piece without "=": skipped
            if (pc < 0) break;
            i = pc + 1;
            continue;
        }
        QString clave = Normalizar(s.mid(i, igual - i));
        i = igual + 1;
        while (i < s.size() && s[i].isSpace() && s[i] != QLatin1Char(';')) ++i;
        QString valor;
        if (i < s.size() && (s[i] == QLatin1Char('"') || s[i] == QLatin1Char('\'') || s[i] == QLatin1Char('{'))) {
            valor = LeerEntreComillas(s, i);
            qsizetype fin = s.indexOf(QLatin1Char(';'), i);
            i = fin < 0 ? s.size() : fin + 1;
        } else {
            qsizetype fin = s.indexOf(QLatin1Char(';'), i);
            if (fin < 0) fin = s.size();
            valor = s.mid(i, fin - i).trimmed();
            i = fin + 1;
        }
        if (!clave.isEmpty()) c.pares_.append({clave, valor});
    }
    return c;
}

QString CadenaConexion::Valor(const QString& clave) const {
    const QString k = Normalizar(clave);
    for (qsizetype i = pares_.size() - 1; i >= 0; --i)
        if (pares_[i].first == k) return pares_[i].second;
    return {};
}

bool CadenaConexion::Tiene(const QString& clave) const {
    const QString k = Normalizar(clave);
    for (const auto& p : pares_)
        if (p.first == k) return true;
    return false;
}

}  // namespace vq
