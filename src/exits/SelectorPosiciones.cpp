/*
 * Drives the position picker of one exit line. Cargar reads the deposit's balances for the
 * article, batch and unit into filas_, drops the excluded positions, lays the line's earlier
 * choice and other lines' takings over the balances, then proposes quantities first in first out.
 * The window then edits cells through ValidarCelda, FijarCantidad and BorrarCantidad. Aceptar
 * decides from the grid total whether to end, ask, warn or cancel; ending writes the chosen
 * positions and quantities back into the inherited Posiciones and Cantidades lists.
 */
#include "exits/SelectorPosiciones.h"

#include "data/DB_Dll.h"
#include "exits/Cantidad.h"
#include "exits/CondicionesStock.h"
#include "exits/ListaBarras.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/sqlite/ReglaTexto.h"
#include "platform/suite/ClsUtil.h"

#include <algorithm>
#include <cmath>

using vq::Util;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Only an explicit false counts here: null or empty is not false, so a position whose enabled flag
// is null is painted white. A number is false only at 0, so 1 or -1 is true. A value that does not
// convert to a number is false only as the text False or Falso, in any case.
bool EsFalso(const vq::Variant& v) {
    if (v.IsNull() || v.IsEmpty()) return false;
    try {
        return v.ToDouble() == 0;
    } catch (const vq::VbError&) {
        const QString t = v.ToString().trimmed();
        return t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
               t.compare(QLatin1String("Falso"), Qt::CaseInsensitive) == 0;
    }
}

QString TextoOpcional(const std::optional<int64_t>& v) { return v ? TextoCantidad(*v) : QString(); }

// A balance as the view gives it (a number rounded to 4 decimals) in
// ten-thousandths, without going through text; no balance reads as 0.
int64_t CantidadDeSaldo(const vq::Variant& saldo) {
    if (saldo.IsNull()) return 0;
    try {
        // llround is used rather than a cast, so a double such as 12.3456 whose product comes out
        // as 123455.99… still gives 123456.
        return std::llround(saldo.ToDouble() * 10000.0);
    } catch (const vq::VbError&) {
        // A value that does not convert to a number falls back to parsing its text, and unreadable
        // text gives 0.
        return LeerCantidad(Util().NullAString(saldo)).value_or(0);
    }
}

}  // namespace

long ColorDeFondo(ColorFila color) {
    switch (color) {
    case ColorFila::Blanco: return colorfila::kBlanco;
    case ColorFila::Gris: return colorfila::kGris;
    case ColorFila::Naranja: return colorfila::kNaranja;
    case ColorFila::SinPintar: break;
    }
    return -1;
}

QString Leyenda(ColorFila color) {
    switch (color) {
    case ColorFila::Blanco: return QStringLiteral("Posicion Habilitada");
    case ColorFila::Gris: return QStringLiteral("Articulo sin Unidad Base");
    case ColorFila::Naranja: return QStringLiteral("Posicion Inhabilitada");
    case ColorFila::SinPintar: break;
    }
    return {};
}

ColorFila ColorPorReglas(const vq::Variant& unidadArticulo, const vq::Variant& habilitado) {
    // The missing unit is checked first, so a disabled position whose balance has no unit is grey,
    // not orange.
    if (Util().NullAString(unidadArticulo).trimmed().isEmpty()) return ColorFila::Gris;
    if (EsFalso(habilitado)) return ColorFila::Naranja;
    return ColorFila::Blanco;
}

// ---------------------------------------------------------------- loading

QString SelectorPosiciones::Titulo() const {
    return QStringLiteral("Seleccion de Posiciones (ZEDUVOV) Deposito: (") + eIdDeposito.trimmed() +
           QStringLiteral(") ") + eDepositoDescripcion;
}

QString SelectorPosiciones::Encabezado() const {
    return TextoCantidad(eCantidadPedida) + QStringLiteral(" (") + eUnidadArticulo.trimmed() + QStringLiteral(") ") +
           eIdArticulo.trimmed() + QStringLiteral(" - ") + eDescripcion.trimmed();
}

