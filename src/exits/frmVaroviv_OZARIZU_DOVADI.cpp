// The main window: controls, start-up, header modes, numbering, the look-up
// command, the command bar and the end of the program.
#include "exits/frmVaroviv_OZARIZU_DOVADI.h"

#include "app/ModGlobal.h"
#include "app/ModInicio.h"
#include "app/ModSkin.h"
#include "platform/suite/Brimlet.h"
#include "exits/ClsNavegacion.h"
#include "exits/Comprobante.h"
#include "exits/ValidacionCampos.h"
#include "grid/DiRaRiruUDB.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/Colores.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Operador.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

using vq::Flujo;
using vq::Util;

namespace {

// One header box as it is built: `indice` is its slot in TxtFields, `dataField` the field name
// Campo finds it by, `tag` the look-up source (a non-empty tag makes the right button open a
// look-up, and "Fecha" opens none), and `largo` both the maximum length and the basis of the box's
// width.
struct DefinicionCampo {
    int indice;
    const char* dataField;
    const char* tag;
    int largo;
};

// In tab order.
constexpr DefinicionCampo kCampos[] = {
    {7, "SUCURSAL", "", 4},        {1, "NUMERO", "", 8},          {0, "LETRA", "", 1},
    {3, "FECHA", "Fecha", 10},     {8, "IdMotivoStock", "V_TA_MotivoStock", 4},
    {2, "IdDeposito", "V_TA_Deposito", 4},
    {9, "TC_Cpte", "", 4},         {4, "SUCURSAL_Cpte", "", 4},   {5, "NUMERO_Cpte", "", 8},
    {6, "LETRA_Cpte", "", 1},
};

// The only entry Form_Load puts in CmbLista, so the list always shows index 0.
const QString kTipoComprobante = QStringLiteral("TRP - Transferencia entre Posiciones ");

// Replaces the widget's whole style sheet with one background colour, converted through
// vq::ColorQt; the focus handlers switch the header boxes between cyan and white this way.
void Fondo(QWidget* w, long color) {
    w->setStyleSheet(QStringLiteral("background-color: %1;").arg(vq::ColorQt(color).name()));
}

// A header box whose right button runs a look-up (it has a Tag).
bool CajaConConsulta(const QObject* objeto, const std::array<vq::TextBox*, 10>& cajas) {
    // Matches by pointer, so only the ten header boxes can qualify; any other object, the grid's
    // editor included, gives false and keeps its normal context menu.
    for (const vq::TextBox* c : cajas)
        if (c == objeto) return !c->Tag.trimmed().isEmpty();
    return false;
}

}  // namespace

// Controls must exist before ConectarEventos and ConectarGrilla attach handlers to them, and the
// look-up hook gets its default before any event can call CmdConsultar.
frmVaroviv_OZARIZU_DOVADI::frmVaroviv_OZARIZU_DOVADI(const QString& parametros, QWidget* parent)
    : QWidget(parent), parametros_(parametros) {
    setObjectName(QStringLiteral("frmVaroviv_OZARIZU_DOVADI"));
    setWindowTitle(QStringLiteral("Asignacion de Posiciones (ZEDUVOV)"));
    CrearControles();
    ConectarEventos();
    ConectarGrilla();
    Consultar = ConsultarCodigo;
    // An application-wide filter, so the window sees the keys and clicks of every child before
    // that child does; eventFilter then ignores widgets of other windows.
    qApp->installEventFilter(this);
}

// Takes back the filter the constructor installed, so no event is routed to this window while it
// is being torn down.
frmVaroviv_OZARIZU_DOVADI::~frmVaroviv_OZARIZU_DOVADI() { qApp->removeEventFilter(this); }

// ---------------------------------------------------------------- controls

