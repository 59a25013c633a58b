#include "platform/ado/sqlite/Traductor.h"

#include "platform/ado/sqlite/FuncionesSqlite.h"
#include "platform/ado/sqlite/Sentencias.h"
#include "platform/ado/sqlite/Tokenizador.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace vq::sqlite {

namespace {

const QString kFuente = QStringLiteral("vq.SQLite");

[[noreturn]] void NoTraducible(const QString& motivo, const std::vector<Token>& tokens) {
    QString texto = Escribir(tokens).simplified();
    if (texto.size() > 200) texto = texto.left(200) + QStringLiteral("...");
    throw FalloProveedor::Simple(
        err::kErrorsInCommand, err::kSyntax, QStringLiteral("42000"),
        QStringLiteral("No se puede traducir la instrucción para la base de datos incorporada: %1. Instrucción: %2")
            .arg(motivo, texto),
        kFuente);
}

bool EsClave(const Token& t) {
    static const QSet<QString> claves = {
        "SELECT", "FROM",  "WHERE", "AND",   "OR",    "NOT",    "ON",     "AS",    "IN",     "IS",
        "LIKE",   "BETWEEN", "THEN", "ELSE", "WHEN",  "CASE",   "END",    "BY",    "VALUES", "SET",
        "RETURN", "DISTINCT", "ALL", "UNION", "HAVING", "ORDER", "GROUP", "JOIN", "INNER",  "OUTER",
        "EXISTS", "TOP",   "INTO",  "UPDATE", "DELETE", "INSERT", "WITH", "ESCAPE", "EXCEPT", "INTERSECT"};
    return t.tipo == TipoToken::Palabra && claves.contains(t.texto.toUpper());
}

// A statement's tokens with the positions of its significant tokens
// ("S positions") and of its parentheses.
class Sentencia {
public:
    explicit Sentencia(std::vector<Token> tokens) : t(std::move(tokens)) {
        std::vector<int> pila;
        for (int i = 0; i < static_cast<int>(t.size()); ++i) {
            if (!t[i].Significativo()) continue;
            const int k = static_cast<int>(s.size());
            s.push_back(i);
            abre.push_back(pila.empty() ? -1 : pila.back());
            pareja.push_back(-1);
            if (t[i].EsSimbolo("(")) pila.push_back(k);
            else if (t[i].EsSimbolo(")") && !pila.empty()) {
                pareja[k] = pila.back();
                pareja[pila.back()] = k;
                pila.pop_back();
                abre[k] = pila.empty() ? -1 : pila.back();
            }
        }
    }

    int N() const { return static_cast<int>(s.size()); }
    Token& S(int k) { return t[s[k]]; }
    bool Es(int k, const char* w) { return k >= 0 && k < N() && S(k).Es(w); }
    bool Sim(int k, const char* x) { return k >= 0 && k < N() && S(k).EsSimbolo(x); }
    int Profundidad(int k) const {
        int d = 0;
        for (int a = abre[k]; a >= 0; a = abre[a]) ++d;
        return d;
    }
    QString TextoEntre(int k0, int k1) {  // tokens of S positions k0..k1 as written
        return Escribir(std::vector<Token>(t.begin() + s[k0], t.begin() + s[k1] + 1)).trimmed();
    }

    // Drops the tokens of S positions k0..k1 and what lies between them,
    // leaving one blank where the neighbours would otherwise touch.
    void Quitar(int k0, int k1, bool separar = true) {
        for (int i = s[k0]; i <= s[k1]; ++i) t[i].borrado = true;
        const int antes = s[k0] - 1, despues = s[k1] + 1;
        const bool espAntes = antes >= 0 && t[antes].tipo == TipoToken::Espacio;
        const bool espDespues = despues < static_cast<int>(t.size()) && t[despues].tipo == TipoToken::Espacio;
        if (espDespues && (espAntes || antes < 0)) t[despues].borrado = true;
        else if (espAntes && despues >= static_cast<int>(t.size())) t[antes].borrado = true;
        else if (separar && !espAntes && !espDespues && antes >= 0 && despues < static_cast<int>(t.size()))
            t[s[k0]].antes += QLatin1Char(' ');
    }

