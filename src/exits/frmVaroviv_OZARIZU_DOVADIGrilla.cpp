// The main window's pending-lines grid: loading it, and editing the transfer
// column in place with the grid's own editor.
#include "exits/frmVaroviv_OZARIZU_DOVADI.h"

#include "data/ModGlobalDatos.h"
#include "exits/ClsNavegacion.h"
#include "exits/EdicionGrilla.h"
#include "exits/EditorCelda.h"
#include "exits/Pendientes.h"
#include "grid/DiRaRiruUDB.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Operador.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/TextBox.h"

#include <QPushButton>
#include <algorithm>
#include <utility>

using vq::Flujo;
using vq::Util;

namespace {

// Error 5 (an invalid call, a focus on a disabled control) is passed over;
// any other goes to the error decision under the routine's label.
vq::Manejador Decidir(const QString& rutina) {
    return vq::ComoManejador([rutina](const vq::Fallo& f) -> Flujo {
        if (f.error.Number() == 5) return Flujo::Seguir();
        return Flujo::DeRespuesta(Util().DecidirError(f.error, rutina));
    });
}

// Code columns as wide as their longest code without its padding (room for
// a short heading at least), and aligned as stored whatever their
// characters: article and unit codes are right-justified, batches are
// trimmed text ("0012" is no number).
void FormatoCodigos(vq::FlexGrid& g) {
    const std::pair<int, int> codigos[] = {{col::IdArticulo, vq::flex::AlignRightCenter},
                                           {col::NroLote, vq::flex::AlignLeftCenter},
                                           {col::Unidad, vq::flex::AlignRightCenter}};
    for (const auto& [c, alineacion] : codigos) {
        qsizetype largo = 6;
        for (int f = g.FixedRows(); f < g.Rows(); ++f) largo = std::max(largo, g.TextMatrix(f, c).trimmed().size());
        g.SetColWidth(c, g.TextWidth(QString(largo + 2, QLatin1Char('X'))));
        g.SetColAlignment(c, alineacion);
    }
}

// One set of captions over the pending lines and over a recalled document's
// (their field names differ, and the grid reads those), each column at least
// as wide as its caption.
void Titulos(vq::FlexGrid& g) {
    const std::pair<int, const char*> titulos[] = {
        {col::IdArticulo, "Artículo"}, {col::Descripcion, "Descripción"}, {col::NroLote, "Lote"},
        {col::Unidad, "Unidad"},       {col::Cantidad, "Cantidad"},       {col::Transferir, "Transferir"}};
    for (const auto& [c, texto] : titulos) {
        const QString titulo = QString::fromUtf8(texto);
        g.SetColCaption(c, titulo);
        g.SetColWidth(c, std::max(g.ColWidth(c), g.TextWidth(titulo + QStringLiteral("XX"))));
    }
}

}  // namespace

// ---------------------------------------------------------------- loading

void frmVaroviv_OZARIZU_DOVADI::cmdFiltrar_Click() {
    const Ocupacion ocupada(*this);
    DB_Dll& db = *gDBPrincipal;
    vq::EjecutarPasosCon(Decidir(QString()), {
        [&] { Detalleon(true); },
        [&] {
            if (!Campo(QStringLiteral("iddeposito")).Text().trimmed().isEmpty()) return Flujo::Seguir();
            vq::UI().MsgBox(QStringLiteral("Debe Seleccionar un Deposito"), vq::mb::OKOnly + vq::mb::Exclamation);
            return Flujo::Salir();
        },
        [&] { return EncabezadoCargable() ? Flujo::Seguir() : Flujo::Salir(); },
        [&] {
            const FiltroComprobante filtro{Campo(QStringLiteral("TC_Cpte")).Text(),
                                           Campo(QStringLiteral("sucursal_Cpte")).Text(),
                                           Campo(QStringLiteral("numero_Cpte")).Text(),
                                           Campo(QStringLiteral("letra_Cpte")).Text()};
            const bool documento = filtro.Completo();
            tcOrigen_ = documento ? filtro.tc.trimmed() : QString();
            comprobanteOrigen_ = documento ? filtro.sucursal.trimmed() + filtro.numero.trimmed() + filtro.letra.trimmed()
                                           : QString();
            DiRaRiru1->pConnString = db.gConnString;
            DiRaRiru1->SetSql(SentenciaPendientes(db, Campo(QStringLiteral("iddeposito")).Text(), filtro));
            DiRaRiru1->SetOcultarOrdenar(false);
            DiRaRiru1->LoadDiRARiru();
        },
        [&] { DiRaRiru1_PaginaCargada(); },
        [&] { cmdFiltrar->setEnabled(false); },
        [&] { FocoEnLinea(0); },
    });
}

