#pragma once
// The paging rules of the grid, without a window: what the pages are drawn
// from (the base statement, its key, the search filter, the order and the
// page size), the row count (kept from an earlier load, or fresh so that
// pages past the middle may be read from its end), the number of pages, the
// page shown and its label, the moves between pages, what a search or a
// refresh does to them, and the keys that place a page, so that a page is
// read on from a key instead of skipping every row before it. It runs the
// count and the page statements itself; the grid keeps its controls and
// shows the rows it is given.
#include "grid/SentenciasGrilla.h"
#include "platform/ado/Recordset.h"

#include <QString>
#include <cstdint>
#include <map>

class DB_Dll;

// What the pages are drawn from, as the grid's properties give it.
struct OrigenPaginas {
    QString sql;  // the base statement
    QString clave = QStringLiteral("ID");
    QString orderBy;  // " Order by ..." or empty
    int64_t tamano = 0;
    vq::Motor motor = vq::kMotorPorDefecto;
};

class Paginador {
public:
    // ---- What the pages are drawn from.
    void Origen(const OrigenPaginas& o) { origen_ = o; }
    const QString& Filtro() const { return filtro_; }
    // The WHERE clause of the page and count statements.
    QString Where() const { return ArmarWhere(origen_.sql, filtro_); }

    // ---- What the operator's commands do to the pages.
    // A search on all pages narrows the rows: its results from page 1, counted again.
    void Buscar(const QString& condicion);
    // Every row again, counted again: the refresh command, and a page
    // without rows (its search no longer applies).
    void SinBusqueda();

    // ---- The count and the page list.
    int32_t Actual() const { return actual_; }
    int32_t Ultima() const { return ultima_; }
    int64_t Total() const { return total_; }
    bool Contado() const { return total_ != 0; }
    // The count a listing uses: the one kept while the file is as it was
    // counted, else a fresh one read now. False when the count could not
    // run (the database object has said why).
    bool Contar(DB_Dll& db);
    // Before a page is read: when another connection has committed since
    // the count (the embedded file's change counter moved), the rows are
    // counted again, the page list rebuilt from the new count (the page
    // shown stays unless it no longer exists) and the keys learned
    // forgotten. True when it counted again. A server gives no such sign:
    // there the count kept never places a page (ConteoGuardado).
    // Page 1 (read by position from the start, needing no count) is read
    // first: the count then waits (CuentaPendiente) and the page list stays
    // as it was until Recontar; a move to another page counts at once.
    bool Revisar(DB_Dll& db);
    bool CuentaPendiente() const { return recontar_; }
    // The count that waited, now; false when it could not run.
    bool Recontar(DB_Dll& db);
    // A new load: page 1, no search, nothing counted, no page list, no keys.
    void Reiniciar();
    // The next listing counts again.
    void OlvidarConteo();
    // A fresh count: pages past the middle may be read from its end.
    void Conteo(int64_t total);
    // The count kept: rows may have come and gone since, so no page is
    // placed from its end nor from keys learned under it.
    void ConteoGuardado();
    // The page list of `tamano` rows a page; the page shown stays unless it no
    // longer exists. Returns the number of pages.
    int32_t ArmarPaginas(int64_t tamano);
    // Never page 0, never 0 pages.
    void Normalizar();
    QString Etiqueta() const;

    // ---- Moves; false when there is nowhere to go.
    bool Ir(int32_t pagina);
    bool Primera();
    bool Anterior();
    bool Siguiente();
    bool UltimaPagina();
    void FijarActual(int32_t pagina) { actual_ = pagina; }
    // The whole result on one page (read unpaged); the count stays and is no
    // longer checked against the file.
    void UnaSolaPagina();

    // ---- Reading a page.
    // The paging of page `pagina` as the statements need it.
    PaginaSql Parametros(int32_t pagina) const;
    // The statement of page `pagina` with the select list `lista`; a jump
    // first learns the keys that place it (see Aprender). A page reads on
    // from a key only when one row holds it (sorted on a column: while an
    // index gives the order and neither the column nor the key is NULL),
    // and from the end only when the reversed order gives the same rows
    // (never for texts under the text rule; else by position from the
    // start). Call Revisar first.
    QString Sentencia(DB_Dll& db, const QString& lista, int32_t pagina);
    // After the page statement named a column the table lacks: the base
    // statement read whole, all rows on one page. False when that is not
    // the failure or the read failed too.
    bool LeerSinPaginar(DB_Dll& db, vq::Recordset& rs);
    // The page `pagina` just read: its first and last keys place the pages
    // next to it (when the key is a whole number).
    void Mostrada(vq::Recordset& rs, int32_t pagina);

