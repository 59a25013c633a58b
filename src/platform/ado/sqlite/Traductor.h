#pragma once
// T-SQL, as the program writes it, to SQLite. First, on the text as written,
// RevisarAdmitidos (traductor/PasoAdmitidos.cpp) lets through only the
// statements, words, functions, types and operators on its lists and refuses
// any other construct by its name; RevisarLugares (PasoLugares.cpp) refuses a
// literal where the server reads a name and SELECT ... INTO out of its place. A computed column without an alias has
// no name (sinNombre), as on the server. What it rewrites:
//   TOP n / TOP (n) -> LIMIT n at the end of that SELECT (in subqueries too,
//     inside their parentheses; in a branch of a UNION, that branch only:
//     SELECT * FROM (branch LIMIT n)); TOP 100 PERCENT -> no limit; of the
//     statement's own SELECT, TOP n PERCENT -> LIMIT (n% of a count of its
//     rows, rounded up) and TOP (n) WITH TIES -> LIMIT (the count of rows
//     whose RANK() in its order is n or better);
//     ORDER BY ... OFFSET n ROWS [FETCH NEXT m ROWS ONLY] -> LIMIT m|-1 OFFSET n
//   (SELECT ...) as the whole statement -> SELECT ...
//   'Alias' = expr and Alias = expr in a select list -> expr AS `Alias`
//   SELECT ... INTO T -> CREATE TABLE T AS SELECT ...; #T -> `#T` (INTO #T: a TEMP table)
//   WITH (NOLOCK) and other table hints, "dbo." -> dropped; [x], "x" -> `x`; N'x' -> 'x'
//   ISNULL( -> IFNULL(   LEN(x) -> LENGTH(RTRIM(x))   SUBSTRING(s, i, n) -> SUBSTR(
//     for literal i >= 1 and n >= 0, else vq_subcadena (the server's counting)
//   CONVERT(type, x[, style]) and CAST(x AS type) as the server converts:
//     INT/FLOAT -> CAST; VARCHAR(n) -> CAST AS TEXT cut to n; CHAR(n) ->
//     vq_fijo; a date style -> vq_convertir; DATETIME -> vq_fecha (ISO styles
//     only); DECIMAL(p,s) -> vq_decimal
//   DATEADD, DATEDIFF, DATEPART, YEAR, MONTH, DAY, LEFT, RIGHT, STR, REPLICATE
//     -> the program's own functions (FuncionesSqlite.h)
//   GETDATE() -> datetime('now','localtime')
//   a / b, a % b -> vq_dividir, vq_resto (8134 on a zero divisor; a quotient
//     of a DECIMAL or MONEY operand keeps its fraction); AVG -> vq_promedio
//     (whole numbers average to a whole number), the engine's AVG for a
//     DECIMAL or MONEY column
//   DELETE T WHERE -> DELETE FROM T WHERE; INSERT T -> INSERT INTO T
//   UPDATE t SET t.c = x FROM T t JOIN ... -> UPDATE T SET c = vq_f.vq_c1 FROM
//     (SELECT x AS vq_c1, t.rowid AS vq_fila FROM T t JOIN ...) AS vq_f WHERE
//     T.rowid = vq_f.vq_fila; DELETE t FROM T t JOIN ... and DELETE TOP (n) ->
//     DELETE FROM T WHERE rowid IN (SELECT t.rowid FROM ... [LIMIT n])
//   TRUNCATE TABLE T -> DELETE FROM T (the server's 4712 when a foreign key
//     references it), its identity numbered from 1 again
//   x = ANY|SOME (subquery) -> x IN (...); x <> ALL (...) -> x NOT IN (...)
//   [int], [varchar](20): a bracketed type is the type; a "," before the
//     closing parenthesis of CREATE TABLE is dropped
//   + and - by their operands' types as far as the expression tells them:
//     + and - between numbers, || between texts, else vq_mas(a, b) or
//     vq_menos(a, b), which decide from the values (numbers add, texts join,
//     a number and a numeric text add); in CREATE VIEW/TRIGGER, which other
//     tools run, one known number makes arithmetic and one known text a
//     join; GETDATE() or a date column with + or - is refused
//   a date, a column (columnasFecha) or computed (CAST/CONVERT to a date,
//     DATEADD, GETDATE, ISNULL/COALESCE typed by one), compared with a date
//     literal ('yyyymmdd', 'yyyy-mm-dd[ time]', day first 'dd/mm/yyyy') or
//     another date -> vq_valorfecha(x) against the literal as
//     'yyyy-mm-dd hh:mm:ss.fff'; with a text that is no date -> vq_fecha(text),
//     the server's error 241
//   texts compared, sorted and grouped under the one text rule (ReglaTexto.h):
//     trailing blanks of a literal dropped; col = 'plain' -> col = 'plain'
//     COLLATE NOCASE (the column's index, one of several columns too);
//     col = 'ñ...', UPPER(col) = '...' and col LIKE 'ñ...%' -> the bounds of
//     every spelling, which an index searches, AND the rule's check; other
//     comparisons, IN, BETWEEN, ORDER BY (but a correlated subquery's), GROUP BY, MIN/MAX
//     COUNT(DISTINCT) and the simple CASE x WHEN -> COLLATE vq_texto; SELECT DISTINCT -> GROUP BY
//     its items under vq_texto (column types kept); a UNION -> its branches
//     joined by UNION ALL and grouped under vq_texto (EXCEPT, INTERSECT:
//     numbers and dates only); in a CREATE statement the
//     fold in built-in functions, an order between texts refused. A literal
//     between two comparisons is refused
//   CHARINDEX stays: the backend registers it (case ignored, as the server did)
//   UPPER( -> vq_mayusculas(, LOWER( -> vq_minusculas(, x [NOT] LIKE p [ESCAPE e]
//     -> [NOT] vq_parecido(x, p[, e]): the backend's own functions, which fold
//     every letter and read [a-c] classes in the server's letter order
//     (TextoUnicode.h); a LIKE whose pattern is a plain ASCII text without "["
//     that ends with "%" stays the engine's (the same rows, and a prefix
//     keeps the column's index). A CREATE statement keeps the engine's functions: what the file
//     stores means the same to every tool
//   CREATE TABLE: a column INT IDENTITY[(1,1)] -> INTEGER PRIMARY KEY
//     AUTOINCREMENT
//   INSERT / UPDATE of a column the file declares INT, SMALLINT, TINYINT,
//     BIGINT: the value through vq_entero (the server's 245, 248, 8115);
//     DECIMAL(p,s), MONEY: vq_decimal, vq_dinero (rounded to the scale);
//     of a date column: through vq_guardarfecha (as vq_fecha, day-first
//     text read, else 241; stored as the file's dates are, LeerFecha);
//     VARCHAR(n), CHAR(n): vq_columna (a longer text is the server's 8152
//     unless only blanks go, which are cut; a CHAR padded to n);
//     INSERT ... SELECT through WITH vq_origen(...) AS (the SELECT); an
//     INSERT without columns that leaves out the identity names the others;
//     an explicit value for the identity is the server's 544 (without a
//     column list, 8101; an UPDATE of it, 8102), a second identity column
//     2744; ALTER TABLE ... ADD c INT IDENTITY -> a step that rebuilds the
//     table with the column numbering its rows (IdentidadAgregada.h)
//   BEGIN TRAN[SACTION], COMMIT/ROLLBACK [TRAN[SACTION]], SET XACT_ABORT ON|OFF
//     -> transaction steps; SET NOCOUNT, SET TRANSACTION ISOLATION LEVEL, GO -> dropped
//   a batch with variables or IF (traductor/Lote.h): DECLARE, SET @v = ...,
//     SELECT @v = ..., IF/ELSE, BEGIN ... END -> assignments, conditions and
//     jumps the backend runs; each @v, @@ROWCOUNT, @@IDENTITY and
//     SCOPE_IDENTITY() -> CAST(?n AS its type), its value bound when the
//     statement runs
// A column of a query with GROUP BY (or HAVING) that is neither grouped nor
// aggregated is the server's 8120 in the select list, 8121 in HAVING, 8127 in
// ORDER BY; HAVING without GROUP BY makes the whole query one group.
// A NUL character (102), an unclosed quote or bracket (105) or comment (113),
// and a statement it cannot translate faithfully (WHILE, EXEC,
// TOP PERCENT or WITH TIES in a subquery, date arithmetic, a stored object needing one of
// the program's functions, ...) raise FalloProveedor, the last with native
// error 102 and a message naming the construct.
#include "platform/ado/Error.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <algorithm>
#include <vector>

