#include "platform/ado/sqlite/traductor/SentenciaTsql.h"

#include "platform/ado/Error.h"
#include "platform/ado/sqlite/ErroresSqlite.h"

#include <QStringList>
#include <algorithm>

namespace vq::sqlite::tsql {

const QString kFuente = QStringLiteral("vq.SQLite");

namespace {

[[noreturn]] void Rechazar(const QString& mensaje, const std::vector<Token>& tokens, long nativo = err::kSyntax) {
    QString texto = Escribir(tokens).simplified();
    if (texto.size() > 200) texto = texto.left(200) + QStringLiteral("...");
    throw FalloProveedor::Simple(err::kErrorsInCommand, nativo, QStringLiteral("42000"),
                                 QStringLiteral("%1. Instrucción: %2").arg(mensaje, texto), kFuente);
}

}  // namespace

[[noreturn]] void NoTraducible(const QString& motivo, const std::vector<Token>& tokens) {
    Rechazar(QStringLiteral("No se puede traducir la instrucción para la base de datos incorporada: %1").arg(motivo),
             tokens);
}

[[noreturn]] void NoAdmitido(const QString& construccion, const std::vector<Token>& tokens) {
    Rechazar(QStringLiteral("La base de datos incorporada no admite %1").arg(construccion), tokens);
}

[[noreturn]] void SintaxisIncorrecta(long nativo, const Token& cerca, const std::vector<Token>& tokens) {
    const QString texto = cerca.tipo == TipoToken::Texto ? cerca.texto : QStringLiteral("'%1'").arg(cerca.texto);
    const QString donde = cerca.texto.isEmpty() ? QStringLiteral("al final")
                          : nativo == 156       ? QStringLiteral("cerca de la palabra clave %1").arg(texto)
                                                : QStringLiteral("cerca de %1").arg(texto);
    Rechazar(QStringLiteral("Sintaxis incorrecta %1").arg(donde), tokens, nativo);
}

[[noreturn]] void ObjetoNoValido(const QString& nombre) {
    throw FalloProveedor::Simple(err::kNoTable, err::kInvalidObject, QStringLiteral("42S02"),
                                 QStringLiteral("El nombre de objeto '%1' no es válido.").arg(nombre), kFuente);
}

[[noreturn]] void FuncionDesconocida(const QString& nombre) {
    throw FalloProveedor::Simple(err::kErrorsInCommand, 195, QStringLiteral("42000"),
                                 QStringLiteral("'%1' no es un nombre de función reconocido.").arg(nombre), kFuente);
}

[[noreturn]] void ErrorDelServidor(long nativo, const QString& texto) {
    throw FalloProveedor::Simple(err::kErrorsInCommand, nativo, QStringLiteral("42000"), texto, kFuente);
}

bool EsClave(const Token& t) {
    static const QSet<QString> claves = {
        "SELECT", "FROM",  "WHERE", "AND",   "OR",    "NOT",    "ON",     "AS",    "IN",     "IS",
        "LIKE",   "BETWEEN", "THEN", "ELSE", "WHEN",  "CASE",   "END",    "BY",    "VALUES", "SET",
        "RETURN", "DISTINCT", "ALL", "UNION", "HAVING", "ORDER", "GROUP", "JOIN", "INNER",  "OUTER",
        "EXISTS", "TOP",   "INTO",  "UPDATE", "DELETE", "INSERT", "WITH", "ESCAPE", "EXCEPT", "INTERSECT"};
    return t.tipo == TipoToken::Palabra && claves.contains(t.texto.toUpper());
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

bool TipoFechaDeclarado(const QString& t) {
    static const QSet<QString> tipos = {"DATETIME", "SMALLDATETIME", "DATE", "DATETIME2"};
    return tipos.contains(t.toUpper());
}

namespace {

// The types declared for the lone column a..b by the statement's tables and views.
QStringList TiposDeclarados(Sentencia& st, const Contexto& cx, int a, int b) {
    QStringList r;
    if (!NombreSolo(st, a, b)) return r;
    const QString columna = NombreColumna(st.S(b));
    QSet<QString> leidas;
    for (int k = 0; k < st.N(); ++k) {
        const Token& x = st.S(k);
        if (x.tipo != TipoToken::Palabra && x.tipo != TipoToken::Citado) continue;
        const QString tabla = NombreColumna(x);
        const auto it = cx.tablas.constFind(tabla);
        if (it == cx.tablas.cend() || leidas.contains(tabla)) continue;
        leidas.insert(tabla);
        for (const ColumnaDeclarada& c : *it)
            if (c.nombre == columna) r << c.tipo;
    }
    return r;
}

}  // namespace

namespace {

// Words that end a FROM item where an alias could stand.
bool FinDeOrigen(const Token& x) {
    static const QSet<QString> fines = {"LEFT", "RIGHT", "FULL", "CROSS", "NATURAL", "USING", "LIMIT", "OFFSET",
                                        "OPTION", "FOR", "OUTPUT", "PIVOT", "UNPIVOT", "APPLY"};
    return EsClave(x) || fines.contains(x.texto.toUpper());
}

bool NombreDeOrigen(Sentencia& st, int m) {
    return m < st.N() && (st.S(m).tipo == TipoToken::Palabra || st.S(m).tipo == TipoToken::Citado) &&
           !FinDeOrigen(st.S(m));
}

// A table or derived table of a FROM, JOIN or UPDATE: S positions of its
// name (-1 for a derived table) and of its alias (-1 without one).
struct Origen {
    int tabla = -1, alias = -1;
};

std::vector<Origen> Origenes(Sentencia& st, int nivel) {
    std::vector<Origen> r;
    for (int k = 0; k < st.N(); ++k) {
        if (st.abre[k] != nivel || !(st.Es(k, "FROM") || st.Es(k, "JOIN") || st.Es(k, "UPDATE"))) continue;
        for (int m = k + 1;; ++m) {  // an item, and another after each comma
            Origen o;
            if (st.Sim(m, "(") && st.pareja[m] > m) {
                m = st.pareja[m] + 1;
            } else if (NombreDeOrigen(st, m)) {
                while (st.Sim(m + 1, ".") && NombreDeOrigen(st, m + 2)) m += 2;  // schema.table
                o.tabla = m++;
            } else {
                r.push_back({});  // a table variable, a function: its name and alias are not known
                break;
            }
            if (st.Es(m, "AS")) ++m;
            if (NombreDeOrigen(st, m)) o.alias = m++;
            r.push_back(o);
            if (!st.Sim(m, ",")) break;
        }
    }
    return r;
}

// The names a WITH gives its common table expressions: name [(cols)] AS (.
QSet<QString> NombresWith(Sentencia& st) {
    QSet<QString> r;
    for (int k = 1; k + 2 < st.N(); ++k) {
        const bool nombre = st.S(k).tipo == TipoToken::Palabra || st.S(k).tipo == TipoToken::Citado;
        const bool despues = st.Es(k - 1, "WITH") || st.Es(k - 1, "RECURSIVE") || st.Sim(k - 1, ",");
        const int as = st.Sim(k + 1, "(") && st.pareja[k + 1] > k ? st.pareja[k + 1] + 1 : k + 1;
        if (nombre && despues && st.Es(as, "AS") && st.Sim(as + 1, "(")) r.insert(NombreColumna(st.S(k)));
    }
    return r;
}

}  // namespace

int NivelConsulta(Sentencia& st, int k) {
    while (k >= 0 && !st.Es(k + 1, "SELECT")) k = st.abre[k];
    return k;
}

// A column the query's own tables do not have is a column of the query
// around it (a correlated subquery's b.ID).
const ColumnaDeclarada* ColumnaDeTabla(Sentencia& st, const Contexto& cx, int a, int b, QString& tabla, int* origen) {
    if (!NombreSolo(st, a, b) || (b != a && b != a + 2)) return nullptr;
    const QString columna = NombreColumna(st.S(b));
    const QString calificador = b == a + 2 ? NombreColumna(st.S(a)) : QString();
    const QSet<QString> comunes = NombresWith(st);  // they hide the file's tables of the same name
    for (int nivel = NivelConsulta(st, st.abre[a]);; nivel = NivelConsulta(st, st.abre[nivel])) {
        const ColumnaDeclarada* hallada = nullptr;
        bool desconocida = false;  // a table whose columns are not known
        for (const Origen& o : Origenes(st, nivel)) {
            if (o.tabla < 0 && o.alias < 0) return nullptr;  // its name cannot be read: it could be any
            const QString nombre = o.tabla >= 0 ? NombreColumna(st.S(o.tabla)) : QString();
            if (!calificador.isEmpty() && calificador != (o.alias >= 0 ? NombreColumna(st.S(o.alias)) : nombre)) continue;
            const bool propia = nombre.isEmpty() || nombre.startsWith(QLatin1Char('#')) || comunes.contains(nombre);
            const auto it = propia ? cx.tablas.cend() : cx.tablas.constFind(nombre);
            if (it == cx.tablas.cend()) {
                desconocida = true;
                continue;
            }
            for (const ColumnaDeclarada& c : *it) {
                if (c.nombre != columna) continue;
                if (hallada) return nullptr;  // two of its tables declare it
                hallada = &c;
                tabla = NombreCitado(st.S(o.tabla));
                if (origen) *origen = o.tabla;
            }
        }
        if (desconocida) return nullptr;
        if (hallada || nivel < 0) return hallada;
    }
}

QString NombreCitado(const Token& x) {
    QString n = x.texto;
    if (x.tipo == TipoToken::Citado) {  // [a]]b], "a""b" or `a``b`
        const QChar cierre = n.back();
        n = n.mid(1, n.size() - 2).replace(QString(2, cierre), QString(cierre));
    }
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

bool ColumnaNoTexto(Sentencia& st, const Contexto& cx, int a, int b) {
    const QStringList tipos = TiposDeclarados(st, cx, a, b);
    return !tipos.isEmpty() && std::all_of(tipos.begin(), tipos.end(), [](const QString& t) {
        return TipoNumero(t) || TipoFechaDeclarado(t);
    });
}

QString TipoDeclarado(Sentencia& st, const Contexto& cx, int a, int b) {
    const QStringList tipos = TiposDeclarados(st, cx, a, b);
    if (tipos.isEmpty() || tipos.count(tipos.front()) != tipos.size()) return {};
    return tipos.front();
}

bool ColumnaFecha(Sentencia& st, const Contexto& cx, int a, int b) {
    return EsColumna(st, a, b) && cx.columnasFecha.contains(NombreColumna(st.S(b)));
}

namespace {

bool Entero(Sentencia& st, int k) {
    if (k >= st.N() || st.S(k).tipo != TipoToken::Numero) return false;
    const QString& n = st.S(k).texto;
    return std::all_of(n.begin(), n.end(), [](QChar c) { return c.isDigit(); });
}

bool Filas(Sentencia& st, int k) { return st.Es(k, "ROW") || st.Es(k, "ROWS"); }

}  // namespace

ClausulaOffset LeerOffset(Sentencia& st, int k) {
    bool orden = false;
    for (int m = k - 1; m >= 0 && m != st.abre[k]; --m) {
        if (st.abre[m] != st.abre[k]) continue;
        if (st.Es(m, "TOP")) NoAdmitido(QStringLiteral("TOP con OFFSET"), st.t);
        orden = orden || (st.Es(m, "ORDER") && st.Es(m + 1, "BY"));
    }
    if (!orden) NoAdmitido(QStringLiteral("OFFSET sin ORDER BY"), st.t);
    if (!Entero(st, k + 1)) NoAdmitido(QStringLiteral("OFFSET sin un número entero de filas"), st.t);
    if (!Filas(st, k + 2)) NoAdmitido(QStringLiteral("OFFSET sin ROWS"), st.t);
    if (!st.Es(k + 3, "FETCH")) return {k + 1, -1, k + 2};
    if (!(st.Es(k + 4, "FIRST") || st.Es(k + 4, "NEXT")) || !Entero(st, k + 5) || !Filas(st, k + 6) ||
        !st.Es(k + 7, "ONLY"))
        NoAdmitido(QStringLiteral("FETCH sin la forma FETCH NEXT n ROWS ONLY"), st.t);
    if (st.S(k + 5).texto.toLongLong() == 0) NoAdmitido(QStringLiteral("FETCH de cero filas"), st.t);
    return {k + 1, k + 5, k + 7};
}

bool TipoTexto(const QString& t) {
    static const QSet<QString> tipos = {"CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "TEXT", "NTEXT"};
    return tipos.contains(t.toUpper());
}

bool TipoNumero(const QString& t) {
    static const QSet<QString> tipos = {"INT",  "INTEGER", "BIGINT",  "SMALLINT", "TINYINT", "FLOAT",
                                        "REAL", "NUMERIC", "DECIMAL", "MONEY",    "BIT"};
    return tipos.contains(t.toUpper());
}

bool TipoDinero(const QString& t) {
    return t.compare(QLatin1String("MONEY"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("SMALLMONEY"), Qt::CaseInsensitive) == 0;
}

bool TipoDecimal(const QString& t) {
    return t.compare(QLatin1String("DECIMAL"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("NUMERIC"), Qt::CaseInsensitive) == 0;
}

int EscalaDeclarada(Sentencia& st, const Contexto& cx, int a, int b) {
    QString tabla;
    const ColumnaDeclarada* c = ColumnaDeTabla(st, cx, a, b, tabla);
    if (!c) return -1;
    if (TipoDinero(c->tipo)) return 4;
    if (!TipoDecimal(c->tipo)) return -1;
    return c->medida.section(QLatin1Char(','), 1, 1).trimmed().toInt();  // (p) and no size: scale 0
}

// The type named by CAST(x AS tipo[(n)]) whose "(" is at a.
QString TipoCast(Sentencia& st, int a) {
    int m = st.pareja[a] - 1;
    if (st.Sim(m, ")") && st.pareja[m] > 0) m = st.pareja[m] - 1;
    return st.Es(m - 1, "AS") ? st.S(m).texto : QString();
}

// An expression that gives a date: DATEADD, GETDATE, a conversion to a date.
bool FechaCalculada(Sentencia& st, int a, int b) {
    if (a >= 0 && a == b && st.Es(a, "CURRENT_TIMESTAMP")) return true;
    if (a < 0 || b < 0 || st.S(a).tipo != TipoToken::Palabra || !st.Sim(a + 1, "(") || st.pareja[a + 1] != b) return false;
    return st.Es(a, "DATEADD") || st.Es(a, "GETDATE") || st.Es(a, "SYSDATETIME") || st.Es(a, "EOMONTH") ||
           (st.Es(a, "CONVERT") && TipoFechaDeclarado(st.S(a + 2).texto)) ||
           (st.Es(a, "CAST") && TipoFechaDeclarado(TipoCast(st, a + 1)));
}

// ISNULL takes its first argument's type; COALESCE the highest of its
// arguments', and a date is above a text or a number.
bool ExpresionFecha(Sentencia& st, const Contexto& cx, int a, int b) {
    if (a < 0 || b < a || Aritmetico(st, a - 1) || Aritmetico(st, b + 1)) return false;
    if (ColumnaFecha(st, cx, a, b) || FechaCalculada(st, a, b)) return true;
    if (!st.Sim(a + 1, "(") || st.pareja[a + 1] != b) return false;
    const auto args = Argumentos(st, a + 1);
    if (st.Es(a, "ISNULL")) return !args.empty() && ExpresionFecha(st, cx, args[0].first, args[0].second);
    return st.Es(a, "COALESCE") &&
           std::any_of(args.begin(), args.end(), [&](const auto& x) { return ExpresionFecha(st, cx, x.first, x.second); });
}

// A date written as text without a style: the server writes it in its

int InicioLista(Sentencia& st, int k) {
    int j = k + 1;
    if (st.Es(j, "DISTINCT") || st.Es(j, "ALL")) ++j;
    if (!st.Es(j, "TOP")) return j;
    j = st.Sim(j + 1, "(") && st.pareja[j + 1] > 0 ? st.pareja[j + 1] + 1 : j + 2;
    if (st.Es(j, "PERCENT")) ++j;
    if (st.Es(j, "WITH") && st.Es(j + 1, "TIES")) j += 2;
    return j;
}

}  // namespace vq::sqlite::tsql
