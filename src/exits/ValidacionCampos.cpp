/*
 * Checks the header boxes and the transfer quantity apart from any window, and returns results
 * that the caller applies. ValidarCampo maps the bound field name to a case with CasoDe. It then
 * formats numeric codes with FormatoCeros or fetches a description through a BuscarDescripcion
 * function, which BuscadorEn binds to a DB_Dll. ValidarCantidad decides whether a typed quantity
 * is ignored, refused, cleared or sent to the position picker. EntradaParaSelector turns a grid
 * row and the header flags into the picker's input.
 */
#include "exits/ValidacionCampos.h"

#include "exits/Cantidad.h"
#include "exits/Comprobante.h"
#include "exits/Pendientes.h"
#include "data/DB_Dll.h"
#include "platform/ado/Recordset.h"
#include "platform/suite/ClsUtil.h"

using vq::Util;

namespace {

using Caso = ResultadoCampo::Caso;

// The match is exact apart from case, and any other name gives Ninguno. LETRA and LETRA_Cpte map
// to different cases, so only LETRA_Cpte is upper-cased.
Caso CasoDe(const QString& campo) {
    struct Par {
        const char* nombre;
        Caso caso;
    };
    static const Par pares[] = {
        {"SUCURSAL", Caso::Sucursal},     {"SUCURSAL_Cpte", Caso::Sucursal},
        {"NUMERO", Caso::Numero},         {"NUMERO_Cpte", Caso::Numero},
        {"LETRA", Caso::Letra},           {"LETRA_Cpte", Caso::LetraCpte},
        {"IdMotivoStock", Caso::Motivo},  {"IdDeposito", Caso::Deposito},
        {"CantidadATransferir", Caso::Cantidad},
    };
    for (const Par& p : pares)
        if (campo.compare(QLatin1String(p.nombre), Qt::CaseInsensitive) == 0) return p.caso;
    return Caso::Ninguno;
}

void Fallar(ResultadoCampo& r, const QString& texto) {
    r.errorValidacion = true;
    r.mensaje = AvisoCritico(texto);
}

// An empty value passes untouched. A non-numeric value fails and keeps the typed text. A numeric
// value is rewritten by FormatoCeros to digitos, which is 4 for a branch and 8 for a number.
void Formatear(ResultadoCampo& r, const QString& valor, int digitos, const QString& aviso) {
    if (valor.isEmpty()) return;
    if (!Util().EsNumerico(valor)) return Fallar(r, aviso);
    r.texto = FormatoCeros(Util().ADouble(valor), digitos);
}

// An empty code fails without touching the label. An unknown code sets the label to "..." and
// fails. A found code puts its trimmed description on the label.
void Buscar(ResultadoCampo& r, const QString& valor, const BuscarDescripcion& buscar, const QString& tabla,
            const QString& campo, const QString& vacio, const QString& inexistente) {
    if (valor.isEmpty()) return Fallar(r, vacio);
    const std::optional<QString> d = buscar(tabla, campo, valor);
    r.etiqueta = d ? d->trimmed() : QStringLiteral("...");
    if (!d) Fallar(r, inexistente);
}

}  // namespace

BuscarDescripcion BuscadorEn(DB_Dll& db) {
    // db is captured by reference, so the DB_Dll must outlive the returned function. The recordset
    // is closed only on the found path.
    return [&db](const QString& tabla, const QString& campo, const QString& valor) -> std::optional<QString> {
        vq::Recordset rs;
        if (!db.ExisteEnTabla(tabla, valor, campo, &rs, 8, QString(), true)) return std::nullopt;
        const QString d = Util().NullAString(rs.Fields()["Descripcion"].Value());
        db.CierraRecordset(rs);
        return d;
    };
}

