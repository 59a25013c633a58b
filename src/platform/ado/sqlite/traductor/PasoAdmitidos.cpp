// What the engine may read: checked on the statement as written, before any
// rewrite. A construct passes only when it is on a list below because the
// engine gives it the server's meaning or a later pass translates it; every
// other one is refused by its name, so a name the engine knows with another
// meaning (substr, ifnull, LIMIT, ||, GLOB ...) never runs with that meaning.
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace vq::sqlite::tsql {

namespace {

// ------------------------------------------------------------------ lists

// Statements (the first word); BEGIN, COMMIT, ROLLBACK, SET and GO are
// settled by Clasificar before. TRUNCATE TABLE: PasoFormas writes it as DELETEs.
const QSet<QString> kInstrucciones = {"SELECT", "INSERT", "UPDATE", "DELETE", "CREATE", "DROP", "ALTER", "WITH",
                                      "TRUNCATE"};
// The objects CREATE, DROP and ALTER may name: the file's (TEMP, CLUSTERED
// and NONCLUSTERED are refused as words of their own).
const QSet<QString> kObjetos = {"TABLE", "VIEW", "INDEX", "UNIQUE", "TRIGGER", "TEMP", "TEMPORARY", "CLUSTERED",
                                "NONCLUSTERED"};

// The engine's own statements the program writes for the embedded file (the
// server has no statement of that name), in the forms it sends and no
// other: the grid's PRAGMA data_version (whether another connection wrote
// the file), passed whole, and its EXPLAIN [QUERY PLAN] of a SELECT (the
// seek and the collations its order uses), whose SELECT passes the lists as
// any other. Any other PRAGMA (one that changes the file or the connection)
// or EXPLAIN is refused by name.
const QSet<QString> kPragmas = {"DATA_VERSION"};
// The file's triggers are written in the engine's form (the server's form,
// with its inserted and deleted tables, has no equivalent here).
const QSet<QString> kPalabrasDisparador = {"TRIGGER", "AFTER", "BEFORE", "INSTEAD", "OF", "FOR", "EACH", "ROW", "BEGIN"};

// Words of clauses and operators whose engine meaning is the server's.
const QSet<QString> kPalabras = {
    "SELECT", "FROM", "WHERE", "GROUP", "BY", "HAVING", "ORDER", "ASC", "DESC", "DISTINCT", "ALL", "UNION",
    "EXCEPT", "INTERSECT", "INTO", "VALUES", "SET", "INSERT", "UPDATE", "DELETE", "AS", "ON", "JOIN", "INNER",
    "LEFT", "RIGHT", "FULL", "OUTER", "CROSS", "EXISTS", "IN", "IS", "NULL", "NOT", "AND", "OR", "BETWEEN", "CASE",
    "WHEN", "THEN", "ELSE", "END", "DEFAULT",
    // Translated: TOP [PERCENT] [WITH TIES] to LIMIT (PasoTop, which refuses
    // what it cannot write), LIKE ... ESCAPE (PasoTexto), WITH (hints, PasoPistas).
    "TOP", "PERCENT", "TIES", "LIKE", "ESCAPE", "WITH",
    // The objects of the file: the same statements on both sides.
    "CREATE", "DROP", "ALTER", "TABLE", "VIEW", "INDEX", "UNIQUE", "PRIMARY", "KEY", "FOREIGN", "REFERENCES",
    "CONSTRAINT", "CHECK", "ADD", "IF"};

// Functions the engine has with the server's meaning for the forms the
// program writes (checked in TestComoServidorAdmitidos), or that a pass
// translates.
const QSet<QString> kFunciones = {
    // Aggregates: the engine's, with one argument (MIN/MAX of two are the
    // engine's scalar functions: refused below).
    "COUNT", "SUM", "MIN", "MAX", "AVG",
    // The same value on both sides.
    "COALESCE", "ABS", "LTRIM", "RTRIM", "NULLIF", "ROUND", "REPLACE",
    // Translated (PasoFunciones, PasoTexto) or the program's own (FuncionesSqlite.h).
    "ISNULL", "LEN", "SUBSTRING", "CONVERT", "CAST", "GETDATE", "DATEADD", "DATEDIFF", "DATEPART", "YEAR",
    "MONTH", "DAY", "LEFT", "RIGHT", "STR", "REPLICATE", "UPPER", "LOWER", "CHARINDEX",
    // The batch's last identity, bound as a value (Lote.h).
    "SCOPE_IDENTITY",
    // The program's own, by the server's types, NULLs and errors (FuncionesSqliteCadenas,
    // FuncionesSqliteMatematicas, FuncionesSqliteFechas): CHAR in the code page, CEILING,
    // FLOOR, SIGN and POWER in their argument's type, CONCAT with NULL as empty,
    // DATALENGTH in the server's bytes, PATINDEX under the rule, NEWID on every row.
    "CHAR", "CEILING", "FLOOR", "POWER", "SIGN", "SQRT", "ISNUMERIC", "DATALENGTH", "ASCII", "CONCAT",
    "QUOTENAME", "REVERSE", "STUFF", "PATINDEX", "NEWID", "EOMONTH",
    // Rewritten as the engine's with the server's meaning: SPACE(n) as REPLICATE(' ', n),
    // COUNT_BIG as COUNT; TRIM(x) is the engine's (blanks at both ends; TRIM ... FROM refused).
    "SPACE", "COUNT_BIG", "TRIM",
    // The engine's, the same value: IIF (a NULL condition takes the second
    // value) and the ranking functions, whose OVER orders and partitions
    // texts by the rule (PasoOrdenTextos); they need their OVER (RevisarVentana).
    "IIF", "ROW_NUMBER", "RANK", "DENSE_RANK"};

// Functions that take an OVER clause, and the words the clause may use.
const QSet<QString> kVentana = {"ROW_NUMBER", "RANK", "DENSE_RANK"};

// Functions the server has and the embedded database does not give as the
// server does: refused by name. Any other unknown name is the server's own
// error 195 (an engine-only function such as IFNULL or SUBSTR too).
const QSet<QString> kFuncionesServidor = {
    "DATENAME", "EXP", "LOG", "LOG10", "PI",
    "RAND", "SIN", "COS", "TAN", "ASIN", "ACOS", "ATAN", "ATN2", "DEGREES", "RADIANS", "SQUARE",
    "ISDATE", "NCHAR", "UNICODE", "SOUNDEX",
    "DIFFERENCE", "FORMAT", "CONCAT_WS", "CHOOSE", "TRY_CAST", "TRY_CONVERT",
    "PARSE", "DATEFROMPARTS", "DATETIMEFROMPARTS", "SYSDATETIME", "GETUTCDATE", "CURRENT_TIMESTAMP",
    "SUSER_SNAME", "USER_NAME", "HOST_NAME", "DB_NAME", "OBJECT_ID", "NTILE",
    "LAG", "LEAD", "FIRST_VALUE", "LAST_VALUE", "STRING_AGG", "STDEV", "STDEVP", "VAR", "VARP",
    "GROUPING", "CHECKSUM", "BINARY_CHECKSUM", "TRANSLATE", "STRING_SPLIT", "ISJSON", "JSON_VALUE",
    "JSON_QUERY", "OPENJSON", "COLLATIONPROPERTY", "SERVERPROPERTY", "DATEDIFF_BIG", "SWITCHOFFSET", "TODATETIMEOFFSET",
    "STRING_ESCAPE"};

// Types in CAST, CONVERT and column definitions.
const QSet<QString> kTipos = {"INT",     "INTEGER", "BIGINT",   "SMALLINT", "TINYINT", "BIT",      "FLOAT",
                              "REAL",    "DECIMAL", "NUMERIC",  "MONEY",    "CHAR",    "VARCHAR",  "NCHAR",
                              "NVARCHAR", "TEXT",   "NTEXT",    "DATETIME", "SMALLDATETIME", "DATE",
                              // SMALLMONEY converts with its range; SYSNAME is NVARCHAR(128) (PasoFunciones).
                              "SMALLMONEY", "SYSNAME"};

// Symbols: comparisons and arithmetic the engine reads as the server does.
const QSet<QString> kSimbolos = {"(", ")", ",", ".", ";", "=", "<>", "!=", "<", ">", "<=", ">=", "+", "-", "*",
                                 "/", "%"};

// Words of the server the engine lacks, refused by their own name.
const QSet<QString> kSoloServidor = {
    "APPLY", "OUTPUT", "MERGE", "FETCH", "PIVOT", "UNPIVOT", "OPTION", "TABLESAMPLE", "COMPUTE", "CONTAINS",
    "FREETEXT", "OPENQUERY", "OPENROWSET", "OPENDATASOURCE", "OPENXML", "CLUSTERED",
    "NONCLUSTERED", "CURSOR", "PROCEDURE", "PROC", "FUNCTION", "GRANT", "REVOKE", "DENY", "WAITFOR", "BULK",
    "DBCC", "KILL", "SOME", "ANY", "CURRENT_USER", "SESSION_USER", "SYSTEM_USER", "NATIONAL", "ROWGUIDCOL"};

// How a refused word is named where its name alone does not say it.
QString NombreRechazo(Sentencia& st, int k) {
    const QString w = st.S(k).texto.toUpper();
    if (w == QLatin1String("APPLY") && (st.Es(k - 1, "OUTER") || st.Es(k - 1, "CROSS")))
        return st.S(k - 1).texto.toUpper() + QLatin1String(" APPLY");
    if (w == QLatin1String("FETCH")) return QStringLiteral("FETCH sin OFFSET");
    if (w == QLatin1String("OUTPUT") && (st.Es(k + 1, "INSERTED") || st.Es(k + 1, "DELETED")))
        return QStringLiteral("OUTPUT %1").arg(st.S(k + 1).texto.toUpper());
    return w;
}

// ---------------------------------------------------------------- reading

bool PalabraMotor(const QString& w) {
    const QByteArray b = w.toLatin1();
    return sqlite3_keyword_check(b.constData(), static_cast<int>(b.size())) != 0;
}

// Whether the word at k, followed by "(", names a table (INSERT INTO T (...),
// CREATE TABLE T (...), a CTE) or a table or alias with hints (FROM T a (NOLOCK)).
bool NombreConLista(Sentencia& st, int k) {
    const int ini = InicioNombre(st, k);
    for (const char* w : {"INTO", "TABLE", "VIEW", "REFERENCES", "WITH", "INSERT"})
        if (st.Es(ini - 1, w)) return true;
    if (st.Es(ini - 1, "ON") && st.Es(0, "CREATE")) return true;  // CREATE INDEX i ON T (...)
    return SoloPistas(st, k + 1, st.pareja[k + 1]);
}

// S positions where a type is written: CAST(x AS tipo), CONVERT(tipo, ...),
// the columns of CREATE TABLE T (...) and ALTER TABLE T ADD c tipo.
QSet<int> PosicionesTipo(Sentencia& st) {
    QSet<int> r;
    for (int k = 0; k + 1 < st.N(); ++k) {
        if (!st.Sim(k + 1, "(") || st.pareja[k + 1] < 0) continue;
        if (st.Es(k, "CONVERT")) r.insert(k + 2);
        else if (st.Es(k, "CAST")) {
            for (int m = k + 2; m < st.pareja[k + 1]; ++m) {
                if (st.Sim(m, "(") && st.pareja[m] > 0) m = st.pareja[m];
                else if (st.Es(m, "AS")) r.insert(m + 1);  // what follows the type PasoFunciones refuses
            }
        }
    }
    auto columna = [&](int c) {  // a column definition starting at c
        static const char* const restricciones[] = {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK", "INDEX"};
        for (const char* w : restricciones)
            if (st.Es(c, w)) return;
        if (c + 1 >= st.N() || st.Sim(c + 1, ",") || st.Sim(c + 1, ")")) NoAdmitido(QStringLiteral("una columna sin tipo"), st.t);
        r.insert(c + 1);
    };
    if (st.Es(0, "CREATE") && st.Es(1, "TABLE")) {
        int a = 3;
        while (st.Sim(a, ".")) a += 2;
        if (st.Sim(a, "(") && st.pareja[a] > 0)
            for (const auto& [ini, fin] : Argumentos(st, a))
                if (ini <= fin) columna(ini);  // none after a last ",": the server reads it, CrearTabla drops it
    }
    if (st.Es(0, "ALTER") && st.Es(1, "TABLE"))
        for (int k = 2; k + 1 < st.N(); ++k)
            if (st.Es(k, "ADD") && st.abre[k] < 0) columna(k + 1);
    return r;
}

// ---------------------------------------------------------------- checks

void RevisarFuncion(Sentencia& st, int k) {
    const QString nombre = st.S(k).texto.toUpper();
    if (st.Sim(k - 1, ".")) NoAdmitido(QStringLiteral("la función %1").arg(st.TextoEntre(InicioNombre(st, k), k)), st.t);
    if (kSoloServidor.contains(nombre) || (!kFunciones.contains(nombre) && PalabraMotor(nombre)))
        NoAdmitido(NombreRechazo(st, k), st.t);  // IDENTITY(1,1), USING (ID)
    if (kFuncionesServidor.contains(nombre)) NoAdmitido(QStringLiteral("la función %1").arg(nombre), st.t);
    if (!kFunciones.contains(nombre)) FuncionDesconocida(st.S(k).texto);
    if ((nombre == QLatin1String("MIN") || nombre == QLatin1String("MAX")) && Argumentos(st, k + 1).size() != 1)
        NoAdmitido(QStringLiteral("%1 con más de un argumento").arg(nombre), st.t);
    if (nombre == QLatin1String("TRIM")) {
        for (int m = k + 2; m < st.pareja[k + 1]; ++m)
            if (st.abre[m] == k + 1 && st.Es(m, "FROM")) NoAdmitido(QStringLiteral("TRIM ... FROM"), st.t);
        if (Argumentos(st, k + 1).size() != 1)
            ErrorDelServidor(174, QStringLiteral("La función trim requiere 1 argumento(s)."));
    }
    if (kVentana.contains(nombre) && !st.Es(st.pareja[k + 1] + 1, "OVER"))
        ErrorDelServidor(10753, QStringLiteral("La función '%1' debe tener una cláusula OVER.").arg(nombre));
}

// OVER ([PARTITION BY ...] ORDER BY ...) after a ranking function; after an
// aggregate (a running sum) it is refused by name, and so is a frame (ROWS,
// RANGE: the engine's words, refused where they stand).
void RevisarVentana(Sentencia& st, int k) {
    const int funcion = st.Sim(k - 1, ")") ? st.pareja[k - 1] - 1 : -1;
    const QString nombre = funcion >= 0 ? st.S(funcion).texto.toUpper() : QString();
    if (!kVentana.contains(nombre)) NoAdmitido(QStringLiteral("%1 ... OVER").arg(nombre), st.t);
    const int a = k + 1;
    if (!st.Sim(a, "(") || st.pareja[a] < 0) SintaxisIncorrecta(102, st.S(k), st.t);
    bool orden = false;
    for (int m = a + 1; m < st.pareja[a]; ++m) orden = orden || (st.abre[m] == a && st.Es(m, "ORDER"));
    if (!orden)
        ErrorDelServidor(4112, QStringLiteral("La función '%1' debe tener una cláusula OVER con ORDER BY.").arg(nombre));
}

// x op ANY|SOME|ALL (SELECT ...): TraducirCuantificadas writes it, or refuses it by name.
bool Cuantificador(Sentencia& st, int k) {
    static const QSet<QString> comparaciones = {"=", "<>", "!=", "<", ">", "<=", ">="};
    return (st.Es(k, "ANY") || st.Es(k, "SOME") || st.Es(k, "ALL")) && st.Sim(k + 1, "(") && st.Es(k + 2, "SELECT") &&
           st.S(k - 1).tipo == TipoToken::Simbolo && comparaciones.contains(st.S(k - 1).texto);
}

void RevisarPalabra(Sentencia& st, int k) {
    const Token& x = st.S(k);
    const QString w = x.texto.toUpper();
    if (Cuantificador(st, k)) return;
    // A column of CREATE TABLE numbered by the file: PasoEscrituras writes it
    // as the engine's own key, or refuses the forms it cannot.
    if (w == QLatin1String("IDENTITY") && st.Es(0, "CREATE") && st.Es(1, "TABLE")) return;
    if (st.Sim(k + 1, "(") && st.pareja[k + 1] > 0 && !kPalabras.contains(w)) {
        if (!NombreConLista(st, k)) RevisarFuncion(st, k);
        return;
    }
    if (st.Sim(k - 1, ".") || st.Sim(k + 1, ".")) return;  // part of a name: T.KEY, dbo.T
    if (kPalabras.contains(w) ||
        (kPalabrasDisparador.contains(w) && st.Es(1, "TRIGGER") && (st.Es(0, "CREATE") || st.Es(0, "DROP")))) {
        if (w == QLatin1String("IS") && !st.Es(k + 1, "NULL") && !(st.Es(k + 1, "NOT") && st.Es(k + 2, "NULL")))
            NoAdmitido(QStringLiteral("IS sin NULL"), st.t);
        if (w == QLatin1String("IF") && !(st.Es(0, "DROP") && st.Es(k + 1, "EXISTS")))
            NoAdmitido(QStringLiteral("IF en %1").arg(st.S(0).texto.toUpper()), st.t);
        return;
    }
    if (kSoloServidor.contains(w) || PalabraMotor(w))
        NoAdmitido(NombreRechazo(st, k), st.t);
}

void RevisarNumero(Sentencia& st, int k) {
    // 0x10: a number where the server converts it to one (a numeric column, arithmetic).
    static const QRegularExpression numero(QStringLiteral("^((\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?|0[xX][0-9a-fA-F]+)$"));
    if (!numero.match(st.S(k).texto).hasMatch()) NoAdmitido(QStringLiteral("el literal %1").arg(st.S(k).texto), st.t);
}

// Statement forms the engine reads otherwise: the server's CREATE TRIGGER t
// ON T ... AS, with its inserted and deleted tables; an object the file has
// no kind of (CREATE SCHEMA, TYPE, ...), by its name. UPDATE ... FROM and
// DELETE ... FROM ... FROM are written by TraducirEscriturasConJoin.
void RevisarFormas(Sentencia& st) {
    if (st.Es(0, "CREATE") && st.Es(1, "TRIGGER") && st.Es(3, "ON"))
        NoAdmitido(QStringLiteral("CREATE TRIGGER ... ON ... AS (escriba el disparador en la forma del motor)"), st.t);
    if ((st.Es(0, "CREATE") || st.Es(0, "DROP") || st.Es(0, "ALTER")) && st.N() > 1 &&
        !kObjetos.contains(st.S(1).texto.toUpper()))
        NoAdmitido(QStringLiteral("%1 %2").arg(st.S(0).texto.toUpper(), st.S(1).texto.toUpper()), st.t);
}

// Where the statement the lists check starts: after EXPLAIN [QUERY PLAN]
// of a SELECT; -1 for the PRAGMA passed whole.
int InicioRevisado(Sentencia& st) {
    if (st.Es(0, "PRAGMA")) {
        if (st.N() == 2 && kPragmas.contains(st.S(1).texto.toUpper())) return -1;
        NoAdmitido(QStringLiteral("PRAGMA %1").arg(st.N() > 1 ? st.S(1).texto : QString()), st.t);
    }
    if (!st.Es(0, "EXPLAIN")) return 0;
    const int k = st.Es(1, "QUERY") && st.Es(2, "PLAN") ? 3 : 1;
    if (!st.Es(k, "SELECT")) NoAdmitido(st.TextoEntre(0, std::min(k, st.N() - 1)).toUpper(), st.t);
    return k;
}

// The server's case-insensitive, accent-sensitive collations (and the
// database's own): the rule every text comparison follows already.
bool ColacionDeLaRegla(const QString& nombre) {
    static const QRegularExpression regla(QStringLiteral("^([A-Z0-9_]+_CI_AS(_KS)?(_WS)?(_SC)?(_UTF8)?|DATABASE_DEFAULT)$"));
    return regla.match(nombre.toUpper()).hasMatch();
}

}  // namespace

void QuitarIntercalaciones(std::vector<Token>& t) {
    auto siguiente = [&](size_t i) {
        while (++i < t.size() && !t[i].Significativo()) {}
        return i;
    };
    for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i].Es("COLLATE")) continue;
        const size_t n = siguiente(i);
        const QString nombre = n < t.size() ? t[n].texto : QString();
        if (n >= t.size() || (t[n].tipo != TipoToken::Palabra && t[n].tipo != TipoToken::Citado))
            NoAdmitido(QStringLiteral("COLLATE"), t);
        if (!ColacionDeLaRegla(nombre)) {
            const QString u = nombre.toUpper();
            const char* por = u.contains(QLatin1String("_BIN")) ? "compara por códigos"
                              : u.contains(QLatin1String("_CS")) ? "distingue mayúsculas y minúsculas"
                              : u.contains(QLatin1String("_AI")) ? "no distingue los acentos"
                                                                  : "no es una intercalación del servidor";
            NoAdmitido(QStringLiteral("la intercalación %1 (%2; los textos se comparan sin distinguir mayúsculas "
                                      "y distinguiendo acentos)").arg(nombre, QLatin1String(por)), t);
        }
        // The words go, with the blank before them.
        size_t desde = i;
        if (desde > 0 && t[desde - 1].tipo == TipoToken::Espacio) --desde;
        t.erase(t.begin() + static_cast<qsizetype>(desde), t.begin() + static_cast<qsizetype>(n) + 1);
        i = desde - (desde > 0 ? 1 : 0);
    }
}