    std::vector<Token> t;
    std::vector<int> s;       // token index of each significant token
    std::vector<int> pareja;  // S position of the matching parenthesis, -1
    std::vector<int> abre;    // S position of the enclosing "(", -1 at the top
};

// ---------------------------------------------------------------- hints, dbo

const QSet<QString>& Pistas() {
    static const QSet<QString> p = {"NOLOCK",  "READUNCOMMITTED", "ROWLOCK",  "UPDLOCK",      "HOLDLOCK",
                                    "TABLOCK", "TABLOCKX",        "PAGLOCK",  "READPAST",     "XLOCK",
                                    "NOWAIT",  "READCOMMITTED",   "REPEATABLEREAD", "SERIALIZABLE"};
    return p;
}

bool SoloPistas(Sentencia& st, int a, int c) {
    if (c <= a + 1) return false;
    for (int k = a + 1; k < c; ++k) {
        const Token& x = st.S(k);
        if (x.EsSimbolo(",")) continue;
        if (x.tipo != TipoToken::Palabra || !Pistas().contains(x.texto.toUpper())) return false;
    }
    return true;
}

void QuitarPistasYDbo(Sentencia& st) {
    for (int k = 0; k < st.N(); ++k) {
        if (st.Es(k, "WITH") && st.Sim(k + 1, "(") && st.pareja[k + 1] > 0 && SoloPistas(st, k + 1, st.pareja[k + 1])) {
            st.Quitar(k, st.pareja[k + 1]);
        } else if (st.Sim(k, "(") && st.pareja[k] > 0 && k > 0 &&
                   (st.S(k - 1).tipo == TipoToken::Palabra || st.S(k - 1).tipo == TipoToken::Citado) &&
                   !EsClave(st.S(k - 1)) && SoloPistas(st, k, st.pareja[k]) && !st.Sim(k + 1, ")")) {
            st.Quitar(k, st.pareja[k]);  // old form: FROM T (NOLOCK)
        } else if ((st.Es(k, "dbo") || st.S(k).texto.compare(QLatin1String("`dbo`"), Qt::CaseInsensitive) == 0) &&
                   st.Sim(k + 1, ".") && st.s[k + 1] == st.s[k] + 1) {
            st.S(k).borrado = true;
            st.S(k + 1).borrado = true;
        }
    }
}

// ------------------------------------------------------------ concatenation

bool EsOperando(const Token& x) {
    return x.tipo == TipoToken::Texto || x.tipo == TipoToken::Numero || x.tipo == TipoToken::Citado ||
           (x.tipo == TipoToken::Palabra && !EsClave(x));
}

// First S position of the operand that ends at k; -1 when it cannot be told.
int InicioOperando(Sentencia& st, int k) {
    int ini;
    if (st.Sim(k, ")")) {
        const int p = st.pareja[k];
        if (p < 0) return -1;
        ini = (p > 0 && st.S(p - 1).tipo == TipoToken::Palabra && !EsClave(st.S(p - 1))) ? p - 1 : p;
    } else if (k >= 0 && EsOperando(st.S(k))) {
        ini = k;
    } else {
        return -1;
    }
    while (ini >= 2 && st.Sim(ini - 1, ".") && EsOperando(st.S(ini - 2))) ini -= 2;
    return ini;
}

// Last S position of the operand that starts at k; -1 when it cannot be told.
int FinOperando(Sentencia& st, int k) {
    if (k >= st.N()) return -1;
    if ((st.Sim(k, "-") || st.Sim(k, "+")) && k + 1 < st.N() && !st.Sim(k + 1, "-") && !st.Sim(k + 1, "+"))
        return FinOperando(st, k + 1);  // a sign
    if (st.Sim(k, "(")) return st.pareja[k];
    if (!EsOperando(st.S(k))) return -1;
    int fin = k;
    while (st.Sim(fin + 1, ".") && fin + 2 < st.N() && EsOperando(st.S(fin + 2))) fin += 2;
    if (st.S(fin).tipo == TipoToken::Palabra && st.Sim(fin + 1, "(")) return st.pareja[fin + 1];
    return fin;
}

bool OperandoTexto(Sentencia& st, int ini, int fin, const QSet<int>& gruposTexto) {
    static const QSet<QString> funciones = {"LTRIM", "RTRIM", "UPPER", "LOWER", "SUBSTRING", "SUBSTR", "REPLACE"};
    const Token& x = st.S(ini);
    if (ini == fin) return x.tipo == TipoToken::Texto;
    if (x.EsSimbolo("(")) return gruposTexto.contains(ini);
    if (x.tipo != TipoToken::Palabra || !st.Sim(ini + 1, "(")) return false;
    if (funciones.contains(x.texto.toUpper())) return true;
    if (x.Es("CONVERT") && ini + 2 < st.N()) {
        const QString tipoDestino = st.S(ini + 2).texto.toUpper();
        return tipoDestino.contains(QLatin1String("CHAR"));
    }
    return false;
}

// The top-level arguments of the call whose "(" is at S position a.
std::vector<std::pair<int, int>> Argumentos(Sentencia& st, int a) {
    std::vector<std::pair<int, int>> r;
    const int c = st.pareja[a];
    if (c < 0 || c == a + 1) return r;
    int ini = a + 1;
    for (int m = a + 1; m <= c; ++m) {
        if (st.Sim(m, "(") && st.pareja[m] > 0) m = st.pareja[m];
        else if (m == c || st.Sim(m, ",")) r.push_back({ini, m - 1}), ini = m + 1;
    }
    return r;
}

bool EsFecha(Sentencia& st, int ini, int fin) {
    return fin == ini + 2 && st.S(ini).Es("GETDATE") && st.Sim(ini + 1, "(") && st.pareja[ini + 1] == fin;
}

// Whether the operand S ini..fin is a number on both engines: a number, a
// numeric function or conversion, a group that is a sum or holds * / %, or
// ISNULL/COALESCE whose default is a number.
bool OperandoNumero(Sentencia& st, int ini, int fin, const QSet<int>& gruposNumero) {
    static const QSet<QString> funciones = {"SUM",   "COUNT", "AVG",       "ROUND",   "ABS",   "LEN",
                                            "LENGTH", "CHARINDEX", "FLOOR", "CEILING", "SIGN", "POWER"};
    static const QSet<QString> tipos = {"INT",  "INTEGER", "BIGINT",  "SMALLINT", "TINYINT", "FLOAT",
                                        "REAL", "NUMERIC", "DECIMAL", "MONEY",    "BIT"};
    if (ini < 0 || fin < 0) return false;
    if (st.Sim(ini, "-") || st.Sim(ini, "+")) ++ini;  // a sign
    if (ini > fin) return false;
    const Token& x = st.S(ini);
    if (ini == fin) return x.tipo == TipoToken::Numero;
    if (x.EsSimbolo("(")) {
        if (gruposNumero.contains(ini)) return true;
        for (int m = ini + 1; m < fin; ++m) {
            if (st.Sim(m, "(") && st.pareja[m] > 0) m = st.pareja[m];
            else if (st.Sim(m, "*") || st.Sim(m, "/") || st.Sim(m, "%")) return true;
        }
        return false;
    }
    if (x.tipo != TipoToken::Palabra || !st.Sim(ini + 1, "(")) return false;
    const QString nombre = x.texto.toUpper();
    if (funciones.contains(nombre)) return true;
    if (nombre == QLatin1String("CONVERT")) return ini + 2 < st.N() && tipos.contains(st.S(ini + 2).texto.toUpper());
    if (nombre == QLatin1String("CAST")) {
        const int c = st.pareja[ini + 1];
        return c > 1 && st.Es(c - 2, "AS") && tipos.contains(st.S(c - 1).texto.toUpper());
    }
    if (nombre == QLatin1String("ISNULL") || nombre == QLatin1String("IFNULL") || nombre == QLatin1String("COALESCE")) {
        for (const auto& [a, b] : Argumentos(st, ini + 1))
            if (OperandoNumero(st, a, b, gruposNumero)) return true;
    }
    return false;
}

// A "-" between operands: the engine subtracts numbers only, so a text or a
// date on either side would give a silently wrong number.
void RevisarResta(Sentencia& st) {
    for (int k = 1; k < st.N(); ++k) {
        if (!st.Sim(k, "-") || !(EsOperando(st.S(k - 1)) || st.Sim(k - 1, ")") || st.Es(k - 1, "END"))) continue;
        const int ini = InicioOperando(st, k - 1), fin = FinOperando(st, k + 1);
        for (auto [a, b] : {std::pair{ini, k - 1}, std::pair{k + 1, fin}}) {
            if (a < 0 || b < 0) continue;
            if (EsFecha(st, a, b)) NoTraducible(QStringLiteral("la aritmética de fechas con - no está admitida"), st.t);
            if (OperandoTexto(st, a, b, {}))
                NoTraducible(QStringLiteral("una resta con un operando de texto"), st.t);
        }
    }
}

struct Cadena {
    std::vector<int> mas;
    std::vector<std::pair<int, int>> operandos;
};

void TraducirConcatenacion(Sentencia& st) {
    // Chains are handled from the innermost parentheses out, so that a group
    // that became text counts as a text operand outside it.
    std::vector<int> mas;
    for (int k = 1; k < st.N(); ++k)
        if (st.Sim(k, "+") && (EsOperando(st.S(k - 1)) || st.Sim(k - 1, ")") || st.Es(k - 1, "END"))) mas.push_back(k);
    std::stable_sort(mas.begin(), mas.end(),
                     [&](int a, int b) { return st.Profundidad(a) > st.Profundidad(b); });
    QSet<int> gruposTexto, gruposNumero;
    std::vector<Cadena> cadenas;
    for (int k : mas) {
        const int ini = InicioOperando(st, k - 1), fin = FinOperando(st, k + 1);
        if (!cadenas.empty() && !cadenas.back().operandos.empty() && cadenas.back().operandos.back().second == k - 1 &&
            st.abre[cadenas.back().mas.back()] == st.abre[k]) {
            cadenas.back().mas.push_back(k);
            cadenas.back().operandos.push_back({k + 1, fin});
            continue;
        }
        cadenas.push_back({{k}, {{ini, k - 1}, {k + 1, fin}}});
    }
    // Chains at one depth are consecutive in `cadenas`; a deeper chain is
    // always decided before the group holding it is looked at.
    for (Cadena& c : cadenas) {
        bool texto = false, dudosa = false, numero = false, sumando = false;
        for (auto& [a, b] : c.operandos) {
            if (a < 0 || b < 0) {
                dudosa = true;
                continue;
            }
            if (EsFecha(st, a, b)) NoTraducible(QStringLiteral("la aritmética de fechas con + no está admitida"), st.t);
            texto |= OperandoTexto(st, a, b, gruposTexto);
            numero |= a == b && st.S(a).tipo == TipoToken::Numero;
            sumando |= OperandoNumero(st, a, b, gruposNumero);
        }
        if (!texto) {
            // Between operands of unknown type the server adds numbers but
            // joins texts; the engine would always add.
            if (!sumando)
                NoTraducible(QStringLiteral("no se puede saber si + suma números o une textos (convierta un "
                                            "operando con CONVERT)"), st.t);
            if (st.abre[c.mas.front()] >= 0) gruposNumero.insert(st.abre[c.mas.front()]);
            continue;
        }
        if (dudosa || numero)
            NoTraducible(QStringLiteral("una concatenación con + mezcla texto con operandos que no se pueden "
                                        "interpretar"), st.t);
        const int antes = c.operandos.front().first - 1, despues = c.operandos.back().second + 1;
        for (int borde : {antes, despues})
            for (const char* op : {"*", "/", "%", "-", "||", "&", "|", "^", "~"})
                if (st.Sim(borde, op))
                    NoTraducible(QStringLiteral("una concatenación con + junto al operador %1").arg(op), st.t);
        for (int k : c.mas) st.S(k).texto = QStringLiteral("||");
        if (st.abre[c.mas.front()] >= 0) gruposTexto.insert(st.abre[c.mas.front()]);
    }
}

// ---------------------------------------------------------------- functions

const QSet<int>& EstilosFecha() {
    static const QSet<int> e = {1,   2,   3,   4,   5,   8,   11,  12,  20,  21,  23,
                                101, 102, 103, 104, 105, 108, 111, 112, 120, 121, 126};
    return e;
}

void TraducirConvert(Sentencia& st, int k, int c) {
    std::vector<int> comas;
    for (int m = k + 2; m < c; ++m) {
        if (st.Sim(m, "(") && st.pareja[m] > 0) m = st.pareja[m];
        else if (st.Sim(m, ",")) comas.push_back(m);
    }
    if (comas.empty() || comas.size() > 2 || st.S(k + 2).tipo != TipoToken::Palabra)
        NoTraducible(QStringLiteral("CONVERT con argumentos no reconocidos"), st.t);
    const QString destino = st.S(k + 2).texto.toUpper();
    QString largo;
    if (st.Sim(k + 3, "(")) {
        if (st.pareja[k + 3] != k + 5) NoTraducible(QStringLiteral("CONVERT con un largo no reconocido"), st.t);
        if (!st.Es(k + 4, "MAX")) largo = st.S(k + 4).texto;
        if (st.S(k + 4).tipo != TipoToken::Numero && largo.size()) NoTraducible(QStringLiteral("CONVERT con un largo no reconocido"), st.t);
    }
    if (comas[0] != (st.Sim(k + 3, "(") ? k + 6 : k + 3)) NoTraducible(QStringLiteral("CONVERT con un tipo no reconocido"), st.t);

    static const QSet<QString> enteros = {"INT", "INTEGER", "BIGINT", "SMALLINT", "TINYINT"};
    const bool esTexto = destino == QLatin1String("VARCHAR") || destino == QLatin1String("NVARCHAR");
    QString cast;
    if (enteros.contains(destino)) cast = QStringLiteral("INTEGER");
    else if (destino == QLatin1String("FLOAT") || destino == QLatin1String("REAL")) cast = QStringLiteral("REAL");
    else if (!esTexto) NoTraducible(QStringLiteral("CONVERT a %1 no está admitido").arg(destino), st.t);
    if (!largo.isEmpty() && !esTexto) largo.clear();

    bool conEstilo = comas.size() == 2;
    if (conEstilo) {
        bool ok = false;
        const int estilo = st.S(comas[1] + 1).texto.toInt(&ok);
        if (!ok || comas[1] + 2 != c || st.S(comas[1] + 1).tipo != TipoToken::Numero)
            NoTraducible(QStringLiteral("CONVERT con un estilo que no es un número"), st.t);
        if (esTexto && !EstilosFecha().contains(estilo))
            NoTraducible(QStringLiteral("CONVERT con el estilo %1, que no está admitido").arg(estilo), st.t);
        if (!esTexto) {
            st.Quitar(comas[1], c - 1, false);
            conEstilo = false;
        }
    }
    st.Quitar(k + 2, comas[0], false);
    if (st.t[st.s[comas[0]] + 1].tipo == TipoToken::Espacio) st.t[st.s[comas[0]] + 1].borrado = true;
    const QString corte = largo.isEmpty() ? QString() : QStringLiteral(",1,%1)").arg(largo);
    if (conEstilo) {
        st.S(k).texto = (largo.isEmpty() ? QString() : QStringLiteral("SUBSTR(")) + QStringLiteral("vq_convertir");
        st.S(c).texto = QStringLiteral(")") + corte;
    } else {
        st.S(k).texto = (largo.isEmpty() ? QString() : QStringLiteral("SUBSTR(")) + QStringLiteral("CAST");
        st.S(c).texto = QStringLiteral(" AS %1)").arg(esTexto ? QStringLiteral("TEXT") : cast) + corte;
    }
}

void TraducirFunciones(Sentencia& st) {
    for (int k = 0; k + 1 < st.N(); ++k) {
        Token& w = st.S(k);
        if (w.tipo != TipoToken::Palabra || !st.Sim(k + 1, "(") || st.Sim(k - 1, ".")) continue;
        const int c = st.pareja[k + 1];
        if (c < 0) continue;
        if (w.Es("ISNULL")) {
            w.texto = QStringLiteral("IFNULL");
        } else if (w.Es("LEN")) {
            w.texto = QStringLiteral("LENGTH");
            st.S(k + 1).texto = QStringLiteral("(RTRIM(");
            st.S(c).texto = QStringLiteral("))");
        } else if (w.Es("SUBSTRING")) {
            w.texto = QStringLiteral("SUBSTR");
        } else if (w.Es("GETDATE") && c == k + 2) {
            w.texto = QStringLiteral("datetime('now','localtime')");
            for (int i = st.s[k] + 1; i <= st.s[c]; ++i) st.t[i].borrado = true;
        } else if (w.Es("CONVERT")) {
            TraducirConvert(st, k, c);
        }
    }
}

// ------------------------------------------------- the program's text functions
// UPPER, LOWER and a LIKE that only the program's functions read exactly
// (TextoUnicode.h) call them by their own names; a LIKE whose pattern is a
// plain ASCII text without "[" stays the engine's, which gives the same
// result and keeps an index on the column usable for a prefix.

// Where an operand of LIKE ends: a clause word, a comparison, "," or ";", or
// a parenthesis of the enclosing group.
bool CortaOperando(const Token& x) {
    static const char* const simbolos[] = {",", ";", "(", ")", "=", "<", ">", "<>", "!=", "<=", ">=", "!<", "!>"};
    for (const char* c : simbolos)
        if (x.EsSimbolo(c)) return true;
    return EsClave(x);
}

// The S position of the END of the CASE at k (paso 1), or of the CASE of the
// END at k (paso -1); -1 when there is none.
int ParejaCase(Sentencia& st, int k, int paso) {
    int d = 0;
    for (int m = k; m >= 0 && m < st.N(); m += paso) {
        if (st.Sim(m, paso > 0 ? "(" : ")")) {
            if ((m = st.pareja[m]) < 0) return -1;
        } else if (st.Es(m, paso > 0 ? "CASE" : "END")) {
            ++d;
        } else if (st.Es(m, paso > 0 ? "END" : "CASE") && --d == 0) {
            return m;
        }
    }
    return -1;
}

// The other end of the operand that starts (paso 1) or ends (paso -1) at k,
// groups and CASE ... END taken whole; -1 when there is no operand there.
int OtroExtremo(Sentencia& st, int k, int paso) {
    int m = k;
    for (; m >= 0 && m < st.N(); m += paso) {
        if (st.Sim(m, paso > 0 ? "(" : ")") && st.pareja[m] >= 0) m = st.pareja[m];
        else if (st.Es(m, paso > 0 ? "CASE" : "END")) m = ParejaCase(st, m, paso);
        else if (CortaOperando(st.S(m))) break;
        if (m < 0) return -1;
    }
    return m == k ? -1 : m - paso;
}

bool TextoAscii(const Token& x) {
    if (x.tipo != TipoToken::Texto || x.texto.contains(QLatin1Char('['))) return false;
    return std::all_of(x.texto.begin(), x.texto.end(), [](QChar c) { return c.unicode() < 0x80; });
}

void TraducirLike(Sentencia& st, int k) {
    const bool no = st.Es(k - 1, "NOT");
    const int ini = OtroExtremo(st, no ? k - 2 : k - 1, -1);
    const int patron = OtroExtremo(st, k + 1, 1);
    const int escape = patron >= 0 && st.Es(patron + 1, "ESCAPE") ? patron + 1 : -1;
    const int fin = escape >= 0 ? OtroExtremo(st, escape + 1, 1) : patron;
    if (ini < 0 || patron < 0 || fin < 0) return;  // not an operator the engine would read either
    if (patron == k + 1 && TextoAscii(st.S(patron)) && (escape < 0 || (fin == escape + 1 && TextoAscii(st.S(fin)))))
        return;
    st.S(ini).antes += (no ? QStringLiteral("NOT ") : QString()) + QLatin1String(kFuncionParecido) + QLatin1Char('(');
    auto pegar = [&](int m) {  // S position m written right after the one before it
        for (int i = st.s[m] - 1; i > st.s[m - 1] && st.t[i].tipo == TipoToken::Espacio; --i) st.t[i].borrado = true;
    };
    if (no) {
        st.S(k - 1).borrado = true;
        pegar(k - 1);
    }
    for (int m : {k, escape})
        if (m >= 0) {
            st.S(m).texto = QStringLiteral(",");
            pegar(m);
        }
    st.S(fin).despues += QLatin1Char(')');
}

// A statement that stores an object (CREATE VIEW, TRIGGER, INDEX ...) keeps
// the engine's functions: the stored text must mean the same to every tool.
void TraducirFuncionesTexto(Sentencia& st) {
    if (st.Es(0, "CREATE")) return;
    for (int k = 0; k < st.N(); ++k) {
        Token& w = st.S(k);
        const bool llamada = st.Sim(k + 1, "(") && !st.Sim(k - 1, ".");
        if (llamada && w.Es("UPPER")) w.texto = QLatin1String(kFuncionMayusculas);
        else if (llamada && w.Es("LOWER")) w.texto = QLatin1String(kFuncionMinusculas);
        else if (w.Es("LIKE")) TraducirLike(st, k);
    }
}

// ----------------------------------------------------------------- TOP, DELETE

void TraducirTop(Sentencia& st) {
    for (int k = 1; k < st.N(); ++k) {
        if (!st.Es(k, "TOP")) continue;
        int sel = k - 1;
        if (st.Es(sel, "DISTINCT") || st.Es(sel, "ALL")) --sel;
        if (!st.Es(sel, "SELECT")) {
            if (st.Es(k - 1, "UPDATE") || st.Es(k - 1, "DELETE") || st.Es(k - 1, "INSERT"))
                NoTraducible(QStringLiteral("TOP en %1").arg(st.S(k - 1).texto.toUpper()), st.t);
            continue;
        }
        int j = k + 1;
        QString limite;
        if (st.Sim(j, "(") && st.pareja[j] > j + 1) {
            limite = st.TextoEntre(j + 1, st.pareja[j] - 1);
            if (st.pareja[j] != j + 2 || st.S(j + 1).tipo != TipoToken::Numero) limite = '(' + limite + ')';
            j = st.pareja[j] + 1;
        } else if (j < st.N() && st.S(j).tipo == TipoToken::Numero) {
            limite = st.S(j++).texto;
        } else {
            NoTraducible(QStringLiteral("TOP sin una cantidad de filas"), st.t);
        }
        if (st.Es(j, "PERCENT")) {
            if (limite != QLatin1String("100"))
                NoTraducible(QStringLiteral("TOP con PERCENT menor que 100"), st.t);
            limite.clear();
            ++j;
        }
        if (st.Es(j, "WITH") && st.Es(j + 1, "TIES")) NoTraducible(QStringLiteral("TOP con WITH TIES"), st.t);
        st.Quitar(k, j - 1);
        const int grupo = st.abre[sel];
        if (grupo >= 0 && st.pareja[grupo] < 0) NoTraducible(QStringLiteral("paréntesis sin cerrar"), st.t);
        int fin = grupo >= 0 ? st.pareja[grupo] - 1 : st.N() - 1;
        while (fin > sel && st.S(fin).borrado) --fin;  // after the last token that is written
        for (int m = sel + 1; m <= fin; ++m)
            if (st.abre[m] == grupo && (st.Es(m, "UNION") || st.Es(m, "EXCEPT") || st.Es(m, "INTERSECT")))
                NoTraducible(QStringLiteral("TOP en una consulta con UNION"), st.t);
        if (!limite.isEmpty()) st.S(fin).despues += QStringLiteral(" LIMIT ") + limite;
    }
}

void TraducirDelete(Sentencia& st) {
    if (st.Es(0, "DELETE") && st.N() > 1 && !st.Es(1, "FROM")) st.S(1).antes.prepend(QStringLiteral("FROM "));
}

// ------------------------------------------------------------ classification

bool EsPalabraTran(Sentencia& st, int k) { return st.Es(k, "TRAN") || st.Es(k, "TRANSACTION"); }

// The statement's class; false for a statement that is dropped.
bool Clasificar(Sentencia& st, ClaseSentencia& clase) {
    auto nombreOpcional = [&](int k) {
        if (k < st.N() && !(k + 1 == st.N() && st.S(k).tipo == TipoToken::Palabra))
            NoTraducible(QStringLiteral("instrucción de transacción no reconocida"), st.t);
    };
    if (st.Es(0, "BEGIN")) {
        int k = st.Es(1, "DISTRIBUTED") ? 2 : 1;
        if (!EsPalabraTran(st, k)) NoTraducible(QStringLiteral("los bloques BEGIN ... END no están admitidos"), st.t);
        nombreOpcional(k + 1);
        clase = ClaseSentencia::Iniciar;
        return true;
    }
    if (st.Es(0, "COMMIT") || st.Es(0, "ROLLBACK")) {
        int k = 1;
        if (EsPalabraTran(st, k) || st.Es(k, "WORK")) ++k;
        nombreOpcional(k);
        clase = st.Es(0, "COMMIT") ? ClaseSentencia::Confirmar : ClaseSentencia::Deshacer;
        return true;
    }
    if (st.Es(0, "SET")) {
        if (((st.Es(1, "NOCOUNT") || st.Es(1, "XACT_ABORT")) && st.N() == 3 && (st.Es(2, "ON") || st.Es(2, "OFF"))) ||
            (st.Es(1, "TRANSACTION") && st.Es(2, "ISOLATION")))
            return false;
        NoTraducible(QStringLiteral("la opción SET no está admitida"), st.t);
    }
    if (st.Es(0, "GO") && st.N() == 1) return false;
    static const char* const noAdmitidas[] = {"DECLARE", "EXEC",  "EXECUTE", "IF",   "WHILE", "PRINT",
                                              "RAISERROR", "USE", "SAVE",    "GOTO", "RETURN", "TRUNCATE"};
    for (const char* w : noAdmitidas)
        if (st.Es(0, w)) NoTraducible(QStringLiteral("la instrucción %1 no está admitida").arg(w), st.t);
    for (int k = 0; k < st.N(); ++k)
        if (st.S(k).tipo == TipoToken::Variable)
            NoTraducible(QStringLiteral("usa la variable o parámetro %1").arg(st.S(k).texto), st.t);
    clase = ClaseSentencia::Sql;
    return true;
}

// ------------------------------------------------------------ parameters

bool ComoParametro(const Token& x, bool negativo, Parametro& p) {
    return (x.tipo == TipoToken::Texto || x.tipo == TipoToken::Numero) && LeerParametro(x.texto, negativo, p);
}

}  // namespace

