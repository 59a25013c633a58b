#include "grid/Equivalencias.h"

#include "data/TokensSql.h"
#include "platform/ado/sqlite/traductor/SentenciaTsql.h"

namespace {

using tokenssql::Lexema;
using tokenssql::TipoToken;

// The statement's text and its lexemes of code (no blanks, no comments).
struct Codigo {
    const QString& sql;
    std::vector<Lexema> lx;

    QStringView Texto(size_t k) const { return tokenssql::Texto(sql, lx[k]); }
    bool Es(size_t k, const char* palabra) const { return k < lx.size() && tokenssql::EsPalabra(sql, lx[k], palabra); }
    bool Simbolo(size_t k, QLatin1StringView s) const {
        return k < lx.size() && lx[k].tipo == TipoToken::Simbolo && Texto(k) == s;
    }
    // A reserved word, as the translator knows them.
    bool Clave(size_t k) const {
        if (lx[k].tipo != TipoToken::Palabra) return false;
        vq::sqlite::Token palabra{};
        palabra.tipo = TipoToken::Palabra;
        palabra.texto = Texto(k).toString();
        return vq::sqlite::tsql::EsClave(palabra);
    }
    // A name that is no reserved word: plain, [bracketed] or "quoted".
    bool Nombre(size_t k) const { return (lx[k].tipo == TipoToken::Palabra && !Clave(k)) || lx[k].tipo == TipoToken::Citado; }
    // The text from lexeme a to lexeme b, as written.
    QString Entre(size_t a, size_t b) const { return sql.mid(lx[a].inicio, lx[b].fin - lx[a].inicio); }
};

Codigo Leer(const QString& sql) {
    bool leido = true;
    Codigo c{sql, {}};
    for (const Lexema& l : tokenssql::LexemasLeibles(sql, leido))
        if (l.tipo != TipoToken::Espacio && l.tipo != TipoToken::Comentario) c.lx.push_back(l);
    if (!leido) c.lx.clear();  // a text the server cannot read either
    return c;
}

// Items as [first, last] lexeme positions.
using Tramo = std::pair<size_t, size_t>;

// The parenthesis that closes the one at k (or the end).
size_t Cierre(const Codigo& c, size_t k) {
    int nivel = 0;
    for (size_t m = k; m < c.lx.size(); ++m) {
        if (c.Simbolo(m, QLatin1StringView("("))) ++nivel;
        else if (c.Simbolo(m, QLatin1StringView(")")) && --nivel == 0) return m;
    }
    return c.lx.size();
}

// The lexemes from `desde` split at the commas outside parentheses, up to
// the first clause word or closing parenthesis outside them.
std::vector<Tramo> Partes(const Codigo& c, size_t desde) {
    static const char* const fines[] = {"FROM", "INTO", "WHERE", "GROUP", "ORDER", "HAVING", "UNION", "EXCEPT", "INTERSECT"};
    std::vector<Tramo> partes;
    size_t inicio = desde, m = desde;
    for (; m < c.lx.size(); ++m) {
        bool fin = c.Simbolo(m, QLatin1StringView(")"));
        for (const char* w : fines) fin = fin || c.Es(m, w);
        if (fin) break;
        if (c.Simbolo(m, QLatin1StringView(","))) {
            if (m > inicio) partes.emplace_back(inicio, m - 1);
            inicio = m + 1;
        } else if (c.Simbolo(m, QLatin1StringView("("))) {
            m = Cierre(c, m);
        }
    }
    if (m > inicio) partes.emplace_back(inicio, std::min(m, c.lx.size()) - 1);
    return partes;
}

// The select list's items, between SELECT (DISTINCT, TOP n ...) and FROM.
std::vector<Tramo> ItemsSelect(const Codigo& c) {
    if (!c.Es(0, "SELECT")) return {};
    size_t k = 1;
    if (c.Es(k, "DISTINCT") || c.Es(k, "ALL")) ++k;
    if (c.Es(k, "TOP")) {
        k = c.Simbolo(k + 1, QLatin1StringView("(")) ? Cierre(c, k + 1) + 1 : k + 2;
        if (c.Es(k, "PERCENT")) ++k;
        if (c.Es(k, "WITH") && c.Es(k + 1, "TIES")) k += 2;
    }
    return Partes(c, k);
}

// The last AS of the item outside parentheses, or npos.
size_t UltimoAs(const Codigo& c, Tramo t) {
    size_t as = std::string::npos;
    for (size_t m = t.first; m <= t.second; ++m) {
        if (c.Simbolo(m, QLatin1StringView("("))) m = Cierre(c, m);
        else if (c.Es(m, "AS")) as = m;
    }
    return as;
}

// Whether lexeme k ends an operand, so a name after it is an alias.
bool TerminaOperando(const Codigo& c, size_t k) {
    const TipoToken t = c.lx[k].tipo;
    if (c.Es(k, "COLLATE")) return false;
    return c.Nombre(k) || t == TipoToken::Texto || t == TipoToken::Numero || c.Simbolo(k, QLatin1StringView(")")) ||
           c.Es(k, "END");
}

// An alias as written (plain, [bracketed], "quoted" or 'quoted'), bracketed;
// empty when it is no name.
QString LeerAlias(const Codigo& c, size_t k) {
    const QStringView t = c.Texto(k);
    QString nombre;
    if (c.lx[k].tipo == TipoToken::Palabra && !c.Clave(k)) {
        nombre = t.toString();
    } else if (c.lx[k].tipo == TipoToken::Citado || c.lx[k].tipo == TipoToken::Texto) {
        const QChar cierre = t.back();
        nombre = QStringView(c.sql).mid(c.lx[k].desde + 1, c.lx[k].fin - c.lx[k].desde - 2).toString();
        nombre.replace(QString(2, cierre), QString(cierre));
    }
    if (nombre.trimmed().isEmpty() || nombre.contains(QLatin1Char(']'))) return {};
    return QLatin1Char('[') + nombre + QLatin1Char(']');
}

// A column as the statement may name it: name, owner.name, [name].
bool EsColumna(const Codigo& c, Tramo t) {
    if ((t.second - t.first) % 2 != 0) return false;
    for (size_t m = t.first; m <= t.second; m += 2)
        if (!c.Nombre(m) || (m < t.second && !c.Simbolo(m + 1, QLatin1StringView("."))))
            return false;
    return true;
}

// What an alias stands for: a column bracketed, any other expression whole
// and in parentheses, so it reads as one term wherever it is put.
QString LeerCampo(const Codigo& c, Tramo t) {
    const auto grupo = [&c](Tramo x) { return c.Simbolo(x.first, QLatin1StringView("(")) && Cierre(c, x.first) == x.second; };
    const QString todo = c.Entre(t.first, t.second);
    const bool entreParentesis = grupo(t);
    while (grupo(t) && t.second - t.first >= 2) t = {t.first + 1, t.second - 1};
    if (!EsColumna(c, t)) return entreParentesis ? todo : QLatin1Char('(') + todo + QLatin1Char(')');
    if (t.first == t.second && c.Texto(t.first).startsWith(QLatin1Char('"'))) return LeerAlias(c, t.first);
    const QString nombre = c.Entre(t.first, t.second);
    return nombre.contains(QLatin1Char('[')) ? nombre : QLatin1Char('[') + nombre + QLatin1Char(']');
}

// The expression and the alias of an item in any form the server reads:
// "expr AS alias", "alias = expr", "expr alias". False when it has none.
bool PartirItem(const Codigo& c, Tramo t, Tramo& expresion, QString& alias) {
    if (const size_t as = UltimoAs(c, t); as != std::string::npos) {
        if (as == t.first || as + 1 != t.second) return false;
        expresion = {t.first, as - 1};
        alias = LeerAlias(c, t.second);
    } else if (t.second >= t.first + 2 && c.Simbolo(t.first + 1, QLatin1StringView("=")) &&
               (c.Nombre(t.first) || c.lx[t.first].tipo == TipoToken::Texto)) {
        expresion = {t.first + 2, t.second};
        alias = LeerAlias(c, t.first);
    } else if (t.second > t.first && TerminaOperando(c, t.second - 1) && !c.Simbolo(t.second - 1, QLatin1StringView(".")) &&
               (c.Nombre(t.second) || c.lx[t.second].tipo == TipoToken::Texto)) {
        expresion = {t.first, t.second - 1};
        alias = LeerAlias(c, t.second);
    } else {
        return false;
    }
    return !alias.isEmpty();
}

}  // namespace

