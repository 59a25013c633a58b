#pragma once
// Quantity conversion between units of an article (Stock.h).
#include <QString>

class DB_Dll;

// The quantity in the target unit; unconverted when no equivalence is found
// (or no source unit is known). `origen` as in IdArticuloTieneEquivalencias.
// A coefficient 0 to divide by raises error 11 (division by zero).
double ConvertirCantidad(DB_Dll& db, const QString& articulo, QString& origen, double cantidad,
                         const QString& destino);
