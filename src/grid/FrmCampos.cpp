/*
 * Builds the column chooser window and drives its ListaCampos from the operator's clicks. The list
 * is loaded from the public texts the first time the window is shown. After each change the list
 * widget is redrawn from lista_ (Mostrar), and its check marks are read back into lista_ before
 * any step that uses them (Leer). Apply writes the choice into the public texts and hides the
 * window. The close image, Escape and the window manager's close all set Cancelar and hide it.
 */
#include "grid/FrmCampos.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

FrmCampos::FrmCampos(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FrmCampos"));
    setWindowTitle(QStringLiteral("Seleccionar Columnas"));
    CrearControles();
}

void FrmCampos::CrearControles() {
    auto* rejilla = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Seleccionar Columnas"), this);
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    // Mouse tracking and the filter let eventFilter see the pointer enter the title, where the
    // hover frame is turned off.
    Label1->setMouseTracking(true);
    Label1->installEventFilter(this);
    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    auto* marco = new QHBoxLayout(Shape1);
    marco->setContentsMargins(1, 1, 1, 1);
    ImgCancelar = new QToolButton(Shape1);
    ImgCancelar->setText(QStringLiteral("✕"));
    ImgCancelar->setToolTip(QStringLiteral("Cerrar"));
    ImgCancelar->setAutoRaise(true);
    ImgCancelar->installEventFilter(this);
    marco->addWidget(ImgCancelar);
    Shape1->setLineWidth(0);  // the frame shows only while the pointer is on the image
    Label2 = new QLabel(QStringLiteral("Control o Mayúscula para selección Múltiple"), this);
    LstLista = new QListWidget(this);
    // Control or Shift select several rows, as Label2 says; what is applied are the check boxes,
    // not the selection.
    LstLista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ImgSube = new QToolButton(this);
    ImgSube->setArrowType(Qt::UpArrow);
    ImgBaja = new QToolButton(this);
    ImgBaja->setArrowType(Qt::DownArrow);
    CmdAll = new QPushButton(QStringLiteral("Todos"), this);
    CmdAplica = new QPushButton(QStringLiteral("Aplicar"), this);
    rejilla->addWidget(Label1, 0, 0, 1, 2);
    rejilla->addWidget(Shape1, 0, 2, Qt::AlignRight);
    rejilla->addWidget(Label2, 1, 0, 1, 3);
    rejilla->addWidget(LstLista, 2, 0, 3, 2);
    rejilla->addWidget(ImgSube, 2, 2);
    rejilla->addWidget(ImgBaja, 3, 2);
    auto* botones = new QHBoxLayout;
    botones->addWidget(CmdAll);
    botones->addWidget(CmdAplica);
    rejilla->addLayout(botones, 5, 0, 1, 3);
    resize(300, 380);
    connect(CmdAplica, &QPushButton::clicked, this, &FrmCampos::CmdAplica_Click);
    connect(CmdAll, &QPushButton::clicked, this, &FrmCampos::CmdAll_Click);
    connect(ImgSube, &QToolButton::clicked, this, &FrmCampos::ImgSube_Click);
    connect(ImgBaja, &QToolButton::clicked, this, &FrmCampos::ImgBaja_Click);
    connect(ImgCancelar, &QToolButton::clicked, this, &FrmCampos::ImgCancelar_Click);
}

void FrmCampos::Form_Load() {
    // Set first so showEvent loads only once; a later show keeps the list the operator has edited.
    cargada_ = true;
    Cancelar = false;
    lista_.Cargar(gCampos, gCamposSel, gOrdinalSel);
    // gCampos is consumed here, while the chosen columns stay in gCamposSel and gOrdinalSel until
    // an apply overwrites them.
    gCampos.clear();
    Mostrar();
}

void FrmCampos::showEvent(QShowEvent* e) {
    // The load runs before the base handler, so the list is filled when the window first appears;
    // after a direct Form_Load call, showing does not reload.
    if (!cargada_) Form_Load();
    QWidget::showEvent(e);
}

void FrmCampos::Mostrar() {
    LstLista->clear();
    // One checkable row per entry in the same order, so row i of the widget is entry i of lista_,
    // which Leer and Mover rely on.
    for (const EntradaCampo& c : lista_.entradas) {
        auto* item = new QListWidgetItem(c.texto, LstLista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(c.marcado ? Qt::Checked : Qt::Unchecked);
    }
}

void FrmCampos::Leer() {
    // Stops at the shorter of the two counts, so it never indexes past the vector.
    for (int i = 0; i < LstLista->count() && i < static_cast<int>(lista_.entradas.size()); ++i)
        lista_.entradas[static_cast<size_t>(i)].marcado = LstLista->item(i)->checkState() == Qt::Checked;
}

void FrmCampos::CmdAplica_Click() {
    Leer();
    const EleccionCampos r = lista_.Aplicar();
    Cancelar = false;
    gCamposSel = r.camposSel;
    gOrdinalSel = r.ordinalSel;
    gCamposOrden = r.camposOrden;
    hide();
}

void FrmCampos::CmdAll_Click() {
    // The redraw must come before applying: otherwise Leer in CmdAplica_Click would read the old
    // boxes back and undo MarcarTodos.
    lista_.MarcarTodos();
    Mostrar();
    CmdAplica_Click();
}

// Marks are read first because Mostrar rebuilds the widget from lista_ and would drop unsaved
// checks. Example: current row 2 with Subir swaps entries 1 and 2 and selects row 1; with no
// current row nothing moves.
void FrmCampos::Mover(int (ListaCampos::*mover)(int)) {
    const int p = LstLista->currentRow();
    if (p < 0) return;
    Leer();
    const int nueva = (lista_.*mover)(p);
    Mostrar();
    LstLista->setCurrentRow(nueva);
}

void FrmCampos::ImgSube_Click() { Mover(&ListaCampos::Subir); }
void FrmCampos::ImgBaja_Click() { Mover(&ListaCampos::Bajar); }

void FrmCampos::ImgCancelar_Click() {
    Cancelar = true;
    hide();
}

// Closed by the window manager or Escape: the same as the close image.
void FrmCampos::closeEvent(QCloseEvent* e) {
    // The close is refused and the window is only hidden, so the caller can still read Cancelar.
    e->ignore();
    ImgCancelar_Click();
}

void FrmCampos::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) ImgCancelar_Click();
    else QWidget::keyPressEvent(e);
}

// The hover frame: on over the close image, off over the title.
bool FrmCampos::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ImgCancelar && evento->type() == QEvent::Enter) Shape1->setLineWidth(1);
    if ((objeto == ImgCancelar && evento->type() == QEvent::Leave) ||
        (objeto == Label1 && evento->type() == QEvent::Enter))
        Shape1->setLineWidth(0);
    // The base handler decides, so the watched widgets still receive their events.
    return QWidget::eventFilter(objeto, evento);
}
