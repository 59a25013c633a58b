#include "platform/ado/sqlite/Traductor.h"

#include "platform/ado/Fechas.h"
#include "platform/ado/sqlite/FuncionesSqlite.h"
#include "platform/ado/sqlite/Sentencias.h"
#include "platform/ado/sqlite/Tokenizador.h"

#include <QHash>
#include <QSet>
#include <QStringList>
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
        std::vector<int> pila, casos;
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
        caso.assign(s.size(), -1);
        for (int k = 0; k < N(); ++k) {
            if (Es(k, "CASE")) casos.push_back(k);
            else if (Es(k, "END") && !casos.empty()) caso[k] = casos.back(), caso[casos.back()] = k, casos.pop_back();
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

    // Drops the tokens of S positions k0..k1 and the blank before them: the
    // end of a call whose value stays.
    void QuitarCola(int k0, int k1) {
        for (int i = s[k0]; i <= s[k1]; ++i) t[i].borrado = true;
        if (s[k0] > 0 && t[s[k0] - 1].tipo == TipoToken::Espacio && !t[s[k0] - 1].salto) t[s[k0] - 1].borrado = true;
    }

    // Text written after the token at S position k once every call around it
    // is closed (an alias, a LIMIT).
    void AlFinal(int k, const QString& texto) { finales.push_back({k, texto}); }
    void EscribirFinales() {
        for (const auto& [k, texto] : finales) S(k).despues += texto;
    }

    std::vector<Token> t;
    std::vector<std::pair<int, QString>> finales;
    std::vector<int> s;       // token index of each significant token
    std::vector<int> pareja;  // S position of the matching parenthesis, -1
    std::vector<int> abre;    // S position of the enclosing "(", -1 at the top
    std::vector<int> caso;    // S position of the matching CASE or END, -1
    QString propia;           // an own function the text now calls (a stored object cannot)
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

// ------------------------------------------------------------ + and -

bool EsOperando(const Token& x) {
    return x.tipo == TipoToken::Texto || x.tipo == TipoToken::Numero || x.tipo == TipoToken::Citado ||
           (x.tipo == TipoToken::Palabra && !EsClave(x));
}

bool TerminaOperando(Sentencia& st, int k) {
    return k >= 0 && (EsOperando(st.S(k)) || st.Sim(k, ")") || (st.Es(k, "END") && st.caso[k] >= 0));
}

// First S position of the operand that ends at k; -1 when it cannot be told.
int InicioOperando(Sentencia& st, int k) {
    int ini;
    if (st.Sim(k, ")")) {
        const int p = st.pareja[k];
        if (p < 0) return -1;
        ini = (p > 0 && st.S(p - 1).tipo == TipoToken::Palabra && !EsClave(st.S(p - 1))) ? p - 1 : p;
    } else if (st.Es(k, "END")) {
        return st.caso[k];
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
    if (st.Es(k, "CASE")) return st.caso[k];
    if (!EsOperando(st.S(k))) return -1;
    int fin = k;
    while (st.Sim(fin + 1, ".") && fin + 2 < st.N() && EsOperando(st.S(fin + 2))) fin += 2;
    if (st.S(fin).tipo == TipoToken::Palabra && st.Sim(fin + 1, "(")) return st.pareja[fin + 1];
    return fin;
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

// ---------------------------------------------------------------- columns

// A column name (a, t.a, "a").
bool NombreSolo(Sentencia& st, int a, int b) {
    if (a < 0 || b < a) return false;
    for (int m = a; m <= b; m += 2)
        if ((st.S(m).tipo != TipoToken::Palabra && st.S(m).tipo != TipoToken::Citado) || EsClave(st.S(m)) ||
            (m < b && !st.Sim(m + 1, ".")))
            return false;
    return st.S(b).tipo != TipoToken::Palabra || !st.Sim(b + 1, "(");
}

bool Aritmetico(Sentencia& st, int k) {
    return st.Sim(k, "+") || st.Sim(k, "-") || st.Sim(k, "*") || st.Sim(k, "/") || st.Sim(k, "%");
}

// A column name alone, between the operators around it.
bool EsColumna(Sentencia& st, int a, int b) {
    return NombreSolo(st, a, b) && !Aritmetico(st, a - 1) && !Aritmetico(st, b + 1) && !st.Sim(a - 1, "||") &&
           !st.Sim(b + 1, "||");
}

QString NombreColumna(const Token& x) {
    QString n = x.texto;
    if (x.tipo == TipoToken::Citado) n = n.mid(1, n.size() - 2);
    return n.toUpper();
}

struct Contexto {
    const QSet<QString>& columnasFecha;
};

bool ColumnaFecha(Sentencia& st, const Contexto& cx, int a, int b) {
    return EsColumna(st, a, b) && cx.columnasFecha.contains(NombreColumna(st.S(b)));
}

// What an operand is on the server, as far as the expression tells.
enum class Clase { Numero, Texto, Nulo, Desconocida };

bool TipoTexto(const QString& t) {
    static const QSet<QString> tipos = {"CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "TEXT", "NTEXT"};
    return tipos.contains(t.toUpper());
}

bool TipoNumero(const QString& t) {
    static const QSet<QString> tipos = {"INT",  "INTEGER", "BIGINT",  "SMALLINT", "TINYINT", "FLOAT",
                                        "REAL", "NUMERIC", "DECIMAL", "MONEY",    "BIT"};
    return tipos.contains(t.toUpper());
}

Clase ClaseDeTipo(const QString& t) {
    return TipoTexto(t) ? Clase::Texto : TipoNumero(t) ? Clase::Numero : Clase::Desconocida;
}

// The type named by CAST(x AS tipo[(n)]) whose "(" is at a.
QString TipoCast(Sentencia& st, int a) {
    int m = st.pareja[a] - 1;
    if (st.Sim(m, ")") && st.pareja[m] > 0) m = st.pareja[m] - 1;
    return st.Es(m - 1, "AS") ? st.S(m).texto : QString();
}

using ClasesGrupo = QHash<int, Clase>;

Clase ClaseOperando(Sentencia& st, int ini, int fin, const ClasesGrupo& grupos);

Clase ClaseFuncion(Sentencia& st, int ini, const ClasesGrupo& grupos) {
    // UPPER and LOWER are read here under the program's names too: they are
    // renamed before the sums are decided.
    static const QSet<QString> textos = {"LTRIM", "RTRIM", "UPPER", "LOWER", "SUBSTRING", "SUBSTR", "REPLACE",
                                         "LEFT",  "RIGHT", "REPLICATE", "STR", "SPACE", "CHAR", "NCHAR",
                                         QString::fromLatin1(kFuncionMayusculas).toUpper(),
                                         QString::fromLatin1(kFuncionMinusculas).toUpper()};
    static const QSet<QString> numeros = {"SUM",   "COUNT", "AVG",   "ROUND", "ABS",      "LEN",   "LENGTH",
                                          "CHARINDEX", "FLOOR", "CEILING", "SIGN", "POWER", "YEAR", "MONTH",
                                          "DAY",   "DATEDIFF", "DATALENGTH", "SQRT"};
    const QString nombre = st.S(ini).texto.toUpper();
    if (textos.contains(nombre)) return Clase::Texto;
    if (numeros.contains(nombre)) return Clase::Numero;
    if (nombre == QLatin1String("CONVERT")) return ClaseDeTipo(st.S(ini + 2).texto);
    if (nombre == QLatin1String("CAST")) return ClaseDeTipo(TipoCast(st, ini + 1));
    const auto args = Argumentos(st, ini + 1);
    if (args.empty()) return Clase::Desconocida;
    // ISNULL has its first argument's type; MIN and MAX their argument's.
    if (nombre == QLatin1String("ISNULL") || nombre == QLatin1String("MIN") || nombre == QLatin1String("MAX"))
        return ClaseOperando(st, args[0].first, args[0].second, grupos);
    if (nombre == QLatin1String("COALESCE")) {
        Clase r = Clase::Nulo;
        for (const auto& [a, b] : args) {
            const Clase c = ClaseOperando(st, a, b, grupos);
            if (c == Clase::Desconocida || (c != Clase::Nulo && r != Clase::Nulo && c != r)) return Clase::Desconocida;
            if (c != Clase::Nulo) r = c;
        }
        return r;
    }
    return Clase::Desconocida;
}

Clase ClaseOperando(Sentencia& st, int ini, int fin, const ClasesGrupo& grupos) {
    if (ini < 0 || fin < ini) return Clase::Desconocida;
    const Token& x = st.S(ini);
    if (ini == fin) {
        if (x.tipo == TipoToken::Numero) return Clase::Numero;
        if (x.tipo == TipoToken::Texto) return Clase::Texto;
        return x.Es("NULL") ? Clase::Nulo : Clase::Desconocida;
    }
    if (x.EsSimbolo("(")) {
        if (grupos.contains(ini)) return grupos.value(ini);
        return FinOperando(st, ini + 1) == fin - 1 ? ClaseOperando(st, ini + 1, fin - 1, grupos) : Clase::Desconocida;
    }
    if (x.tipo == TipoToken::Palabra && st.Sim(ini + 1, "(") && st.pareja[ini + 1] == fin)
        return ClaseFuncion(st, ini, grupos);
    return Clase::Desconocida;
}

bool Signo(Sentencia& st, int k) { return st.Sim(k, "-") || st.Sim(k, "+") || st.Sim(k, "~"); }

// A term of a sum: factors joined by * / %, each with its signs.
struct Termino {
    int ini, fin;
    bool numero = false;  // it multiplies, divides or carries a sign
};

// The sum (terms joined by + and -) holding the binary operator at k.
struct Suma {
    std::vector<Termino> terminos;
    std::vector<int> operadores;
};

int InicioSuma(Sentencia& st, int k) {
    int a = InicioOperando(st, k - 1);
    while (a >= 0) {
        if (Signo(st, a - 1) && !TerminaOperando(st, a - 2)) --a;
        else if (Aritmetico(st, a - 1) && TerminaOperando(st, a - 2)) a = InicioOperando(st, a - 2);
        else break;
    }
    return a;
}

Suma LeerSuma(Sentencia& st, int k) {
    Suma r;
    int m = InicioSuma(st, k);
    if (m < 0) NoTraducible(QStringLiteral("no se puede leer la expresión con + o -"), st.t);
    for (;;) {
        Termino t{m, -1};
        for (;;) {
            for (; Signo(st, m); ++m) t.numero = true;
            t.fin = FinOperando(st, m);
            if (t.fin < 0) NoTraducible(QStringLiteral("no se puede leer la expresión con + o -"), st.t);
            if (!st.Sim(t.fin + 1, "*") && !st.Sim(t.fin + 1, "/") && !st.Sim(t.fin + 1, "%")) break;
            t.numero = true;
            m = t.fin + 2;
        }
        r.terminos.push_back(t);
        if (!st.Sim(t.fin + 1, "+") && !st.Sim(t.fin + 1, "-")) return r;
        r.operadores.push_back(t.fin + 1);
        m = t.fin + 2;
    }
}

// Writes each + and - of the sum as the server reads it: + and - between
// numbers, || between texts, else vq_mas(a, b) or vq_menos(a, b), which
// decide from the values. An object stored in the file cannot call them:
// there one known number makes arithmetic and one known text a join, as the
// engine reads them.
Clase TraducirSuma(Sentencia& st, const Suma& s, const ClasesGrupo& grupos) {
    auto clase = [&](const Termino& t) { return t.numero ? Clase::Numero : ClaseOperando(st, t.ini, t.fin, grupos); };
    const bool guardado = st.Es(0, "CREATE");
    Clase acumulada = clase(s.terminos[0]);
    QString llamadas;
    for (size_t i = 0; i < s.operadores.size(); ++i) {
        const Termino& t = s.terminos[i + 1];
        if (EsFecha(st, t.ini, t.fin) || EsFecha(st, s.terminos[i].ini, s.terminos[i].fin))
            NoTraducible(QStringLiteral("la aritmética de fechas con + o - no está admitida (use DATEADD)"), st.t);
        Token& op = st.S(s.operadores[i]);
        const bool resta = op.EsSimbolo("-");
        const Clase c = clase(t);
        if ((acumulada == Clase::Numero && c == Clase::Numero) ||
            (guardado && (resta || acumulada == Clase::Numero || c == Clase::Numero))) {
            acumulada = Clase::Numero;
        } else if (acumulada == Clase::Nulo || c == Clase::Nulo) {
            acumulada = Clase::Nulo;  // NULL either way
        } else if (!resta && ((acumulada == Clase::Texto && c == Clase::Texto) ||
                              (guardado && (acumulada == Clase::Texto || c == Clase::Texto)))) {
            acumulada = Clase::Texto;
            op.texto = QStringLiteral("||");
        } else {
            llamadas.prepend(resta ? QStringLiteral("vq_menos(") : QStringLiteral("vq_mas("));
            op.texto = QStringLiteral(",");
            Token& antes = st.t[st.s[s.operadores[i]] - 1];
            if (antes.tipo == TipoToken::Espacio && !antes.salto) antes.borrado = true;
            st.S(t.fin).despues += QLatin1Char(')');
            st.propia = resta ? QStringLiteral("-") : QStringLiteral("+");
            acumulada = resta ? Clase::Numero : Clase::Desconocida;
        }
    }
    st.S(s.terminos[0].ini).antes += llamadas;
    return acumulada;
}

void TraducirSumas(Sentencia& st, const Contexto& cx) {
    // Innermost parentheses first, so that a group's class is known outside it.
    std::vector<int> ops;
    for (int k = 1; k < st.N(); ++k)
        if ((st.Sim(k, "+") || st.Sim(k, "-")) && TerminaOperando(st, k - 1)) ops.push_back(k);
    std::stable_sort(ops.begin(), ops.end(), [&](int a, int b) { return st.Profundidad(a) > st.Profundidad(b); });
    ClasesGrupo grupos;
    QSet<int> hechos;
    for (int k : ops) {
        if (hechos.contains(k)) continue;
        const Suma s = LeerSuma(st, k);
        for (int o : s.operadores) hechos.insert(o);
        for (const Termino& t : s.terminos)
            if (NombreSolo(st, t.ini, t.fin) && cx.columnasFecha.contains(NombreColumna(st.S(t.fin))))
                NoTraducible(QStringLiteral("la aritmética de fechas con + o - no está admitida (use DATEADD)"), st.t);
        const Clase c = TraducirSuma(st, s, grupos);
        const int g = st.abre[k];
        if (g >= 0 && s.terminos.front().ini == g + 1 && s.terminos.back().fin == st.pareja[g] - 1) grupos.insert(g, c);
    }
}

// ---------------------------------------------------------------- functions

// An expression that gives a date: DATEADD, GETDATE, a conversion to a date.
bool FechaCalculada(Sentencia& st, int a, int b) {
    if (a < 0 || b < 0 || st.S(a).tipo != TipoToken::Palabra || !st.Sim(a + 1, "(") || st.pareja[a + 1] != b) return false;
    auto fecha = [](const QString& t) { return t.compare(QLatin1String("DATETIME"), Qt::CaseInsensitive) == 0; };
    return st.Es(a, "DATEADD") || st.Es(a, "GETDATE") || (st.Es(a, "CONVERT") && fecha(st.S(a + 2).texto)) ||
           (st.Es(a, "CAST") && fecha(TipoCast(st, a + 1)));
}

// A date written as text without a style: the server writes it in its
// language ('Jan 21 2026 10:30AM'), which the engine cannot repeat.
void RevisarFechaATexto(Sentencia& st, const Contexto& cx, const QString& funcion, int a, int b) {
    if ((NombreSolo(st, a, b) && cx.columnasFecha.contains(NombreColumna(st.S(b)))) || FechaCalculada(st, a, b))
        NoTraducible(QStringLiteral("%1 de una fecha a texto sin estilo (el servidor la escribe en su idioma; "
                                    "use CONVERT con un estilo, como 103 o 120)").arg(funcion), st.t);
}


const QSet<int>& EstilosFecha() {
    static const QSet<int> e = {1,   2,   3,   4,   5,   8,   11,  12,  20,  21,  23,
                                101, 102, 103, 104, 105, 108, 111, 112, 120, 121, 126};
    return e;
}

// A type as written in CONVERT or CAST: its name and the numbers in its parentheses.
struct TipoEscrito {
    QString nombre;
    QStringList numeros;  // (n) or (p, s); MAX leaves it empty
    int fin;              // its last S position
};

TipoEscrito LeerTipo(Sentencia& st, int k) {
    if (k >= st.N() || st.S(k).tipo != TipoToken::Palabra) NoTraducible(QStringLiteral("una conversión sin tipo"), st.t);
    TipoEscrito t{st.S(k).texto.toUpper(), {}, k};
    if (!st.Sim(k + 1, "(") || st.pareja[k + 1] < 0) return t;
    t.fin = st.pareja[k + 1];
    for (int m = k + 2; m < t.fin; ++m) {
        if (st.S(m).tipo == TipoToken::Numero) t.numeros << st.S(m).texto;
        else if (!st.Sim(m, ",") && !st.Es(m, "MAX"))
            NoTraducible(QStringLiteral("una conversión a %1 con un largo no reconocido").arg(t.nombre), st.t);
    }
    return t;
}

// What a conversion to the type writes before and after the value; estilo -1: none.
struct Envoltura {
    QString antes, despues;
};

Envoltura Conversion(Sentencia& st, const TipoEscrito& t, int estilo) {
    static const QSet<QString> enteros = {"INT", "INTEGER", "BIGINT", "SMALLINT", "TINYINT"};
    static const QSet<int> estilosIso = {20, 21, 23, 112, 120, 121, 126};
    const QString n1 = t.numeros.value(0), n2 = t.numeros.value(1);
    const bool fijo = t.nombre == QLatin1String("CHAR") || t.nombre == QLatin1String("NCHAR");
    if (enteros.contains(t.nombre)) return {QStringLiteral("CAST("), QStringLiteral(" AS INTEGER)")};
    if (t.nombre == QLatin1String("FLOAT") || t.nombre == QLatin1String("REAL"))
        return {QStringLiteral("CAST("), QStringLiteral(" AS REAL)")};
    if (t.nombre == QLatin1String("DATETIME") || t.nombre == QLatin1String("SMALLDATETIME")) {
        if (estilo >= 0 && !estilosIso.contains(estilo))
            NoTraducible(QStringLiteral("CONVERT a fecha con el estilo %1 (solo se leen fechas ISO)").arg(estilo), st.t);
        st.propia = QStringLiteral("CONVERT a fecha");
        return {QStringLiteral("vq_fecha("), QStringLiteral(")")};
    }
    if (t.nombre == QLatin1String("DECIMAL") || t.nombre == QLatin1String("NUMERIC")) {
        st.propia = QStringLiteral("CONVERT a DECIMAL");
        return {QStringLiteral("vq_decimal("),
                QStringLiteral(", %1, %2)").arg(n1.isEmpty() ? QStringLiteral("18") : n1, n2.isEmpty() ? QStringLiteral("0") : n2)};
    }
    if (!fijo && t.nombre != QLatin1String("VARCHAR") && t.nombre != QLatin1String("NVARCHAR"))
        NoTraducible(QStringLiteral("CONVERT a %1 no está admitido").arg(t.nombre), st.t);
    if (estilo >= 0 && !EstilosFecha().contains(estilo))
        NoTraducible(QStringLiteral("CONVERT con el estilo %1, que no está admitido").arg(estilo), st.t);
    Envoltura e{QStringLiteral("CAST("), QStringLiteral(" AS TEXT)")};
    if (estilo >= 0) e = {QStringLiteral("vq_convertir("), QStringLiteral(", %1)").arg(estilo)};
    if (fijo) {  // blanks up to its length (30 when none is given)
        st.propia = QStringLiteral("CONVERT a CHAR");
        return {QStringLiteral("vq_fijo(") + e.antes, e.despues + QStringLiteral(", %1)").arg(n1.isEmpty() ? QStringLiteral("30") : n1)};
    }
    if (!n1.isEmpty()) return {QStringLiteral("SUBSTR(") + e.antes, e.despues + QStringLiteral(",1,%1)").arg(n1)};
    return e;
}

// Writes the conversion around the value S a..b, the call's other tokens
// (S k..a-1 and S b+1..c) already dropped.
void Envolver(Sentencia& st, const Envoltura& e, int a, int b) {
    st.S(a).antes.prepend(e.antes);
    st.S(b).despues += e.despues;
}

// CONVERT(tipo, x[, estilo]).
void TraducirConvert(Sentencia& st, const Contexto& cx, int k, int c) {
    const auto args = Argumentos(st, k + 1);
    if (args.size() < 2 || args.size() > 3) NoTraducible(QStringLiteral("CONVERT con argumentos no reconocidos"), st.t);
    const TipoEscrito tipo = LeerTipo(st, args[0].first);
    if (tipo.fin != args[0].second) NoTraducible(QStringLiteral("CONVERT con un tipo no reconocido"), st.t);
    int estilo = -1;
    if (args.size() == 3) {
        bool ok = false;
        estilo = st.S(args[2].first).texto.toInt(&ok);
        if (!ok || args[2].first != args[2].second || st.S(args[2].first).tipo != TipoToken::Numero)
            NoTraducible(QStringLiteral("CONVERT con un estilo que no es un número"), st.t);
    }
    if (estilo < 0 && TipoTexto(tipo.nombre)) RevisarFechaATexto(st, cx, QStringLiteral("CONVERT"), args[1].first, args[1].second);
    const Envoltura e = Conversion(st, tipo, estilo);
    if (!e.antes.startsWith(QLatin1String("CAST")) && st.propia.isEmpty()) st.propia = QStringLiteral("CONVERT");
    st.Quitar(k, args[1].first - 1, false);
    st.QuitarCola(args[1].second + 1, c);
    Envolver(st, e, args[1].first, args[1].second);
}

// CAST(x AS tipo): the types the engine would read otherwise (dates,
// decimals, texts of a length) become the server's conversion.
void TraducirCast(Sentencia& st, const Contexto& cx, int k, int c) {
    int as = -1;
    for (int m = k + 2; m < c; ++m) {
        if (st.Sim(m, "(") && st.pareja[m] > 0) m = st.pareja[m];
        else if (st.Es(m, "AS")) as = m;
    }
    if (as < 0) return;
    const TipoEscrito tipo = LeerTipo(st, as + 1);
    if (TipoTexto(tipo.nombre)) RevisarFechaATexto(st, cx, QStringLiteral("CAST"), k + 2, as - 1);
    static const QSet<QString> propios = {"DATETIME", "SMALLDATETIME", "DECIMAL", "NUMERIC", "CHAR", "NCHAR"};
    if (!propios.contains(tipo.nombre) && !(TipoTexto(tipo.nombre) && !tipo.numeros.isEmpty())) return;
    const Envoltura e = Conversion(st, tipo, -1);
    st.Quitar(k, k + 1, false);
    st.QuitarCola(as, c);
    Envolver(st, e, k + 2, as - 1);
}

// DATEADD(parte, n, fecha), DATEDIFF(parte, a, b), DATEPART(parte, fecha).
void TraducirParteFecha(Sentencia& st, int k) {
    const QString nombre = st.S(k).texto.toUpper();
    const bool datepart = nombre == QLatin1String("DATEPART");
    const auto args = Argumentos(st, k + 1);
    if (args.size() != (datepart ? 2u : 3u)) NoTraducible(QStringLiteral("%1 con argumentos no reconocidos").arg(nombre), st.t);
    Token& parte = st.S(args[0].first);
    if (args[0].first != args[0].second || parte.tipo != TipoToken::Palabra || !EsParteFecha(parte.texto, datepart))
        NoTraducible(QStringLiteral("%1 con la parte de fecha '%2'").arg(nombre, st.TextoEntre(args[0].first, args[0].second)), st.t);
    parte.texto = QLatin1Char('\'') + parte.texto.toLower() + QLatin1Char('\'');
    st.S(k).texto = QStringLiteral("vq_") + nombre.toLower();
    st.propia = nombre;
}

// Functions the engine lacks or has with another meaning, by their own names.
bool TraducirFuncionPropia(Sentencia& st, int k) {
    static const QHash<QString, QString> nombres = {{"LEFT", "vq_izquierda"}, {"RIGHT", "vq_derecha"},
                                                    {"REPLICATE", "vq_replicar"}, {"STR", "vq_str"}};
    static const QHash<QString, QString> partes = {{"YEAR", "year"}, {"MONTH", "month"}, {"DAY", "day"}};
    Token& w = st.S(k);
    const QString nombre = w.texto.toUpper();
    if (nombres.contains(nombre)) {
        w.texto = nombres.value(nombre);
    } else if (partes.contains(nombre)) {
        w.texto = QStringLiteral("vq_datepart");
        st.S(k + 1).texto = QStringLiteral("('%1', ").arg(partes.value(nombre));
    } else if (nombre == QLatin1String("DATEADD") || nombre == QLatin1String("DATEDIFF") || nombre == QLatin1String("DATEPART")) {
        TraducirParteFecha(st, k);
    } else {
        return false;
    }
    st.propia = nombre;
    return true;
}

void TraducirFunciones(Sentencia& st, const Contexto& cx) {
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
            TraducirConvert(st, cx, k, c);
        } else if (w.Es("CAST")) {
            TraducirCast(st, cx, k, c);
        } else if (w.Es("CHARINDEX")) {
            st.propia = QStringLiteral("CHARINDEX");  // the program registers it; the stock engine has none
        } else {
            TraducirFuncionPropia(st, k);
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

// ------------------------------------------------------------ comparisons

bool Comparacion(Sentencia& st, int k) {
    for (const char* op : {"=", "<>", "!=", "<", ">", "<=", ">=", "!<", "!>"})
        if (st.Sim(k, op)) return true;
    return false;
}

// Whether the "=" at k assigns (UPDATE ... SET a = b) rather than compares.
bool Asignacion(Sentencia& st, int k) {
    for (int m = k - 1; m >= 0; --m) {
        if (st.abre[m] != st.abre[k]) continue;
        if (st.Es(m, "SET")) return true;
        if (EsClave(st.S(m)) && !st.Es(m, "AS")) return false;
    }
    return false;
}

// A date literal as the server reads it ('yyyymmdd', 'yyyy-mm-dd', with or
// without a time), in the form vq_valorfecha gives; empty for any other text.
QString LiteralFecha(const Token& x) {
    if (x.tipo != TipoToken::Texto) return {};
    const QByteArray b = x.texto.mid(1, x.texto.size() - 2).toLatin1();
    QDate f;
    QTime h;
    if (b.size() < 8 || !LeerFecha(b.constData(), static_cast<int>(b.size()), f, h)) return {};
    return QStringLiteral("'%1 %2'").arg(f.toString(QStringLiteral("yyyy-MM-dd")), h.toString(QStringLiteral("HH:mm:ss.zzz")));
}

void ComoFecha(Sentencia& st, int a, int b) {
    st.S(a).antes += QStringLiteral("vq_valorfecha(");
    st.S(b).despues.prepend(QLatin1Char(')'));
    st.propia = QStringLiteral("una comparación de fechas");
}

// A date column compared with another date: both as dates, whatever form
// the file stores them in.
bool CompararFechas(Sentencia& st, const Contexto& cx, std::pair<int, int> x, std::pair<int, int> y) {
    if (!ColumnaFecha(st, cx, x.first, x.second)) std::swap(x, y);
    if (!ColumnaFecha(st, cx, x.first, x.second)) return false;
    const bool columna = ColumnaFecha(st, cx, y.first, y.second);
    if (!columna && !FechaCalculada(st, y.first, y.second)) return false;
    ComoFecha(st, x.first, x.second);
    if (columna) ComoFecha(st, y.first, y.second);
    return true;
}

// A date column compared with date literals.
bool CompararFecha(Sentencia& st, const Contexto& cx, int a, int b, const std::vector<int>& literales) {
    if (!ColumnaFecha(st, cx, a, b)) return false;
    QStringList fechas;
    for (int l : literales) {
        fechas << LiteralFecha(st.S(l));
        if (fechas.back().isEmpty()) return false;
    }
    for (size_t i = 0; i < literales.size(); ++i) st.S(literales[i]).texto = fechas[static_cast<int>(i)];
    ComoFecha(st, a, b);
    return true;
}

bool LetraConCaso(QChar c) { return c.unicode() > 0x7F && c.isLetter() && c.toUpper() != c.toLower(); }

// The literal with each letter beyond A-Z in both cases, every combination.
QStringList VariantesDeCaso(const QString& literal) {
    QStringList r = {literal};
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (!LetraConCaso(literal[i])) continue;
        QStringList otras;
        for (QString v : r) otras << (v[i] = literal[i].toLower(), v) << (v[i] = literal[i].toUpper(), v);
        r = otras;
    }
    return r;
}

// A text literal compared for equality as the server does: trailing blanks
// do not count, and letters beyond A-Z (which the engine's NOCASE leaves
// alone) match in either case. A column against a few such letters: the
// literal in each of their cases, so that the column's index still serves;
// more of them, the literal on the left or an expression (UPPER(x), whose
// value has no NOCASE): the program's collation, which reads every row.
void CompararTexto(Sentencia& st, int k, int literal) {
    Token& x = st.S(literal);
    qsizetype fin = x.texto.size() - 1;
    while (fin > 1 && x.texto[fin - 1] == QLatin1Char(' ')) --fin;
    x.texto = x.texto.left(fin) + QLatin1Char('\'');
    const qsizetype letras = std::count_if(x.texto.begin(), x.texto.end(), LetraConCaso);
    if (letras == 0) return;
    if (literal == k + 1 && letras <= 4 && NombreSolo(st, InicioOperando(st, k - 1), k - 1)) {
        st.S(k).texto = st.S(k).EsSimbolo("=") ? QStringLiteral(" IN ") : QStringLiteral(" NOT IN ");
        x.texto = QLatin1Char('(') + VariantesDeCaso(x.texto).join(QStringLiteral(", ")) + QLatin1Char(')');
        return;
    }
    x.despues.prepend(QStringLiteral(" COLLATE vq_texto"));
    st.propia = QStringLiteral("una comparación de textos");
}

void TraducirComparaciones(Sentencia& st, const Contexto& cx) {
    if (st.Es(0, "CREATE") || st.Es(0, "ALTER")) return;  // a stored object keeps its text
    for (int k = 1; k + 1 < st.N(); ++k) {
        if (st.Es(k, "BETWEEN") && st.S(k + 1).tipo == TipoToken::Texto && st.Es(k + 2, "AND")) {
            const int fin = st.Es(k - 1, "NOT") ? k - 2 : k - 1;
            CompararFecha(st, cx, InicioOperando(st, fin), fin, {k + 1, k + 3});
            continue;
        }
        if (!Comparacion(st, k) || st.S(k).borrado || (st.Sim(k, "=") && Asignacion(st, k))) continue;
        const bool izquierda = st.S(k - 1).tipo == TipoToken::Texto && !Aritmetico(st, k - 2);
        const bool derecha = st.S(k + 1).tipo == TipoToken::Texto && !Aritmetico(st, k + 2);
        if (!izquierda && !derecha) {
            CompararFechas(st, cx, {InicioOperando(st, k - 1), k - 1}, {k + 1, FinOperando(st, k + 1)});
            continue;
        }
        const int literal = derecha ? k + 1 : k - 1;
        const bool fecha = derecha ? CompararFecha(st, cx, InicioOperando(st, k - 1), k - 1, {literal})
                                   : CompararFecha(st, cx, k + 1, FinOperando(st, k + 1), {literal});
        if (!fecha && (st.Sim(k, "=") || st.Sim(k, "<>") || st.Sim(k, "!="))) CompararTexto(st, k, literal);
    }
}

// #nombre, the server's temporary table, as a name the engine reads.
void CitarTemporales(Sentencia& st) {
    for (int k = 0; k < st.N(); ++k)
        if (st.S(k).tipo == TipoToken::Palabra && st.S(k).texto.startsWith(QLatin1Char('#')))
            st.S(k).texto = CitarNombre(st.S(k).texto);
}

// SELECT ... INTO tabla FROM ...: the table made from the rows (#name: a
// temporary one, as on the server).
void TraducirSelectInto(Sentencia& st) {
    if (!st.Es(0, "SELECT")) return;
    for (int k = 1; k + 1 < st.N(); ++k) {
        if (st.abre[k] != -1 || !st.Es(k, "INTO")) continue;
        int fin = k + 1;
        while (st.Sim(fin + 1, ".") && fin + 2 < st.N()) fin += 2;
        const QString nombre = st.S(fin).texto;
        const bool temporal = nombre.startsWith(QLatin1String("`#"));
        st.Quitar(k, fin);
        st.S(0).antes += QStringLiteral("CREATE %1TABLE %2 AS ").arg(temporal ? QStringLiteral("TEMP ") : QString(), nombre);
        return;
    }
}

// ----------------------------------------------------------------- TOP, DELETE

bool OperadorConjunto(Sentencia& st, int k) { return st.Es(k, "UNION") || st.Es(k, "EXCEPT") || st.Es(k, "INTERSECT"); }

// The last written S position of the SELECT at sel when it is one branch of
// a UNION, EXCEPT or INTERSECT (a final ORDER BY sorts the whole); -1 when
// the SELECT stands alone.
int FinRama(Sentencia& st, int sel, int fin) {
    const int grupo = st.abre[sel];
    bool compuesta = OperadorConjunto(st, sel - 1) || (st.Es(sel - 1, "ALL") && OperadorConjunto(st, sel - 2));
    int r = fin;
    for (int m = sel + 1; m <= fin; ++m) {
        if (st.abre[m] != grupo) continue;
        if (OperadorConjunto(st, m) || (compuesta && st.Es(m, "ORDER") && st.Es(m + 1, "BY"))) {
            compuesta = true;
            r = m - 1;
            break;
        }
    }
    while (r > sel && st.S(r).borrado) --r;
    return compuesta ? r : -1;
}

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
        const int rama = FinRama(st, sel, fin);
        if (limite.isEmpty()) continue;
        if (rama < 0) {
            st.AlFinal(fin, QStringLiteral(" LIMIT ") + limite);
        } else {  // in a UNION the TOP limits its own SELECT only
            st.S(sel).antes += QStringLiteral("SELECT * FROM (");
            st.AlFinal(rama, QStringLiteral(" LIMIT %1)").arg(limite));
        }
    }
}

void TraducirDelete(Sentencia& st) {
    if (st.Es(0, "DELETE") && st.N() > 1 && !st.Es(1, "FROM")) st.S(1).antes.prepend(QStringLiteral("FROM "));
}

// ------------------------------------------------------------ select list

bool FinLista(Sentencia& st, int m) {
    static const char* const fines[] = {"FROM",  "INTO",   "WHERE",     "GROUP", "ORDER",
                                        "HAVING", "UNION", "EXCEPT", "INTERSECT"};
    for (const char* w : fines)
        if (st.Es(m, w)) return true;
    return st.Sim(m, ")") || st.Sim(m, ";");
}

// First S position of the select list of the SELECT at k.
int InicioLista(Sentencia& st, int k) {
    int j = k + 1;
    if (st.Es(j, "DISTINCT") || st.Es(j, "ALL")) ++j;
    if (!st.Es(j, "TOP")) return j;
    j = st.Sim(j + 1, "(") && st.pareja[j + 1] > 0 ? st.pareja[j + 1] + 1 : j + 2;
    if (st.Es(j, "PERCENT")) ++j;
    if (st.Es(j, "WITH") && st.Es(j + 1, "TIES")) j += 2;
    return j;
}

QString NombreAlias(const Token& x) {
    if (x.tipo != TipoToken::Texto) return x.texto;
    return CitarNombre(x.texto.mid(1, x.texto.size() - 2).replace(QLatin1String("''"), QLatin1String("'")));
}

// The server's alias form in a select list, 'Código' = expr or Nombre = expr,
// written expr AS "Código".
void TraducirAlias(Sentencia& st) {
    for (int k = 0; k < st.N(); ++k) {
        if (!st.Es(k, "SELECT")) continue;
        int item = InicioLista(st, k);
        for (int m = item;; ++m) {
            const bool fin = m >= st.N() || st.abre[m] != st.abre[k] || FinLista(st, m);
            if ((fin || st.Sim(m, ",")) && item + 2 < m && st.Sim(item + 1, "=") &&
                (st.S(item).tipo == TipoToken::Texto || st.S(item).tipo == TipoToken::Citado ||
                 (st.S(item).tipo == TipoToken::Palabra && !EsClave(st.S(item))))) {
                st.AlFinal(m - 1, QStringLiteral(" AS ") + NombreAlias(st.S(item)));
                st.Quitar(item, item + 1);
            }
            if (fin) break;
            if (st.Sim(m, ",")) item = m + 1;
            if (st.Sim(m, "(") && st.pareja[m] > 0) m = st.pareja[m];
            else if (st.Es(m, "CASE") && st.caso[m] > 0) m = st.caso[m];
        }
    }
}

// One pair of parentheses around the whole SELECT.
void QuitarParentesisExteriores(Sentencia& st) {
    int ultimo = st.N() - 1;
    if (st.Sim(ultimo, ";")) --ultimo;
    if (st.Sim(0, "(") && st.pareja[0] == ultimo && st.Es(1, "SELECT")) {
        st.S(0).borrado = true;
        st.S(ultimo).borrado = true;
    }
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

std::vector<SentenciaTraducida> Traducir(const QString& tsql, const QSet<QString>& columnasFecha) {
    const Contexto cx{columnasFecha};
    std::vector<SentenciaTraducida> r;
    for (std::vector<Token>& tokens : DividirSentencias(Tokenizar(tsql))) {
        Sentencia st(std::move(tokens));
        SentenciaTraducida out;
        if (!Clasificar(st, out.clase)) continue;
        if (out.clase == ClaseSentencia::Sql) {
            QuitarParentesisExteriores(st);
            QuitarPistasYDbo(st);
            TraducirAlias(st);
            TraducirComparaciones(st, cx);
            // After the comparisons and before the sums: a LIKE operand is
            // still read up to the "," a vq_mas call would put in it.
            TraducirFuncionesTexto(st);
            TraducirSumas(st, cx);
            TraducirFunciones(st, cx);
            TraducirTop(st);
            TraducirDelete(st);
            CitarTemporales(st);
            TraducirSelectInto(st);
            if (st.Es(0, "CREATE") && !st.propia.isEmpty())
                NoTraducible(QStringLiteral("%1 en un objeto que se guarda en la base (lo leen otras herramientas, "
                                            "que no tienen las funciones del programa)").arg(st.propia), st.t);
            st.EscribirFinales();
            Parametrizar(st, out.parametros);
            out.texto = Escribir(st.t).trimmed();
        }
        r.push_back(std::move(out));
    }
    return r;
}

}  // namespace vq::sqlite
