#pragma once
// The column-width file "CONSULTASLEN.VQX" of the list window: one line per
// look-up table, "table","w1|w2|...|" in twips, Windows-1252 with CR LF.
#include <QString>
#include <vector>

QString RutaAnchoColumnas();  // CONSULTASLEN.VQX in the data folder

// The widths of every line filed under the table (any case), in file order;
// a later line overrides an earlier one. A line stops at its first width that
// is not a number.
std::vector<std::vector<long>> LeerAnchos(const QString& ruta, const QString& tabla);

// Rewrites the file with the table's line replaced by these widths (through
// the temporary twin CONSULTASLEN.AUX). False when it cannot be written.
bool GrabarAnchos(const QString& ruta, const QString& tabla, const std::vector<long>& anchos);

// The file key of a look-up table: the article query "Stk_ma_articulos" is
// filed under "VT_MA_ARTICULOS".
QString ClaveAnchos(const QString& tabla);