QString SelectorPosiciones::SentenciaPosiciones(const DB_Dll& db) const {
    // Codes are stored right-justified: the deposit as the article.
    const auto lit = [&](const QString& v) { return db.SQLValue(v, QStringLiteral("'")).ToString(); };
    QString sql = QStringLiteral(
        " SELECT MA_POSICIONES.idposicion,MA_POSICIONES.descripcion,"
        " MA_POSICIONES.ORDENINGRESO,isnull(MA_POSICIONES.idunidad,'') as idunidad,MA_POSICIONES.habilitado,"
        " ac_saldoslayout.idunidadarticulo, ac_saldoslayout.saldoarticulo "
        " From ac_saldoslayout inner join MA_POSICIONES on  "
        "  ac_saldoslayout.iddeposito=ma_posiciones.iddeposito and ac_saldoslayout.idposicion=ma_posiciones.idposicion "
        " WHERE ac_saldoslayout.IDDEPOSITO=");
    // Rellenar pads the deposit code to four characters so it matches the stored code.
    sql += lit(Util().Rellenar(eIdDeposito, 4)) + QStringLiteral(" ");
    sql += QStringLiteral(" AND MA_POSICIONES.TITULO=0 ");
    // A saved line's own positions are listed even at zero balance, because its earlier choice is
    // stock it took and may have emptied the position.
    const QStringList propias = eLineaGrabada ? LeerListaBarras(Posiciones) : QStringList();
    if (propias.isEmpty()) {
        sql += QStringLiteral(" AND AC_SALDOSLAYOUT.saldoarticulo>0 ");
    } else {
        // A position the line emptied still belongs to the choice.
        QStringList l;
        for (const QString& p : propias) l << lit(p);
        sql += QStringLiteral(" AND (AC_SALDOSLAYOUT.saldoarticulo>0 OR AC_SALDOSLAYOUT.idposicion IN (") +
               l.join(QLatin1Char(',')) + QStringLiteral(")) ");
    }
    sql += QStringLiteral(" AND AC_SALDOSLAYOUT.IDARTICULO=") + lit(eIdArticulo) + QStringLiteral(" ");
    sql += QStringLiteral(" AND ") + CondicionCodigo(db, QStringLiteral("AC_SALDOSLAYOUT.NROLOTE"), eNroLote) +
           QStringLiteral(" ");
    // The balances in the line's unit, and those without unit (grey: the
    // operator sees them but takes nothing from them).
    sql += QStringLiteral(" AND (") + CondicionSinCodigo(QStringLiteral("AC_SALDOSLAYOUT.idunidadarticulo"));
    if (!SinCodigo(eUnidadArticulo))
        sql += QStringLiteral(" OR ") + CondicionCodigo(db, QStringLiteral("AC_SALDOSLAYOUT.idunidadarticulo"), eUnidadArticulo);
    sql += QStringLiteral(")");
    // Oldest entry comes first, which is the order ProponerCantidades fills in; the position code
    // breaks ties.
    sql += QStringLiteral(" ORDER BY ma_posiciones.ordeningreso,ma_posiciones.idposicion ");
    return sql;
}

void SelectorPosiciones::Cargar(DB_Dll& db) {
    // The order matters. Exclusions run before the earlier choice, so an excluded position that is
    // in that choice comes back as an appended row without balance. The proposal runs last, so it
    // only covers what the earlier choice leaves pending.
    CargarPosiciones(db);
    QuitarPosicionesASacar();
    ZudozedDatos();
    ProponerCantidades();
}

void SelectorPosiciones::CargarPosiciones(DB_Dll& db) {
    filas_.clear();
    vq::Recordset rs;
    db.AbrirRecordset(SentenciaPosiciones(db), rs, nullptr, 0, 1, -1, true);
    // State 0 means the recordset did not open: filas_ stays empty and nothing is closed.
    if (rs.State() == 0) return;
    LlenarFilas(rs);
    db.CierraRecordset(rs);
}

