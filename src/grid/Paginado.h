#pragma once
// Page arithmetic of the paged grid: how many pages a count gives, the page
// label, the page size typed by the operator and the arrow keys that turn
// the page at the edges of the grid. 32-bit page numbers throughout.
#include <QString>
#include <cstdint>

// ceiling(total / tamano); 0 for no rows; a size below 1 holds every row on
// one page. Never more than the largest 32-bit page number.
int32_t CantidadPaginas(int64_t total, int64_t tamano);

// "        Página        <actual> de <ultima>"
QString TextoPagina(int32_t actual, int32_t ultima);

// The page size typed in the size box (its leading digits): below 1 gives 1,
// above 2000 gives 2000, each with the operator's message.
struct TamanoTecleado {
    int32_t tamano = 1;
    QString aviso;  // empty when the value was within the limits
};
TamanoTecleado LeerTamanoPagina(const QString& texto);

// Up and Down on the first or last row only arm the page turn; the second
// press in a row turns it. The opposite arrow disarms.
class TeclasPaginado {
public:
    enum class Accion { Nada, Siguiente, Anterior };
    // KeyCode after the container had it, the current row and the rows of the grid.
    Accion Tecla(int keyCode, int fila, int filas);

    int ContadorAbajo() const { return abajo_; }
    int ContadorArriba() const { return arriba_; }

private:
    int abajo_ = 0;
    int arriba_ = 0;
};

// Texts of the two-entry mode menus: the chosen entry carries "» ".
QString TextoMarcado(const QString& texto);
QString TextoSinMarca(const QString& texto);
