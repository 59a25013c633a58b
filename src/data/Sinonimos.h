#pragma once
// The synonym rewrite: for a user who is not an administrator, a fixed set of
// accounting and master tables is pointed at the restricted "SS_" views; the
// administrator marker "@Admin_" is removed from every statement. It decides
// on names read by the one T-SQL reader (a word, [name] or "name", in any
// letter case, with or without a schema before it) and edits the text by
// position: literals, comments and everything else stay as written.
#include <QString>
#include <QStringList>

// A statement the reader cannot read (an unclosed quote or comment) reaches
// an administrator's connection as it is, where it fails; for anyone else it
// is refused here with the reader's VbError, so it never runs unrestricted.
QString ReescribirSinonimos(const QString& sql, bool esAdmin, bool confidencialidad, const QString& ejecutable);

// The tables the rewrite points at their restricted views.
QStringList TablasRestringidas();

// The statement without the administrator marker (nothing else changes).
QString QuitarMarcaAdmin(const QString& sql);
// True when a name of the statement carries the administrator marker.
bool TieneMarcaAdmin(const QString& sql);
