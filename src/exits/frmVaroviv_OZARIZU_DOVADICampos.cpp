// The main window's field validation, the hand-off to the position picker
// and the save of a line.
#include "exits/frmVaroviv_OZARIZU_DOVADI.h"

#include "app/ModGlobal.h"
#include "exits/Cantidad.h"
#include "exits/ClsNavegacion.h"
#include "exits/Comprobante.h"
#include "exits/CondicionesStock.h"
#include "exits/GrabacionLinea.h"
#include "exits/Pendientes.h"
#include "exits/Recuperacion.h"
#include "exits/ValidacionCampos.h"
#include "exits/frmPosicionZeduvov.h"
#include "grid/DiRaRiruUDB.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Operador.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/TextBox.h"

#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

using vq::Util;

// Validates the header boxes and the transfer cell, recalls a saved document, hands a line to the
// position picker and saves it. An Enter goes through CampoValida, whose ValidarCampo result picks
// what follows. A letter leads to Recuperar and then ZudozedDatos, which fills the header and
// grids from rsDatos. A quantity leads to ConfirmarCantidad, then AbrirSelector, then GrabarFila.
// The steps talk through shared members: ErrorValidacion is cleared before and set by each
// validation or save and read by callers, next to the ModoAlta/ModoModificacion pair,
// ComprobanteGrabado, cantidadRechazada_ and filaTrasGrabar_.
QString frmVaroviv_OZARIZU_DOVADI::Celda(int fila, int col) const { return DiRaRiru1->MsFlexGrid->TextMatrix(fila, col); }

void frmVaroviv_OZARIZU_DOVADI::CampoValida(vq::TextBox& Texto, bool) {
    using Caso = ResultadoCampo::Caso;
    ResultadoCampo r;
    // An error in any of the three steps goes to DecidirError under the CAMPO_VALIDA label, and
    // its answer decides how the steps go on.
    const auto decidir = [](const vq::VbError& e) { return Util().DecidirError(e, QStringLiteral("CAMPO_VALIDA")); };
    vq::EjecutarPasos(decidir, {
        [&] {
            // Cleared first, so the flag after this call speaks only of this box.
            ErrorValidacion = false;
            r = ValidarCampo(Texto.DataField, Texto.Text(), BuscadorEn(*gDBPrincipal));
        },
        [&] {
            switch (r.caso) {
            case Caso::Letra: Recuperar(); break;
            case Caso::Cantidad: ConfirmarCantidad(Texto); break;
            case Caso::Motivo:
                if (r.etiqueta) lblDescMotivo->setText(*r.etiqueta);
                break;
            case Caso::Deposito:
                if (r.etiqueta) LblDescDeposito->setText(*r.etiqueta);
                break;
            default:
                // The validated text is written back only when it differs from what the box holds.
                if (r.texto != Texto.Text()) Texto.SetText(r.texto);
                break;
            }
            // Only ever set here, never cleared, so a failure stays visible to DatosValidos and
            // the header sweeps.
            if (r.errorValidacion) ErrorValidacion = true;
        },
        [&] {
            // The message comes last, after the labels, the box and the flag are already set.
            if (r.mensaje) r.mensaje->Mostrar();
        },
    });
}

// Boxes are checked in TxtFields order, and the sweep stops at the first failure.
bool frmVaroviv_OZARIZU_DOVADI::DatosValidos(bool xNumero) {
    ErrorValidacion = false;
    for (vq::TextBox* caja : TxtFields) {
        CampoValida(*caja, xNumero);
        if (ErrorValidacion) break;
    }
    return !ErrorValidacion;
}

// The header sweep: stops at the first box that fails. Its letter step
// recalls the document, as a confirmed letter does.
bool frmVaroviv_OZARIZU_DOVADI::ValidarEncabezado() {
    ErrorValidacion = false;
    for (const char* campo : {"sucursal", "numero", "letra", "fecha", "idmotivostock", "iddeposito"}) {
        CampoValida(Campo(QLatin1String(campo)), true);
        if (ErrorValidacion) break;
    }
    return !ErrorValidacion;
}

// Lines are loaded (and then saved) only under a motive and a deposit that
// exist, also when the operator left their boxes without Enter. The first
// that fails keeps the focus, in header entry.
bool frmVaroviv_OZARIZU_DOVADI::EncabezadoCargable() {
    for (const char* campo : {"idmotivostock", "iddeposito"}) {
        vq::TextBox& caja = Campo(QLatin1String(campo));
        CampoValida(caja, true);
        if (!ErrorValidacion) continue;
        // Detail entry is switched off before the focus moves, so the operator is back in the
        // header.
        Detalleon(false);
        caja.setFocus();
        return false;
    }
    return true;
}