void frmVaroviv_OZARIZU_DOVADI::CrearControles() {
    // CrearEncabezado creates all ten TxtFields; CrearFiltro must follow because it moves four of
    // them into the filter group.
    CrearEncabezado();
    CrearFiltro();
    DiRaRiru1 = new DiRaRiruUDB(this);
    DiRaRiru1->setObjectName(QStringLiteral("DiRaRiru1"));
    Brimlet1 = new vq::Brimlet(this);
    SkinFramework1 = new vq::SkinFramework(this);
    SkinFramework1->setObjectName(QStringLiteral("SkinFramework1"));

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Brimlet1);
    todo->addWidget(FrmEncABEZADO);
    todo->addWidget(FRMfILTRO);
    // Stretch 1 lets the grid take all spare height; the bar and both groups keep their natural
    // size.
    todo->addWidget(DiRaRiru1, 1);
    resize(1000, 680);

    // Tab order runs CmbLista, then the boxes in kCampos order (indices 7, 1, 0, 3, 8, 2, 9, 4, 5,
    // 6), and ends on cmdFiltrar.
    QWidget* anterior = CmbLista;
    for (const DefinicionCampo& d : kCampos) {
        setTabOrder(anterior, TxtFields[d.indice]);
        anterior = TxtFields[d.indice];
    }
    setTabOrder(anterior, cmdFiltrar);
}

void frmVaroviv_OZARIZU_DOVADI::CrearEncabezado() {
    FrmEncABEZADO = new QGroupBox(this);
    for (const DefinicionCampo& d : kCampos) {
        auto* caja = new vq::TextBox(this);
        caja->setObjectName(QStringLiteral("TxtFields_%1").arg(d.indice));
        caja->DataField = QString::fromLatin1(d.dataField);
        caja->Tag = QString::fromLatin1(d.tag);
        caja->SetMaxLength(d.largo);
        // As wide as the longest text the box takes.
        caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QString(d.largo + 2, QLatin1Char('0'))) + 12);
        // Stored by `indice`, not by position in kCampos, so TxtFields[3] is the date box whatever
        // the tab order.
        TxtFields[d.indice] = caja;
    }
    // Movements take the day of the save: the date is shown, not typed.
    TxtFields[3]->setReadOnly(true);
    CmbLista = new QComboBox(FrmEncABEZADO);
    CmbLista->setFont(QFont(QStringLiteral("Courier New")));
    lblDescMotivo = new QLabel(QStringLiteral("..."), FrmEncABEZADO);
    LblDescDeposito = new QLabel(QStringLiteral("..."), FrmEncABEZADO);
    // Label5[0] is the motive label, [1] the date and [2] the deposit; the grid layout below
    // places them by these indices.
    const char* etiquetas[3] = {"Motivo Stock:", "Fecha:", "Deposito:"};
    for (int i = 0; i < 3; ++i) Label5[i] = new QLabel(QString::fromUtf8(etiquetas[i]), FrmEncABEZADO);
    lblTitulo[2] = new QLabel(QStringLiteral("Nº de Comprobante"), FrmEncABEZADO);

    // Row 0 holds the list, the number title, the branch/number/letter boxes and the date; rows 1
    // and 2 hold motive and deposit with their descriptions; column 2 stretches so the
    // descriptions take the spare width.
    auto* g = new QGridLayout(FrmEncABEZADO);
    g->addWidget(CmbLista, 0, 0, 1, 2);
    g->addWidget(lblTitulo[2], 0, 2);
    auto* numero = new QHBoxLayout;
    for (int i : {7, 1, 0}) numero->addWidget(TxtFields[i]);
    g->addLayout(numero, 0, 3);
    g->addWidget(Label5[1], 0, 4);
    g->addWidget(TxtFields[3], 0, 5);
    g->addWidget(Label5[0], 1, 0);
    g->addWidget(TxtFields[8], 1, 1);
    g->addWidget(lblDescMotivo, 1, 2, 1, 4);
    g->addWidget(Label5[2], 2, 0);
    g->addWidget(TxtFields[2], 2, 1);
    g->addWidget(LblDescDeposito, 2, 2, 1, 4);
    g->setColumnStretch(2, 1);
}