std::optional<MensajeOperador> SelectorPosiciones::AvisoUnidad(DB_Dll& db) const {
    const QString unidad = eUnidadArticulo.trimmed();  // shown in the message
    // A line without unit never takes a balance: every balance it could
    // see has a unit, or has none and is grey.
    const auto tieneSaldo = [&](const QStringList& unidades) {
        return unidades.isEmpty() ? QString()
                                  : kCrLf + QStringLiteral("Tiene saldo en: ") + unidades.join(QStringLiteral(", ")) +
                                        QStringLiteral(". Una cantidad nunca se toma de otra unidad.");
    };
    // A line without unit always gets this message, whatever the grid holds.
    if (SinCodigo(eUnidadArticulo))
        return AvisoCritico(QStringLiteral("La línea no tiene unidad: no se puede tomar saldo de ninguna posición "
                                           "del depósito.") +
                            tieneSaldo(UnidadesConSaldo(db)));
    // Any loaded row in the line's unit silences the warning; rows appended by the earlier choice
    // have no balance and do not count.
    for (const FilaPosicion& f : filas_)
        if (f.saldo && MismoCodigo(f.unidad, eUnidadArticulo)) return std::nullopt;
    const QStringList otras = UnidadesConSaldo(db);
    // When no other unit has a balance either, there is nothing to point the operator to, so no
    // message is shown.
    if (otras.isEmpty()) return std::nullopt;
    return AvisoCritico(QStringLiteral("El artículo no tiene saldo en la unidad ") + unidad +
                        QStringLiteral(" en ninguna posición del depósito.") + tieneSaldo(otras));
}

QStringList SelectorPosiciones::UnidadesConSaldo(DB_Dll& db) const {
    const auto lit = [&](const QString& v) { return db.SQLValue(v, QStringLiteral("'")).ToString(); };
    const QString sql =
        QStringLiteral("SELECT DISTINCT idunidadarticulo FROM ac_saldoslayout WHERE iddeposito=") +
        lit(Util().Rellenar(eIdDeposito, 4)) + QStringLiteral(" AND IDARTICULO=") +
        lit(eIdArticulo) + QStringLiteral(" AND ") + CondicionCodigo(db, QStringLiteral("NROLOTE"), eNroLote) +
        QStringLiteral(" AND saldoarticulo>0 AND NOT ") + CondicionSinCodigo(QStringLiteral("idunidadarticulo")) +
        QStringLiteral(" ORDER BY idunidadarticulo");
    QStringList unidades;
    vq::Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    if (rs.State() == 0) return unidades;
    for (; !rs.Eof(); rs.MoveNext()) unidades << Util().NullAString(rs.Fields()["idunidadarticulo"].Value()).trimmed();
    db.CierraRecordset(rs);
    return unidades;
}