    // The statement's paging of page `pagina`: the rows before it, the count
    // the end is read from, and the key to read on from, when the page next
    // to it in the same order, search and size was the last one shown or a
    // key learned under the fresh count places it.
    void Completar(PaginaSql& p, int32_t pagina) const;
    // The page just read and the SQL literals of its first and last keys
    // (empty when the keys cannot place a page).
    void Mostrada(const PaginaSql& p, int32_t pagina, const QString& primera, const QString& ultima);
    // Learns, with one statement, the key before page `pagina` and before
    // every page between it and the nearest page whose key is known (or the
    // first page, or the last one read from the end), so that a jump reads
    // the page on from its key and later jumps between them cost what the
    // first page does. Only in an order the keys place pages in (the key's
    // own, or one column and then the key) on the embedded database, under a
    // fresh count, when each step follows an index, and for up to 2000 pages
    // at once; otherwise the page is read by position. Sorted on a column,
    // only the page's own key, in one skip.
    void Aprender(DB_Dll& db, int32_t pagina);
    // In idle time: the keys of the pages after the first page not yet
    // placed, about `filas` rows' worth. True while pages remain to learn.
    bool AprenderMas(DB_Dll& db, int64_t filas);
    // True when page `pagina` has a key learned under the paging `p`.
    bool Conocida(const PaginaSql& p, int32_t pagina) const;

    // ---- A search read before it is counted.
    // Page 1 of rows not yet counted, read with the select list `lista`
    // ahead of the count: fewer rows than a page are every row, so they are
    // the count, and a selective search walks the rows once instead of
    // twice; a full page is shown before the count, which then waits
    // (CuentaPendiente). The rows wait for the load that shows them. A read that fails
    // leaves everything as it was (the load then reads and reports).
    void LeerAntesDeContar(DB_Dll& db, const QString& lista);
    // The rows read ahead, when `sentencia` is the statement that read them;
    // whatever was read ahead is dropped either way.
    bool Adelantada(const QString& sentencia, vq::Recordset& rs);

private:
    static QString Firma(const PaginaSql& p);
    static QString FirmaOrden(const PaginaSql& p);
    static bool Ordenada(const PaginaSql& p);
    bool OrdenPorIndice(DB_Dll& db, const PaginaSql& p);
    void ConfirmarClaves(DB_Dll& db, int32_t pagina);
    bool FinalFiel(DB_Dll& db, const PaginaSql& p);
    bool Indexado(DB_Dll& db, const PaginaSql& p);
    int64_t VersionArchivo(DB_Dll& db) const;
    bool PuedeAprender(DB_Dll& db, const PaginaSql& p);
    SaltoBordes HaciaPagina(const std::map<int32_t, QString>& bordes, int32_t pagina, int64_t tamano, int32_t& primera) const;
    static bool CaminoIndexado(DB_Dll& db, const PaginaSql& p);
    int32_t Caminar(DB_Dll& db, const PaginaSql& p, const SaltoBordes& s, int32_t primera);
    bool BordeSinOrdenar(DB_Dll& db, const PaginaSql& p, const SaltoBordes& s, int32_t pagina);
    bool BordeSeguido(DB_Dll& db, const PaginaSql& p, int32_t pagina);

    OrigenPaginas origen_;
    QString filtro_;
    int64_t total_ = 0;
    bool vigente_ = false;
    // The embedded file's change counter when the count was taken; -1 when
    // there is none to compare (a server, or no fresh count).
    int64_t version_ = -1;
    int32_t actual_ = 1;
    int32_t ultima_ = 0;
    // The keys of the page last shown, under the order, search and size it was read with.
    int32_t paginaClaves_ = 0;
    QString firmaClaves_, primeraClave_, ultimaClave_;
    // Under the fresh count: page -> the last key of the page before it,
    // under each paging (Firma) they were learned in.
    std::map<QString, std::map<int32_t, QString>> bordes_;
    // Whether the walk under the paging `firmaPlan_` follows an index (a
    // sorted one: under the file's `versionPlan_`, with no NULL to skip).
    QString firmaPlan_;
    int64_t versionPlan_ = -1;
    bool indexado_ = false;
    // Whether the reversed order gives the pages read from the end, under
    // the paging and order `firmaFinal_` and the file's `versionFinal_`.
    QString firmaFinal_;
    int64_t versionFinal_ = -1;
    bool finalFiel_ = true;
    // Whether one key value finds one row by rowid under the paging `firmaRowid_`.
    QString firmaRowid_;
    bool porRowid_ = false;
    // Page 1 read ahead of the count, and whether its rows were all the rows.
    QString sentenciaAdelantada_;
    vq::Recordset adelantada_;
    bool contadaPorPagina_ = false;
    // The file changed under the count and page 1 was read before counting again.
    bool recontar_ = false;
};