void frmVaroviv_OZARIZU_DOVADI::CrearFiltro() {
    FRMfILTRO = new QGroupBox(QStringLiteral("Filtro"), this);
    lblTitulo[0] = new QLabel(QStringLiteral("Comprobante:"), FRMfILTRO);
    cmdFiltrar = new QPushButton(QStringLiteral("&Cargar  >>>"), FRMfILTRO);
    cmdFiltrar->setAutoDefault(false);
    auto* h = new QHBoxLayout(FRMfILTRO);
    h->addWidget(lblTitulo[0]);
    // Indices 9, 4, 5, 6 are TC_Cpte, SUCURSAL_Cpte, NUMERO_Cpte and LETRA_Cpte: the source
    // document typed before Cargar.
    for (int i : {9, 4, 5, 6}) {
        TxtFields[i]->setParent(FRMfILTRO);
        h->addWidget(TxtFields[i]);
    }
    h->addStretch(1);
    h->addWidget(cmdFiltrar);
    // The other six boxes go under the header group, where CrearEncabezado's layout shows them.
    for (int i : {7, 1, 0, 3, 8, 2}) TxtFields[i]->setParent(FrmEncABEZADO);
}

void frmVaroviv_OZARIZU_DOVADI::ConectarEventos() {
    connect(cmdFiltrar, &QPushButton::clicked, this, [this] { cmdFiltrar_Click(); });
    // Choosing another list entry proposes the document number again.
    connect(CmbLista, &QComboBox::currentIndexChanged, this, [this] { ZudozedNumeroComprobante(); });
    Brimlet1->Click = [this](const QString& clave) { Brimlet1_Click(clave); };
    // Each lambda captures its box's index, so one set of handlers serves all ten boxes and knows
    // which one fired.
    for (int i = 0; i < static_cast<int>(TxtFields.size()); ++i) {
        vq::TextBox* c = TxtFields[i];
        c->GotFocus = [this, i] { TxtFields_GotFocus(i); };
        c->LostFocus = [this, i] { TxtFields_LostFocus(i); };
        c->KeyDown = [this, i](int& k, int& s) { TxtFields_KeyDown(i, k, s); };
        c->KeyPress = [this, i](int& k) { TxtFields_KeyPress(i, k); };
        // Only the button is passed on; the mouse position is ignored.
        c->MouseDown = [this, i](int& boton, int&, float&, float&) { TxtFields_MouseDown(i, boton); };
    }
}

// Throws error 9 when no box is bound to the name, so a misspelt field aborts the current step and
// reaches that step's error decision rather than returning a null reference.
vq::TextBox& frmVaroviv_OZARIZU_DOVADI::Campo(const QString& dataField) const {
    const int i = Navegacion().IndiceCampo(dataField, TxtFields);
    if (i < 0) throw vq::VbError(9, QStringLiteral("Subindice fuera del intervalo"), dataField);
    return *TxtFields[i];
}

// ---------------------------------------------------------------- start-up

QString frmVaroviv_OZARIZU_DOVADI::LineaParametros() const {
    // An explicit parameter string wins; empty falls back to the session's command line.
    return parametros_.isEmpty() ? gSesion.LineaComandos : parametros_;
}