void RevisarAdmitidos(Sentencia& st) {
    if (st.N() == 0) return;
    const int inicio = InicioRevisado(st);
    if (inicio < 0) return;
    if (!kInstrucciones.contains(st.S(inicio).texto.toUpper()) && !(st.Sim(0, "(") && st.Es(1, "SELECT")))
        NoAdmitido(QStringLiteral("la instrucción %1").arg(st.S(0).texto.toUpper()), st.t);
    RevisarFormas(st);
    const QSet<int> tipos = PosicionesTipo(st);
    for (int k = inicio; k < st.N(); ++k) {
        const Token& x = st.S(k);
        if (st.Es(k, "OFFSET")) {
            k = LeerOffset(st, k).fin;  // PasoTop writes it as LIMIT
        } else if (st.Es(k, "OVER")) {
            RevisarVentana(st, k);
        } else if (st.Es(k, "PARTITION") && st.Es(k + 1, "BY") && st.Es(st.abre[k] - 1, "OVER")) {
            ++k;
        } else if (tipos.contains(k)) {
            Token& tipo = st.S(k);
            const QString nombre = tipo.tipo == TipoToken::Citado ? tipo.texto.mid(1, tipo.texto.size() - 2) : tipo.texto;
            if ((tipo.tipo != TipoToken::Palabra && tipo.tipo != TipoToken::Citado) || !kTipos.contains(nombre.toUpper()))
                NoAdmitido(QStringLiteral("el tipo %1").arg(nombre), st.t);
            // [int], [varchar](20): a generated script's type is the type
            // itself, which every later pass reads as a word.
            tipo.tipo = TipoToken::Palabra;
            tipo.texto = nombre;
        } else if (x.tipo == TipoToken::Palabra) {
            RevisarPalabra(st, k);
        } else if (x.tipo == TipoToken::Variable && !x.texto.startsWith(QLatin1Char('?'))) {  // ?n: a batch's variable (Lote.h)
            NoAdmitido(QStringLiteral("la variable o parámetro %1").arg(x.texto), st.t);
        } else if (x.tipo == TipoToken::Numero) {
            RevisarNumero(st, k);
        } else if (x.tipo == TipoToken::Simbolo && !kSimbolos.contains(x.texto)) {
            NoAdmitido(QStringLiteral("el operador %1").arg(x.texto), st.t);
        }
    }
}

}  // namespace vq::sqlite::tsql
