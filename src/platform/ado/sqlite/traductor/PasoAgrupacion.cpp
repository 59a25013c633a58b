// The server's grouping rules: in a query with GROUP BY, a HAVING, or an
// aggregate in its select list, a column of its select list (error 8120), of
// its HAVING (8121) or of its ORDER BY (8127) must stand in a grouping expression or inside an aggregate. The engine would give the
// value of an arbitrary row of the group. Only a column the query's tables
// surely declare is refused: what cannot be told is left to the engine.
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

namespace vq::sqlite::tsql {

namespace {

const QSet<QString> kAgregados = {"COUNT", "SUM", "MIN", "MAX", "AVG"};

using Tramo = std::pair<int, int>;  // S positions a..b

// The SELECT at k: its list's items, its GROUP BY's, its HAVING and its
// ORDER BY's (none when an ORDER BY sorts a UNION, whose branches it does
// not read).
struct Consulta {
    std::vector<Tramo> lista, grupo, having, orden;
};

Consulta Leer(Sentencia& st, int k) {
    Consulta c;
    std::vector<Tramo>* actual = &c.lista;
    bool union_ = st.Es(k - 1, "UNION") || st.Es(k - 1, "ALL") || st.Es(k - 1, "EXCEPT") || st.Es(k - 1, "INTERSECT");
    int item = InicioLista(st, k);
    auto cerrar = [&](int m) {
        if (actual && item < m) actual->push_back({item, m - 1});
    };
    int m = item;
    for (; m < st.N() && !st.Sim(m, ")") && !st.Sim(m, ";"); ++m) {
        const bool grupo = st.Es(m, "GROUP") && st.Es(m + 1, "BY"), orden = st.Es(m, "ORDER") && st.Es(m + 1, "BY");
        if (grupo || orden) {
            cerrar(m);
            actual = grupo ? &c.grupo : &c.orden;
            item = m + 2;
            ++m;
        } else if (st.Es(m, "HAVING")) {
            cerrar(m);
            actual = &c.having;
            item = m + 1;
        } else if (st.Es(m, "FROM") || st.Es(m, "INTO") || st.Es(m, "WHERE") || st.Es(m, "OFFSET")) {
            cerrar(m);
            actual = nullptr;
        } else if (st.Es(m, "UNION") || st.Es(m, "EXCEPT") || st.Es(m, "INTERSECT")) {
            cerrar(m);
            union_ = true;
            break;
        } else if (st.Sim(m, ",")) {
            cerrar(m);
            item = m + 1;
        } else if (st.Sim(m, "(") && st.pareja[m] > 0) {
            m = st.pareja[m];
        } else if (st.Es(m, "CASE") && st.caso[m] > 0) {
            m = st.caso[m];
        }
    }
    if (!union_) cerrar(m);
    if (union_) c.orden.clear();
    return c;
}

bool EsNombre(const Token& x) { return x.tipo == TipoToken::Citado || (x.tipo == TipoToken::Palabra && !EsClave(x)); }

// The expression of a select item, without its alias (alias = expr, expr
// AS alias, expr alias); the alias's name in `alias`.
Tramo SinAlias(Sentencia& st, Tramo t, QString& alias) {
    const auto [a, b] = t;
    if (b > a + 1 && st.Sim(a + 1, "=") && (EsNombre(st.S(a)) || st.S(a).tipo == TipoToken::Texto)) {
        alias = NombreColumna(st.S(a));
        return {a + 2, b};
    }
    if (b > a && (EsNombre(st.S(b)) || st.S(b).tipo == TipoToken::Texto) && !st.Sim(b - 1, ".") &&
        (st.Es(b - 1, "AS") || TerminaOperando(st, b - 1))) {
        alias = NombreColumna(st.S(b));
        return {a, st.Es(b - 1, "AS") ? b - 2 : b - 1};
    }
    return t;
}

QStringList Forma(Sentencia& st, Tramo t) {
    QStringList r;
    for (int m = t.first; m <= t.second; ++m) r << st.S(m).texto.toUpper();
    return r;
}

// The last S position of the dotted name that starts at k.
int FinNombre(Sentencia& st, int k) {
    int e = k;
    while (st.Sim(e + 1, ".") && EsNombre(st.S(e + 2))) e += 2;
    return e;
}

// A column name a..b (c, t.c): its table's name or alias (empty when not
// written) and its own, in upper case.
std::pair<QString, QString> Columna(Sentencia& st, int a, int b) {
    return {b > a ? NombreColumna(st.S(b - 2)).toUpper() : QString(), NombreColumna(st.S(b)).toUpper()};
}

struct Reglas {
    std::vector<QStringList> grupos;                   // each grouping expression's tokens
    std::vector<std::pair<QString, QString>> columnas;  // the grouping expressions that are a column
    QSet<QString> alias;                               // the select list's, which ORDER BY may name