// Each step runs in order through EjecutarPasos, with every vq::VbError passed to DecidirError
// under the name "Form_Load"; the later steps rely on the session, recordset and form set up by
// the earlier ones.
void frmVaroviv_OZARIZU_DOVADI::Form_Load() {
    // Set by LeerClaves and read by the last two steps.
    bool hayDeposito = false, hayComprobante = false;
    const auto decidir = [](const vq::VbError& e) { return Util().DecidirError(e, QStringLiteral("Form_Load")); };
    vq::EjecutarPasos(decidir, {
        [&] {
            QString cadena;
            IniciarAplicacion(false, parametros_, cadena, 3, PrepararBuscadorDeSesion);
        },
        [&] { DiRaRiruUDB::MudarColumnasGuardadas(*gDBPrincipal); },
        [&] { CargarSkin(*this); },
        [&] {
            // The blocker keeps clear and addItem from firing currentIndexChanged, so the number
            // is proposed once, explicitly, below.
            const QSignalBlocker bloqueo(CmbLista);
            CmbLista->clear();
            CmbLista->addItem(kTipoComprobante);
            CmbLista->setCurrentIndex(0);
            ZudozedNumeroComprobante();
        },
        [&] {
            LblDescDeposito->setText(QStringLiteral("..."));
            lblDescMotivo->setText(QStringLiteral("..."));
        },
        [&] { LeerClaves(hayDeposito, hayComprobante); },
        [&] {
            QString aux;
            vq::TextBox& motivo = Campo(QStringLiteral("IdMotivoStock"));
            // The default motive comes from the configuration key MOTIVOSTOCKDEFAULT; an unknown
            // code shows "..." as its description.
            motivo.SetText(Cfg(QStringLiteral("MOTIVOSTOCKDEFAULT"), aux, QStringLiteral("DATOS")).trimmed());
            const auto d = BuscadorEn(*gDBPrincipal)(QStringLiteral("V_TA_MotivoStock"), QStringLiteral("IdMotivoStock"),
                                                   motivo.Text());
            lblDescMotivo->setText(d ? *d : QStringLiteral("..."));
        },
        [&] { ConfigurarFormulario(*this); },
        [&] {
            // TablaActiva is also what Inicializa clears the boxes against.
            TablaActiva = QStringLiteral("Stk_Quirsen_Sin_Zudozed");
            AbrirRecordset(TablaActiva);
        },
        [&] { PrepararForm(*this, 0); },
        [&] { Inicializa(); },
        [&] {
            // A deposit from the parameters takes precedence; only without one is the user's
            // deposit looked up.
            if (!hayDeposito) DepositoDelUsuario();
        },
        [&] {
            // With a source document in the parameters the grid loads at once, as if Cargar had
            // been pressed.
            if (hayComprobante) cmdFiltrar_Click();
        },
    });
}

// Reads @TC, @IDCOMPROBANTE and @DEPOSITO; a key that is absent leaves its box as it was.
void frmVaroviv_OZARIZU_DOVADI::LeerClaves(bool& hayDeposito, bool& hayComprobante) {
    const QString linea = LineaParametros();
    if (const auto tc = ValorClave(linea, QStringLiteral("@TC"))) Campo(QStringLiteral("TC_Cpte")).SetText(*tc);
    if (const auto id = ValorClave(linea, QStringLiteral("@IDCOMPROBANTE"))) {
        const IdComprobante partes = PartirIdComprobante(*id);
        Campo(QStringLiteral("SUCURSAL_Cpte")).SetText(partes.sucursal);
        Campo(QStringLiteral("NUMERO_Cpte")).SetText(partes.numero);
        Campo(QStringLiteral("LETRA_Cpte")).SetText(partes.letra);
        hayComprobante = true;
    }
    if (const auto d = ValorClave(linea, QStringLiteral("@DEPOSITO"))) {
        hayDeposito = true;
        // The box gets the code padded to four characters, while the description look-up uses it
        // trimmed.
        const QString codigo = Util().Rellenar(*d, 4);
        const auto descripcion =
            BuscadorEn(*gDBPrincipal)(QStringLiteral("V_TA_Deposito"), QStringLiteral("IdDeposito"), codigo.trimmed());
        LblDescDeposito->setText(descripcion ? *descripcion : QStringLiteral("..."));
        // An unknown deposit is reported but still written into the box, and it still counts as
        // given, so the user's deposit is not looked up.
        if (!descripcion) vq::UI().MsgBox(QStringLiteral("El Deposito Informado es Inexistente"), vq::mb::OKOnly);
        Campo(QStringLiteral("IdDeposito")).SetText(codigo);
    }
}

