#pragma once
// ListaBarras: the delimited list of positions or quantities that travels
// between the picker, the grid's hidden columns and the line save.
// n >= 1 elements are written "|e1|e2|...|en|"; no elements is the empty text.
// Elements hold no "|"; nothing escapes it.
#include <QString>
#include <QStringList>

// The elements of a list. Blanks around the text are ignored; the first and
// last characters are the enclosing bars; empty elements between two bars
// are kept ("|a||b|" gives a, "", b); "" and "||" give no elements.
QStringList LeerListaBarras(const QString& lista);

// The list text of the elements ("" for none).
QString ArmarListaBarras(const QStringList& elementos);
