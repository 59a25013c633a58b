#pragma once
// LIKE, UPPER and LOWER as the server has them, for every letter and not only
// A-Z: registered on each connection under the program's own names
// (FuncionesSqlite.h), which the translator writes; the engine's own stay.
//   vq_parecido(x, p[, e]), for x LIKE p [ESCAPE e]: case ignored ("cañería"
//     matches 'CAÑERÍA'), and the blanks at the end of x ('ab  ' matches
//     'ab'); % and _ as usual; [abc], [a-c] and [^a-c] match one character
//     of (or not of) the class, a range in the server's order (signs before
//     digits before letters, á right after a, ñ between n and o); a pattern
//     with a "[" that is never closed matches nothing; the escape character,
//     in the case written, takes the next one literally.
//   vq_mayusculas(x), vq_minusculas(x), for UPPER(x), LOWER(x): each letter
//     to its Unicode capital or small letter (one letter for one, as on the
//     server: ß stays ß).
// The stock engine still reads the file: no index, view or trigger of the
// schema may use these functions (the stock engine has none of them).
#include <QString>

struct sqlite3;

namespace vq::sqlite {

void RegistrarFuncionesTexto(sqlite3* db);

// The matcher behind LIKE (exposed for its tests); escape 0 means none.
bool Parecido(const QString& texto, const QString& patron, char32_t escape = 0);

}  // namespace vq::sqlite
