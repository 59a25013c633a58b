// Where the server reads a name, only a name: the engine also takes a text
// literal there ('T', T.'a', INSERT INTO T ('a')), so FROM 'V_TA_FAMILIAS'
// would read a table the synonym rewrite never saw as one; nor the engine's
// own schemas (main.T) where the server reads a table. SELECT ... INTO
// only where the server reads it. Checked on the statement as written.
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

namespace vq::sqlite::tsql {

namespace {

// Clause words: the one nearest before a token, at its level, tells what
// the server reads there.
const QSet<QString> kClausulas = {"SELECT", "FROM",  "JOIN",      "APPLY",  "ON",     "WHERE",  "GROUP",
                                  "HAVING", "ORDER", "SET",       "VALUES", "UNION",  "EXCEPT", "INTERSECT",
                                  "INTO",   "UPDATE", "DELETE",   "INSERT", "WITH"};

// Words after which the server reads the name of a table, view, index or column.
const QSet<QString> kAntesDeNombre = {"FROM",  "JOIN",    "INTO",       "UPDATE",  "DELETE", "INSERT", "TABLE",
                                      "VIEW",  "INDEX",   "TRIGGER",    "REFERENCES", "APPLY", "ADD", "COLUMN",
                                      "WITH"};

// Words that may follow SELECT ... INTO t.
const QSet<QString> kTrasInto = {"FROM", "WHERE", "GROUP", "HAVING", "ORDER", "UNION", "EXCEPT", "INTERSECT"};

bool EsPalabraDe(Sentencia& st, int k, const QSet<QString>& palabras) {
    return st.S(k).tipo == TipoToken::Palabra && palabras.contains(st.S(k).texto.toUpper());
}

bool Nombre(Sentencia& st, int k) {
    const Token& x = st.S(k);
    return x.tipo == TipoToken::Citado || (x.tipo == TipoToken::Palabra && !EsClave(x));
}

// Whether the clause word at c opens a run of table sources: FROM, JOIN, or a
// join's ON when a "," stands after it (FROM a JOIN b ON ..., c).
bool FuenteDeTablas(Sentencia& st, int c, bool coma) {
    return st.Es(c, "FROM") || st.Es(c, "JOIN") || (st.Es(c, "ON") && coma);
}

// CREATE [UNIQUE] INDEX i ON t
bool CreaIndice(Sentencia& st) { return st.Es(0, "CREATE") && (st.Es(1, "INDEX") || (st.Es(1, "UNIQUE") && st.Es(2, "INDEX"))); }

// A list of names right after a name: INSERT INTO T (a, b), CREATE TABLE T
// (a INT), REFERENCES T (a), a CTE's columns, CREATE INDEX i ON T (a).
bool ListaDeNombres(Sentencia& st, int a) {
    if (!st.Sim(a, "(") || !Nombre(st, a - 1)) return false;
    const int antes = InicioNombre(st, a - 1) - 1;
    if (st.Es(antes, "ON")) return CreaIndice(st);
    for (const char* w : {"INTO", "INSERT", "TABLE", "VIEW", "REFERENCES", "WITH"})
        if (st.Es(antes, w)) return true;
    return false;
}

// Whether a text literal at S position k stands where the server reads a name.
bool LugarDeNombre(Sentencia& st, int k) {
    if (st.Sim(k - 1, ".") || st.Sim(k + 1, ".")) return true;  // 'T'.a, T.'a', dbo.'T'
    if (EsPalabraDe(st, k - 1, kAntesDeNombre)) return true;
    if (st.Es(k - 1, "ON") && CreaIndice(st)) return true;
    if (st.Es(k - 1, "EXISTS") && st.Es(k - 2, "IF")) return true;  // DROP TABLE IF EXISTS 'T'
    const int a = st.abre[k];
    if ((st.Sim(k - 1, "(") || st.Sim(k - 1, ",")) && ListaDeNombres(st, a)) return true;
    if (a < 0 && st.Es(0, "WITH") && st.Es(k + 1, "AS") && st.Sim(k + 2, "(")) return true;  // , 'C' AS (...)
    bool coma = false;
    const int c = ClausulaDe(st, k, coma);
    if (FuenteDeTablas(st, c, coma)) return true;  // a table source or its alias
    return st.Es(c, "SET") && st.Es(0, "UPDATE") && st.Sim(k + 1, "=") && (st.Es(k - 1, "SET") || st.Sim(k - 1, ","));
}

// main.T and temp.T: the engine's own schemas, which the server reads as
// schemas it does not have.
bool EsquemaDelMotor(Sentencia& st, int k) {
    if (!(st.Es(k, "main") || st.Es(k, "temp")) || !st.Sim(k + 1, ".")) return false;
    bool coma = false;
    return EsPalabraDe(st, k - 1, kAntesDeNombre) || (st.Sim(k - 1, ",") && FuenteDeTablas(st, ClausulaDe(st, k - 1, coma), true));
}

[[noreturn]] void IntoFueraDeLugar(Sentencia& st, int k) { SintaxisIncorrecta(156, st.S(k), st.t); }

// SELECT list INTO t [FROM ...]: in the statement's outer SELECT, after a
// select list, t a name followed by the rest of the query.
void RevisarSelectInto(Sentencia& st) {
    int select = -1;
    for (int k = 0; k < st.N(); ++k) {
        if (st.abre[k] != -1) continue;
        if (select < 0 && st.Es(k, "SELECT")) select = k;
        if (!st.Es(k, "INTO") || st.Es(k - 1, "INSERT")) continue;
        if (select < 0 || st.Es(k - 1, "SELECT") || st.Es(k - 1, "DISTINCT") || st.Es(k - 1, "ALL") ||
            st.Sim(k - 1, ",") || st.Es(k - 2, "TOP") || (st.Sim(k - 1, ")") && st.Es(st.pareja[k - 1] - 1, "TOP")))
            IntoFueraDeLugar(st, k);
        for (int m = select + 1; m < k; ++m)
            if (st.abre[m] == -1 && (EsPalabraDe(st, m, kTrasInto) || st.Es(m, "SELECT")))
                IntoFueraDeLugar(st, k);
        int fin = k + 1;
        if (!Nombre(st, fin)) SintaxisIncorrecta(102, st.S(fin), st.t);
        while (st.Sim(fin + 1, ".") && Nombre(st, fin + 2)) fin += 2;
        if (fin + 1 < st.N() && !st.Sim(fin + 1, ";") && !EsPalabraDe(st, fin + 1, kTrasInto))
            SintaxisIncorrecta(102, st.S(fin + 1), st.t);
    }
}

}  // namespace

int InicioNombre(Sentencia& st, int k) {
    while (k >= 2 && st.Sim(k - 1, ".")) k -= 2;
    return k;
}

int ClausulaDe(Sentencia& st, int k, bool& coma) {
    for (int m = k - 1; m >= 0; --m) {
        if (st.Sim(m, ")") && st.pareja[m] >= 0) m = st.pareja[m];
        else if (st.Sim(m, "(")) return -1;
        else if (st.Sim(m, ",")) coma = true;
        else if (EsPalabraDe(st, m, kClausulas) && !st.Sim(m - 1, ".") && !st.Sim(m + 1, ".")) return m;
    }
    return -1;
}

bool TrasTabla(Sentencia& st, int k) {
    const auto fuente = [&](int antes) {
        bool coma = false;
        if (st.Sim(antes, ",")) return FuenteDeTablas(st, ClausulaDe(st, antes, coma), true);
        return st.Es(antes, "UPDATE") || st.Es(antes, "INTO") || st.Es(antes, "DELETE") || FuenteDeTablas(st, antes, false);
    };
    const int m = k - 1;
    if (!Nombre(st, m)) return false;
    if (fuente(InicioNombre(st, m) - 1)) return true;
    const int tabla = st.Es(m - 1, "AS") ? m - 2 : m - 1;  // m is the alias
    return !st.Sim(m - 1, ".") && Nombre(st, tabla) && fuente(InicioNombre(st, tabla) - 1);
}

void RevisarLugares(Sentencia& st) {
    RevisarSelectInto(st);
    for (int k = 0; k < st.N(); ++k)
        if (st.S(k).tipo == TipoToken::Texto && LugarDeNombre(st, k)) SintaxisIncorrecta(102, st.S(k), st.t);
    for (int k = 0; k < st.N(); ++k)
        if (EsquemaDelMotor(st, k)) ObjetoNoValido(st.TextoEntre(k, k + 2));
}

}  // namespace vq::sqlite::tsql