    // c and t.c are one column where one of them does not name the table.
    bool Agrupada(const std::pair<QString, QString>& c) const {
        return std::any_of(columnas.begin(), columnas.end(), [&](const auto& g) {
            return g.second == c.second && (g.first.isEmpty() || c.first.isEmpty() || g.first == c.first);
        });
    }
};

// Refuses (nativo) the first column of a..b that is in no grouping
// expression, aggregate or subquery, when the query's tables declare it.
void Revisar(Sentencia& st, const Contexto& cx, Tramo t, const Reglas& r, long nativo) {
    for (int m = t.first; m <= t.second; ++m) {
        bool agrupada = false;
        for (const QStringList& g : r.grupos) {
            const int fin = m + static_cast<int>(g.size()) - 1;
            if (fin <= t.second && Forma(st, {m, fin}) == g) {
                m = fin;
                agrupada = true;
                break;
            }
        }
        if (agrupada) continue;
        if (st.Sim(m, "(") && st.pareja[m] > 0 && st.Es(m + 1, "SELECT")) {
            m = st.pareja[m];
        } else if (EsNombre(st.S(m)) && st.Sim(m + 1, "(") && st.pareja[m + 1] > 0) {
            if (kAgregados.contains(st.S(m).texto.toUpper())) m = st.pareja[m + 1];
        } else if (EsNombre(st.S(m)) && !st.Es(m - 1, "AS")) {
            const int e = FinNombre(st, m);
            if ((nativo == 8127 && e == m && r.alias.contains(NombreColumna(st.S(m)).toUpper())) ||
                r.Agrupada(Columna(st, m, e))) {
                m = e;
                continue;
            }
            QString tabla;
            if (ColumnaDeTabla(st, cx, m, e, tabla)) {
                const QString nombre = QString(tabla).remove(QLatin1Char('"')) + QLatin1Char('.') + NombreColumna(st.S(e));
                const QString donde = nativo == 8120   ? QStringLiteral("la lista de selección")
                                      : nativo == 8121 ? QStringLiteral("la cláusula HAVING")
                                                       : QStringLiteral("la cláusula ORDER BY");
                ErrorDelServidor(nativo, QStringLiteral("La columna '%1' no es válida en %2 porque no está contenida en "
                                                        "una función de agregado ni en la cláusula GROUP BY.")
                                             .arg(nombre, donde));
            }
            m = e;
        }
    }
}

// Whether a..b calls an aggregate of its own query (not of a subquery's).
bool Agrega(Sentencia& st, Tramo t) {
    for (int m = t.first; m <= t.second; ++m) {
        if (st.Sim(m, "(") && st.pareja[m] > 0 && st.Es(m + 1, "SELECT")) m = st.pareja[m];
        else if (EsNombre(st.S(m)) && st.Sim(m + 1, "(") && kAgregados.contains(st.S(m).texto.toUpper())) return true;
    }
    return false;
}

// A HAVING without GROUP BY in a query whose select list has no aggregate
// (a constant, or the server's 8120): the engine takes the query for one of
// rows and refuses the HAVING. An aggregate that changes nothing around the
// first item's expression (a..b) makes it the one group the server reads.
void UnGrupo(Sentencia& st, Tramo t) {
    st.S(t.first).antes += QStringLiteral("CASE WHEN COUNT(*) >= 0 THEN ");
    st.S(t.second).despues += QStringLiteral(" END");
}

}  // namespace

void RevisarAgrupacion(Sentencia& st, const Contexto& cx) {
    for (int k = 0; k < st.N(); ++k) {
        if (!st.Es(k, "SELECT")) continue;
        const Consulta c = Leer(st, k);
        // An aggregate or a HAVING without GROUP BY makes the whole query one group.
        const bool agrega = std::any_of(c.lista.begin(), c.lista.end(), [&](Tramo i) { return Agrega(st, i); });
        if (c.grupo.empty() && c.having.empty() && !agrega) continue;

        Reglas r;
        for (const Tramo& g : c.grupo) {
            r.grupos.push_back(Forma(st, g));
            if (EsNombre(st.S(g.first)) && FinNombre(st, g.first) == g.second) r.columnas.push_back(Columna(st, g.first, g.second));
        }
        std::vector<Tramo> expresiones;
        for (const Tramo& i : c.lista) {
            QString alias;
            expresiones.push_back(SinAlias(st, i, alias));
            if (!alias.isEmpty()) r.alias.insert(alias.toUpper());
        }
        for (const Tramo& e : expresiones) Revisar(st, cx, e, r, 8120);
        for (const Tramo& h : c.having) Revisar(st, cx, h, r, 8121);
        if (c.grupo.empty() && !c.having.empty() && !agrega && !expresiones.empty()) UnGrupo(st, expresiones.front());
        for (const Tramo& o : c.orden) {
            const int b = st.Es(o.second, "ASC") || st.Es(o.second, "DESC") ? o.second - 1 : o.second;
            Revisar(st, cx, {o.first, b}, r, 8127);
        }
    }
}

}  // namespace vq::sqlite::tsql