void frmVaroviv_OZARIZU_DOVADI::FocoEnLinea(int fila) {
    vq::FlexGrid& g = *DiRaRiru1->MsFlexGrid;
    if (g.Rows() <= g.FixedRows() || g.Cols() <= col::Transferir) return;
    g.SetRow(std::clamp(fila, g.FixedRows(), g.Rows() - 1));
    g.SetCol(col::Transferir);
    g.CellLeft();
    g.SetFocus();
}

QStringList frmVaroviv_OZARIZU_DOVADI::ClaveLinea(int fila) const {
    const vq::FlexGrid& g = *DiRaRiru1->MsFlexGrid;
    if (fila < g.FixedRows() || fila >= g.Rows()) return {};
    QStringList clave;
    for (int c : {col::IdArticulo, col::NroLote, col::Unidad, col::Id}) clave << g.TextMatrix(fila, c);
    return clave;
}

// Each page opens on the column the operator types into, in view.
void frmVaroviv_OZARIZU_DOVADI::DiRaRiru1_PaginaCargada() {
    vq::FlexGrid& g = *DiRaRiru1->MsFlexGrid;
    for (int c : col::Ocultas) g.SetColWidth(c, 0);
    FormatoCodigos(g);
    if (g.Cols() <= col::Transferir) return;
    Titulos(g);
    g.SetCol(col::Transferir);
    g.CellLeft();  // scrolls a cell out of sight into view
}

// ---------------------------------------------------------------- grid events

void frmVaroviv_OZARIZU_DOVADI::ConectarGrilla() {
    DiRaRiruUDB& d = *DiRaRiru1;
    vq::FlexGrid& g = *d.MsFlexGrid;
    vq::TextBox& e = *d.txtEdit;
    const auto editor = [this, &g, &e] {
        CampoActual = &e;
        TextPropiedades(e, g.Col());
    };
    d.PaginaCargada = [this](int32_t&) { DiRaRiru1_PaginaCargada(); };
    d.GrillaClick = editor;
    d.GrillaEnterCell = editor;
    d.GrillaGotFocus = [this, editor, &e] {
        editor();
        if (e.Visible()) EscribirEditor();
    };
    d.GrillaLeaveCell = [this, &e] {
        if (e.Visible()) EscribirEditor();
    };
    d.GrillaKeyDown = [this, editor, &g, &e](int& KeyCode, int&) {
        MsflexKey(g, KeyCode);
        editor();
        e.SetText(e.Text().trimmed());
    };
    d.GrillaKeyPress = [this, &g, &e](int& KeyAscii) { MsflexGridEdt(g, e, KeyAscii); };
    d.GrillaMouseDown = [this](int& Button, int&, float&, float&) {
        if (Button == 2) CmdConsultar();
    };
    d.EditGotFocus = editor;
    d.EditKeyDown = [this](int& KeyCode, int& Shift) { DiRaRiru1_EditKeyDown(KeyCode, Shift); };
    d.EditKeyPress = [this, editor, &e](int& KeyAscii) {
        editor();
        Navegacion().FiltrarTecla(e, KeyAscii);
    };
}

void frmVaroviv_OZARIZU_DOVADI::DiRaRiru1_EditKeyDown(int& KeyCode, int&) {
    vq::TextBox& e = *DiRaRiru1->txtEdit;
    vq::FlexGrid& g = *DiRaRiru1->MsFlexGrid;
    if (!Navegacion().EsTeclaAceptar(KeyCode)) return;
    const int tecla = KeyCode;
    // Keys typed meanwhile must not re-enter through the message-loop yield.
    const Ocupacion ocupada(*this);
    cantidadRechazada_ = false;
    vq::EjecutarPasosSinAviso({
        [&] { CampoValida(e, true); },
        [&] {
            // After a save (or a refused one) the grid was reloaded: the cursor
            // goes to the line it belongs on, wherever the reload put it. A
            // refused quantity keeps the cursor on its line.
            if (const auto fila = std::exchange(filaTrasGrabar_, std::nullopt)) {
                FocoEnLinea(*fila);
                return Flujo::Salir();
            }
            if (cantidadRechazada_) {
                if (e.Visible()) EscribirEditor();
                FocoEnLinea(g.Row());
                return Flujo::Salir();
            }
            if (ErrorValidacion) return Flujo::Salir();
            CampoActual = &e;
            TextPropiedades(e, g.Col());
            return Flujo::Seguir();
        },
        [&] { EditKeyCode(g, e, tecla, 0); },
    });
}