bool LeerParametro(const QString& literal, bool negativo, Parametro& p) {
    p.negativo = negativo;
    if (literal.startsWith(QLatin1Char('\''))) {
        if (negativo || literal.size() < 2) return false;
        p.tipo = Parametro::Texto;
        p.texto = literal.mid(1, literal.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        return true;
    }
    if (literal.isEmpty() || literal.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) return false;
    bool ok = false;
    const bool entero = std::all_of(literal.begin(), literal.end(), [](QChar c) { return c.isDigit(); });
    if (entero && negativo && literal == QLatin1String("9223372036854775808")) {  // the engine reads it whole
        p.tipo = Parametro::Entero;
        p.entero = std::numeric_limits<qint64>::min();
        return true;
    }
    if (entero) {
        p.entero = literal.toLongLong(&ok);
        if (ok) {
            p.tipo = Parametro::Entero;
            if (negativo) p.entero = -p.entero;
            return true;
        }
    }
    p.real = literal.toDouble(&ok);  // as the engine reads it: too long for an integer, a real
    if (!ok) return false;
    p.tipo = Parametro::Real;
    if (negativo) p.real = -p.real;
    return true;
}

namespace {

// INSERT ... VALUES (...), (...): values that are a lone literal (a number
// with its sign) become "?" with their value kept.
void Parametrizar(Sentencia& st, std::vector<Parametro>& parametros) {
    if (!st.Es(0, "INSERT")) return;
    int valores = -1;
    for (int k = 1; k < st.N() && valores < 0; ++k)
        if (st.Profundidad(k) == 0 && st.Es(k, "VALUES")) valores = k;
    if (valores < 0) return;
    std::vector<Parametro> r;
    std::vector<std::pair<int, int>> tramos;  // S positions of each value and of its sign
    for (int a = valores + 1; a < st.N();) {
        if (!st.Sim(a, "(") || st.pareja[a] < 0) return;
        for (const auto& [i, f] : Argumentos(st, a)) {
            const bool signo = f == i + 1 && st.Sim(i, "-");
            Parametro p;
            if ((f == i || signo) && ComoParametro(st.S(f), signo, p)) {
                r.push_back(std::move(p));
                tramos.push_back({i, f});
            }
        }
        const int tras = st.pareja[a] + 1;
        if (tras < st.N() && !st.Sim(tras, ",")) return;  // a clause after the rows: left as written
        a = tras + 1;
    }
    if (r.empty() || r.size() > 999) return;
    for (const auto& [i, f] : tramos) {
        if (i != f) st.S(i).borrado = true;
        st.S(f).texto = QStringLiteral("?");
    }
    parametros = std::move(r);
}

}  // namespace

std::vector<SentenciaTraducida> Traducir(const QString& tsql) {
    std::vector<SentenciaTraducida> r;
    for (std::vector<Token>& tokens : DividirSentencias(Tokenizar(tsql))) {
        Sentencia st(std::move(tokens));
        SentenciaTraducida out;
        if (!Clasificar(st, out.clase)) continue;
        if (out.clase == ClaseSentencia::Sql) {
            QuitarPistasYDbo(st);
            RevisarResta(st);
            TraducirConcatenacion(st);
            TraducirFuncionesTexto(st);  // before the rewrites that change parentheses' texts
            TraducirFunciones(st);
            TraducirTop(st);
            TraducirDelete(st);
            Parametrizar(st, out.parametros);
            out.texto = Escribir(st.t).trimmed();
        }
        r.push_back(std::move(out));
    }
    return r;
}

}  // namespace vq::sqlite
