#pragma once
// SQL functions the translated statements call:
//   CHARINDEX(buscado, texto[, inicio]) as the server has it: 1-based position,
//     0 when absent, case ignored, NULL when an argument is NULL;
//   vq_convertir(valor, estilo): a date value as CONVERT(VARCHAR, x, estilo)
//     writes it; any other value as text (the server ignores the style there);
//   the text functions of TextoUnicode.h under the names below.
// The program's own functions have names of their own: the engine's upper,
// lower and like stay as every other tool reads them, so an index or view
// made elsewhere on UPPER(x) is kept the same way by every connection, and a
// prefix LIKE on an indexed column keeps the engine's index.
struct sqlite3;

namespace vq::sqlite {

inline constexpr char kFuncionMayusculas[] = "vq_mayusculas";  // UPPER
inline constexpr char kFuncionMinusculas[] = "vq_minusculas";  // LOWER
inline constexpr char kFuncionParecido[] = "vq_parecido";      // x LIKE p [ESCAPE e]: vq_parecido(x, p[, e])

void RegistrarFunciones(sqlite3* db);

}  // namespace vq::sqlite
