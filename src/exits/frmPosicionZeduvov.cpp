/*
 * A dialog in which the operator shares a line's quantity among the positions proposed for one
 * article. The data object datos holds the rows: Form_Load fills it, MostrarFilas copies it into
 * the FlexGrid and PintarColores colors it. Cells are edited through the floating txtEdit: grid
 * keys open it, an accept key validates it with CampoValida and moves on, and leaving the cell
 * writes it back through EscribirEditor into the model. rechazado_ carries a refused value from
 * CampoValida to EscribirEditor and ConfirmarEditor. F2 or Aceptar confirm through datos.Aceptar,
 * Esc or Cancelar clear through datos.BorraDatos, and both only hide the dialog.
 */
#include "exits/frmPosicionZeduvov.h"

#include "app/ModSkin.h"
#include "data/ModGlobalDatos.h"
#include "exits/Cantidad.h"
#include "exits/ClsNavegacion.h"
#include "exits/EdicionGrilla.h"
#include "exits/EditorCelda.h"
#include "platform/suite/ClsAvance.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/Colores.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Operador.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/TextBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// Column 0 is the fixed position column; only kColCantidad is ever editable (see ColEdit).
constexpr int kColPosicion = 0, kColSaldo = 4, kColCantidad = 5, kColumnas = 6;

struct Encabezado {
    const char* titulo;
    const char* muestra;  // the column is as wide as this text
};
constexpr Encabezado kEncabezados[kColumnas] = {
    {"Posicion", "PosicionXXXXX"},  {"Descripcion", "DescripcionXXXXXxxxxxxxxxxXXXXxxxX"},
    {"O.I.", "O.I.XX"},             {"U. Medida", "U. ArticuloXX"},
    {"Saldo", "SaldoX"},            {"Cantidad", "CantidadX"},
};

// An absent quantity shows as an empty cell.
QString Texto(const std::optional<int64_t>& v) { return v ? TextoCantidad(*v) : QString(); }

void Fondo(QLabel* l, long color) {
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background-color: %1;").arg(vq::ColorQt(color).name()));
}

// Errors of the editor's handlers are passed over statement by statement.
int Pasar(const vq::VbError&) { return 5; }

}  // namespace

// A null db falls back to gDBPrincipal. db_ is a reference, so the chosen database must outlive
// the dialog.
frmPosicionZeduvov::frmPosicionZeduvov(DB_Dll* db, QWidget* parent)
    : QDialog(parent), db_(db ? *db : *gDBPrincipal) {
    setObjectName(QStringLiteral("frmPosicionZeduvov"));
    CrearControles();
    ConectarEventos();
}

