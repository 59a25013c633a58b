// Sorts, groupings and duplicates of texts as the server's collation has
// them: ORDER BY and GROUP BY terms, DISTINCT items, MIN/MAX and
// COUNT(DISTINCT ...) arguments
// carry the rule's collation (ReglaTexto.h), which leaves
// numbers alone. A grouped text shows one of its spellings, as on the server.
#include "platform/ado/sqlite/ReglaTexto.h"
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

#include <QStringList>
#include <algorithm>

namespace vq::sqlite::tsql {

namespace {

const QString& Colacion() {
    static const QString c = QStringLiteral(" COLLATE %1").arg(QLatin1String(kColacionTexto));
    return c;
}

bool FinClausula(Sentencia& st, int m, int k) {
    static const char* const fines[] = {"FROM",  "INTO",   "WHERE",     "GROUP", "ORDER",  "HAVING",
                                        "UNION", "EXCEPT", "INTERSECT", "OFFSET", "OPTION", "FOR"};
    if (m >= st.N() || st.abre[m] != st.abre[k] || st.Sim(m, ")") || st.Sim(m, ";")) return true;
    return std::any_of(std::begin(fines), std::end(fines), [&](const char* w) { return st.Es(m, w); });
}

// The items of the list that starts at S position k (after ORDER BY, GROUP
// BY or SELECT DISTINCT), each a..b without ASC/DESC.
std::vector<std::pair<int, int>> Terminos(Sentencia& st, int k) {
    std::vector<std::pair<int, int>> r;
    int ini = k, fin = k - 1;
    for (int m = k;; ++m) {
        const bool corte = FinClausula(st, m, k);
        if (corte || (st.Sim(m, ",") && st.ComaEscrita(m))) {
            if (fin >= ini) r.push_back({ini, fin});
            if (corte) return r;
            ini = m + 1;
            fin = m;
            continue;
        }
        if (!st.Es(m, "ASC") && !st.Es(m, "DESC")) fin = m;
        // A call another pass renamed (LEN's "(" is "(RTRIM(" now) still ends at its pair.
        if (st.pareja[m] > m) fin = m = st.pareja[m];
        else if (st.Es(m, "CASE") && st.caso[m] > 0) fin = m = st.caso[m];
    }
}

int InicioItems(Sentencia& st, int k) {
    int j = k + 1;
    if (st.Es(j, "DISTINCT") || st.Es(j, "ALL")) ++j;
    while (j < st.N() && st.S(j).borrado) ++j;  // TOP, gone to a LIMIT
    return j;
}

// Where the SELECT at k ends (an ORDER BY, UNION, ")" or the end): -1 when
// it groups already.
int FinSelect(Sentencia& st, int k) {
    for (int m = k + 1; m < st.N(); ++m) {
        if (st.Sim(m, "(") && st.pareja[m] > 0) m = st.pareja[m];
        else if (st.abre[m] != st.abre[k] || st.Sim(m, ")") || st.Sim(m, ";")) return m;
        if (st.Es(m, "GROUP") || st.Es(m, "HAVING")) return -1;
        for (const char* w : {"ORDER", "UNION", "EXCEPT", "INTERSECT"})
            if (st.Es(m, w)) return m;
    }
    return st.N();
}

bool Agregado(Sentencia& st, int a, int b) {
    for (int m = a; m < b; ++m)
        for (const char* f : {"COUNT", "SUM", "AVG", "MIN", "MAX"})
            if (st.Es(m, f) && st.Sim(m + 1, "(")) return true;
    return false;
}

// SELECT DISTINCT: grouped by its items under the collation, which keeps
// each column's declared type (a COLLATE in the select list would not); in
// a stored object, by the fold of each text column.
void DistintosAgrupados(Sentencia& st, const Contexto& cx, int k, bool objeto) {
    const auto items = Terminos(st, InicioItems(st, k));
    const int fin = FinSelect(st, k);
    if (items.empty() || fin < 0 || Agregado(st, items.front().first, items.back().second)) return;
    QStringList grupo;
    bool textos = false;
    for (const auto& [a, b] : items) {
        if (st.Sim(b, "*")) {
            if (objeto) st.propia = QStringLiteral("SELECT DISTINCT *");
            return;
        }
        const bool numero = ColumnaNoTexto(st, cx, a, b);
        textos = textos || !numero;
        if (!objeto || numero) grupo << QString::number(grupo.size() + 1) + (numero ? QString() : Colacion());
        else if (NombreSolo(st, a, b)) grupo << PliegueSql(st.TextoEntre(a, b));
        else st.propia = QStringLiteral("DISTINCT de una expresión de texto");
    }
    if (!textos) return;  // the engine's DISTINCT is the server's for numbers and dates
    const QString texto = QStringLiteral("GROUP BY ") + grupo.join(QStringLiteral(", "));
    if (fin == st.N()) st.S(fin - 1).despues += QLatin1Char(' ') + texto;
    else st.S(fin).antes.prepend((st.T(st.s[fin] - 1).tipo == TipoToken::Espacio ? QString() : QStringLiteral(" ")) + texto + QLatin1Char(' '));
}

bool Conjunto(Sentencia& st, int m) { return st.Es(m, "UNION") || st.Es(m, "EXCEPT") || st.Es(m, "INTERSECT"); }
bool UnionSinAll(Sentencia& st, int m) { return st.Es(m, "UNION") && !st.Es(m + 1, "ALL"); }

// The last written S position of the branches of the compound at `nivel`
// whose last set operator is at m (before its ORDER BY or its ")").
int FinRamas(Sentencia& st, int nivel, int m) {
    const int cierre = nivel < 0 ? st.N() : st.pareja[nivel];
    int fin = m;
    while (fin + 1 < cierre &&
           !(st.abre[fin + 1] == nivel && ((st.Es(fin + 1, "ORDER") && st.Es(fin + 2, "BY")) || st.Sim(fin + 1, ";"))))
        ++fin;
    while (st.S(fin).borrado) --fin;
    return fin;
}

// A UNION at `nivel` (-1, or the S position of its "("): the engine drops
// duplicates under the leftmost column's collation, so the branches are
// joined by UNION ALL and grouped under the rule. An empty copy of the
// leftmost branch ends the list: a subquery's columns take their declared
// types from its last branch (a date stays a date) and their names from
// its first. EXCEPT and INTERSECT compare under that collation too: they
// pass for numbers and dates only.
void UnionAgrupada(Sentencia& st, const Contexto& cx, int nivel) {
    std::vector<int> ops;
    for (int m = nivel + 1; m < st.N() && (nivel < 0 || m < st.pareja[nivel]); ++m)
        if (st.abre[m] == nivel && Conjunto(st, m)) ops.push_back(m);
    const auto otro = std::find_if(ops.begin(), ops.end(), [&](int m) { return !st.Es(m, "UNION"); });
    const bool une = std::any_of(ops.begin(), ops.end(), [&](int m) { return UnionSinAll(st, m); });
    if (!une && otro == ops.end()) return;
    const QString nombre = otro == ops.end() ? QStringLiteral("UNION") : st.S(*otro).texto.toUpper();
    if (une && otro != ops.end()) NoAdmitido(QStringLiteral("UNION junto a %1").arg(nombre), st.t);
    // Duplicates do not count where the rows are only looked for.
    if (une && nivel >= 0 && (st.Es(nivel - 1, "IN") || st.Es(nivel - 1, "EXISTS"))) return;
    if (une && !UnionSinAll(st, ops.back())) NoAdmitido(QStringLiteral("UNION seguido de UNION ALL"), st.t);
    int primero = nivel + 1;
    while (primero < ops.front() && !(st.abre[primero] == nivel && st.Es(primero, "SELECT"))) ++primero;
    if (primero == ops.front()) NoAdmitido(QStringLiteral("%1 de consultas entre paréntesis").arg(nombre), st.t);
    QStringList grupo;
    bool textos = false;
    for (const auto& [a, b] : Terminos(st, InicioItems(st, primero))) {
        if (st.Sim(b, "*")) NoAdmitido(QStringLiteral("%1 de SELECT * (escriba las columnas)").arg(nombre), st.t);
        const bool numero = ColumnaNoTexto(st, cx, a, b) ||  // or a number written as one: SELECT 1 EXCEPT SELECT 2
                            (st.S(b).tipo == TipoToken::Numero && (a == b || (a + 1 == b && st.Sim(a, "-"))));
        textos = textos || !numero;
        grupo << QString::number(grupo.size() + 1) + (numero ? QString() : Colacion());
    }
    if (!textos) return;  // numbers and dates: the engine's duplicates are the server's
    if (!une) NoAdmitido(QStringLiteral("%1 entre textos").arg(nombre), st.t);
    if (st.Es(0, "CREATE") || st.Es(0, "ALTER")) {  // no form of the rule other tools read
        st.propia = QStringLiteral("UNION entre textos");
        return;
    }
    int finPrimera = ops.front() - 1;
    while (st.S(finPrimera).borrado) --finPrimera;
    const QString copia = st.TextoEntre(primero, finPrimera);
    for (int m : ops)
        if (UnionSinAll(st, m)) st.S(m).despues += QStringLiteral(" ALL");
    st.S(primero).antes.prepend(QStringLiteral("SELECT * FROM ("));
    st.S(FinRamas(st, nivel, ops.back())).despues +=
        QStringLiteral(" UNION ALL SELECT * FROM (SELECT * FROM (%1) LIMIT 0)) GROUP BY %2")
            .arg(copia, grupo.join(QStringLiteral(", ")));
}

}  // namespace

void AgruparUniones(Sentencia& st, const Contexto& cx) {
    UnionAgrupada(st, cx, -1);
    for (int k = 0; k < st.N(); ++k)
        if (st.Sim(k, "(") && st.pareja[k] > k) UnionAgrupada(st, cx, k);
}

void Plegada(Sentencia& st, int a, int b) {
    const QString columna = st.TextoEntre(a, b);
    for (int i = st.s[a]; i <= st.s[b]; ++i) {
        st.T(i).borrado = true;
        st.T(i).antes.clear();
        st.T(i).despues.clear();
    }
    st.S(a).antes = PliegueSql(columna);
}

// Whether the subquery whose "(" is at S position a names a table of the
// query around it (b.ID where b is no table or alias of its own FROM): such
// a subquery runs once for every outer row.
bool Correlacionada(Sentencia& st, int a) {
    const int c = st.pareja[a];
    QSet<QString> propios;
    bool desde = false;
    for (int k = a + 1; k < c; ++k) {
        if (st.Es(k, "FROM") || st.Es(k, "JOIN")) desde = true;
        else if (st.Es(k, "ON") || st.Es(k, "WHERE") || st.Es(k, "GROUP") || st.Es(k, "ORDER") || st.Es(k, "HAVING") ||
                 st.Es(k, "SELECT"))
            desde = false;
        else if (desde && (st.S(k).tipo == TipoToken::Palabra || st.S(k).tipo == TipoToken::Citado))
            propios.insert(NombreColumna(st.S(k)));
    }
    for (int k = a + 1; k + 1 < c; ++k)
        if (st.Sim(k + 1, ".") && !st.Sim(k - 1, ".") && !propios.contains(NombreColumna(st.S(k)))) return true;
    return false;
}

// An ORDER BY term a..b that converts a column to a whole number
// (CONVERT(INT, c), CAST(c AS INT)): written as the engine's CAST of it to
// INTEGER, the form an index on the number holds, without a text collation
// (a number sorts by value). Where the server converts, the values are the
// same; the items the query shows keep the server's conversion.
bool OrdenEntero(Sentencia& st, int a, int b) {
    static const QSet<QString> enteros = {"INT", "INTEGER", "BIGINT", "SMALLINT", "TINYINT"};
    if (!st.Sim(a + 1, "(") || st.pareja[a + 1] != b) return false;
    int x = -1, y = -1;
    if (st.Es(a, "CONVERT") && st.Sim(a + 3, ",") && enteros.contains(st.S(a + 2).texto.toUpper()))
        x = a + 4, y = b - 1;
    else if (st.Es(a, "CAST") && st.Es(b - 2, "AS") && enteros.contains(st.S(b - 1).texto.toUpper()))
        x = a + 2, y = b - 3;
    if (x < 0 || !NombreSolo(st, x, y)) return false;
    QString columna;
    for (int m = x; m <= y; ++m) columna += st.Sim(m, ".") ? QStringLiteral(".") : NombreCitado(st.S(m));
    for (int i = st.s[a]; i <= st.s[b]; ++i) {
        st.t[i].borrado = true;
        st.t[i].antes.clear();
        st.t[i].despues.clear();
    }
    st.S(a).antes = QStringLiteral("CAST(%1 AS INTEGER)").arg(columna);
    return true;
}

// Whether a TOP of the statement limits rows (TOP 100 PERCENT does not: a
// stored view's ORDER BY under it decides nothing).
bool TopQueLimita(Sentencia& st) {
    for (int k = 0; k + 1 < st.N(); ++k)
        if (st.Es(k, "TOP") && !(st.S(k + 1).texto == QLatin1String("100") && st.Es(k + 2, "PERCENT"))) return true;
    return false;
}

// A stored object (read by other tools) groups a column by its fold in the
// engine's functions; an order of texts that decides rows or values (ORDER
// BY under TOP or in a ranking's OVER, MIN, MAX) has no such form and is refused.
void OrdenarTextos(Sentencia& st, const Contexto& cx) {
    const bool objeto = st.Es(0, "CREATE") || st.Es(0, "ALTER");
    const QString orden = QStringLiteral("un orden entre textos");
    for (int k = 0; k + 1 < st.N(); ++k) {
        // PARTITION BY of a window function groups as GROUP BY does.
        const bool agrupa = (st.Es(k, "GROUP") || st.Es(k, "PARTITION")) && st.Es(k + 1, "BY");
        if ((st.Es(k, "ORDER") || agrupa) && st.Es(k + 1, "BY")) {
            // A correlated subquery's ORDER BY (with TOP, a look-up of one
            // row: a tree's parent) runs for every outer row: under the rule
            // it sorts every candidate each time, so the faster text keeps
            // the index's NOCASE order while its columns' texts order alike.
            const bool correlacionada = !agrupa && st.abre[k] >= 0 && Correlacionada(st, st.abre[k]);
            for (const auto& [a, b] : Terminos(st, k + 2)) {
                if (ColumnaNoTexto(st, cx, a, b) || (!objeto && !agrupa && OrdenEntero(st, a, b))) continue;
                if (!objeto) st.S(b).despues += Colacion();
                if (!objeto && correlacionada && GuardarOrdenLlano(st, cx, {{a, b}}))
                    RapidaNocase(st, b, true, Colacion());
                else if (objeto && agrupa && NombreSolo(st, a, b)) Plegada(st, a, b);
                else if (objeto && !agrupa && (TopQueLimita(st) || st.Es(st.abre[k] - 1, "OVER"))) st.propia = orden;
            }
        }
        if (st.Es(k, "SELECT") && st.Es(k + 1, "DISTINCT")) DistintosAgrupados(st, cx, k, objeto);
        const bool distintos = st.Es(k + 2, "DISTINCT") && (st.Es(k, "COUNT") || st.Es(k, "SUM") || st.Es(k, "AVG"));
        const int cierre = st.Sim(k + 1, "(") ? st.pareja[k + 1] : -1;
        const bool extremo = st.Es(k, "MIN") || st.Es(k, "MAX");
        if (!(extremo || distintos) || cierre <= k + 2) continue;
        const int a = distintos ? k + 3 : k + 2;
        if (ColumnaNoTexto(st, cx, a, cierre - 1)) continue;
        if (!objeto) st.S(cierre).antes.prepend(Colacion());
        else if (extremo) st.propia = orden;
        else if (NombreSolo(st, a, cierre - 1)) Plegada(st, a, cierre - 1);
        else st.propia = QStringLiteral("COUNT(DISTINCT ...) de una expresión de texto");
    }
}

}  // namespace vq::sqlite::tsql
