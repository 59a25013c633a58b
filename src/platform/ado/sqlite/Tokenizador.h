#pragma once
// Splits a T-SQL text into tokens without ever looking inside a quoted
// literal or a comment. "x" and [x] become `x` (a quoted name the engine
// never reads as a text) and N'...' becomes '...' already here (the only
// changes the tokenizer makes). A NUL
// character (102), an unclosed quote or bracket (105) or comment (113) raises
// FalloProveedor.
#include <QString>
#include <vector>

namespace vq::sqlite {

enum class TipoToken { Espacio, Comentario, Texto, Palabra, Citado, Numero, Simbolo, Variable };

struct Token {
    TipoToken tipo;
    QString texto;
    QString antes;        // written before the token
    QString despues;      // written after it
    bool borrado = false; // its text is dropped (antes/despues stay)
    bool salto = false;   // whitespace holding a line break

    bool Significativo() const { return tipo != TipoToken::Espacio && tipo != TipoToken::Comentario; }
    bool Es(const char* palabra) const;     // a word, case ignored
    bool EsSimbolo(const char* s) const { return tipo == TipoToken::Simbolo && texto == QLatin1String(s); }
};

// One lexeme of the text: its kind and where it lies. A quoted one spans its
// quotes; for an N'...' literal `desde` is past the N (its text as a literal).
struct Lexema {
    TipoToken tipo;
    qsizetype inicio = 0;  // first character
    qsizetype desde = 0;   // first character of its text
    qsizetype fin = 0;     // past the last
    bool salto = false;    // whitespace holding a line break
};

// The one reader of T-SQL text: the tokenizer and the translation cache's
// key both read statements through it, so they never disagree on where a
// literal, a quoted name or a comment starts and ends. Raises FalloProveedor
// as Tokenizar does.
class LectorTsql {
public:
    explicit LectorTsql(const QString& texto);
    // The next lexeme; false at the end of the text.
    bool Leer(Lexema& l);

private:
    const QString& s_;
    qsizetype i_ = 0;
};

// A name in the one form the engine never takes for a text: `x` (a
// double-quoted word that names no column would be one in a stored view).
QString CitarNombre(QString nombre);

std::vector<Token> Tokenizar(const QString& texto);
QString Escribir(const std::vector<Token>& tokens);  // the tokens as text, edits applied

}  // namespace vq::sqlite