void frmPosicionZeduvov::CrearControles() {
    lblEncabezado = new QLabel(this);
    ImgHelp = new QToolButton(this);
    ImgHelp->setText(QStringLiteral("?"));
    ImgHelp->setToolTip(QStringLiteral("Referencias de colores (F1)"));
    ImgHelp->setFocusPolicy(Qt::NoFocus);  // a picture to click; F1 is its key
    MSFlexGrid1 = new vq::FlexGrid(this);
    txtEdit = new vq::TextBox(this);
    txtEdit->hide();
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar (F2)"), this);
    CmdAceptar->setToolTip(QStringLiteral("(F2) Graba la grilla"));
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar (Esc)"), this);
    CmdCancelar->setToolTip(QStringLiteral("(ESC) Borra la grilla"));
    // Without auto-default, Enter in the cell editor does not press a focused button.
    for (QPushButton* b : {CmdAceptar, CmdCancelar}) b->setAutoDefault(false);

    FrmHelp = new QFrame(this);
    FrmHelp->setFrameShape(QFrame::StyledPanel);
    auto* leyenda = new QGridLayout(FrmHelp);
    lblColorNormal = new QLabel(FrmHelp);
    lblColorSinUnidadArticulo = new QLabel(FrmHelp);
    lblColorPosicionInhabilitada = new QLabel(FrmHelp);
    Label6 = new QLabel(Leyenda(ColorFila::Blanco), FrmHelp);
    Label7 = new QLabel(Leyenda(ColorFila::Gris), FrmHelp);
    Label2 = new QLabel(Leyenda(ColorFila::Naranja), FrmHelp);
    // Each legend row pairs a color swatch with its text; the swatches get their colors in
    // Form_Load.
    const std::pair<QLabel*, QLabel*> filas[] = {
        {lblColorNormal, Label6}, {lblColorSinUnidadArticulo, Label7}, {lblColorPosicionInhabilitada, Label2}};
    int r = 0;
    for (const auto& [muestra, texto] : filas) {
        muestra->setFixedSize(24, 16);
        muestra->setFrameShape(QFrame::Box);
        leyenda->addWidget(muestra, r, 0);
        leyenda->addWidget(texto, r++, 1);
    }
    FrmHelp->hide();

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(lblEncabezado, 1);
    arriba->addWidget(ImgHelp);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(FrmHelp);
    todo->addWidget(MSFlexGrid1, 1);
    todo->addLayout(botones);
    resize(720, 420);

    // Only children that exist at this point are filtered, so F1, F2 and Esc are caught wherever
    // the focus sits among them.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void frmPosicionZeduvov::ConectarEventos() {
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(ImgHelp, &QToolButton::clicked, this, [this] { FrmHelp->setVisible(!FrmHelp->isVisible()); });

    vq::FlexGrid& g = *MSFlexGrid1;
    g.Scroll = [this] { FrmHelp->hide(); };
    g.Click = [this] { TextPropiedades(*txtEdit, MSFlexGrid1->Col()); };
    // A hidden editor is cleared so that no old text follows the cursor into the new cell.
    g.EnterCell = [this] {
        if (!txtEdit->Visible()) txtEdit->SetText(QString());
        TextPropiedades(*txtEdit, MSFlexGrid1->Col());
    };
    // A visible editor is written back before the grid moves away from its cell.
    g.LeaveCell = [this] {
        if (txtEdit->Visible()) EscribirEditor();
    };
    g.GotFocus = [this] {
        FrmHelp->hide();
        TextPropiedades(*txtEdit, MSFlexGrid1->Col());
        if (txtEdit->Visible()) EscribirEditor();
    };
    // MsflexKey handles Delete, and the editor's text is then trimmed.
    g.KeyDown = [this](int& KeyCode, int&) {
        MsflexKey(*MSFlexGrid1, KeyCode);
        TextPropiedades(*txtEdit, MSFlexGrid1->Col());
        txtEdit->SetText(txtEdit->Text().trimmed());
    };
    g.KeyPress = [this](int& KeyAscii) { MsflexGridEdt(*MSFlexGrid1, *txtEdit, KeyAscii); };
    // A double click opens the editor as if Space had been typed.
    g.DblClick = [this] { MsflexGridEdt(*MSFlexGrid1, *txtEdit, vq::vbKeySpace); };

    txtEdit->GotFocus = [this] { TextPropiedades(*txtEdit, MSFlexGrid1->Col()); };
    txtEdit->KeyPress = [this](int& KeyAscii) {
        TextPropiedades(*txtEdit, MSFlexGrid1->Col());
        Navegacion().FiltrarTecla(*txtEdit, KeyAscii);
    };
    txtEdit->KeyDown = [this](int& KeyCode, int&) {
        if (!Navegacion().EsTeclaAceptar(KeyCode)) return;
        // The key code is copied for the steps that run after validation.
        const int tecla = KeyCode;
        vq::EjecutarPasos(Pasar, {
            [&] {
                CampoValida(*txtEdit);
                return rechazado_ ? vq::Flujo::Salir() : vq::Flujo::Seguir();  // the editor stays open
            },
            [&] { TextPropiedades(*txtEdit, MSFlexGrid1->Col()); },
            [&] { EditKeyCode(*MSFlexGrid1, *txtEdit, tecla, 0); },
            [&] {
                // On the last grid row, which is the blank one, focus moves to Aceptar.
                if (MSFlexGrid1->Rows() == MSFlexGrid1->Row() + 1) CmdAceptar->setFocus();
            },
        });
    };
}

// ---------------------------------------------------------------- loading

