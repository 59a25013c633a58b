#pragma once
// The JSON reader: turns a lenient JSON text into dictionaries (objects),
// collections (arrays) and scalar values. Comments and parentheses are skipped
// as blanks, keys may be bare or quoted with either quote, commas may be
// missing or doubled. Faults never stop the caller: each is appended as a line
// to the module's error text and what was read so far is returned.
//
// Positions are 1-based character positions; every routine starts at
// `posicion` and leaves it behind what it consumed. The error text is shared
// by the whole module, so two parses must not run at once.
#include "json/Coleccion.h"
#include "json/Diccionario.h"
#include "json/Valor.h"

#include <QString>

namespace JSON {

// The error lines of the last parse ("" when it had no faults).
QString ObtenerErroresParser();

// The top-level dictionary or collection; Empty (no object) when the text
// does not start with "{" or "[", with the error text "Invalid JSON".
// Anything after the first top-level value is ignored.
Valor ParsearJSON(const QString& texto);

std::shared_ptr<Diccionario> ParsearObjeto(const QString& texto, int& posicion);
std::shared_ptr<Coleccion> ParsearArreglo(const QString& texto, int& posicion);
// A dictionary, collection, text, Boolean, Null or number by the character.
Valor ParsearValor(const QString& texto, int& posicion);
// Reads from the opening quote (" or ') to the matching one.
QString ParsearCadena(const QString& texto, int& posicion);
// A decimal; Empty when the number runs to the end of the text. Raises
// error 13 or 6 when the characters do not make a number.
Valor ParsearNumero(const QString& texto, int& posicion);
bool ParsearBooleano(const QString& texto, int& posicion);
// Null, or Empty after an error line.
Valor ParsearNulo(const QString& texto, int& posicion);
QString ParsearClave(const QString& texto, int& posicion);
// Skips blanks, tabs, line ends, "(", ")", stray "/" and "*", and comments
// ("//" to the end of the line, "/*" to the next "/" after a "*").
void SaltarBlancos(const QString& texto, int& posicion);

}  // namespace JSON