// The letter confirms the number: a saved TRP document is recalled.
void frmVaroviv_OZARIZU_DOVADI::Recuperar() {
    // The window starts as a new document and only turns to modification when the key finds rows.
    ModoAlta = true;
    ModoModificacion = false;
    ModoBaja = false;
    // Branch and number go through ALong and then FormatoCeros with widths 4 and 8; the letter is
    // only trimmed.
    const QString s = FormatoCeros(Util().ALong(Campo(QStringLiteral("SUCURSAL")).Text()), 4);
    const QString n = FormatoCeros(Util().ALong(Campo(QStringLiteral("NUMERO")).Text()), 8);
    const QString l = Campo(QStringLiteral("LETRA")).Text().trimmed();
    DB_Dll& db = *gDBPrincipal;
    db.AbrirRecordset(SentenciaComprobante(db, s, n, l), rsDatos, &db.gCnn, rsDatos.CursorType(), rsDatos.LockType(),
                      -1, true);
    // A closed or empty recordset means no saved document: the window stays in new-document mode.
    if (rsDatos.State() == 0 || rsDatos.Bof() || rsDatos.Eof()) return;
    ModoAlta = false;
    ModoModificacion = true;
    ModoBaja = false;
    ZudozedDatos();
}

// The steps must run in this order: the header is read from rsDatos before it is closed, and the
// grid loads only after the lines were recovered.
void frmVaroviv_OZARIZU_DOVADI::ZudozedDatos() {
    using vq::Flujo;
    DB_Dll& db = *gDBPrincipal;
    ClaveComprobante clave;
    const auto decidir = [](const vq::VbError& e) { return Util().DecidirError(e, QStringLiteral("Zudozed Datos")); };
    vq::EjecutarPasos(decidir, {
        [&] { EncabezadoRecuperado(); },
        [&] { db.CierraRecordset(rsDatos); },
        [&] {
            // The key is built from what the operator typed, then written back normalized.
            clave = ClaveDeCajas(Campo(QStringLiteral("SUCURSAL")).Text(), Campo(QStringLiteral("NUMERO")).Text(),
                                 Campo(QStringLiteral("LETRA")).Text());
            // The lines are saved again under the key the header shows.
            Campo(QStringLiteral("SUCURSAL")).SetText(clave.sucursal);
            Campo(QStringLiteral("NUMERO")).SetText(clave.numero);
            Campo(QStringLiteral("LETRA")).SetText(clave.letra);
        },
        [&] { return RecuperarLineas(db, clave) ? Flujo::Seguir() : Flujo::Salir(); },
        [&] { tcOrigen_ = comprobanteOrigen_ = QString(); },
        [&] {
            DiRaRiru1->pConnString = db.gConnString;
            DiRaRiru1->SetSql(SentenciaGrillaAuxiliar(db, clave));
            DiRaRiru1->SetOcultarOrdenar(false);
            DiRaRiru1->LoadDiRARiru();
        },
        [&] { Detalleon(true); },
        [&] { DiRaRiru1_PaginaCargada(); },
        [&] { FocoEnLinea(0); },
    });
}

namespace {

// A stored date as the date box shows it.
QString TextoFecha(const vq::Variant& v) {
    // A null date leaves the date box empty.
    if (v.IsNull()) return {};
    try {
        return v.ToDate().toString(QStringLiteral("dd/MM/yyyy"));
    } catch (const vq::VbError&) {
        // A value that does not convert to a date is shown as stored.
        return v.ToString();
    }
}

}  // namespace

// The header from the document's first movement row.
void frmVaroviv_OZARIZU_DOVADI::EncabezadoRecuperado() {
    // Same guard as in Recuperar: with no current row nothing is written.
    if (rsDatos.State() == 0 || rsDatos.Bof() || rsDatos.Eof()) return;
    const auto texto = [&](const char* campo) { return Util().NullAString(rsDatos.Fields()[campo].Value()); };
    const BuscarDescripcion buscar = BuscadorEn(*gDBPrincipal);
    const auto etiqueta = [&](const QString& tabla, const QString& campo, const QString& valor) {
        const std::optional<QString> d = buscar(tabla, campo, valor);
        // A code without a description shows "..." in its label.
        return d ? d->trimmed() : QStringLiteral("...");
    };
    const QString deposito = texto("IdDeposito");
    const QString motivo = texto("IdMotivoStock");
    Campo(QStringLiteral("iddeposito")).SetText(deposito);
    LblDescDeposito->setText(etiqueta(QStringLiteral("V_TA_Deposito"), QStringLiteral("IdDeposito"), deposito));
    Campo(QStringLiteral("IdMotivoStock")).SetText(motivo);
    lblDescMotivo->setText(etiqueta(QStringLiteral("V_TA_MotivoStock"), QStringLiteral("IdMotivoStock"), motivo));
    Campo(QStringLiteral("Fecha")).SetText(TextoFecha(rsDatos.Fields()["Fecha"].Value()));
    // The source-document filter is cleared and its button disabled while a recalled document is
    // shown.
    for (const char* caja : {"SUCURSAL_Cpte", "numero_Cpte", "letra_Cpte"}) Campo(QLatin1String(caja)).SetText(QString());
    cmdFiltrar->setEnabled(false);
}