void frmPosicionZeduvov::Form_Load() {
    // In automatic mode no progress window opens, and the proposal is accepted without the grid
    // being shown.
    const bool automatico = datos.eProposicionAutomatica;
    PrepararForm(*this, 0);
    setWindowTitle(datos.Titulo());
    lblEncabezado->setText(datos.Encabezado());
    ConfigurarFormulario(*this);
    // Closes the progress window on every way out of Form_Load, including an exception.
    struct CerrarAvance {
        bool abierto;
        ~CerrarAvance() {
            if (abierto) vq::Avance().Cerrar();
        }
    } avance{!automatico};
    if (!automatico) vq::Avance().Iniciar(QStringLiteral("Mostrando Posiciones"));
    ConfigurarGrilla();
    if (!automatico) vq::Avance().Mostrar(QStringLiteral("Proponiendo Posiciones...."), QString(), QString());
    // Order matters: the positions are loaded and those to be taken out are removed. ZudozedDatos
    // then runs before the quantities are proposed and shown.
    datos.CargarPosiciones(db_);
    datos.QuitarPosicionesASacar();
    ZudozedDatos();
    if (!automatico) vq::Avance().Mostrar(QStringLiteral("Proponiendo Cantidades...."), QString(), QString());
    datos.ProponerCantidades();
    MostrarFilas();
    if (automatico) {
        CmdAceptar_Click();
        return;
    }
    // Row 1 is the first position, just under the fixed header row.
    MSFlexGrid1->SetRow(1);
    MSFlexGrid1->SetCol(kColCantidad);
    // The window opens with the keyboard on that cell: a digit typed at once edits it.
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    Fondo(lblColorNormal, ColorDeFondo(ColorFila::Blanco));
    Fondo(lblColorSinUnidadArticulo, ColorDeFondo(ColorFila::Gris));
    Fondo(lblColorPosicionInhabilitada, ColorDeFondo(ColorFila::Naranja));
    // A unit warning, if there is one, is shown only after the grid is ready.
    if (const auto aviso = datos.AvisoUnidad(db_)) aviso->Mostrar();
}

// Clears the line's lists held in datos.
void frmPosicionZeduvov::Form_Unload() {
    datos.Posiciones.clear();
    datos.Cantidades.clear();
}

void frmPosicionZeduvov::ConfigurarGrilla() {
    vq::FlexGrid& g = *MSFlexGrid1;
    g.Clear();
    g.SetCols(kColumnas);
    // Two rows, with one fixed row and one fixed column: the header row plus a single empty row
    // until MostrarFilas resizes the grid.
    g.SetRows(2);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    for (int c = 0; c < kColumnas; ++c) {
        g.SetTextMatrix(0, c, QString::fromUtf8(kEncabezados[c].titulo));
        g.SetColWidth(c, g.TextWidth(QString::fromUtf8(kEncabezados[c].muestra)));
    }
}

void frmPosicionZeduvov::ZudozedDatos() { datos.ZudozedDatos(); }

// The grid shows the model: one row per position, then one empty row.
void frmPosicionZeduvov::MostrarFilas() {
    vq::FlexGrid& g = *MSFlexGrid1;
    const auto& filas = datos.Filas();
    // The grid holds the header, one row per position and a blank last row. For example, 3
    // positions give 5 rows: rows 1 to 3 are filled and row 4 is blank.
    g.SetRows(static_cast<int>(filas.size()) + 2);
    // The last row is blanked so that text from an earlier, larger grid does not remain.
    for (int c = 0; c < kColumnas; ++c) g.SetTextMatrix(g.Rows() - 1, c, QString());
    for (size_t i = 0; i < filas.size(); ++i) {
        const FilaPosicion& f = filas[i];
        const int r = FilaGrilla(i);
        const QString celdas[kColumnas] = {f.posicion, f.descripcion, f.orden, f.unidad, Texto(f.saldo), Texto(f.cantidad)};
        for (int c = 0; c < kColumnas; ++c) g.SetTextMatrix(r, c, celdas[c]);
    }
    PintarColores();
}

void frmPosicionZeduvov::PintarColores() {
    vq::FlexGrid& g = *MSFlexGrid1;
    for (size_t i = 0; i < datos.Filas().size(); ++i) {
        const long color = ColorDeFondo(datos.Filas()[i].color);
        // Column 0 keeps the fixed color, and a negative color is painted as 0.
        for (int c = 1; c < kColumnas; ++c) g.SetCellBackColor(FilaGrilla(i), c, color < 0 ? 0 : color);
    }
}

// Grid row r is model index r - 1 when that index is inside the model. With 3 rows, grid row 1
// gives 0, while the header and the blank row 4 both give -1.
long frmPosicionZeduvov::FilaModelo(int filaGrilla) const {
    const long i = filaGrilla - 1;
    return i >= 0 && i < static_cast<long>(datos.Filas().size()) ? i : -1;
}

bool frmPosicionZeduvov::ExisteEnGrid(const QString& Valor, long Fila, long& FilaEncontrada) const {
    // A negative Fila is passed as -1, and a found model index is turned back into a grid row.
    const auto i = datos.ExisteEnGrid(Valor, Fila < 0 ? -1 : FilaModelo(static_cast<int>(Fila)));
    if (!i) return false;
    FilaEncontrada = FilaGrilla(*i);
    return true;
}

// ---------------------------------------------------------------- accept, cancel