void frmVaroviv_OZARIZU_DOVADI::DepositoDelUsuario() {
    DB_Dll& db = *gDBPrincipal;
    vq::Recordset rs;
    db.AbrirRecordset(SentenciaDepositoUsuario(db, gUsuarioLogeado), rs, nullptr, 0, 1, -1, true);
    // Leaves the box untouched when the recordset did not open (State 0) or holds no row;
    // otherwise takes the first row's code and description.
    if (rs.State() == 0 || rs.Eof()) return;
    Campo(QStringLiteral("IdDeposito")).SetText(Util().NullAString(rs.Fields()["IdDeposito"].Value()));
    LblDescDeposito->setText(Util().NullAString(rs.Fields()["Descripcion"].Value()));
    db.CierraRecordset(rs);
}

void frmVaroviv_OZARIZU_DOVADI::AbrirRecordset(const QString& tabla) {
    const auto decidir = [](const vq::VbError& e) { return Util().DecidirError(e, QStringLiteral("Abrir Recordset")); };
    // WHERE 1 = 0 returns no rows: rsDatos carries only the table's field list.
    vq::EjecutarPasos(decidir, {[&] {
                          DB_Dll& db = *gDBPrincipal;
                          // The recordset's fields, not a row: on a view that groups,
                          // even one row can cost reading the whole table.
                          db.AbrirRecordset(QStringLiteral("SELECT TOP 1 * FROM ") + tabla +
                                                QStringLiteral(" WHERE 1 = 0"),
                                            rsDatos, &db.gCnn, 2, 3,
                                            -1, true);
                      }});
}

// ---------------------------------------------------------------- modes and numbering

void frmVaroviv_OZARIZU_DOVADI::Inicializa() {
    vq::EjecutarPasosSinAviso({
        [&] {
            // New-document mode: header editable, nothing saved yet.
            ModoAlta = true;
            ModoModificacion = false;
        },
        [&] { Navegacion().LimpiarCampos(TxtFields, TablaActiva, gDBPrincipal->gConnString); },
        [&] { Detalleon(false); },
        [&] { Campo(QStringLiteral("Fecha")).SetText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))); },
        [&] {
            // Cleared before ZudozedNumeroComprobante, which would otherwise keep the old number.
            ComprobanteGrabado = false;
            ZudozedNumeroComprobante();
        },
        [&] { DiRaRiru1->Vaciar(); },
        [&] {
            Brimlet1->SetEstadoBoton1(true);
            cmdFiltrar->setEnabled(true);
            CmbLista->setFocus();
        },
    });
}

// Fills branch, next number and letter for the header; ProponerNumero supplies the number from the
// database.
void frmVaroviv_OZARIZU_DOVADI::ZudozedNumeroComprobante() {
    // A document with saved lines keeps its number.
    if (ComprobanteGrabado) return;
    vq::EjecutarPasosSinAviso({[&] {
        Campo(QStringLiteral("SUCURSAL")).SetText(comprobante::SucursalFija());
        Campo(QStringLiteral("NUMERO")).SetText(ProponerNumero(*gDBPrincipal));
        Campo(QStringLiteral("LETRA")).SetText(comprobante::LetraFija());
    }});
}

// `off` true locks the header and enables the grid; false does the reverse.
void frmVaroviv_OZARIZU_DOVADI::Detalleon(bool off) {
    DiRaRiru1->MsFlexGrid->SetEnabled(off);
    for (vq::TextBox* c : TxtFields) c->SetEnabled(!off);
    CmbLista->setEnabled(!off);
    Brimlet1->SetEstadoBoton8(true);
    Brimlet1->SetEstadoBoton3(off);
    // Buttons 8, 7, 1 and 6 are always on, 4 always off, and 3 follows `off`.
    Brimlet1->SetEstadoBoton7(true);
    // BORRAR: only while a saved document is shown.
    Brimlet1->SetEstadoBoton2(off && ModoModificacion);
    Brimlet1->SetEstadoBoton1(true);
    Brimlet1->SetEstadoBoton4(false);
    Brimlet1->SetEstadoBoton6(true);
}

// ---------------------------------------------------------------- look-up and commands