void SelectorPosiciones::LlenarFilas(vq::Recordset& rs) {
    // Fields found by name once, not on every one of up to thousands of rows.
    const vq::Fields campos = rs.Fields();
    const vq::Field posicion = campos["IdPosicion"], descripcion = campos["Descripcion"],
                    orden = campos["ORDENINGRESO"], unidad = campos["IdUnidadARTICULO"],
                    saldo = campos["saldoaRTICULO"], habilitado = campos["HABILITADO"];
    const auto texto = [](const vq::Field& campo) { return Util().NullAString(campo.Value()); };
    // One row per balance group: a master holding two spellings of one
    // position (Ñ-02-1, ñ-02-1) joins its balance twice. Rows are told apart
    // by a hash of their folds in an open table (no allocation a row),
    // compared by the rule only when a hash repeats.
    size_t capacidad = 64;
    while (capacidad < 2 * static_cast<size_t>(std::max(rs.RecordCount(), 0L))) capacidad *= 2;
    std::vector<uint64_t> hashes(capacidad, 0);  // 0: free
    std::vector<size_t> lugares(capacidad);
    for (; !rs.Eof(); rs.MoveNext()) {
        FilaPosicion f;
        f.posicion = texto(posicion);
        f.unidad = texto(unidad);
        // Setting the low bit makes every hash nonzero, because 0 marks a free slot.
        const uint64_t h = (vq::sqlite::HashPliegue(f.posicion) * 31 + vq::sqlite::HashPliegue(f.unidad)) | 1;
        size_t i = h & (capacidad - 1);
        bool repetida = false;
        // Linear probing stops at a free slot, where a new row is stored, or at a row with the
        // same hash whose position and unit match by MismoCodigo.
        for (; hashes[i] != 0 && !repetida; i = (i + 1) & (capacidad - 1))
            repetida = hashes[i] == h && MismoCodigo(filas_[lugares[i]].posicion, f.posicion) &&
                       MismoCodigo(filas_[lugares[i]].unidad, f.unidad);
        // When a position and unit repeat, the first row read is kept, with its balance and
        // colour.
        if (repetida) continue;
        hashes[i] = h;
        lugares[i] = filas_.size();
        f.descripcion = texto(descripcion).trimmed();
        f.orden = texto(orden).trimmed();
        const vq::Variant u = unidad.Value();
        f.saldo = CantidadDeSaldo(saldo.Value());
        f.color = ColorPorReglas(u, habilitado.Value());
        filas_.push_back(std::move(f));
    }
}

void SelectorPosiciones::QuitarPosicionesASacar() {
    // Each listed position removes the first row that matches it; a listed position that is not in
    // the grid is ignored.
    for (const QString& p : LeerListaBarras(PosicionesASACAR))
        if (const auto fila = ExisteEnGrid(p)) filas_.erase(filas_.begin() + static_cast<long>(*fila));
}

void SelectorPosiciones::ZudozedDatos() {
    // The line's earlier choice. A quantity missing from its list counts as
    // an empty cell.
    const QStringList posiciones = LeerListaBarras(Posiciones);
    const QStringList cantidades = LeerListaBarras(Cantidades);
    // Quantities pair with positions by index, so a shorter quantity list leaves the last
    // positions with an empty quantity.
    for (qsizetype i = 0; i < posiciones.size(); ++i)
        ZudozedCantidadPosicion(posiciones[i], i < cantidades.size() ? cantidades[i] : QString());

    // What other lines of the document already take lowers the balance.
    const QStringList otras = LeerListaBarras(PosicionesEnELFORMULARIO);
    const QStringList otrasCantidades = LeerListaBarras(CantidadesEnELFORMULARIO);
    for (qsizetype i = 0; i < otras.size(); ++i) {
        const auto fila = ExisteEnGrid(otras[i]);
        // Rows without balance, which are the appended ones, are skipped, and an unreadable or
        // missing quantity subtracts 0. For example, a balance of 50 with 20 taken by another line
        // shows 30.
        if (!fila || !filas_[*fila].saldo) continue;
        const int64_t tomada = i < otrasCantidades.size() ? LeerCantidad(otrasCantidades[i]).value_or(0) : 0;
        *filas_[*fila].saldo -= tomada;
    }
}

void SelectorPosiciones::ZudozedCantidadPosicion(const QString& posicion, const QString& cantidad) {
    // A blank entry in the list is skipped.
    if (SinCodigo(posicion)) return;
    const std::optional<int64_t> q = LeerCantidad(cantidad);
    if (const auto fila = ExisteEnGrid(posicion)) {
        FilaPosicion& f = filas_[*fila];
        // A position listed twice adds up its quantities, and an unreadable quantity adds 0.
        f.cantidad = q.value_or(0) + f.cantidad.value_or(0);
        // For a saved line, the stock it took is added back to the balance: a position now holding
        // 3 after the line took 5 shows a balance of 8, with 5 in the cell.
        if (eLineaGrabada && f.saldo) *f.saldo += q.value_or(0);
        return;
    }
    // A position that no longer holds the article: shown after the others,
    // without balance or colour.
    FilaPosicion f;
    f.posicion = posicion;
    // An unreadable quantity leaves this cell empty rather than 0.
    f.cantidad = q;
    filas_.push_back(std::move(f));
}

