#pragma once
// The column chooser's list without its window: the columns as entries that
// are marked (shown by the grid) or not, in the order the grid shows them.
// It is built from the texts the grid hands over and gives back the texts the
// grid reads (see FrmCampos.h for their forms). The key column, which the
// grid always puts last, is held apart: it is always shown, never listed.
#include <QString>
#include <vector>

struct EntradaCampo {
    QString texto;  // column name without brackets
    bool marcado = false;
};

struct EleccionCampos {
    QString camposSel;    // "[c], [a], [ID]"; empty when nothing is marked
    QString ordinalSel;   // "1|2|"; empty when nothing is marked
    QString camposOrden;  // every entry then the key: "[c], [a], [b], [ID]"
};

class ListaCampos {
public:
    // campos: "[a]|[b]|[ID]|"; camposSel: "[c], [a], ID"; ordinalSel: "1|2|".
    // The previously chosen columns come first, marked, in their order; then
    // every other column, unmarked, in the order of `campos`.
    void Cargar(const QString& campos, const QString& camposSel, const QString& ordinalSel);
    EleccionCampos Aplicar() const;
    void MarcarTodos();
    // Moves entry p (from 0) one place; returns its new position, or p when
    // it cannot move. The entry keeps its mark.
    int Bajar(int p);
    int Subir(int p);

    std::vector<EntradaCampo> entradas;
    QString ultimoCampo;  // the key column

private:
    bool Colocado(const QString& nombre, size_t hasta) const;
};

// "[a]" -> "a", trimmed.
QString SinCorchetes(const QString& elemento);
