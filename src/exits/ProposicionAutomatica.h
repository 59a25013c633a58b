#pragma once
// The grid-wide operations of the automatic proposal, over any grid given as
// its row count and a cell reader (row 0 is the header; columns as col::).
#include <QString>
#include <functional>
#include <optional>

class DB_Dll;

using CeldaGrilla = std::function<QString(int fila, int col)>;

// The first row from the top, other than `fila`, whose article (column 1) is
// `articulo` (trimmed, case ignored).
std::optional<int> ExisteArticuloEnFilas(int filas, const CeldaGrilla& celda, const QString& articulo, long fila);

// A quantity of an article from one unit into another (ConvertirCantidad).
using Convertidor = std::function<double(const QString& articulo, const QString& unidad, double cantidad,
                                         const QString& destino)>;
Convertidor ConvertidorDe(DB_Dll& db);

// The positions and quantities other rows of the grid already take, joined
// into one list each, quantities converted into `unidadDestino`. Rows with
// an empty quantities list take no part; `excluir` -1 leaves none out. No
// row taking part gives two empty texts.
void ArmarListasGrilla(int filas, const CeldaGrilla& celda, QString& posiciones, QString& cantidades,
                       const QString& unidadDestino, long excluir, const Convertidor& convertir);

// The operator's texts of the pass.
const QString& PreguntaProponer();  // the opening question
QString AvisoPropuestas(int lineas);  // the closing question with the count
