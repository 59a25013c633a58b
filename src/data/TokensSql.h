#pragma once
// Reading and editing statement text on the lexemes of the one T-SQL reader
// (vq::sqlite::LectorTsql): literals, quoted names and comments are where the
// engine and the server see them, and edits go by position, so whatever is
// not edited reaches them exactly as written.
#include "platform/ado/sqlite/Tokenizador.h"

#include <QString>
#include <initializer_list>
#include <vector>

namespace tokenssql {

using vq::sqlite::Lexema;
using vq::sqlite::TipoToken;

// The lexemes of the text. Text the reader cannot read (an unclosed quote,
// bracket or comment, a NUL) raises its FalloProveedor.
std::vector<Lexema> Lexemas(const QString& sql);
// The lexemes up to where the reader stops; `leido` is false when it stopped
// before the end.
std::vector<Lexema> LexemasLeibles(const QString& sql, bool& leido);

// The text of a lexeme, quotes included.
QStringView Texto(const QString& sql, const Lexema& l);
// A word of the code, letter case ignored.
bool EsPalabra(const QString& sql, const Lexema& l, const char* palabra);
// True when the words follow one another in the code, with only blanks and
// comments between them; letter case ignored.
bool ContienePalabras(const QString& sql, std::initializer_list<const char*> palabras);
// False only when the text cannot hold `ascii` in any letter case: a quick
// test before reading the text. A character outside ASCII matches any.
bool PuedeContener(QStringView texto, QLatin1StringView ascii);

// The text with the inside of every literal and quoted name, every comment,
// and whatever the reader cannot read replaced by U+0001: a search on it
// finds only code, at the positions of the original text.
QString Mascara(const QString& sql);
// Every occurrence of `buscar` in the code (see Mascara), case ignored, replaced.
QString ReemplazarEnCodigo(const QString& sql, const QString& buscar, const QString& por);

// One span of the text [desde, hasta) to be written as `por`.
struct Edicion {
    qsizetype desde;
    qsizetype hasta;
    QString por;
};
// The text with the spans (in order, not overlapping) replaced.
QString Editar(const QString& sql, const std::vector<Edicion>& ediciones);

}  // namespace tokenssql
