#pragma once
// The paging rules of the grid, without a window: the row count (kept from
// an earlier load, or fresh so that pages past the middle may be read from
// its end), the number of pages, the page shown and its label, the moves
// between pages, and the keys that bound the page shown, so that the next or
// the previous page is read on from them instead of skipping every row
// before it. The grid keeps its controls and asks for the page to read.
#include "grid/SentenciasGrilla.h"

#include <QString>
#include <cstdint>

class Paginador {
public:
    int32_t Actual() const { return actual_; }
    int32_t Ultima() const { return ultima_; }
    int64_t Total() const { return total_; }
    bool Contado() const { return total_ != 0; }

    // A new load: page 1, nothing counted, no page list, no keys.
    void Reiniciar();
    // The next listing counts again (a search, a refresh, a page without rows).
    void OlvidarConteo();
    // A fresh count: pages past the middle may be read from its end.
    void Conteo(int64_t total);
    // The count kept: rows may have come and gone since, so no page is
    // placed from its end.
    void ConteoGuardado() { vigente_ = false; }
    // The page list of `tamano` rows a page; the page shown stays unless it no
    // longer exists. Returns the number of pages.
    int32_t ArmarPaginas(int64_t tamano);
    // Never page 0, never 0 pages.
    void Normalizar();
    QString Etiqueta() const;

    // Moves; false when there is nowhere to go.
    bool Ir(int32_t pagina);
    bool Primera();
    bool Anterior();
    bool Siguiente();
    bool UltimaPagina();
    void FijarActual(int32_t pagina) { actual_ = pagina; }
    // The whole result on one page (read unpaged); the count stays.
    void UnaSolaPagina();

    // The statement's paging of page `pagina`: the rows before it, the count
    // the end is read from, and, when the page next to it in the same order,
    // search and size was the last one shown, the key to read on from.
    void Completar(PaginaSql& p, int32_t pagina) const;
    // The page just read and the SQL literals of its first and last keys
    // (empty when the keys cannot place a page).
    void Mostrada(const PaginaSql& p, int32_t pagina, const QString& primera, const QString& ultima);

private:
    static QString Firma(const PaginaSql& p);

    int64_t total_ = 0;
    bool vigente_ = false;
    int32_t actual_ = 1;
    int32_t ultima_ = 0;
    // The keys of the page last shown, under the order, search and size it was read with.
    int32_t paginaClaves_ = 0;
    QString firmaClaves_, primeraClave_, ultimaClave_;
};