void SelectorPosiciones::ProponerCantidades() {
    // First in first out: the white rows in grid order (oldest entry first)
    // are filled up to their balance until the ordered quantity is covered.
    // When the grid already holds more, the excess is taken back from the
    // same rows, never below 0.
    int64_t pendiente = eCantidadPedida - CantidadEnGrilla();
    for (FilaPosicion& f : filas_) {
        if (pendiente == 0) break;
        // Rows with a negative balance are skipped, because std::clamp needs its lower bound to be
        // no greater than its upper bound.
        if (!f.Editable() || !f.saldo || *f.saldo < 0) continue;
        const int64_t antes = f.cantidad.value_or(0);
        f.cantidad = std::clamp(antes + pendiente, int64_t{0}, *f.saldo);
        pendiente -= *f.cantidad - antes;
    }
}

// ---------------------------------------------------------------- the grid

int64_t SelectorPosiciones::CantidadEnGrilla() const {
    int64_t total = 0;
    for (const FilaPosicion& f : filas_)
        if (f.EsPosicion()) total += f.cantidad.value_or(0);
    return total;
}

std::optional<size_t> SelectorPosiciones::ExisteEnGrid(const QString& valor, long excluir) const {
    for (size_t i = 0; i < filas_.size(); ++i) {
        // The default excluir of -1 matches no index, so no row is skipped.
        if (static_cast<long>(i) == excluir) continue;
        if (MismoCodigo(filas_[i].posicion, valor)) return i;
    }
    return std::nullopt;
}

std::optional<MensajeOperador> SelectorPosiciones::ValidarCelda(size_t fila, const QString& texto) const {
    const QString v = texto.trimmed();
    // A blank cell is accepted as an empty quantity.
    if (v.isEmpty()) return std::nullopt;
    const std::optional<int64_t> q = LeerCantidad(v);
    if (!q) return AvisoCritico(QStringLiteral("Debe Ingresar un Valor Numerico"));
    // A row without balance, or an index outside the grid, has 0 as its limit, so any positive
    // quantity there is refused. Negative values pass here and are caught by FilaInvalida.
    const int64_t saldo = fila < filas_.size() ? filas_[fila].saldo.value_or(0) : 0;
    if (saldo < *q) return AvisoCritico(QStringLiteral("El Valor Ingresado supera el Saldo de la Posicion "));
    return std::nullopt;
}

void SelectorPosiciones::FijarCantidad(size_t fila, std::optional<int64_t> cantidad) {
    // An index outside the grid is ignored.
    if (fila < filas_.size()) filas_[fila].cantidad = cantidad;
}

void SelectorPosiciones::BorrarCantidad(size_t fila) {
    // This applies only to position rows, and sets the quantity to 0 rather than leaving an empty
    // cell.
    if (fila < filas_.size() && filas_[fila].EsPosicion()) filas_[fila].cantidad = 0;
}

// ---------------------------------------------------------------- accept

std::optional<MensajeOperador> SelectorPosiciones::FilaInvalida() const {
    for (const FilaPosicion& f : filas_) {
        // Empty cells and rows without position are not checked; the first offending row, in grid
        // order, gives the message.
        if (!f.EsPosicion() || !f.cantidad) continue;
        const int64_t q = *f.cantidad;
        if (q < 0)
            return AvisoCritico(QStringLiteral("La Cantidad de la Posicion ") + f.posicion +
                                QStringLiteral(" no puede ser negativa."));
        if (!f.saldo && q > 0)
            return AvisoCritico(QStringLiteral("La Posicion ") + f.posicion +
                                QStringLiteral(" no tiene Saldo del articulo: su Cantidad debe ser 0."));
        if (f.saldo && q > *f.saldo)
            return AvisoCritico(QStringLiteral("La Cantidad de la Posicion ") + f.posicion + QStringLiteral(" (") +
                                TextoCantidad(q) + QStringLiteral(") supera su Saldo (") + TextoCantidad(*f.saldo) +
                                QStringLiteral(")."));
    }
    return std::nullopt;
}

