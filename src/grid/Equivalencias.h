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

// The pairs of the select list in statement order, always followed by one
// empty element. Every form the server reads names an alias: "expr AS
// alias", "alias = expr" and "expr alias"; the alias plain, [bracketed],
// "quoted" or 'quoted'. The statement is read with the one T-SQL lexer
// (TokensSql.h), so literals and comments are never taken for code. A plain
// column stands for the alias bracketed, any other expression whole and in
// parentheses. Items without an alias, and aliases that are no name, are
// left out.
Equivalencias ArmarEquivalencias(const QString& sql);

// Modo 0: the field of the alias Campo; any other Modo: the alias of the
// field Campo. Case is ignored, the first match wins, and a text that matches
// nothing comes back unchanged.
QString EquiCampo(const Equivalencias& eq, const QString& Campo, int Modo);

// A select-list element split at its last "as" outside quotes, brackets and
// parentheses; false when it has none.
bool SepararAlias(const QString& elemento, QString& expresion, QString& alias);

// The element with every bracketed alias in its expression replaced by what
// the alias stands for; its own alias after "as" stays.
QString SustituirAlias(const Equivalencias& eq, const QString& elemento);