// A quantity still being typed when a command key is pressed is confirmed
// as Enter confirms it; false when it was refused (the message said why).
bool frmVaroviv_OZARIZU_DOVADI::ConfirmarEditor() {
    vq::TextBox& e = *DiRaRiru1->txtEdit;
    if (!e.Visible() || e.Text().trimmed().isEmpty()) return true;
    int enter = vq::vbKeyReturn, shift = 0;
    DiRaRiru1_EditKeyDown(enter, shift);
    return !cantidadRechazada_ && !ErrorValidacion;
}

// A command that leaves the document drops what is being typed: the cell
// keeps what it showed.
void frmVaroviv_OZARIZU_DOVADI::DescartarEditor() {
    vq::TextBox& e = *DiRaRiru1->txtEdit;
    if (!e.Visible()) return;
    e.hide();
    DiRaRiru1->MsFlexGrid->SetFocus();
}

// The editor's text into the cell being left, unchanged.
void frmVaroviv_OZARIZU_DOVADI::EscribirEditor() {
    vq::TextBox& e = *DiRaRiru1->txtEdit;
    DiRaRiru1->MsFlexGrid->SetText(e.Text());
    e.hide();
}

// ---------------------------------------------------------------- editing routines

void frmVaroviv_OZARIZU_DOVADI::TextPropiedades(vq::TextBox& Texto, int Columna) {
    const PropiedadesEditor p = PropiedadesColumna(Columna);
    Texto.SetMaxLength(25);
    Texto.DataField = p.dataField;
    Texto.Tag = p.tag;
    Texto.SetMaxLength(p.maxLength);
}

bool frmVaroviv_OZARIZU_DOVADI::ColEdit(int col, int Row) const {
    return ColEditPendientes(col, DiRaRiru1->MsFlexGrid->TextMatrix(Row, col::IdArticulo));
}

void frmVaroviv_OZARIZU_DOVADI::MsflexKey(vq::FlexGrid&, int) {}

void frmVaroviv_OZARIZU_DOVADI::MsflexGridEdt(vq::FlexGrid& grilla, vq::TextBox& Edt, int KeyAscii) {
    vq::EjecutarPasosCon(Decidir(QStringLiteral("MSFLEXGRIDEDT")), {
        [&] {
            if (ColEdit(grilla.Col(), grilla.Row())) return Flujo::Seguir();
            if (grilla.Row() != grilla.Rows() - 1) grilla.SetRow(grilla.Row() + 1);
            return Flujo::Salir();
        },
        [&] {
            TextPropiedades(Edt, grilla.Col());
            if (!FiltrarApertura(Edt, KeyAscii)) return Flujo::Salir();
            UbicarEditor(grilla, Edt);
            return Flujo::Seguir();
        },
        [&] { TextoInicialEditor(grilla, Edt, KeyAscii); },
        [&] { DesplazarSiHaceFalta(grilla); },
        [&] { Edt.SetFocus(); },
    });
}

void frmVaroviv_OZARIZU_DOVADI::EditKeyCode(vq::FlexGrid& grilla, vq::TextBox& Edt, int KeyCode, int) {
    const MovimientoEditor m = MovimientoPendientes(
        KeyCode, {grilla.Row(), grilla.Rows(), grilla.FixedRows(), DiRaRiru1->PaginaActual(), DiRaRiru1->UltimaPagina()});
    vq::EjecutarPasosCon(Decidir(QStringLiteral("EditKeyCode")), {
        [&] {
            if (m.ocultarEditor) Edt.hide();
            if (m.focoGrilla) grilla.SetFocus();
        },
        [&] {
            // The grid's focus and leave-cell handlers commit the editor first.
            if (m.focoGrilla && !m.ocultarEditor) vq::UI().DoEvents();
            if (m.fila) grilla.SetRow(*m.fila);
            if (m.columna) grilla.SetCol(*m.columna);
        },
        [&] { DesplazarSiHaceFalta(grilla); },
    });
}