ResultadoCampo ValidarCampo(const QString& campo, const QString& texto, const BuscarDescripcion& buscar) {
    ResultadoCampo r;
    // r.texto starts as the untouched text; trimming applies to the field name and to the value
    // being checked.
    r.caso = CasoDe(campo.trimmed());
    r.texto = texto;
    const QString valor = texto.trimmed();
    switch (r.caso) {
    case Caso::Sucursal:
        Formatear(r, valor, 4, QStringLiteral("El campo sucursal debe ser un dato numerico"));
        break;
    case Caso::Numero:
        Formatear(r, valor, 8, QStringLiteral("El campo numero debe ser un dato numerico"));
        break;
    case Caso::LetraCpte:
        r.texto = valor.toUpper();
        break;
    case Caso::Motivo:
        Buscar(r, valor, buscar, QStringLiteral("V_TA_MotivoStock"), QStringLiteral("IdMotivoStock"),
               QStringLiteral("Debe Informar el Motivo de Stock"),
               QStringLiteral("El motivo de Stock Informado es Inexistente"));
        break;
    case Caso::Deposito:
        Buscar(r, valor, buscar, QStringLiteral("V_TA_Deposito"), QStringLiteral("IdDeposito"),
               QStringLiteral("Debe Informar el Deposito"), QStringLiteral("El Deposito Informado es Inexistente"));
        break;
    // These cases keep the text as typed and never fail here.
    case Caso::Ninguno:
    case Caso::Letra:
    case Caso::Cantidad:
        break;
    }
    return r;
}

ResultadoCantidad ValidarCantidad(const QString& valor, const QString& cantidadLinea, bool modoModificacion) {
    using P = ResultadoCantidad::Paso;
    ResultadoCantidad r;
    const QString v = valor.trimmed();
    if (v.isEmpty()) return r;
    // A recalled line's cell keeps the line's own quantity.
    const auto error = [&](const QString& texto) {
        r.paso = P::Error;
        r.mensaje = AvisoCritico(texto);
        // Outside modification mode r.texto stays empty, so the editor is emptied.
        if (modoModificacion) r.texto = cantidadLinea.trimmed();
        return r;
    };
    const std::optional<int64_t> q = LeerCantidad(v);
    if (!q) return error(QStringLiteral("Debe Ingresar un Valor Numerico"));
    if (*q < 0) return error(QStringLiteral("Debe Ingresar un Valor Positivo"));
    // An unreadable line quantity counts as 0, so any positive entry is then refused.
    const int64_t linea = LeerCantidad(cantidadLinea).value_or(0);
    // Take a line of 10. Typing 7 opens the picker, 0 gives Cero, and 12 is refused as larger. In
    // modification mode only 10 passes, and 7 is refused as a change.
    if (linea >= *q && (!modoModificacion || *q == linea)) {
        r.paso = *q == 0 ? P::Cero : P::Selector;
        r.pedida = *q;
        return r;
    }
    // The known texts first; the second line says what to do instead.
    const QString causa = linea < *q
                              ? QStringLiteral("El Valor Ingresado no puede ser mayor al de la cantidad de la posicion ")
                              : QStringLiteral("No puede modificar este campo ");
    return error(causa + QStringLiteral("\r\n") +
                 (modoModificacion ? QStringLiteral("La cantidad de una línea grabada no se cambia: pulse Enter para "
                                                    "cambiar sus posiciones o F6 para eliminar el comprobante.")
                                   : QStringLiteral("La cantidad pendiente de la línea es ") + TextoCantidad(linea) +
                                         QLatin1Char('.')));
}

EntradaSelector EntradaParaSelector(const QStringList& celdas, int64_t pedida, const DatosCabecera& cabecera) {
    const auto celda = [&](int c) { return c < celdas.size() ? celdas[c] : QString(); };
    EntradaSelector e;
    e.eIdDeposito = cabecera.deposito.trimmed();
    e.eDepositoDescripcion = cabecera.descripcionDeposito.trimmed();
    e.Posiciones = celda(col::Posiciones);
    e.Cantidades = celda(col::Cantidades);
    e.eCantidadPedida = pedida;
    e.eIdArticulo = celda(col::IdArticulo);
    e.eNroLote = celda(col::NroLote);
    e.eDescripcion = celda(col::Descripcion);
    e.eUnidadArticulo = celda(col::Unidad);
    // Lowering quantities in the picker is allowed only when adding and never while modifying;
    // raising is never allowed.
    e.ePermiteModificarCantidadesParaAbajo = cabecera.modoAlta && !cabecera.modoModificacion;
    e.ePermiteModificarCantidadesParaArriba = false;
    e.eProposicionAutomatica = cabecera.proposicionAutomatica;
    e.eLineaGrabada = cabecera.modoModificacion && !cabecera.modoAlta;
    return e;
}
