// The control's shell: its constituent controls, properties, layout, events
// and the paging keys.
#include "grid/DiRaRiruUDB.h"

#include "data/DB_Dll.h"
#include "grid/ModeloPaginas.h"
#include "platform/tipos/VbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Design sizes, twips.
constexpr long kAltoFiltros = 400;    // the filter bar, above the grid
constexpr long kArribaGrilla = 400;   // the grid's designed top
constexpr long kAltoComandos = 500;   // the command bar
constexpr long kAltoEstado = 300;     // the status bar
constexpr long kAnchoPbar = 1500;

template <class F, class... A>
void Lanzar(const F& evento, A&... args) {
    if (!evento) return;
    F copia = evento;  // the handler may replace itself
    copia(args...);
}

QToolButton* Boton(QWidget* padre, const QString& texto, const QString& consejo) {
    auto* b = new QToolButton(padre);
    b->setText(texto);
    b->setToolTip(consejo);
    b->setAutoRaise(true);
    return b;
}

QMenu* Menu(QWidget* padre, const QString& entrada1, const QString& entrada2) {
    auto* m = new QMenu(padre);
    m->addAction(entrada1)->setData(QStringLiteral("ActualPage"));
    m->addAction(entrada2)->setData(QStringLiteral("AllPage"));
    return m;
}

void Ubicar(QWidget* w, long left, long top, long width, long height) {
    w->setGeometry(vq::TwipsAPixelesX(left), vq::TwipsAPixelesY(top), std::max(0, vq::TwipsAPixelesX(width)),
                   std::max(0, vq::TwipsAPixelesY(height)));
}

// Digits only: the key filter of the page-size box.
class FiltroTamano : public QObject {
public:
    explicit FiltroTamano(DiRaRiruUDB* grilla) : QObject(grilla), grilla_(grilla) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
        auto* k = static_cast<QKeyEvent*>(e);
        int codigo = vq::CodigoTecla(*k), shift = vq::EstadoMayusculas(k->modifiers());
        if (codigo != 0) grilla_->CboRegistros_KeyDown(codigo, shift);
        int ascii = vq::CodigoCaracter(*k);
        if (ascii == 0) return false;
        grilla_->CboRegistros_KeyPress(ascii);
        return ascii == 0;
    }

private:
    DiRaRiruUDB* grilla_;
};

}  // namespace

DiRaRiruUDB::DiRaRiruUDB(QWidget* parent) : QWidget(parent) {
    CrearControles();
    ConectarEventos();
    InitProperties();
    // The marks and the label say what holds from the start.
    MarcarMenu(menuBuscar_, find_);
    MarcarMenu(menuOrden_, order_);
    lblPaginas_->setText(TextoPagina(0, 0));
    // Initialize.
    paginador_.FijarActual(1);
    camposSel_.clear();
    cboRegistros_->setEditText({});
    setEnabled(false);
}

DiRaRiruUDB::~DiRaRiruUDB() = default;

void DiRaRiruUDB::CrearControles() {
    MsFlexGrid = new vq::FlexGrid(this);
    txtEdit = new vq::TextBox(this);
    txtEdit->hide();
    CrearBarraFiltros();
    CrearBarraComandos();
    statusBar1_ = new QLabel(this);
    statusBar1_->setFrameShape(QFrame::StyledPanel);
    pbar_ = new QProgressBar(this);
    pbar_->setRange(0, 100);
    pbar_->setValue(0);
    pbar_->setTextVisible(false);
    aprendizaje_ = new QTimer(this);
    aprendizaje_->setSingleShot(true);
    aprendizaje_->setInterval(0);  // each slice is a few milliseconds: input is served between them
    cmdCancel_ = new QPushButton(QStringLiteral("Cancelar carga..."), this);
    cmdCancel_->hide();
}