void frmVaroviv_OZARIZU_DOVADI::CmdConsultar() {
    // CampoActual is set on focus or mouse-down; a focused control that is not a TextBox, or one
    // without a Tag, gets no look-up.
    auto* caja = dynamic_cast<vq::TextBox*>(CampoActual);
    if (!caja || caja->Tag.trimmed().isEmpty()) return;
    const QString tag = caja->Tag.trimmed();
    const auto es = [&](const char* t) { return tag.compare(QLatin1String(t), Qt::CaseInsensitive) == 0; };
    // No date list is offered, and no list at all until a look-up engine is
    // installed: without a chosen value there is nothing to validate.
    if (es("Fecha") || !Consultar) return;
    QString valor;
    if (es("V_MA_ARTICULOS")) {
        // The article look-up writes its result even when empty; the two look-ups below write only
        // a non-empty choice.
        caja->SetText(Consultar(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("IdArticulo")).trimmed());
    } else if (es("V_TA_MotivoStock")) {
        valor = Consultar(QStringLiteral("SELECT IDMOTIVOSTOCK,DESCRIPCION FROM V_TA_MotivoStock ORDER BY DESCRIPCION"),
                          QStringLiteral("IDMOTIVOSTOCK"))
                    .trimmed();
    } else if (es("v_ta_deposito")) {
        valor = Consultar(SentenciaListaDepositos(*gDBPrincipal, gUsuarioLogeado), QStringLiteral("iddeposito")).trimmed();
    }
    if (!valor.isEmpty()) caja->SetText(valor);
    // The chosen value is then validated as if Enter were pressed: header boxes through
    // TxtFields_KeyDown, the grid's editor through DiRaRiru1_EditKeyDown.
    int enter = vq::vbKeyReturn, shift = 0;
    for (int i = 0; i < static_cast<int>(TxtFields.size()); ++i)
        if (TxtFields[i] == caja) return TxtFields_KeyDown(i, enter, shift);
    if (caja == DiRaRiru1->txtEdit) DiRaRiru1_EditKeyDown(enter, shift);
}

void frmVaroviv_OZARIZU_DOVADI::Form_Unload() {
    // closeEvent and direct calls both reach here; only the first call ends the session and quits.
    if (descargada_) return;
    descargada_ = true;
    vq::EjecutarPasos([](const vq::VbError& e) { return Util().DecidirError(e, QStringLiteral("Form_Unload")); },
                      {
                          [&] { FinalizarAplicacion(); },
                          [&] { hide(); },
                          [&] { QCoreApplication::quit(); },
                      });
}

void frmVaroviv_OZARIZU_DOVADI::closeEvent(QCloseEvent* e) {
    Form_Unload();
    // Always accepted: the window cannot refuse to close.
    e->accept();
}

// ---------------------------------------------------------------- keys

void frmVaroviv_OZARIZU_DOVADI::CmbLista_KeyDown(int& KeyCode, int&) {
    // Enter moves to the next field and the arrow keys (vbKeyLeft to vbKeyDown) still work; any
    // other key is zeroed so it cannot change the list.
    if (KeyCode == vq::vbKeyReturn) {
        Navegacion().MoverFoco(KeyCode);
    } else if (KeyCode < vq::vbKeyLeft || KeyCode > vq::vbKeyDown) {
        KeyCode = 0;
    }
    // Runs after every key, so the number is re-proposed unless a saved document holds it.
    ZudozedNumeroComprobante();
}

void frmVaroviv_OZARIZU_DOVADI::CmbLista_KeyPress(int& KeyAscii) {
    // Backspace is dropped in the list.
    if (KeyAscii == vq::vbKeyBack) KeyAscii = 0;
}

// Remembers the box for CmdConsultar, paints it cyan and selects its text so typing replaces it.
void frmVaroviv_OZARIZU_DOVADI::TxtFields_GotFocus(int i) {
    CampoActual = TxtFields[i];
    Fondo(TxtFields[i], vq::vbCyan);
    TxtFields[i]->selectAll();
}

void frmVaroviv_OZARIZU_DOVADI::TxtFields_LostFocus(int i) { Fondo(TxtFields[i], vq::vbWhite); }

