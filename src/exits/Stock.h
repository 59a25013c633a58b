#pragma once
// Units of an article: its own unit and the conversion coefficients between
// pairs of units (S_TA_EQUIV). A row (article, A, B, c) works both ways:
// from A to B the quantity is divided by c, from B to A multiplied by c.
#include <QString>

class DB_Dll;

// The article's own unit, trimmed; "" when the field is Null. Raises error
// 3021 when the article is missing.
QString UnidadArticulo(DB_Dll& db, const QString& articulo);

// The coefficient and operator ("/" or "*") that turn a quantity of the
// article from `origen` into `destino`. An empty `origen` becomes the
// article's own unit (written back); `sinUnidad` tells that no source unit is
// known. Errors go to the database's error routine (4 retries the statement,
// 5 goes on, anything else ends the look-up with what it holds).
bool IdArticuloTieneEquivalencias(DB_Dll& db, const QString& articulo, const QString& destino, QString& operador,
                                  QString& origen, double& coeficiente, bool& sinUnidad);
