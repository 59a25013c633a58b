#pragma once
// T-SQL, as the program writes it, to SQLite. What it rewrites:
//   TOP n / TOP (n) -> LIMIT n at the end of that SELECT (in subqueries too,
//     inside their parentheses); TOP 100 PERCENT -> no limit
//   WITH (NOLOCK) and other table hints, "dbo." -> dropped; [x] -> "x"; N'x' -> 'x'
//   ISNULL( -> IFNULL(   LEN(x) -> LENGTH(RTRIM(x))   SUBSTRING( -> SUBSTR(
//   CONVERT(INT, x) -> CAST(x AS INTEGER); CONVERT(FLOAT|REAL, x) -> CAST(x AS REAL)
//   CONVERT(NVARCHAR|VARCHAR[(n)], x[, style]) -> CAST(x AS TEXT), or
//     vq_convertir(x, style) for a style (dates as text: 103 dd/mm/yyyy, ...),
//     cut to n characters when a length is given
//   GETDATE() -> datetime('now','localtime')
//   DELETE T WHERE -> DELETE FROM T WHERE
//   + -> || in a chain of operands joined by + where one operand is a text
//     literal or a text function (LTRIM, RTRIM, UPPER, LOWER, SUBSTRING,
//     REPLACE, CONVERT to text); + stays arithmetic where one operand is a
//     number (a number, SUM, COUNT, ROUND, LEN, CONVERT to a number, a group
//     with * / %, ISNULL with a number, ...); between operands of unknown type
//     alone (two columns) + is refused: the server would join two texts
//   - with a text or GETDATE() on either side, and GETDATE() with +, are
//     refused (the engine would give a number that is not the date)
//   CHARINDEX stays: the backend registers it (case ignored, as the server did);
//     LIKE patterns stay: the backend's LIKE reads [a-c] classes (TextoUnicode.h)
//   BEGIN TRAN[SACTION], COMMIT/ROLLBACK [TRAN[SACTION]] -> transaction steps;
//   SET NOCOUNT, SET XACT_ABORT, SET TRANSACTION ISOLATION LEVEL, GO -> dropped
// A NUL character (102), an unclosed quote or bracket (105) or comment (113),
// and a statement it cannot translate faithfully (variables, IF/EXEC/DECLARE,
// TOP with PERCENT or WITH TIES, TOP with UNION, the + and - above, ...) raise
// FalloProveedor, the last with native error 102.
#include "platform/ado/Error.h"

#include <QSet>
#include <QString>
#include <vector>

namespace vq::sqlite {

enum class ClaseSentencia { Sql, Iniciar, Confirmar, Deshacer };

// A literal value taken out of a statement's text, to be bound in its place.
struct Parametro {
    enum Tipo { Entero, Real, Texto } tipo = Texto;
    qint64 entero = 0;
    double real = 0;
    QString texto;
    bool negativo = false;  // a number written after a "-" sign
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
};

// columnasFecha: names (upper case) of the file's date columns, whose
// comparisons with a date literal compare dates.
std::vector<SentenciaTraducida> Traducir(const QString& tsql, const QSet<QString>& columnasFecha = {});

}  // namespace vq::sqlite
