#pragma once
// SQL Server syntax the suite's statements use, turned into Oracle syntax.
// Text work on the code the one T-SQL reader finds (see data/TokensSql.h):
// literals and comments are never read as code nor changed, except that a
// literal holding a date becomes TO_DATE('dd/mm/yyyy','DD/MM/YYYY') and a LIKE
// pattern loses the escapes Oracle does not take.
#include <QString>
#include <vector>

// The Oracle form of a statement (of two words or more):
//   WITH (NOLOCK) dropped; SELECT TOP n: a ROWNUM limit (an ordered, grouped
//   or combined statement is wrapped in a subquery first, so the right rows
//   come back); LEN( -> LENGTH(; [x] -> "x"; date literals -> TO_DATE;
//   CHARINDEX(a, b[, s]) -> InStr(b, a[, s]); CONVERT(NVARCHAR, and
//   CONVERT(NVARCHAR(n), -> TO_CHAR(; in LIKE 'p' ESCAPE 'e' the escapes
//   before anything but "%", "_" and e dropped (a search's "[");
//   CONVERT(INT, -> TO_NUMBER(; after WHERE, = '' -> IS NULL; style 103 of
//   TO_CHAR -> 'DD/MM/YYYY'; SUBSTRING( -> SUBSTR(; ISNULL( -> NVL(.
QString DialectoOracle(const QString& sql);

// A SQL Server script split into the statements an Oracle connection runs:
// SET NOCOUNT and GO separators removed, line breaks made blanks, BEGIN /
// COMMIT / ROLLBACK TRAN[SACTION] made SET TRANSACTION / COMMIT / ROLLBACK;
// a statement starts at each INSERT, DELETE, UPDATE, CREATE, DROP, ALTER,
// SET TRANSACTION, COMMIT, ROLLBACK, IF NOT EXIST, IF EXIST or GRANT that
// begins a word of the code (comments become blanks first). Text before the
// first is dropped.
std::vector<QString> DividirScriptOracle(const QString& script);