void DiRaRiruUDB::CrearBarraFiltros() {
    frmFiltros_ = new QFrame(this);
    auto* fila = new QHBoxLayout(frmFiltros_);
    fila->setContentsMargins(2, 1, 2, 1);
    txtBuscar_ = new vq::TextBox(frmFiltros_);
    cboRegistros_ = new QComboBox(frmFiltros_);
    cboRegistros_->setEditable(true);
    cboRegistros_->setInsertPolicy(QComboBox::NoInsert);
    for (const char* n : {"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "100", "500", "1000", "2000"})
        cboRegistros_->addItem(QString::fromLatin1(n));
    cboRegistros_->lineEdit()->installEventFilter(new FiltroTamano(this));
    cboFiltroCampo_ = new QComboBox(frmFiltros_);
    cboFiltroCampo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* buscar = Boton(frmFiltros_, QStringLiteral("Buscar"), QStringLiteral("BUSCAR"));
    menuBuscar_ = Menu(buscar, QStringLiteral("  Buscar en Página Actual"), QStringLiteral("  Buscar en todas las Páginas"));
    buscar->setMenu(menuBuscar_);
    buscar->setPopupMode(QToolButton::MenuButtonPopup);
    connect(buscar, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick(QStringLiteral("BUSCAR")); });
    connect(menuBuscar_, &QMenu::triggered, this,
            [this](QAction* a) { Toolbar1_ButtonMenuClick(static_cast<int>(menuBuscar_->actions().indexOf(a)) + 1); });
    fila->addWidget(txtBuscar_, 2);
    fila->addWidget(new QLabel(QStringLiteral("Registros:"), frmFiltros_));
    fila->addWidget(cboRegistros_);
    fila->addWidget(new QLabel(QStringLiteral("Buscar por:"), frmFiltros_));
    fila->addWidget(cboFiltroCampo_, 1);
    fila->addWidget(buscar);
    const std::pair<const char*, const char*> botones[] = {
        {"ACTUALIZAR", "Actualizar"}, {"AJUSTACOL", "Ajustar Columnas"}, {"Excel", "Exportar a Excel"}};
    for (const auto& [clave, texto] : botones) {
        auto* b = Boton(frmFiltros_, QString::fromUtf8(texto), QString::fromLatin1(clave));
        const QString k = QString::fromLatin1(clave);
        connect(b, &QToolButton::clicked, this, [this, k] { Toolbar1_ButtonClick(k); });
        fila->addWidget(b);
    }
}

void DiRaRiruUDB::CrearBarraComandos() {
    frmComandos_ = new QFrame(this);
    auto* fila = new QHBoxLayout(frmComandos_);
    fila->setContentsMargins(2, 1, 2, 1);
    fila->addWidget(new QLabel(QStringLiteral("Página:"), frmComandos_));
    cboPagSelect_ = new QComboBox(frmComandos_);
    paginas_ = new ModeloPaginas(cboPagSelect_);
    cboPagSelect_->setModel(paginas_);
    cboPagSelect_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboPagSelect_->setMinimumContentsLength(6);
    connect(cboPagSelect_, &QComboBox::activated, this, [this](int i) { SeleccionarPagina(i); });
    fila->addWidget(cboPagSelect_);
    cmdColumnas_ = new QPushButton(QStringLiteral("Columnas"), frmComandos_);
    cmdColumnas_->hide();
    connect(cmdColumnas_, &QPushButton::clicked, this, &DiRaRiruUDB::cmdColumnas_Click);
    fila->addWidget(cmdColumnas_);
    const std::pair<const char*, void (DiRaRiruUDB::*)()> navegacion[] = {
        {"Primer Página", &DiRaRiruUDB::cmdPrimero_Click}, {"Página Anterior", &DiRaRiruUDB::cmdAnterior_Click},
        {"Página Siguiente", &DiRaRiruUDB::cmdSiguiente_Click}, {"Última Página", &DiRaRiruUDB::cmdUltimo_Click}};
    const char* const flechas[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        auto* b = Boton(frmComandos_, QString::fromLatin1(flechas[i]), QString::fromUtf8(navegacion[i].first));
        connect(b, &QToolButton::clicked, this, navegacion[i].second);
        fila->addWidget(b);
    }
    toolbar2_ = Boton(frmComandos_, QStringLiteral("Orden"), QStringLiteral("Opciones de Ordenamiento"));
    menuOrden_ = Menu(toolbar2_, QStringLiteral("  Ordemaniento Individual"), QStringLiteral("  Ordenamiento Múltiple"));
    toolbar2_->setMenu(menuOrden_);
    toolbar2_->setPopupMode(QToolButton::InstantPopup);
    connect(menuOrden_, &QMenu::triggered, this,
            [this](QAction* a) { Toolbar2_ButtonMenuClick(static_cast<int>(menuOrden_->actions().indexOf(a)) + 1); });
    fila->addWidget(toolbar2_);
    imgOrdenN_ = Boton(frmComandos_, QStringLiteral("N"), QStringLiteral("Orden Natural"));
    imgOrdenAsc_ = Boton(frmComandos_, QStringLiteral("▲"), QStringLiteral("Orden Ascendente"));
    imgOrdenDesc_ = Boton(frmComandos_, QStringLiteral("▼"), QStringLiteral("Orden Descendente"));
    connect(imgOrdenN_, &QToolButton::clicked, this, &DiRaRiruUDB::ImgOrdenN_Click);
    connect(imgOrdenAsc_, &QToolButton::clicked, this, &DiRaRiruUDB::ImgOrdenAsc_Click);
    connect(imgOrdenDesc_, &QToolButton::clicked, this, &DiRaRiruUDB::ImgOrdenDesc_Click);
    for (QToolButton* b : {imgOrdenN_, imgOrdenAsc_, imgOrdenDesc_}) fila->addWidget(b);
    lblPaginas_ = new QLabel(QStringLiteral("        Página        1 de 2"), frmComandos_);
    fila->addWidget(lblPaginas_, 1);
}

void DiRaRiruUDB::ConectarEventos() {
    connect(aprendizaje_, &QTimer::timeout, this, &DiRaRiruUDB::AprenderPaginas);
    vq::FlexGrid& g = *MsFlexGrid;
    g.Click = [this] { Lanzar(GrillaClick); };
    g.DblClick = [this] { Lanzar(GrillaDblClick); };
    g.GotFocus = [this] { Lanzar(GrillaGotFocus); };
    g.LostFocus = [this] { Lanzar(GrillaLostFocus); };
    g.EnterCell = [this] { Lanzar(GrillaEnterCell); };
    g.LeaveCell = [this] { Lanzar(GrillaLeaveCell); };
    g.RowColChange = [this] { Lanzar(GrillaRowColChange); };
    g.KeyPress = [this](int& k) { Lanzar(GrillaKeyPress, k); };
    g.KeyUp = [this](int& k, int& s) { Lanzar(GrillaKeyUp, k, s); };
    g.MouseDown = [this](int& b, int& s, float& x, float& y) { Lanzar(GrillaMouseDown, b, s, x, y); };
    g.KeyDown = [this](int& k, int& s) {
        Lanzar(GrillaKeyDown, k, s);
        TeclaPaginado(k);
    };
    vq::TextBox& t = *txtEdit;
    t.Change = [this] { Lanzar(EditChange); };
    t.Click = [this] { Lanzar(EditClick); };
    t.DblClick = [this] { Lanzar(EditDblClick); };
    t.GotFocus = [this] { Lanzar(EditGotFocus); };
    t.LostFocus = [this] { Lanzar(EditLostFocus); };
    t.KeyDown = [this](int& k, int& s) { Lanzar(EditKeyDown, k, s); };
    t.KeyPress = [this](int& k) { Lanzar(EditKeyPress, k); };
    t.MouseMove = [this](int& b, int& s, float& x, float& y) { Lanzar(EditMouseMove, b, s, x, y); };
    txtBuscar_->KeyDown = [this](int& k, int& s) { txtBuscar_KeyDown(k, s); };
    connect(cboRegistros_, &QComboBox::activated, this, [this] { CboRegistros_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &DiRaRiruUDB::CmdCancel_Click);
}

// A new instance placed on a window: Find and Order go straight into
// storage, without marking their menus.
void DiRaRiruUDB::InitProperties() {
    sql_.clear();
    primaryKey_ = QStringLiteral("ID");
    find_ = 2;
    order_ = 1;
    alignCommandBar_ = 2;
    alignFilterBar_ = 1;
    pageSize_ = 4000;
    formatDate_ = 103;
}

// The paging keys, with the KeyCode the container left. A key that turns
// the page has done its work: the grid must not move on it as well, or the
// new page would start one row (or one screen) in. Going forward the new
// page shows from its first row, going back from its last.
void DiRaRiruUDB::TeclaPaginado(int& KeyCode) {
    vq::FlexGrid& g = *MsFlexGrid;
    const TeclasPaginado::Accion accion = teclas_.Tecla(KeyCode, g.Row(), g.Rows());
    if (accion == TeclasPaginado::Accion::Nada) return;
    const int32_t antes = paginador_.Actual();
    const bool adelante = accion == TeclasPaginado::Accion::Siguiente;
    if (adelante) cmdSiguiente_Click();
    else cmdAnterior_Click();
    if (paginador_.Actual() == antes) return;  // no page that way: the key moves within this one
    KeyCode = 0;
    if (g.Rows() <= g.FixedRows()) return;
    const int fila = adelante ? g.FixedRows() : g.Rows() - 1;
    g.SetRow(fila);
    g.SetTopRow(fila);  // the last row: scrolled only as far as the rows go, so it shows at the bottom
}

DB_Dll& DiRaRiruUDB::Base() {
    if (!dbGrilla_) dbGrilla_ = std::make_unique<DB_Dll>();
    return *dbGrilla_;
}

QString DiRaRiruUDB::EquiCampo(const QString& Campo, int Modo) const { return ::EquiCampo(equivalencias_, Campo, Modo); }

void DiRaRiruUDB::Inicializa() {
    MsFlexGrid->Clear();
    lblPaginas_->setText(TextoPagina(0, 0));
    setEnabled(false);
    txtEdit->SetText({});
    txtEdit->hide();
    SetOrdenSent(3);
}

void DiRaRiruUDB::Vaciar() {
    MsFlexGrid->Clear();
    MsFlexGrid->ClearStructure();
    MsFlexGrid->SetDataSource(nullptr);
    txtEdit->hide();
    txtBuscar_->SetText({});  // no search applies to an empty grid
    aprendizaje_->stop();
    paginador_.Reiniciar();
    paginas_->Fijar(0);
    indicePagina_ = -1;
    lblPaginas_->setText(TextoPagina(0, 0));
}

// ---- Properties: each Let stores the value and tells the host.

void DiRaRiruUDB::Cambio(const QString& clave) { Lanzar(PropertyChanged, clave); }

void DiRaRiruUDB::SetConString(const QString& v) {
    pConnString = v;
    DB_Dll& db = Base();
    if (!db.gOpenFlag) db.OpenServerADODB(false, 3, v, true, true);
    Cambio(QStringLiteral("ConString"));
}

void DiRaRiruUDB::SetSql(const QString& v) {
    sql_ = v + QLatin1Char(' ');
    Cambio(QStringLiteral("SQL"));
}

#define VQ_PROPIEDAD(Set, miembro, Tipo, clave) \
    void DiRaRiruUDB::Set(Tipo v) {             \
        miembro = v;                            \
        Cambio(QStringLiteral(clave));          \
    }
VQ_PROPIEDAD(SetPrimaryKey, primaryKey_, const QString&, "PrimaryKey")
VQ_PROPIEDAD(SetAlignCommandBar, alignCommandBar_, long, "AlignCommandBar")
VQ_PROPIEDAD(SetAlignFilterBar, alignFilterBar_, long, "AlignFilterBar")
VQ_PROPIEDAD(SetPageSize, pageSize_, long, "PageSize")
VQ_PROPIEDAD(SetAnchoColFijo, anchoColFijo_, bool, "AnchoColFijo")
VQ_PROPIEDAD(SetCamposSel, camposSel_, const QString&, "CamposSel")
VQ_PROPIEDAD(SetCampos, campos_, const QString&, "Campos")
VQ_PROPIEDAD(SetOrdinalSel, ordinalSel_, const QString&, "OrdinalSel")
VQ_PROPIEDAD(SetColumnas, columnas_, bool, "Columnas")
VQ_PROPIEDAD(SetOcultarOrdenar, ocultarOrdenar_, bool, "OcultarOrdenar")
VQ_PROPIEDAD(SetOrderBy, orderBy_, const QString&, "OrderBy")
VQ_PROPIEDAD(SetOrdenSent, ordenSent_, int, "OrdenSent")
VQ_PROPIEDAD(SetFormatDate, formatDate_, int, "FormatDate")
#undef VQ_PROPIEDAD

void DiRaRiruUDB::SetFind(int v) {
    find_ = v;
    MarcarMenu(menuBuscar_, v);
    Cambio(QStringLiteral("Find"));
}

void DiRaRiruUDB::SetOrder(int v) {
    order_ = v;
    MarcarMenu(menuOrden_, v);
    Cambio(QStringLiteral("Order"));
}

// The chosen entry begins with "» ", the other loses its mark. A value
// outside 1 and 2 marks nothing.
void DiRaRiruUDB::MarcarMenu(QMenu* menu, int elegido) {
    if (elegido != 1 && elegido != 2) return;
    QAction* si = menu->actions().at(elegido - 1);
    QAction* no = menu->actions().at(elegido == 1 ? 1 : 0);
    si->setText(TextoMarcado(si->text()));
    no->setText(TextoSinMarca(no->text()));
}

// A menu entry chosen by the operator: nothing when it is already marked;
// otherwise it is marked, the other entry unmarked, and the property set.
void DiRaRiruUDB::MenuElegido(QMenu* menu, int indice, int& propiedad, const QString& clave) {
    if (indice != 1 && indice != 2) return;
    QAction* elegida = menu->actions().at(indice - 1);
    if (elegida->text().contains(QStringLiteral("»"))) return;
    elegida->setText(QStringLiteral("» ") + elegida->text().trimmed());
    QAction* otra = menu->actions().at(indice == 1 ? 1 : 0);
    otra->setText(QString(otra->text()).replace(QStringLiteral("» "), QStringLiteral("  ")));
    propiedad = indice;
    Cambio(clave);
}

void DiRaRiruUDB::Toolbar1_ButtonMenuClick(int indice) { MenuElegido(menuBuscar_, indice, find_, QStringLiteral("Find")); }

void DiRaRiruUDB::Toolbar2_ButtonMenuClick(int indice) { MenuElegido(menuOrden_, indice, order_, QStringLiteral("Order")); }

// ---- Stored properties.

void DiRaRiruUDB::ReadProperties(const BolsaPropiedades& b) {
    auto leer = [&b](const char* clave, const vq::Variant& defecto) { return b.value(QString::fromLatin1(clave), defecto); };
    // A value of the wrong type is passed over and the next one read.
    auto paso = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const vq::VbError&) {
        }
    };
    paso([&] { sql_ = leer("SQL", QString()).ToString(); });
    paso([&] { primaryKey_ = leer("PrimaryKey", "ID").ToString(); });
    paso([&] { SetFind(static_cast<int>(leer("Find", 2).ToLong())); });
    paso([&] { SetOrder(static_cast<int>(leer("Order", 1).ToLong())); });
    paso([&] { alignCommandBar_ = static_cast<long>(leer("AlignCommandBar", 2).ToLong()); });
    paso([&] { alignFilterBar_ = static_cast<long>(leer("AlignFilterBar", 1).ToLong()); });
    paso([&] { pageSize_ = static_cast<long>(leer("PageSize", 5).ToLong()); });
    paso([&] { anchoColFijo_ = leer("AnchoColFijo", true).ToBool(); });
    paso([&] { camposSel_ = leer("CamposSel", QString()).ToString(); });
    paso([&] { campos_ = leer("Campos", QString()).ToString(); });
    paso([&] { ordinalSel_ = leer("OrdinalSel", QString()).ToString(); });
    paso([&] { SetColumnas(leer("Columnas", vq::Variant()).ToBool()); });
    paso([&] { SetOrderBy(leer("OrderBy", QString()).ToString()); });
    paso([&] { SetOrdenSent(static_cast<int>(leer("OrdenSent", 0).ToLong())); });
    paso([&] { SetFormatDate(static_cast<int>(leer("FormatDate", 103).ToLong())); });
}

