// Equalities of a column and a text of A-Z, digits and signs. The rule
// takes the text's letters in either case and blanks after it; NOCASE
// takes the case only. So NOCASE's equality, which every index serves in
// its order, is exact while the file holds no such text with blanks after
// it: the faster text uses it, and the statement's checks say when it may.
// A check for a column that leads an index is a seek of it. For the columns
// an index holds after it, the check looks only where the columns before
// them are NOCASE-equal to their texts: a row with blanks in several is
// found by the check of the first of them, and the query's other conditions
// (joined by AND) leave out every other row anyway.
#include "platform/ado/sqlite/traductor/Igualdades.h"

#include "platform/ado/sqlite/ReglaTexto.h"

#include <algorithm>
#include <map>

namespace vq::sqlite::tsql {

namespace {

// At most this many spellings of a text's Spanish letters in their cases.
constexpr qsizetype kMaxVariantes = 16;

// Every spelling the file holds of the texts of the last equality of
// `cadena` (one table's columns in the order of an index's keys, the first
// leading it) among the rows where each column before it holds one of its
// own, as a subquery: for each column, each text, and each stored text
// between it and the text followed by "!" (blanks and control characters
// sort before it), found one seek after the other within the spellings of
// the columns before it, that is the text with blanks after it. The
// column's NOCASE takes the letters' case.
QString Deletreos(const std::vector<const Igualdad*>& cadena) {
    QStringList comunes, previas;
    QString e;
    for (const Igualdad* g : cadena) {
        e = comunes.isEmpty() ? QStringLiteral("vq_e") : QStringLiteral("vq_e%1").arg(comunes.size());
        QStringList filas;
        for (const QString& v : g->valores) filas << QStringLiteral("(%1, %1)").arg(LiteralSql(v));
        QStringList donde = previas;
        donde << QStringLiteral("%1 COLLATE NOCASE > %2.v AND %1 COLLATE NOCASE < %2.b || '!'").arg(g->columna, e);
        comunes << QStringLiteral("%1(v, b) AS (VALUES %2 UNION ALL SELECT (SELECT min(%3 COLLATE NOCASE) FROM %4 WHERE "
                                  "%5), %1.b FROM %1 WHERE %1.v IS NOT NULL)")
                       .arg(e, filas.join(QStringLiteral(", ")), g->columna, g->tabla, donde.join(QStringLiteral(" AND ")));
        previas << QStringLiteral("%1 COLLATE NOCASE IN (SELECT v FROM %2 WHERE rtrim(v) = b COLLATE NOCASE)").arg(g->columna, e);
    }
    return QStringLiteral("WITH RECURSIVE %1 SELECT v FROM %2 WHERE rtrim(v) = b COLLATE NOCASE")
        .arg(comunes.join(QStringLiteral(", ")), e);
}

// Every spelling the file holds of `valor` after any number of blanks (and
// with blanks after it) in the column of `tabla` that leads an index: the
// runs of blanks the column's texts start with, found one seek each, then
// the spellings after each run as Deletreos finds them.
QString DeletreosConBlancosAntes(const QString& tabla, const QString& columna, const QString& valor) {
    return QStringLiteral("WITH RECURSIVE vq_i(p) AS (VALUES('') UNION ALL SELECT p || ' ' FROM vq_i WHERE EXISTS "
                          "(SELECT 1 FROM %3 WHERE %2 COLLATE NOCASE >= p || ' ' AND %2 COLLATE NOCASE < p || '!')), "
                          "vq_e(v, b) AS (SELECT p || %1, p || %1 FROM vq_i UNION ALL SELECT (SELECT min(%2 COLLATE NOCASE) "
                          "FROM %3 WHERE %2 COLLATE NOCASE > vq_e.v AND %2 COLLATE NOCASE < vq_e.b || '!'), vq_e.b "
                          "FROM vq_e WHERE vq_e.v IS NOT NULL) SELECT v FROM vq_e WHERE rtrim(v) = b COLLATE NOCASE")
        .arg(LiteralSql(valor), columna, tabla);
}

// The column inside LTRIM(RTRIM(c)), RTRIM(LTRIM(c)) or LTRIM(c) at S
// a..b: its S positions, {-1, -1} for any other operand.
std::pair<int, int> SinBlancosAntes(Sentencia& st, int a, int b) {
    const auto llamada = [&](int x, int y, const char* f) { return st.Es(x, f) && st.Sim(x + 1, "(") && st.pareja[x + 1] == y; };
    bool ltrim = false;
    while (llamada(a, b, "LTRIM") || llamada(a, b, "RTRIM")) {
        ltrim = ltrim || st.Es(a, "LTRIM");
        a += 2, --b;
    }
    return ltrim && EsColumna(st, a, b) ? std::pair{a, b} : std::pair{-1, -1};
}

// Whether the file holds the text with blanks after it in the column,
// among the rows where `previas` (NOCASE equalities) hold.
QString ConBlancos(const QString& tabla, const QString& columna, const QString& valor, const QStringList& previas) {
    QStringList condiciones = previas;
    condiciones << QStringLiteral("%1 COLLATE NOCASE > %2 AND %1 COLLATE NOCASE < %3 AND rtrim(%1) = %2 COLLATE NOCASE")
                       .arg(columna, LiteralSql(valor), LiteralSql(valor + QLatin1Char('!')));
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(tabla, condiciones.join(QStringLiteral(" AND ")));
}

// The longest run of an index's keys, from its first, that the equalities
// `grupo` (indexes into `igualdades`, one query's conditions on one table)
// compare: those equalities in the index's order.
std::vector<size_t> Prefijo(const std::vector<Igualdad>& igualdades, const std::vector<size_t>& grupo) {
    std::vector<size_t> mejor;
    for (size_t g : grupo)
        for (const auto& [indice, posicion] : igualdades[g].declarada->indices) {
            if (posicion != 0) continue;
            std::vector<size_t> run{g};
            for (bool sigue = true; sigue;) {
                sigue = false;
                for (size_t h : grupo)
                    for (const auto& [otro, p] : igualdades[h].declarada->indices)
                        if (otro == indice && p == static_cast<int>(run.size()) && !sigue) run.push_back(h), sigue = true;
            }
            if (run.size() > mejor.size()) mejor = run;
        }
    return mejor;
}

}  // namespace

// Whether the comparison whose operand starts at S position a is one of
// the conditions its query's WHERE joins with AND (none of them in an OR,
// a CASE or under NOT).
bool EnConjuncion(Sentencia& st, int a) {
    if (st.Es(a - 1, "NOT")) return false;
    const int nivel = st.abre[a];
    auto corta = [&](int m) { return st.Es(m, "OR") || st.Es(m, "CASE") || st.Es(m, "WHEN"); };
    int w = a - 1;
    for (; w >= 0; --w) {
        if (st.abre[w] != nivel) continue;
        if (st.Es(w, "WHERE")) break;
        if (corta(w) || (EsClave(st.S(w)) && !st.Es(w, "AND") && !st.Es(w, "NOT") && !st.Es(w, "IS") &&
                         !st.Es(w, "BETWEEN") && !st.Es(w, "IN") && !st.Es(w, "LIKE")))
            return false;
    }
    if (w < 0) return false;
    for (int m = a; m < st.N() && !(nivel >= 0 && m == st.pareja[nivel]); ++m) {
        if (st.abre[m] != nivel) continue;
        if (corta(m)) return false;
        if (st.Es(m, "GROUP") || st.Es(m, "ORDER") || st.Es(m, "HAVING") || st.Es(m, "UNION") || st.Es(m, "EXCEPT") ||
            st.Es(m, "INTERSECT"))
            break;
    }
    return true;
}

QString ValorLiteral(const Token& literal) { return sqlite::ValorLiteral(literal.texto); }

bool LetraConCaso(QChar c) { return c.unicode() > 0x7F && c.isLetter() && c.toUpper() != c.toLower(); }

bool Simple(const QString& valor) { return !valor.isEmpty() && std::none_of(valor.begin(), valor.end(), LetraConCaso); }

QStringList Variantes(const QString& valor) {
    QStringList r{valor};
    for (qsizetype p = 0; p < valor.size(); ++p) {
        const QChar c = valor[p];
        if (!LetraConCaso(c)) continue;
        const QChar otra = c.isUpper() ? c.toLower() : c.toUpper();
        if (Plegar(QString(c)) != Plegar(QString(otra))) continue;  // a letter the rule keeps apart in either case
        if (r.size() * 2 > kMaxVariantes) return {};
        for (qsizetype n = r.size(), j = 0; j < n; ++j) r << QString(r[j]).replace(p, 1, otra);
    }
    return r;
}


bool EscribirLista(Sentencia& st, const Contexto& cx, int a, int b, int k, const QString& regla,
                   const QStringList& valores, bool negada, std::vector<Igualdad>& igualdades) {
    Igualdad i{{}, {}, valores, nullptr, -1, -1, false, {}};
    if (valores.isEmpty() || !std::all_of(valores.begin(), valores.end(), Simple) || !EsColumna(st, a, b) ||
        !(i.declarada = ColumnaDeTabla(st, cx, a, b, i.tabla, &i.origen)))
        return false;
    i.columna = NombreCitado(st.S(b));
    i.nivel = NivelConsulta(st, st.abre[a]);
    i.conjunta = !negada && EnConjuncion(st, a);
    i.rapidas = {{st.s[k], false, regla, QString(regla).replace(QLatin1String(kColacionTexto), QStringLiteral("NOCASE"))}};
    igualdades.push_back(std::move(i));
    return true;
}

namespace {

// column IN the spellings `deletreos` (a subquery) finds, in place of its
// "=" at k and its literal: the faster text has the equality back, or the
// list of the literal's own spellings.
void EscribirDeletreos(Sentencia& st, Igualdad& i, int k, int literal, const QString& subconsulta) {
    Token& x = st.S(literal);
    const QString en = QStringLiteral("COLLATE NOCASE IN");
    const QString deletreos = QLatin1Char('(') + subconsulta + QLatin1Char(')');
    st.S(k).borrado = x.borrado = true;
    st.S(k).antes += en;
    x.antes += deletreos;
    if (i.valores.size() > 1) {  // the spellings themselves, one seek each
        QStringList literales;
        for (const QString& v : i.valores) literales << LiteralSql(v);
        i.rapidas = {{st.s[literal], false, deletreos, QLatin1Char('(') + literales.join(QStringLiteral(", ")) + QLatin1Char(')')}};
    } else {
        i.rapidas = {{st.s[k], false, en, {}, true}, {st.s[literal], false, deletreos, {}, true}};
        // A NOCASE column compares under NOCASE already; written bare, the
        // equality also serves an index whose WHERE names it (TC = 'TRP').
        if (!i.declarada->nocase) i.rapidas.push_back({st.s[literal], true, {}, QStringLiteral(" COLLATE NOCASE")});
    }
}

// A range of every spelling and the rule's check; NOCASE's equality in the
// faster text for a text of A-Z, digits and signs.
void EscribirRango(Sentencia& st, Igualdad& i, int a, int b, int literal) {
    Token& x = st.S(literal);
    const QString valor = ValorLiteral(x);
    const QString rango = QLatin1Char('(') + AcotarSql(st.TextoEntre(a, b), valor) + QStringLiteral(" AND ");
    const QString regla = QStringLiteral(" COLLATE %1)").arg(QLatin1String(kColacionTexto));
    st.S(a).antes += rango;
    x.despues.prepend(regla);
    st.propia = QStringLiteral("una comparación de textos");
    i.rapidas.clear();
    if (Simple(valor)) i.rapidas = {{st.s[a], false, rango, {}}, {st.s[literal], true, regla, QStringLiteral(" COLLATE NOCASE")}};
}

}  // namespace

bool EscribirIgualdad(Sentencia& st, const Contexto& cx, int a, int b, int k, int literal,
                      std::vector<Igualdad>& igualdades) {
    Token& x = st.S(literal);
    Igualdad i{{}, NombreCitado(st.S(b)), {ValorLiteral(x)}, nullptr, -1, -1, false, {}};
    const QString valor = i.valores.front();
    if (valor.isEmpty() || !EsColumna(st, a, b) || !(i.declarada = ColumnaDeTabla(st, cx, a, b, i.tabla, &i.origen)))
        return false;
    // A text with Spanish letters: its spellings in their cases, each sought
    // by an index that holds the column.
    if (!Simple(valor)) i.valores = i.declarada->indices.empty() ? QStringList() : Variantes(valor);
    if (i.valores.isEmpty()) return false;
    i.nivel = NivelConsulta(st, st.abre[a]);
    i.conjunta = EnConjuncion(st, a);
    if (i.declarada->EncabezaIndice()) EscribirDeletreos(st, i, k, literal, Deletreos({&i}));
    else if (!i.declarada->indices.empty()) i.pendiente = true, i.a = a, i.b = b, i.k = k, i.literal = literal;
    else EscribirRango(st, i, a, b, literal);
    igualdades.push_back(std::move(i));
    return true;
}

bool EscribirIgualdadSinBlancosAntes(Sentencia& st, const Contexto& cx, int a, int b, int k, int literal) {
    const auto [x, y] = SinBlancosAntes(st, a, b);
    const QString valor = ValorLiteral(st.S(literal));
    QString tabla;
    const ColumnaDeclarada* c = x < 0 ? nullptr : ColumnaDeTabla(st, cx, x, y, tabla);
    if (!c || !c->EncabezaIndice() || !Simple(valor) || valor.startsWith(QLatin1Char(' '))) return false;
    const QString columna = NombreCitado(st.S(y));
    const QString texto = st.TextoEntre(x, y);
    for (int m = a; m <= k; ++m) {
        Token& t = st.S(m);
        t.borrado = true;
        t.antes.clear();
        t.despues.clear();
    }
    st.S(a).antes = texto + QStringLiteral(" COLLATE NOCASE IN");
    st.S(literal).texto = QLatin1Char('(') + DeletreosConBlancosAntes(tabla, columna, valor) + QLatin1Char(')');
    return true;
}

void DecidirIgualdades(Sentencia& st, std::vector<Igualdad>& igualdades) {
    std::vector<QStringList> previas(igualdades.size());
    std::vector<bool> rapida(igualdades.size(), false);
    std::map<std::pair<int, int>, std::vector<size_t>> grupos;  // (table, query) -> its equalities joined by AND
    for (size_t i = 0; i < igualdades.size(); ++i) {
        rapida[i] = igualdades[i].declarada->EncabezaIndice();
        if (igualdades[i].conjunta) grupos[{igualdades[i].origen, igualdades[i].nivel}].push_back(i);
    }
    for (const auto& [clave, grupo] : grupos) {
        QStringList antes;
        std::vector<const Igualdad*> cadena;
        for (size_t i : Prefijo(igualdades, grupo)) {
            if (!rapida[i]) rapida[i] = true, previas[i] = antes;
            cadena.push_back(&igualdades[i]);
            if (Igualdad& g = igualdades[i]; g.pendiente) {
                EscribirDeletreos(st, g, g.k, g.literal, Deletreos(cadena));
                g.pendiente = false;
            }
            QStringList literales;
            for (const QString& v : igualdades[i].valores) literales << LiteralSql(v);
            antes << QStringLiteral("%1 COLLATE NOCASE IN (%2)").arg(igualdades[i].columna, literales.join(QStringLiteral(", ")));
        }
    }
    for (Igualdad& g : igualdades)
        if (g.pendiente) EscribirRango(st, g, g.a, g.b, g.literal);
    for (size_t i = 0; i < igualdades.size(); ++i) {
        if (!rapida[i]) continue;
        const Igualdad& g = igualdades[i];
        st.rapidas.insert(st.rapidas.end(), g.rapidas.begin(), g.rapidas.end());
        for (const QString& v : g.valores) st.guardas << ConBlancos(g.tabla, g.columna, v, previas[i]);
    }
}

}  // namespace vq::sqlite::tsql
