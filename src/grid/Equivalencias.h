#pragma once
// The expression-and-alias pairs of a grid's base statement ("a.Cod as
// Codigo"), so sorting and searching can name the column the table knows for
// a column the result shows under an alias.
#include <QString>
#include <vector>

struct EquivalenciaCampo {
    QString Campo;  // the field expression, in brackets
    QString Alias;  // the alias, in brackets
};

using Equivalencias = std::vector<EquivalenciaCampo>;

// The pairs in statement order, always followed by one empty element. Any
// spacing around "as" is accepted; an item whose field is not a plain column
// (a function call, a literal, a cut-off expression) or whose alias is not a
// plain or bracketed name is left out rather than paired wrongly.
Equivalencias ArmarEquivalencias(const QString& sql);

// Modo 0: the field of the alias Campo; any other Modo: the alias of the
// field Campo. Case is ignored, the first match wins, and a text that matches
// nothing comes back unchanged.
QString EquiCampo(const Equivalencias& eq, const QString& Campo, int Modo);
