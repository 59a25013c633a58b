#pragma once
// SQL functions the translated statements call, under names of their own:
//   CHARINDEX(buscado, texto[, inicio]) as the server has it: 1-based position,
//     0 when absent, case ignored, NULL when an argument is NULL;
//   vq_convertir(valor, estilo[, largo]): a date value as CONVERT(VARCHAR
//     [(largo)], x, estilo) writes it; any other value as text (the server
//     ignores the style there), cut to largo characters when given;
//   vq_mas(a, b), vq_menos(a, b): a + b and a - b decided from the values'
//     types as the server does (numbers add, texts join, a number and a
//     numeric text add, NULL gives NULL, a number and any other text is
//     error 245, two texts do not subtract: 8117);
//   vq_dividir(a, b[, dinero]), vq_resto(a, b): a / b and a % b, integers
//     as integers, a zero divisor error 8134; with dinero the quotient of
//     money, cut to 4 decimals;
//   vq_entero(x, tipo), vq_bit(x), vq_dinero(x), vq_texto(x[, n]): CAST(x AS
//     INT (tipo 'int', 'bigint', ...), BIT, MONEY, VARCHAR(n)) with the
//     server's errors (245, 8115, 235); a float written without ".0";
//   vq_redondear(x, n[, cortar]), vq_promedio(x): ROUND and AVG (an AVG of
//     whole numbers is whole);
//   vq_subcadena, vq_reemplazar, vq_nulosi: SUBSTRING, REPLACE and NULLIF
//     (texts compared under the collation: case ignored, accents kept);
//   vq_fecha(x[, tipo]): CAST(x AS DATETIME), or tipo 'date' (midnight) or
//     'smalldatetime' (rounded to the minute); vq_valorfecha(x): a date compared with
//     a date literal ('YYYY-MM-DD HH:MM:SS.fff'), any other value unchanged;
//   vq_dateadd, vq_datediff, vq_datepart(parte, ...): as DATEADD, DATEDIFF
//     (weeks from Sunday) and DATEPART;
//   vq_izquierda, vq_derecha, vq_replicar, vq_str: LEFT, RIGHT, REPLICATE, STR;
//   vq_decimal(x, p, s): CONVERT(DECIMAL(p,s), x), rounded half away from zero;
//   vq_fijo(x, n): CHAR(n), padded with blanks or cut;
//   the text functions of TextoUnicode.h under the names below.
// Errors the server would raise come with its number (ErroresSqlite).
// The program's own functions have names of their own: the engine's upper,
// lower and like stay as every other tool reads them, so an index or view
// made elsewhere on UPPER(x) is kept the same way by every connection, and a
// prefix LIKE on an indexed column keeps the engine's index.
#include <QString>

struct sqlite3;

namespace vq::sqlite {

inline constexpr char kFuncionMayusculas[] = "vq_mayusculas";  // UPPER
inline constexpr char kFuncionMinusculas[] = "vq_minusculas";  // LOWER
inline constexpr char kFuncionParecido[] = "vq_parecido";      // x LIKE p [ESCAPE e]: vq_parecido(x, p[, e])

void RegistrarFunciones(sqlite3* db);

// A DATEADD/DATEDIFF part name (year, yy, month, dd, ...); in DATEPART, week
// and weekday are not taken (they depend on the server's first day of week).
bool EsParteFecha(const QString& nombre, bool enDatepart = false);

}  // namespace vq::sqlite