namespace vq::sqlite {

// SET XACT_ABORT ON and OFF: whether a run-time error rolls back the open
// transaction (the backend keeps the setting for the connection).
enum class ClaseSentencia { Sql, Iniciar, Confirmar, Deshacer, DeshacerAlFallar, NoDeshacerAlFallar,
                            // A batch's control flow (traductor/Lote.h): a SELECT whose last row sets
                            // variables; a SELECT of 1 or 0 that, unless 1, goes on at `salto`; a jump.
                            Asignar, Condicion, Saltar,
                            // ALTER TABLE `texto` ADD `asignadas[0]` INT IDENTITY (IdentidadAgregada.h).
                            AgregarIdentidad };

// A literal value taken out of a statement's text, to be bound in its place.
struct Parametro {
    enum Tipo { Entero, Real, Texto, Nulo } tipo = Texto;
    qint64 entero = 0;
    double real = 0;
    QString texto;
    bool negativo = false;  // a number written after a "-" sign
    // A batch's variable (its name in upper case, @@ROWCOUNT, SCOPE_IDENTITY):
    // its value when the statement runs, not a literal of the text.
    QString variable;
};

// The value of a literal as written ('it''s', 12, 1.5e3) and its sign, as
// the engine reads it; false for one that is not bound (0x1F, 12abc).
bool LeerParametro(const QString& literal, bool negativo, Parametro& p);

struct SentenciaTraducida {
    ClaseSentencia clase = ClaseSentencia::Sql;
    QString texto;  // SQLite text (Sql only)
    // INSERT ... VALUES: each value that is a plain literal is a "?" in the
    // text and its value is here, in order; so saves that differ only in
    // their values share one prepared statement.
    std::vector<Parametro> parametros;
    // Result columns (from 0) the server leaves unnamed: computed, no alias.
    std::vector<int> sinNombre;
    // A faster text that compares some columns with texts by their NOCASE
    // index alone: right while `guarda` (a few seeks) finds no row, that is,
    // while no stored text of those columns is a compared one with blanks after it.
    QString rapido, guarda;
    std::vector<QString> asignadas;  // Asignar: the variables its columns set, in order
    int salto = -1;                  // Condicion, Saltar: the index of the statement that runs next
    // An INSERT, into a table with an identity column or not: it sets
    // @@IDENTITY and SCOPE_IDENTITY() (NULL after one without identity).
    enum class Insercion { Ninguna, SinIdentidad, ConIdentidad } insercion = Insercion::Ninguna;
};

// A column as the file declares it: name and type in upper case; an
// identity is an INTEGER PRIMARY KEY AUTOINCREMENT, which numbers itself.
struct ColumnaDeclarada {
    QString nombre;
    QString tipo;
    bool identidad = false;
    QString medida;  // "18,4" of DECIMAL(18,4); empty when none is declared
    // The indexes it is a key of (name, position), while it and the key
    // columns before it are in the NOCASE collation; a view's column, those of
    // the column it shows. Where it leads one, the spellings of a value in it
    // are found by seeks.
    std::vector<std::pair<QString, int>> indices;
    bool nocase = false;   // its own collation is NOCASE (a view's column, that of the column it shows)
    // An index of its table has the column's fold (PliegueSql) as a key: an
    // equality of it and another text column by their folds seeks that index.
    bool pliegue = false;
    bool EncabezaIndice() const {
        return std::any_of(indices.begin(), indices.end(), [](const auto& i) { return i.second == 0; });
    }
};
// The file's tables by name (upper case), their columns in order.
using TablasDeclaradas = QHash<QString, std::vector<ColumnaDeclarada>>;

// columnasFecha: names (upper case) of the file's date columns, whose
// comparisons with a date literal compare dates. tablas: the file's tables,
// whose integer and date columns take what an INSERT or UPDATE writes as the
// server converts it.
std::vector<SentenciaTraducida> Traducir(const QString& tsql, const QSet<QString>& columnasFecha = {},
                                         const TablasDeclaradas& tablas = {});

}  // namespace vq::sqlite
