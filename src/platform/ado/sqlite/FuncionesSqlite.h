#pragma once
// SQL functions the translated statements call:
//   CHARINDEX(buscado, texto[, inicio]) as the server has it: 1-based position,
//     0 when absent, case ignored, NULL when an argument is NULL;
//   vq_convertir(valor, estilo): a date value as CONVERT(VARCHAR, x, estilo)
//     writes it; any other value as text (the server ignores the style there).
struct sqlite3;

namespace vq::sqlite {

void RegistrarFunciones(sqlite3* db);

}  // namespace vq::sqlite