void frmVaroviv_OZARIZU_DOVADI::ConfirmarCantidad(vq::TextBox& Texto) {
    using P = ResultadoCantidad::Paso;
    vq::FlexGrid& g = *DiRaRiru1->MsFlexGrid;
    const int fila = g.Row();
    // The typed text, the line's Cantidad cell and the mode go to ValidarCantidad, which picks one
    // of four steps.
    const ResultadoCantidad q = ::ValidarCantidad(Texto.Text(), Celda(fila, col::Cantidad), ModoModificacion);
    switch (q.paso) {
    case P::Nada: return;
    case P::Error:
        Texto.SetText(q.texto);
        // Read by the Enter handler to keep the cursor on this line.
        cantidadRechazada_ = true;
        q.mensaje->Mostrar();
        return;
    case P::Cero:
        // Zero clears the line's chosen positions and quantities, and nothing is saved.
        g.SetTextMatrix(fila, col::Posiciones, QString());
        g.SetTextMatrix(fila, col::Cantidades, QString());
        return;
    case P::Selector: AbrirSelector(Texto, fila, q.pedida); return;
    }
}

void frmVaroviv_OZARIZU_DOVADI::AbrirSelector(vq::TextBox& Texto, int fila, int64_t pedida) {
    // Held until return, so it covers the picker, the save and the reload.
    const Ocupacion ocupada(*this);
    vq::FlexGrid& g = *DiRaRiru1->MsFlexGrid;
    QStringList celdas;
    // A snapshot of the row taken before the picker: GrabarFila gets it as the cells read, and the
    // status text uses it.
    for (int c = 0; c < col::Total; ++c) celdas << Celda(fila, c);
    frmPosicionZeduvov selector;
    // Only the EntradaSelector part of datos is assigned.
    static_cast<EntradaSelector&>(selector.datos) = EntradaParaSelector(
        celdas, pedida,
        {Campo(QStringLiteral("iddeposito")).Text(), LblDescDeposito->text(), ModoAlta, ModoModificacion,
         ProposicionAutomatica});
    // A line whose unit has no code never reaches the picker.
    if (SinCodigo(selector.datos.eUnidadArticulo)) {
        CerrarSinUnidad(Texto, fila, selector.datos);
        return;
    }
    selector.Form_Load();
    // With automatic proposal the picker is loaded but never shown, and its proposed result is
    // used as it stands.
    if (!ProposicionAutomatica) vq::UI().MostrarModal(selector);

    const QString cantidad = TextoCantidad(selector.datos.eCantidadPedida);
    Texto.SetText(cantidad);
    g.SetTextMatrix(fila, col::Transferir, cantidad);
    g.SetTextMatrix(fila, col::Posiciones, selector.datos.Posiciones);
    g.SetTextMatrix(fila, col::Cantidades, selector.datos.Cantidades);
    // Read before Form_Unload; a quantity of zero or less saves nothing.
    const bool grabar = selector.datos.eCantidadPedida > 0;
    selector.Form_Unload();
    if (!grabar) return;
    // False only when the document was deleted elsewhere and the window was reset.
    if (!GrabarFila(celdas)) return;  // the window went back to a new document
    // GrabarFila set ErrorValidacion when the save failed in new or modification mode.
    const bool grabada = !ErrorValidacion;
    Navegacion().MoverFoco(vq::vbKeyReturn);
    if (ProposicionAutomatica) return;
    // The cursor goes to the line that followed a saved one, and stays on a
    // refused one, wherever the reload puts them.
    const QStringList destino = ClaveLinea(grabada ? fila + 1 : fila);
    DiRaRiru1->txtEdit->hide();  // its text belongs to a row the reload replaces
    DiRaRiru1->CargarPaginas();
    // A line fully placed leaves the grid and the next one takes its row.
    filaTrasGrabar_ = fila;
    for (int r = g.FixedRows(); r < g.Rows() && !destino.isEmpty(); ++r)
        if (ClaveLinea(r) == destino) {
            filaTrasGrabar_ = r;
            break;
        }
    if (grabada) AvisarLineaGrabada(celdas, cantidad);
}