bool SepararAlias(const QString& elemento, QString& expresion, QString& alias) {
    const Codigo c = Leer(elemento);
    if (c.lx.empty()) return false;
    const size_t as = UltimoAs(c, {0, c.lx.size() - 1});
    if (as == std::string::npos) return false;
    expresion = elemento.left(c.lx[as].inicio);
    alias = elemento.mid(c.lx[as].fin);
    return true;
}

Equivalencias ArmarEquivalencias(const QString& sql) {
    Equivalencias eq;
    const Codigo c = Leer(sql);
    for (const Tramo& item : ItemsSelect(c)) {
        Tramo expresion;
        QString alias;
        if (PartirItem(c, item, expresion, alias)) eq.push_back({LeerCampo(c, expresion), alias});
    }
    eq.push_back({});
    return eq;
}

QString SustituirAlias(const Equivalencias& eq, const QString& elemento) {
    QString expresion, alias;
    if (!SepararAlias(elemento, expresion, alias)) expresion = elemento;
    const Codigo c = Leer(expresion);
    std::vector<tokenssql::Edicion> ediciones;
    for (size_t k = 0; k < c.lx.size(); ++k)
        if (c.lx[k].tipo == TipoToken::Citado && c.Texto(k).startsWith(QLatin1Char('[')))
            if (const QString e = EquiCampo(eq, c.Texto(k).toString(), 0); e != c.Texto(k))
                ediciones.push_back({c.lx[k].inicio, c.lx[k].fin, e});
    if (ediciones.empty()) return elemento;
    return tokenssql::Editar(expresion, ediciones) + elemento.mid(expresion.size());
}

QString EquiCampo(const Equivalencias& eq, const QString& Campo, int Modo) {
    for (const EquivalenciaCampo& e : eq) {
        const QString& clave = Modo != 0 ? e.Campo : e.Alias;
        if (clave.compare(Campo, Qt::CaseInsensitive) == 0) return Modo != 0 ? e.Alias : e.Campo;
    }
    return Campo;
}