void frmPosicionZeduvov::CmdAceptar_Click() {
    FrmHelp->hide();
    // A quantity still in the editor is checked first, and a refused one keeps the dialog open.
    if (!ConfirmarEditor()) return;
    // The dialog hides only when datos.Aceptar returns true; its messages are shown as they come.
    if (datos.Aceptar([](const MensajeOperador& m) { return m.Mostrar(); })) Ocultar();
}

void frmPosicionZeduvov::CmdCancelar_Click() {
    FrmHelp->hide();
    datos.BorraDatos();
    Ocultar();
}

void frmPosicionZeduvov::Ocultar() {
    txtEdit->hide();
    hide();
}

// Closing the dialog through QDialog's reject path goes through Cancelar, so the data are cleared.
void frmPosicionZeduvov::reject() { CmdCancelar_Click(); }

void frmPosicionZeduvov::Form_KeyDown(int& KeyCode, int&) {
    if (KeyCode == vq::vbKeyF2) CmdAceptar_Click();
    else if (KeyCode == vq::vbKeyEscape) CmdCancelar_Click();
    else if (KeyCode == vq::vbKeyF1) FrmHelp->setVisible(!FrmHelp->isVisible());
}

bool frmPosicionZeduvov::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        int tecla = vq::CodigoTecla(*static_cast<QKeyEvent*>(evento));
        // These keys are consumed, so neither the grid nor the editor handles them again.
        if (tecla == vq::vbKeyF2 || tecla == vq::vbKeyEscape || tecla == vq::vbKeyF1) {
            // Handled here only: the key must not reach an editor of a closed window.
            int shift = vq::EstadoMayusculas(static_cast<QKeyEvent*>(evento)->modifiers());
            Form_KeyDown(tecla, shift);
            return true;
        }
    } else if (evento->type() == QEvent::MouseButtonPress && (objeto == FrmHelp || objeto == lblEncabezado)) {
        FrmHelp->hide();
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- the cell editor

void frmPosicionZeduvov::CampoValida(vq::TextBox& Texto, bool) {
    // Cleared first, so an earlier refusal does not count for this check.
    rechazado_.reset();
    vq::EjecutarPasos([](const vq::VbError& e) { return vq::Util().DecidirError(e, QStringLiteral("CAMPO_VALIDA")); },
                      {[&] {
                          const QString v = Texto.Text().trimmed();
                          // Only the Cantidad field is checked, and an empty value always passes.
                          if (Texto.DataField.trimmed().compare(QLatin1String("Cantidad"), Qt::CaseInsensitive) != 0 ||
                              v.isEmpty())
                              return;
                          const long fila = FilaModelo(MSFlexGrid1->Row());
                          // A row outside the model is passed as the index one past the last row.
                          const auto mensaje = datos.ValidarCelda(fila < 0 ? datos.Filas().size() : size_t(fila), v);
                          if (!mensaje) return;
                          // The refused text is kept so that EscribirEditor can drop it and
                          // ConfirmarEditor can stop.
                          rechazado_ = Texto.Text();
                          mensaje->Mostrar();
                          ReabrirEditor(Texto);
                      }});
}

// A refused value stays in the open editor of its row, selected, with the
// keyboard there: whatever the key that asked (Enter, F2, Aceptar), the
// next digits typed replace it and the cell keeps what it had meanwhile.
void frmPosicionZeduvov::ReabrirEditor(vq::TextBox& Texto) {
    // Only the dialog's own editor is reopened.
    if (&Texto != txtEdit) return;
    UbicarEditor(*MSFlexGrid1, *txtEdit);
    txtEdit->selectAll();
    txtEdit->SetFocus();
}

// F2 and Aceptar reach the window before its cell editor: the quantity still
// being typed is checked as Enter checks it and kept; false when it was
// refused (the check has said why and the editor holds it, selected).
bool frmPosicionZeduvov::ConfirmarEditor() {
    if (!txtEdit->Visible()) return true;
    CampoValida(*txtEdit);
    if (rechazado_) return false;
    if (txtEdit->Visible()) EscribirEditor();
    return true;
}

void frmPosicionZeduvov::EscribirEditor() {
    vq::FlexGrid& g = *MSFlexGrid1;
    const QString texto = txtEdit->Text();
    txtEdit->hide();
    // A refused value left as it was is dropped, not written by moving away.
    if (std::exchange(rechazado_, std::nullopt) == texto) return;
    const long fila = FilaModelo(g.Row());
    // Cells other than a model row's quantity take the raw text.
    if (g.Col() != kColCantidad || fila < 0) {
        g.SetText(texto);
        return;
    }
    datos.FijarCantidad(size_t(fila), LeerCantidad(texto));
    // The cell then shows the quantity the model kept, not the typed text.
    g.SetText(Texto(datos.Filas()[size_t(fila)].cantidad));
}

void frmPosicionZeduvov::MsflexKey(vq::FlexGrid& grilla, int KeyCode) {
    // Only Delete acts, and only on a model row that has a position; its quantity is cleared in
    // the model and the cell shows 0.
    if (KeyCode != vq::vbKeyDelete) return;
    const long fila = FilaModelo(grilla.Row());
    if (fila < 0 || grilla.TextMatrix(grilla.Row(), kColPosicion).trimmed().isEmpty()) return;
    datos.BorrarCantidad(size_t(fila));
    grilla.SetTextMatrix(grilla.Row(), kColCantidad, QStringLiteral("0"));
}

bool frmPosicionZeduvov::ColEdit(int Col, int Row) const {
    if (Col != kColCantidad) return false;
    const long fila = FilaModelo(Row);
    return fila >= 0 && datos.Filas()[size_t(fila)].Editable();
}

void frmPosicionZeduvov::TextPropiedades(vq::TextBox& Texto, int Columna) {
    const PropiedadesEditor p = PropiedadesColumnaSelector(Columna);
    Texto.DataField = p.dataField;
    // Set only when it changes: setting it again drops the editor's selection.
    if (Texto.MaxLength() != p.maxLength) Texto.SetMaxLength(p.maxLength);
}

void frmPosicionZeduvov::MsflexGridEdt(vq::FlexGrid& grilla, vq::TextBox& Edt, int KeyAscii) {
    const auto decidir = [](const vq::Fallo& f) -> vq::Flujo {
        // Error number 5 lets the next step run; any other error goes to DecidirError labelled
        // MSFLEXGRIDEDT.
        if (f.error.Number() == 5) return vq::Flujo::Seguir();
        return vq::Flujo::DeRespuesta(vq::Util().DecidirError(f.error, QStringLiteral("MSFLEXGRIDEDT")));
    };
    vq::EjecutarPasos(decidir, {
        [&] {
            // A cell that cannot be edited is skipped: the cursor moves down a row, or from the
            // last row to Aceptar.
            if (ColEdit(grilla.Col(), grilla.Row())) return vq::Flujo::Seguir();
            if (grilla.Row() < grilla.Rows() - 1) grilla.SetRow(grilla.Row() + 1);
            else CmdAceptar->setFocus();
            return vq::Flujo::Salir();
        },
        [&] {
            TextPropiedades(Edt, grilla.Col());
            // FiltrarApertura decides whether this key opens the editor at all.
            if (!FiltrarApertura(Edt, KeyAscii)) return vq::Flujo::Salir();
            UbicarEditor(grilla, Edt);
            return vq::Flujo::Seguir();
        },
        [&] { TextoInicialEditor(grilla, Edt, KeyAscii); },
        [&] { DesplazarSiHaceFalta(grilla); },
        [&] { Edt.SetFocus(); },
    });
}

void frmPosicionZeduvov::EditKeyCode(vq::FlexGrid& grilla, vq::TextBox& Edt, int KeyCode, int) {
    const auto decidir = [](const vq::Fallo& f) -> vq::Flujo {
        if (f.error.Number() == 5) return vq::Flujo::Seguir();
        return vq::Flujo::DeRespuesta(vq::Util().DecidirError(f.error, QStringLiteral("EditKeyCode")));
    };
    // The movement is worked out from the current row, the row count and the fixed rows. The
    // editor is then hidden and the grid refocused as the movement says.
    const MovimientoEditor m =
        MovimientoSelector(KeyCode, {grilla.Row(), grilla.Rows(), grilla.FixedRows(), 1, 1});
    vq::EjecutarPasos(decidir, {
        [&] {
            if (m.ocultarEditor) Edt.hide();
            if (m.focoGrilla) grilla.SetFocus();
        },
        [&] {
            // The grid's focus and leave-cell handlers commit the editor first.
            if (m.focoGrilla) vq::UI().DoEvents();
            if (m.fila) grilla.SetRow(*m.fila);
            if (m.columna) grilla.SetCol(*m.columna);
        },
        [&] {
            // Every key except Return calls DesplazarSiHaceFalta after the move.
            if (KeyCode != vq::vbKeyReturn) DesplazarSiHaceFalta(grilla);
        },
    });
}
