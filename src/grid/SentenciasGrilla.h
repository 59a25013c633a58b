#pragma once
// The statements of the paged grid, built from its base statement without a
// database: the table and condition it reads, the WHERE clause, the page
// statement, the row count, the field discovery, the select list with the
// aliases of the base statement, and the lists field discovery fills.
#include "grid/Equivalencias.h"
#include "platform/ado/Motor.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The table or view the statement reads, as written after its own FROM (not
// a subquery's): the name, or the bracketed derived table, with its alias.
QString TablaConsulta(const QString& sql);

// The name a column of that table is qualified with: the alias, else the
// table's name.
QString CalificadorTabla(const QString& tabla);

// The statement's own condition as written, from its WHERE up to its ORDER
// BY (keyword included), at the statement's depth; empty when it has none.
QString TextoWhere(const QString& sql);

// Where the statement's own ORDER BY starts; -1 when it has none.
qsizetype PosicionOrderBy(const QString& sql);

// That condition without the keyword, trimmed.
QString CondicionBase(const QString& sql);

// The WHERE clause of the page statement: the statement's own condition and
// the search filter, each in brackets when both are there.
QString ArmarWhere(const QString& sql, const QString& filtro);

// The order of the page's inner queries: the order in use with the key as
// the last term (alone when there is no order), so rows with equal sort
// values always fall on the same page.
QString OrdenConClave(const QString& orderBy, const QString& clave);

// The orders a key places pages in: the key alone, either way, or one
// column and then the key (a row is then placed by its key and that row's
// value of the column). Any other order is read by position.
struct OrdenPorClave {
    bool valido = false;
    QString columna;  // as written; empty: the key alone
    bool desc = false;
};
OrdenPorClave LeerOrdenPorClave(const QString& orderBy, const QString& clave);

struct PaginaSql {
    QString tabla;          // TablaConsulta
    QString clave;          // key column (PrimaryKey, never empty here)
    QString clausulaWhere;  // ArmarWhere
    QString condicionBase;  // the statement's own condition, without WHERE
    QString filtro;         // search filter of the all-pages search
    QString orderBy;        // " Order by ..." or empty
    int64_t tamanoPagina = 0;
    int64_t desplazamiento = 0;  // rows before the page
    vq::Motor motor = vq::kMotorPorDefecto;
    int64_t total = 0;      // rows counted for the page list; 0 when not known
    // Embedded, in an order a key places pages in: the SQL literal of the
    // key of the row the page reads on after (the next page) or before (the
    // previous one), so no row before the page is skipped one by one.
    // Empty: by position.
    QString despuesDe, antesDe;
};

// The FROM part of the page statement, " FROM (" ... ") AS Paginacion ".
// All three forms give the same rows: the statement's condition and the
// filter, sorted by the order in use and then the key, `desplazamiento` rows
// skipped and `tamanoPagina` taken. The embedded form is one query, "FROM
// table WHERE ... ORDER BY table.column ... OFFSET ... FETCH ..."; a page past
// the middle of `total` rows it reads from the end, in the reversed order,
// in a derived table, so the engine never walks more than half the rows.
QString ArmarSQLPagina(const PaginaSql& p);
bool DesdeElFinal(const PaginaSql& p);

