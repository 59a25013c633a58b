#pragma once
// The position picker of one exit line, without its window: the positions of
// the deposit that hold the article and batch (oldest entry first), their
// colours, the line's earlier choice, the first-in-first-out proposal, the
// accept checks and the result lists. frmPosicionZeduvov shows it.
//
// Quantities are fixed point (ten-thousandths, Cantidad.h).
#include "exits/CondicionesStock.h"
#include "exits/MensajeOperador.h"
#include "platform/tipos/Variant.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class DB_Dll;
namespace vq {
class Recordset;
}

// A row's background: the first rule that applies. Rows appended by the
// earlier choice are not painted.
enum class ColorFila { SinPintar, Blanco, Gris, Naranja };

namespace colorfila {
constexpr long kBlanco = 0xFFFFFF;   // usable position
constexpr long kGris = 0xE0E0E0;     // the balance has no unit
constexpr long kNaranja = 0x54FF;    // disabled position
}  // namespace colorfila

// &HBBGGRR of the colour; -1 for an unpainted row (the grid's default).
long ColorDeFondo(ColorFila color);
// The legend's caption of the colour ("" for an unpainted row).
QString Leyenda(ColorFila color);
// Grey when the balance row has no unit, else orange red when the position is
// disabled, else white.
ColorFila ColorPorReglas(const vq::Variant& unidadArticulo, const vq::Variant& habilitado);

struct FilaPosicion {
    QString posicion;     // as read
    QString descripcion;  // trimmed
    QString orden;        // order of entry, trimmed
    QString unidad;       // unit of the balance, as stored
    std::optional<int64_t> saldo;     // none: appended by the earlier choice, no balance
    std::optional<int64_t> cantidad;  // none: empty cell
    ColorFila color = ColorFila::SinPintar;

    bool EsPosicion() const { return !SinCodigo(posicion); }
    // Only the quantity of a white position row is edited or proposed.
    bool Editable() const { return EsPosicion() && color == ColorFila::Blanco; }
};

// The picker's inputs, set by the caller before loading.
struct EntradaSelector {
    QString eIdArticulo;
    QString eDescripcion;
    QString eNroLote;  // blank: the line has no batch
    QString eIdDeposito;
    QString eDepositoDescripcion;
    QString eUnidadArticulo;
    int64_t eCantidadPedida = 0;  // in/out
    bool ePermiteModificarCantidadesParaArriba = false;
    bool ePermiteModificarCantidadesParaAbajo = false;
    bool eProposicionAutomatica = false;
    // A line of a recalled document: its earlier choice is stock it already
    // took, which the balances show again (the save gives it back first).
    bool eLineaGrabada = false;
    QString Cantidades;  // in: the line's earlier choice; out: the chosen quantities
    QString Posiciones;  // in: the line's earlier choice; out: the chosen positions
    QString CantidadesEnELFORMULARIO;  // taken by other lines of the document
    QString PosicionesEnELFORMULARIO;
    QString PosicionesASACAR;  // positions left out of the list
};

// What accepting leads to.
struct DecisionAceptar {
    enum class Accion {
        Terminar,   // take the grid (with eCantidadPedida = total) and hide
        Preguntar,  // ask; Yes: Terminar with the total, No: stay open
        Avisar,     // show the message and stay open
        Cancelar    // automatic mode with a grid that cannot be taken: empty result
    };
    Accion accion = Accion::Terminar;
    MensajeOperador mensaje;
    int64_t total = 0;  // the grid total
};

class SelectorPosiciones : public EntradaSelector {
public:
    // ---- Loading.
    QString Titulo() const;
    QString Encabezado() const;
    // The balance statement of the article, batch and deposit.
    QString SentenciaPosiciones(const DB_Dll& db) const;
    // The whole load: positions, removals, earlier choice, proposal.
    void Cargar(DB_Dll& db);
    void CargarPosiciones(DB_Dll& db);
    void LlenarFilas(vq::Recordset& rs);
    void QuitarPosicionesASacar();
    void ZudozedDatos();
    void ZudozedCantidadPosicion(const QString& posicion, const QString& cantidad);
    void ProponerCantidades();
    // After loading: the message of a line without unit, or of a line whose
    // unit has no balance in the deposit while other units of the article
    // and batch have one.
    std::optional<MensajeOperador> AvisoUnidad(DB_Dll& db) const;
    // The units the article and batch have a balance in, in the deposit.
    QStringList UnidadesConSaldo(DB_Dll& db) const;

    // ---- The grid.
    const std::vector<FilaPosicion>& Filas() const { return filas_; }
    int64_t CantidadEnGrilla() const;
    // The first position row (other than `excluir`) holding the position, by
    // the text rule.
    std::optional<size_t> ExisteEnGrid(const QString& valor, long excluir = -1) const;
    // The check of an edited quantity cell: the message to show, if any.
    std::optional<MensajeOperador> ValidarCelda(size_t fila, const QString& texto) const;
    void FijarCantidad(size_t fila, std::optional<int64_t> cantidad);
    // The Delete key: a position row's quantity becomes 0.
    void BorrarCantidad(size_t fila);

    // ---- Accept and cancel.
    DecisionAceptar EvaluarAceptar() const;
    // Runs the decision; `mostrar` shows a message and returns the answer.
    // True when the window is to be hidden.
    bool Aceptar(const std::function<int(const MensajeOperador&)>& mostrar);
    void Terminar(int64_t pedida);
    void TomarDatos();
    void BorraDatos();

private:
    std::optional<MensajeOperador> FilaInvalida() const;
    std::vector<FilaPosicion> filas_;
};