void DiRaRiruUDB::WriteProperties(BolsaPropiedades& b) const {
    auto escribir = [&b](const char* clave, const vq::Variant& v, const vq::Variant& defecto = {}) {
        const QString k = QString::fromLatin1(clave);
        if (!defecto.IsEmpty() && v == defecto) b.remove(k);
        else b.insert(k, v);
    };
    escribir("SQL", sql_, QString());
    escribir("PrimaryKey", primaryKey_, "ID");
    escribir("Find", find_, 2);
    escribir("Order", order_, 1);
    escribir("AlignCommandBar", alignCommandBar_, 2L);
    escribir("AlignFilterBar", alignFilterBar_, 1L);
    escribir("PageSize", pageSize_);
    escribir("AnchoColFijo", anchoColFijo_);
    escribir("CamposSel", camposSel_);
    escribir("Campos", campos_);
    escribir("OrdinalSel", ordinalSel_);
    escribir("Columnas", columnas_);
    escribir("OcultarOrdenar", ocultarOrdenar_);
    escribir("OrderBy", orderBy_);
    escribir("OrdenSent", ordenSent_);
    escribir("FormatDate", formatDate_, 103);
}

// ---- Layout.

long DiRaRiruUDB::Left() const { return vq::PixelesATwipsX(x()); }
long DiRaRiruUDB::Top() const { return vq::PixelesATwipsY(y()); }
long DiRaRiruUDB::Width() const { return vq::PixelesATwipsX(width()); }
long DiRaRiruUDB::Height() const { return vq::PixelesATwipsY(height()); }