// The keys that place pages, learned in one statement: the last key of the
// page before each of `paginas` pages in a row, in the page's order, under
// the statement's condition and the filter. The first is `salto` rows past
// the key literal `desde` (empty: from the first row, or from the last one
// going back), each next one a page further; the columns "borde", in the
// order walked (descending going back), and "veces", the rows holding that
// key (a page read on from a key held by two rows would lose one). A key
// that does not exist ends it.
struct SaltoBordes {
    QString desde;
    bool atras = false;
    int64_t salto = 0;
    int32_t paginas = 0;
};
QString SentenciaBordes(const PaginaSql& p, const SaltoBordes& s);
// Sorted descending on a column (the key ascending among equal values), the
// engine sorts each run of equal values it walks. The key `salto` rows into
// the order (`atras`: reversed) is found without sorting: the key that far
// along the index (equal values' keys the other way, the same runs in the
// same places), the rows of its run before it that way (`clave`: that key),
// and the key as many rows into its run the order's way.
QString SentenciaClaveEnIndice(const PaginaSql& p, bool atras, int64_t salto);
QString SentenciaAntesEnGrupo(const PaginaSql& p, bool atras, const QString& clave);
QString SentenciaEnGrupo(const PaginaSql& p, bool atras, const QString& clave, int64_t filas);
// The engine's plan of one step of that walk (EXPLAIN QUERY PLAN).
QString PlanSalto(const PaginaSql& p);
// What tells whether a key places pages (each a count): the rows under the
// statement's condition and the filter whose key equals `valor` (a literal or
// a column), whether any has no key (or no value of `columna`), whether any
// key repeats or is missing.
QString SentenciaVecesClave(const PaginaSql& p, const QString& valor);
QString SentenciaClaveNula(const PaginaSql& p, const QString& columna = {});
QString SentenciaClaveRepetida(const PaginaSql& p);
// The least or the greatest key under the statement's condition and the
// filter, and the engine's plan of the rows one key value finds.
QString SentenciaExtremoClave(const PaginaSql& p, bool mayor);
QString PlanClave(const PaginaSql& p);
// The engine's plan of the rows in the page's order (EXPLAIN QUERY PLAN),
// and its program (EXPLAIN: the collations it sorts under).
QString PlanOrden(const PaginaSql& p);
QString ProgramaOrden(const PaginaSql& p);

// The whole page statement: "SELECT " + `lista` + the FROM part, ordered
// again outside on the stored values (the derived table's columns, never the
// select list's converted texts of the same name).
QString SentenciaPaginaCompleta(const QString& lista, const PaginaSql& p);

// The statement's condition and the filter, each in brackets, joined by AND;
// empty when there is neither.
QString CondicionPagina(const PaginaSql& p);

// The order clause with every direction turned ("ORDER BY a, b Desc" ->
// "ORDER BY a DESC, b ASC").
QString OrdenInverso(const QString& orden);

// Every term of an order clause that names a plain column, prefixed with
// `tabla` + "." so it means that table's column.
QString CalificarOrden(const QString& orden, const QString& tabla);

// The items of a select list, split at the commas outside brackets and
// parentheses, each as written (blanks included).
QStringList ElementosLista(const QString& lista);

// Counts the rows the pages are drawn from.
QString SentenciaConteo(const QString& tabla, const QString& clausulaWhere);

// The base statement cut before its ORDER BY, its leading SELECT limited to
// one row, so its columns are known without reading its rows.
QString SentenciaDescubrimiento(const QString& sql);

// True when the base statement runs a stored procedure (read whole, unpaged).
bool EsProcedimiento(const QString& sql);

// Every alias of `lista` (elements separated by top-level commas) that the
// base statement defines becomes "expression as alias", and an alias named
// inside an element (a date converted to text) its expression, in place;
// returns the new list.
QString ArmarListaCampos(QString& lista, const Equivalencias& eq);

// ---- Field discovery.
struct CampoDescubierto {
    QString nombre;
    int tipo = 0;  // ADO type code
};

struct Descubrimiento {
    QString campos;         // select list (only used when no columns are chosen)
    QString camposTabla;    // every field bracketed, then the key
    QString columnasFecha;  // "|i|" for each date field at position i
    QStringList fechas;     // the names of the date fields: a column is a date by its name
    QStringList combo;      // search-field entries: "Todos", then the fields
};

// The header of the key column (brackets and case aside); the grid never
// shows nor exports that column.
bool EsColumnaClave(const QString& encabezado, const QString& clave);

// All columns: every field but long text and binary ones, dates converted
// to text in the style `formatDate`, the key last and once, spelled as the
// statement reads it.
Descubrimiento DescubrirTodos(const std::vector<CampoDescubierto>& campos, const QString& clave, int formatDate);
// Chosen columns: the lists as above (no date positions), the search entries
// from `camposElegidos` (bracketed names, key last, which is left out).
Descubrimiento DescubrirElegidos(const std::vector<CampoDescubierto>& campos, const QString& clave, int formatDate,
                                 const QString& camposElegidos);