// Only the keys Navegacion accepts validate; ErrorValidacion is read after CampoValida has set it.
void frmVaroviv_OZARIZU_DOVADI::TxtFields_KeyDown(int i, int& KeyCode, int&) {
    if (!Navegacion().EsTeclaAceptar(KeyCode)) return;
    CampoValida(*TxtFields[i], true);
    // A recall puts the focus on the lines itself.
    if (!ErrorValidacion && TxtFields[i]->hasFocus()) Navegacion().MoverFoco(KeyCode);
}

void frmVaroviv_OZARIZU_DOVADI::TxtFields_KeyPress(int i, int& KeyAscii) {
    Navegacion().FiltrarTecla(*TxtFields[i], KeyAscii);
    // Enter was already handled in KeyDown; zeroing it keeps it from being typed into the box.
    if (KeyAscii == vq::vbKeyReturn) KeyAscii = 0;
}

void frmVaroviv_OZARIZU_DOVADI::TxtFields_MouseDown(int i, int Button) {
    CampoActual = TxtFields[i];
    // Button 2 is the right button: it opens the box's look-up.
    if (Button == 2) CmdConsultar();
}

void frmVaroviv_OZARIZU_DOVADI::Form_KeyDown(int& KeyCode, int&) {
    // The command bar's keys: the window sees them before the cell editor.
    // Cancelar (F8) and Cerrar (F10) drop a quantity being typed instead.
    constexpr int kTeclasBarra[] = {vq::vbKeyF3, vq::vbKeyF5, vq::vbKeyF6, vq::vbKeyF7};
    // For F3, F5, F6 and F7 the quantity being typed is confirmed first; when ConfirmarEditor
    // refuses it, the key is swallowed and the bar never sees it.
    if (std::find(std::begin(kTeclasBarra), std::end(kTeclasBarra), KeyCode) != std::end(kTeclasBarra) &&
        !ConfirmarEditor()) {
        KeyCode = 0;
        return;
    }
    Brimlet1->ProcesarTecla(KeyCode);
}

bool frmVaroviv_OZARIZU_DOVADI::eventFilter(QObject* objeto, QEvent* evento) {
    const QEvent::Type t = evento->type();
    auto* w = qobject_cast<QWidget*>(objeto);
    // Objects that are not widgets, and widgets of other windows, pass untouched.
    if (!w || w->window() != this) return false;
    const bool entrada = t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride ||
                         t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
                         t == QEvent::MouseButtonDblClick || t == QEvent::Wheel || t == QEvent::InputMethod;
    // Nothing typed or clicked reaches this window while a save or a page
    // load runs, except the grid's own cancel button.
    if (entrada && Ocupada()) return w != DiRaRiru1->CmdCancel();
    // The right button of a look-up box opens the look-up, not the edit menu.
    if (t == QEvent::ContextMenu)
        return static_cast<QContextMenuEvent*>(evento)->reason() == QContextMenuEvent::Mouse &&
               CajaConConsulta(objeto, TxtFields);
    if (t != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(evento);
    // Zero for a key without a suite code; such keys skip the command bar.
    const int codigo = vq::CodigoTecla(*k);
    int tecla = codigo, shift = vq::EstadoMayusculas(k->modifiers());
    // The command bar's shortcut keys act wherever the focus is, and only
    // there. A key without a suite code (' ñ ¿ ( @ ...) is still typed.
    if (codigo != 0) {
        Form_KeyDown(tecla, shift);
        // Form_KeyDown zeroes the code when the bar or the editor check consumed the key.
        if (tecla == 0) return true;
    }
    // Tab and Shift+Tab move the focus before any control's KeyDown sees them.
    if (objeto != CmbLista || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
    int caracter = vq::CodigoCaracter(*k);
    CmbLista_KeyDown(tecla, shift);
    if (caracter) CmbLista_KeyPress(caracter);
    // Swallowed when the handlers zeroed the key or it was Enter (the focus already moved); arrow
    // keys go on to the list itself.
    return tecla == 0 || tecla == vq::vbKeyReturn;
}
