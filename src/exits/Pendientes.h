#pragma once
// The pending-lines grid of the main window: its eleven columns (column 0 is
// the grid's row number) and the statement that loads it.
#include <QString>
#include <array>

class DB_Dll;

namespace col {
constexpr int IdArticulo = 1;
constexpr int Descripcion = 2;
constexpr int NroLote = 3;
constexpr int IdDeposito = 4;   // hidden
constexpr int IdPosicion = 5;   // hidden
constexpr int Unidad = 6;
constexpr int Cantidad = 7;     // still to be placed, positive
constexpr int Transferir = 8;   // the only editable column
constexpr int Cantidades = 9;   // hidden, ListaBarras
constexpr int Posiciones = 10;  // hidden, ListaBarras
constexpr int Id = 11;          // hidden
constexpr int Total = 12;       // with column 0
constexpr std::array<int, 5> Ocultas = {IdDeposito, IdPosicion, Cantidades, Posiciones, Id};
}  // namespace col

// The source document named in the filter boxes.
struct FiltroComprobante {
    QString tc, sucursal, numero, letra;
    // All four given: the lines of that document; else every pending line.
    bool Completo() const;
};

// The load statement of the grid: the deposit's pending lines, or those of
// one source document. The deposit is brought to its stored width.
QString SentenciaPendientes(const DB_Dll& db, const QString& deposito, const FiltroComprobante& filtro);