// The status bar says which line went into which document.
void frmVaroviv_OZARIZU_DOVADI::AvisarLineaGrabada(const QStringList& celdas, const QString& cantidad) {
    // The key is read after GrabarFila, which in new mode has just written the saved number into
    // the header.
    const ClaveComprobante c = ClaveDeCajas(Campo(QStringLiteral("SUCURSAL")).Text(), Campo(QStringLiteral("NUMERO")).Text(),
                                            Campo(QStringLiteral("LETRA")).Text());
    DiRaRiru1->StatusBar1()->setText(QStringLiteral(" Línea grabada: %1 %2 %3 en %4")
                                         .arg(celdas.value(col::IdArticulo).trimmed(), cantidad,
                                              celdas.value(col::Unidad).trimmed(), c.Texto()));
}

// A line without unit takes no balance from any position: no picker opens;
// the cell is left empty and closed, and the message says why.
void frmVaroviv_OZARIZU_DOVADI::CerrarSinUnidad(vq::TextBox& Texto, int fila, const SelectorPosiciones& linea) {
    vq::FlexGrid& g = *DiRaRiru1->MsFlexGrid;
    // Set so the Enter handler stops without moving the cursor.
    ErrorValidacion = true;
    Texto.SetText(QString());
    Texto.hide();
    g.SetTextMatrix(fila, col::Transferir, QString());
    g.SetFocus();
    if (const auto aviso = linea.AvisoUnidad(*gDBPrincipal)) aviso->Mostrar();
}

bool frmVaroviv_OZARIZU_DOVADI::GrabarFila(const QStringList& leidas) {
    const int fila = DiRaRiru1->MsFlexGrid->Row();
    LineaAGrabar l;
    l.modoAlta = ModoAlta;
    l.modoModificacion = ModoModificacion;
    l.sucursal = Campo(QStringLiteral("Sucursal")).Text();
    l.numero = Campo(QStringLiteral("numero")).Text();
    l.letra = Campo(QStringLiteral("letra")).Text();
    l.deposito = Campo(QStringLiteral("iddeposito")).Text();
    l.motivo = Campo(QStringLiteral("idmotivostock")).Text();
    l.articulo = Celda(fila, col::IdArticulo);
    l.descripcion = Celda(fila, col::Descripcion);
    l.lote = Celda(fila, col::NroLote);
    l.unidad = Celda(fila, col::Unidad);
    l.transferir = Celda(fila, col::Transferir);
    l.cantidades = Celda(fila, col::Cantidades);
    l.posiciones = Celda(fila, col::Posiciones);
    l.id = Celda(fila, col::Id);
    l.usuario = gUsuarioLogeado;
    l.fecha = QDate::currentDate();
    l.tcOrigen = tcOrigen_;
    l.comprobanteOrigen = comprobanteOrigen_;
    // The cells as read before the picker, next to their current values above, go to the grabber.
    l.cantidadesLeidas = leidas.value(col::Cantidades);
    l.posicionesLeidas = leidas.value(col::Posiciones);

    GrabadorLinea grabador(*gDBPrincipal);
    // The grabber turns the wait cursor on and off; Qt override cursors stack, so each on needs
    // its off.
    grabador.esperando = [](bool espera) {
        if (espera) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else QGuiApplication::restoreOverrideCursor();
    };
    // The flag says whether this document has no saved line yet.
    const ResultadoGrabacion r = grabador.Grabar(l, !ComprobanteGrabado);
    // A refused save counts as a validation error only in new or modification mode.
    ErrorValidacion = !r.grabada && (ModoAlta || ModoModificacion);
    if (r.anulado) {
        // Another window deleted the document: nothing more goes into it.
        if (ModoModificacion) {
            Inicializa();
            // False tells AbrirSelector to stop, since the window no longer shows that document.
            return false;
        }
        // A new document is marked unsaved and its number is asked for again.
        ComprobanteGrabado = false;
        ZudozedNumeroComprobante();
    }
    // True with ErrorValidacion set: the caller decides what a refused line means.
    if (!r.grabada) return true;
    if (ModoAlta) {
        // The header shows the number the document was saved with.
        Campo(QStringLiteral("Sucursal")).SetText(r.sucursal);
        Campo(QStringLiteral("numero")).SetText(r.numero);
        Campo(QStringLiteral("letra")).SetText(r.letra);
        ComprobanteGrabado = true;
    }
    // The saved row's id goes into the Id cell, which is part of the key ClaveLinea matches after
    // a reload.
    DiRaRiru1->MsFlexGrid->SetTextMatrix(fila, col::Id, r.id);
    return true;
}