DecisionAceptar SelectorPosiciones::EvaluarAceptar() const {
    using A = DecisionAceptar::Accion;
    DecisionAceptar d;
    d.total = CantidadEnGrilla();
    if (const auto m = FilaInvalida()) {
        // In automatic mode, an invalid grid ends the picker with an empty result and no message.
        d.accion = eProposicionAutomatica ? A::Cancelar : A::Avisar;
        if (!eProposicionAutomatica) d.mensaje = *m;
        return d;
    }
    const int64_t pedida = eCantidadPedida;
    // Automatic mode ends with whatever total the proposal reached, even if it falls short of the
    // order.
    if (d.total == pedida || eProposicionAutomatica) {
        d.accion = A::Terminar;
        return d;
    }
    const bool supera = d.total > pedida;
    const QString motivo = supera
                               ? QStringLiteral("Las Cantidades informadas superan a las pedidas en el formulario.")
                               : QStringLiteral("Las Cantidades informadas son inferiores a las pedidas en el formulario.");
    // The direction decides which flag applies: a total over the order needs the upward
    // permission, and a total under it needs the downward one.
    if (supera ? ePermiteModificarCantidadesParaArriba : ePermiteModificarCantidadesParaAbajo) {
        d.accion = A::Preguntar;
        d.mensaje = {motivo + kCrLf + QStringLiteral("Desea modificar las cantidades del formulario?"),
                     vq::mb::YesNo + vq::mb::Question + vq::mb::DefaultButton2, QString()};
        return d;
    }
    d.accion = A::Avisar;
    d.mensaje = {motivo + kCrLf + QStringLiteral("Ajuste la Cantidades Informadas !") + kCrLf +
                     QStringLiteral("Cantidad Pedida= ") + TextoCantidad(pedida) + kCrLf +
                     QStringLiteral("Cantidad Informada= ") + TextoCantidad(d.total),
                 vq::mb::OKOnly + vq::mb::Exclamation, QString()};
    return d;
}

bool SelectorPosiciones::Aceptar(const std::function<int(const MensajeOperador&)>& mostrar) {
    using A = DecisionAceptar::Accion;
    const DecisionAceptar d = EvaluarAceptar();
    switch (d.accion) {
    case A::Terminar:
        Terminar(d.total);
        return true;
    case A::Preguntar:
        // Any answer but Yes keeps the window open with the grid unchanged.
        if (mostrar(d.mensaje) != vq::mb::Yes) return false;
        Terminar(d.total);
        return true;
    case A::Avisar:
        mostrar(d.mensaje);
        return false;
    case A::Cancelar:
        // Cancelling still hides the window, leaving empty lists and an ordered quantity of 0.
        BorraDatos();
        return true;
    }
    return false;
}

void SelectorPosiciones::Terminar(int64_t pedida) {
    // The ordered quantity becomes the grid total, so after accepting a different total the line
    // takes the amount chosen.
    eCantidadPedida = pedida;
    TomarDatos();
}

void SelectorPosiciones::TomarDatos() {
    QStringList posiciones, cantidades;
    for (const FilaPosicion& f : filas_) {
        // Rows at 0 or left empty are dropped, so a position emptied with Delete leaves the
        // choice.
        if (!f.EsPosicion() || f.cantidad.value_or(0) <= 0) continue;
        posiciones << f.posicion;
        cantidades << TextoOpcional(f.cantidad);
    }
    // Both lists are built from the same rows in the same order, so entry i of Cantidades is the
    // amount for entry i of Posiciones.
    Posiciones = ArmarListaBarras(posiciones);
    Cantidades = ArmarListaBarras(cantidades);
}

void SelectorPosiciones::BorraDatos() {
    Posiciones.clear();
    Cantidades.clear();
    eCantidadPedida = 0;
}
