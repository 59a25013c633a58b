#pragma once
// Saving one assigned line of the pending grid as movements of the transfer
// document "TRP" (the main window's GrabarFila without the window).
//
// New document: one row per chosen position with the quantity negated, then
// one positive row without position that cancels that much of the pending
// exit. Modification of a recalled document: the line's work-table row is
// replaced and its position rows are deleted and written again (negated too).
//
// Everything happens in one write transaction on the shared connection: the
// document number of a first line is allocated inside it; the document, the
// line's work row, what the line still has pending and every chosen
// position's balance are read again inside it, so a workstation whose picture
// went stale is refused instead of placing stock twice; and the statements run
// through the batch runner inside it. Nothing of the line is saved when any of
// that fails, and what the operator is told (a refusal, a busy or failing
// database with its Retry) comes after the rollback. A batch or unit that is
// blank is the same as a NULL one.
#include "exits/MensajeOperador.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class DB_Dll;
namespace vq {
class Recordset;
}

// The line as the window holds it: header boxes and grid cells as text.
struct LineaAGrabar {
    bool modoAlta = false;
    bool modoModificacion = false;
    QString sucursal, numero, letra;  // header boxes
    QString deposito, motivo;         // header boxes
    QString articulo;                 // column 1
    QString descripcion;              // column 2
    QString lote;                     // column 3
    QString unidad;                   // column 6
    QString transferir;               // column 8
    QString cantidades;               // column 9, ListaBarras
    QString posiciones;               // column 10, ListaBarras
    QString id;                       // column 11 (modification: the work-table row)
    QString usuario;
    QDate fecha;  // the day of the save
    // The source document the grid was loaded for (its type and 13-character
    // id); empty: every pending line of the deposit.
    QString tcOrigen, comprobanteOrigen;
    // Modification: the lists the line held when the grid was read. The save
    // is refused when the work row no longer holds them (another window
    // saved the line, or recalled or deleted the document, since).
    QString cantidadesLeidas, posicionesLeidas;
};

// The line's values as they go into its statements (GrabacionLinea.cpp).
struct ValoresLinea;

// The line read and checked.
struct LineaPreparada {
    LineaAGrabar linea;
    QStringList posiciones;
    std::vector<int64_t> cantidades;  // parallel to posiciones, each > 0
    int64_t transferir = 0;
    int64_t id = 0;  // modification only
};

// Reads the lists. Raises error 5 with a Spanish description when the line
// cannot be saved as it stands: a quantity missing or not above 0, quantities
// that do not add up to the transfer quantity, no line id in modification.
LineaPreparada PrepararLinea(const LineaAGrabar& linea);

// The line's statements, in order.
QStringList SentenciasLinea(const DB_Dll& db, const LineaPreparada& p);

// The balance of the chosen positions (iddeposito, idposicion, saldoarticulo).
QString SentenciaSaldos(const DB_Dll& db, const LineaPreparada& p);
// Modification: what the line's own position rows, which the save deletes,
// take from those positions (IDPOSICION, CANTIDAD).
QString SentenciaPropias(const DB_Dll& db, const LineaPreparada& p);
// Modification: the id of the line's work-table row after the save.
QString SentenciaIdAuxiliar(const DB_Dll& db, const LineaPreparada& p);
// New document: what the line still has to place (pendiente): the deposit's
// pending quantity of the article, batch and unit, or the source document
// line's own when the grid was loaded for one document; both as the grid
// shows them, from the stock tables.
QString SentenciaPendiente(const DB_Dll& db, const LineaPreparada& p);
// Modification: what the line's own row without position placed (cantidad).
QString SentenciaPropiaSinPosicion(const DB_Dll& db, const LineaPreparada& p);
// The document's rows (filas) and how many are not cancelled (vigentes).
QString SentenciaEstadoComprobante(const DB_Dll& db, const LineaAGrabar& l);
// Modification: the line's work row as the table holds it now.
QString SentenciaFilaAuxiliar(const DB_Dll& db, const LineaPreparada& p);

struct ResultadoGrabacion {
    bool grabada = false;
    bool anulado = false;             // the document was deleted meanwhile: nothing more goes into it
    QString sucursal, numero, letra;  // the document as saved (a first line: the allocated number)
    QString id;                       // the line's id for column 11
};

// Runs the statements as one script and says whether it failed (showing its
// own message): GActualizarDatoScript in the program.
using EjecutorScript = std::function<void(QStringList& sentencias, bool& fallo)>;
EjecutorScript EjecutorDelPrograma();

class GrabadorLinea {
public:
    // `db` must be the database object the runner works on (the shared one).
    explicit GrabadorLinea(DB_Dll& db, EjecutorScript ejecutar = EjecutorDelPrograma());

    // `numerar`: no line of the document is saved yet, so a new document gets
    // its number in this save.
    ResultadoGrabacion Grabar(const LineaAGrabar& linea, bool numerar);

    // Called inside the transaction once the number is read (tests widen the
    // window between two workstations with it).
    std::function<void()> trasNumerar;
    // Told true while the save waits for the database's write lock, false
    // when it has it or gave up (the window shows a wait cursor).
    std::function<void(bool)> esperando;

private:
    std::optional<MensajeOperador> EncabezadoInvalido(const LineaAGrabar& l) const;
    // The transaction's body: the checks, each a refusal when it fails, then
    // the statements.
    std::optional<MensajeOperador> Guardar(LineaPreparada& p, bool numerar, ResultadoGrabacion& r);
    std::optional<MensajeOperador> LeerNumero(LineaPreparada& p);
    // The checks and statements of one save share the line's values, built once.
    std::optional<MensajeOperador> Vigente(const LineaPreparada& p, const ValoresLinea& v, bool numerar,
                                           ResultadoGrabacion& r);
    std::optional<MensajeOperador> PendienteAlcanza(const LineaPreparada& p, const ValoresLinea& v);
    std::optional<MensajeOperador> SaldosAlcanzan(const LineaPreparada& p, const ValoresLinea& v);
    QString LeerId(const LineaPreparada& p, const ValoresLinea& v);
    // Opens a read inside the transaction, converted as every read of the
    // database object is.
    void Abrir(vq::Recordset& rs, const QString& sql);
    int64_t LeerCantidadDe(const QString& sql, const char* campo);

    DB_Dll& db_;
    EjecutorScript ejecutar_;
};

// The message of a position that no longer holds what the line takes.
MensajeOperador AvisoSaldoInsuficiente(const QString& posicion, int64_t saldo, int64_t requerido);
// The message of a line that no longer has that much to place.
MensajeOperador AvisoPendienteInsuficiente(int64_t pendiente, int64_t requerido);