void DiRaRiruUDB::Move(long left, long top, long w, long h) {
    Ubicar(this, left, top, w < 0 ? Width() : w, h < 0 ? Height() : h);
    Disponer();  // a hidden control gets its resize event only when shown
}

void DiRaRiruUDB::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Disponer();
}

void DiRaRiruUDB::Disponer() {
    const long W = Width(), H = Height();
    const long altoGrilla = H - 1000 - kAltoEstado, anchoGrilla = W - 100;
    long arribaGrilla = kArribaGrilla;
    long arribaComandos = altoGrilla + 400;
    if (alignCommandBar_ == 1) {
        arribaComandos = 0;
        arribaGrilla = kAltoComandos;
    }
    Ubicar(frmComandos_, 0, arribaComandos, anchoGrilla, kAltoComandos);
    Ubicar(frmFiltros_, 0, alignFilterBar_ == 2 ? altoGrilla + 600 : 0, anchoGrilla, kAltoFiltros);
    Ubicar(MsFlexGrid, 0, arribaGrilla, anchoGrilla, altoGrilla);
    const long arribaEstado = H - kAltoEstado;
    Ubicar(statusBar1_, 0, arribaEstado, W, kAltoEstado);
    const long arribaPbar = arribaEstado + 60, izquierdaPbar = W - kAnchoPbar - 100;
    Ubicar(pbar_, izquierdaPbar, arribaPbar, kAnchoPbar, kAltoEstado - 90);
    Ubicar(cmdCancel_, izquierdaPbar - kAnchoPbar - 100, arribaPbar, kAnchoPbar, kAltoEstado - 90);
}

// ---- Keys and buttons of the filter bar.

void DiRaRiruUDB::txtBuscar_KeyDown(int& KeyCode, int&) {
    if (KeyCode == vq::vbKeyReturn) Buscar();
}

void DiRaRiruUDB::CmdCancel_Click() { cancelarCarga_ = true; }
