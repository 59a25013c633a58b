// List window: construction, the load sequence, columns, rows with their
// stock colours, the saved column widths and the layout.
#include "lookup/Lib_FrmCons3.h"

#include "app/ModGlobal.h"
#include "lookup/AnchoColumnas.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/Colores.h"
#include "platform/ui/Operador.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using vq::Util;

namespace {

bool Contiene(const QString& texto, const char* palabra) {
    return texto.contains(QLatin1String(palabra), Qt::CaseInsensitive);
}

// autoDefault is off so that a focused button does not take Enter as a press; Enter reaches
// CmdAceptar_Click through eventFilter instead.
QPushButton* Boton(const char* texto, QWidget* padre) {
    auto* b = new QPushButton(QString::fromLatin1(texto), padre);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

Lib_FrmCons3::Lib_FrmCons3(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Consulta..."));
    Label1 = new QLabel(QStringLiteral("CONSULTA"), this);
    ListView1 = new QTreeWidget(this);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);  // no label editing
    ListView1->setColumnCount(0);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);
    // Keys typed while the list has focus go through eventFilter, which passes them on as typing
    // in the active search box.
    ListView1->installEventFilter(this);
    picFields = new QWidget(this);
    // The strip is one combo box tall and has no layout of its own: UbicarCajas places each search
    // box by geometry under its column.
    picFields->setFixedHeight(QComboBox().sizeHint().height());
    Frame1 = new QWidget(this);
    CmdAceptar = Boton("&Aceptar", Frame1);
    CmdCancelar = Boton("&Cancelar", Frame1);
    CmdNueva = Boton("&Nueva Busqueda", Frame1);
    CmdNuevo = Boton("N&uevo", Frame1);
    cmdTodos = Boton("&Marcar", Frame1);
    auto* botones = new QHBoxLayout(Frame1);
    botones->addWidget(CmdAceptar);
    botones->addWidget(cmdTodos);
    botones->addWidget(CmdNuevo);
    botones->addStretch();
    botones->addWidget(CmdCancelar);
    botones->addStretch();
    botones->addWidget(CmdNueva);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(ListView1, 1);
    v->addWidget(picFields);
    v->addWidget(Frame1);
    // Creates the first search box up front, so Caja(0) exists before any load and can take the
    // focus or FiltroInicial.
    Caja(0);

    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(CmdNueva, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });
    connect(CmdNuevo, &QPushButton::clicked, this, [this] { CmdNuevo_Click(); });
    connect(cmdTodos, &QPushButton::clicked, this, [this] { cmdTodos_Click(); });
    // A double-click accepts the row exactly as the Aceptar button does.
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { CmdAceptar_Click(); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int c) { ListView1_ColumnClick(c); });
    // Resizing a column or scrolling sideways moves the boxes so each one stays under its own
    // column.
    connect(ListView1->header(), &QHeaderView::sectionResized, this, [this] { UbicarCajas(); });
    connect(ListView1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { UbicarCajas(); });
}

Lib_FrmCons3::~Lib_FrmCons3() = default;

// Uses the main database unless UsarUDBC is set; the second object is created on first use and
// then kept for the window's life. Form_Unload clears UsarUDBC, so the next load goes back to the
// main database.
DB_Dll& Lib_FrmCons3::Base() {
    if (!UsarUDBC) return *gDBPrincipal;
    if (!udbc_) udbc_ = std::make_unique<DB_Dll>();
    return *udbc_;
}

// Grows CmbSearch on demand up to index i. For example, Caja(3) with two boxes present creates
// boxes 2 and 3. Each box captures its own index for its handlers, and the tab order chains the
// boxes in the order they were created.
QComboBox* Lib_FrmCons3::Caja(int i) {
    while (static_cast<int>(CmbSearch.size()) <= i) {
        const int indice = static_cast<int>(CmbSearch.size());
        auto* c = new QComboBox(picFields);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
        c->installEventFilter(this);
        // Every edit runs the incremental find of this box's column.
        connect(c, &QComboBox::editTextChanged, this, [this, indice] { CmbSearch_Change(indice); });
        connect(c, &QComboBox::activated, this, [this, indice] { CmbSearch_Change(indice); });
        if (indice > 0) setTabOrder(CmbSearch.back(), c);
        CmbSearch.push_back(c);
    }
    return CmbSearch[static_cast<size_t>(i)];
}

// Only the first call loads; later calls do nothing. Calling Form_Load directly reloads.
void Lib_FrmCons3::Cargar() {
    if (cargada_) return;
    cargada_ = true;
    Form_Load();
}

int Lib_FrmCons3::Filas() const { return ListView1->topLevelItemCount(); }
QTreeWidgetItem* Lib_FrmCons3::Fila(int i) const { return ListView1->topLevelItem(i); }

// Turning check mode on gives Unchecked only to rows without a state, so existing marks are kept.
// Turning it off removes the state, and the box goes with it.
void Lib_FrmCons3::FijarCheckBoxes(bool v) {
    CheckBoxes = v;
    for (int i = 0; i < Filas(); ++i) {
        QTreeWidgetItem* it = Fila(i);
        if (v) {
            if (it->data(0, Qt::CheckStateRole).isNull()) it->setCheckState(0, Qt::Unchecked);
        } else {
            it->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
}

// ---------------------------------------------------------------- load

void Lib_FrmCons3::Form_Load() {
    // The steps run in order and report errors under FORM_LOAD. A blank statement ends the
    // sequence after the list is cleared, so no recordset is opened and no columns are built.
    vq::EjecutarPasos([](const vq::VbError& e) { return ProcesarError(e, QStringLiteral("FORM_LOAD")); }, {
        [&] { EsConsultaArticulos = Contiene(sql, "articulos"); },
        [&] { Valores = QStringList(); Cantidades = QStringList(); },
        [&] {
            // Clearing the rows leaves the old columns and boxes in place until Encolumnar
            // rebuilds them.
            ListView1->clear();
            QFont f = ListView1->font();
            f.setBold(true);
            f.setPointSize(10);
            ListView1->setFont(f);
        },
        [&] { return sql.trimmed().isEmpty() ? vq::Flujo::Salir() : vq::Flujo::Seguir(); },
        [&] { sql += QLatin1Char(' '); },
        [&] { TablaConsulta = TablaDeSentencia(sql); },
        [&] {
            // Only the first load records SqlInicial. F5 filters and date sorts change sql, and
            // CmdNueva_Click returns to this statement.
            if (SqlInicial.isEmpty()) SqlInicial = sql;
            // filtro_ follows the statement now listed, so FiltrarSentenciaLista builds the next
            // filter on it.
            filtro_.SqlActual = sql;
        },
        [&] { Base().AbrirRecordset(sql, rsConsulta, nullptr, 0, 1, -1, true); },
        [&] { FijarCheckBoxes(CheckBoxes); },
        [&] { Encolumnar(); Leer(1, false); },
        [&] {
            // The order the rows now show, which the first column click reverses.
            ascendente_ = OrdenarPorLwv || !OrdenDescendente(sql);
            // The indicator shows only when the view itself sorted the rows on the first column.
            ListView1->header()->setSortIndicatorShown(OrdenarPorLwv);
            if (OrdenarPorLwv) ListView1->sortItems(0, Qt::AscendingOrder);
        },
        [&] { if (!FiltroInicial.trimmed().isEmpty()) Caja(0)->setEditText(FiltroInicial); },
        [&] { Base().CierraRecordset(rsConsulta); rsConsulta = vq::Recordset(); },
        [&] { LeerAnchoColumnas(); },
        [&] { CalcularAncho(); },
    });
}

// Builds one column and one search box per field. The width is the field's defined size in
// characters, clamped to 1..60, measured as that many X in the list font and converted to twips.
// For example, a field of size 200 gets 60 X and a size of 0 gets 1. Type 6 and 131 fields get 12.
void Lib_FrmCons3::Encolumnar() {
    try {
        ListView1->setColumnCount(0);
        const vq::Fields f = rsConsulta.Fields();
        const int n = static_cast<int>(f.Count());
        QStringList titulos;
        std::vector<long> anchos;
        // Only article views get the price headers renamed.
        const bool articulos = Contiene(sql, "V_MA_ARTICULOS") || Contiene(sql, "STK_MA_ARTICULOS");
        for (int i = 0; i < n; ++i) {
            const vq::Field c = f.Item(i);
            long w = c.DefinedSize();
            if (c.Type() == 6 || c.Type() == 131) w = 12;
            QComboBox* caja = Caja(i);
            // The box keeps its field name, and F5 filters the statement on it.
            caja->setProperty("campo", c.Name());
            caja->setVisible(true);
            if (w >= 60) w = 60;
            if (w < 1) w = 1;
            QString titulo = c.Name();
            // In article lists PRECIO1..PRECIO8 show a configured name, e.g. PRECIO3 shows
            // Cfg("NOM_PCLASE3").
            static const QRegularExpression precio(QStringLiteral("^PRECIO([1-8])$"),
                                                   QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m = precio.match(c.Name());
            if (articulos) {
                if (m.hasMatch()) titulo = Cfg(QStringLiteral("NOM_PCLASE") + m.captured(1));
            } else if (ValoresDefault.compare(QLatin1String("@10"), Qt::CaseInsensitive) == 0) {
                w += 10;
            }
            titulos << titulo;
            anchos.push_back(vq::PixelesATwipsX(QFontMetrics(ListView1->font()).horizontalAdvance(QString(w, u'X'))));
        }
        // Hides the boxes left over from an earlier load that had more columns.
        for (size_t i = static_cast<size_t>(n); i < CmbSearch.size(); ++i) CmbSearch[i]->setVisible(false);
        ListView1->setColumnCount(n);
        ListView1->setHeaderLabels(titulos);
        for (int i = 0; i < n; ++i) FijarAnchoTwips(i, anchos[static_cast<size_t>(i)]);
    } catch (const vq::VbError& e) {
        vq::UI().MsgBox(e.Description());
    }
}

// Both arguments are ignored: all rows are read to the end. A closed recordset (State not 1) or an
// empty one (Bof) leaves FilasLeidas at 0.
void Lib_FrmCons3::Leer(long, bool) {
    FilasLeidas = 0;
    if (rsConsulta.State() != 1 || rsConsulta.Bof()) return;
    const auto decidir = [](const vq::VbError& e) { return ProcesarError(e, QStringLiteral("FORM_LOAD")); };
    while (!rsConsulta.Eof()) {
        ++FilasLeidas;
        const vq::FinRutina fin = vq::EjecutarPasos(decidir, {
            [&] { AgregarFila(); },
            [&] { rsConsulta.MoveNext(); },
        });
        // When the error handler abandons a row, reading stops there. FilasLeidas still counts
        // that row.
        if (fin == vq::FinRutina::Abandonada) break;
    }
}

// Reads the reorder point and the stock, each divided by 10000. NivelStock's level, counted from
// 1, picks one of the four StkNivel values. An empty, null or blank level means no colour (-1).
long Lib_FrmCons3::ColorFila() {
    try {
        const vq::Fields f = rsConsulta.Fields();
        const double p = Util().ANumero(Util().NullAString(f.Item("PUNTOPEDIDO").Value())) / 10000.0;
        const double s = Util().ANumero(Util().NullAString(f.Item("Stock").Value())) / 10000.0;
        const vq::Variant* niveles[] = {&StkNivel1, &StkNivel2, &StkNivel3, &StkNivel4};
        const vq::Variant& n = *niveles[NivelStock(p, s) - 1];
        if (n.IsEmpty() || n.IsNull() || n.ToString().trimmed().isEmpty()) return -1;
        return static_cast<long>(n.ToLong());
    } catch (const vq::VbError&) {
        return -1;  // no reorder point or stock column: no colour
    }
}

void Lib_FrmCons3::AgregarFila() {
    // Only article queries look for a stock colour.
    const long color = EsConsultaArticulos ? ColorFila() : -1;
    const vq::Fields f = rsConsulta.Fields();
    ItemActual = new QTreeWidgetItem(ListView1);
    // The first column is trimmed; the others go through Rellenar.
    ItemActual->setText(0, Util().NullAString(f.Item(0).Value()).trimmed());
    if (CheckBoxes) {
        bool marcada = false;
        if (!ValoresDefault.isEmpty()) {
            try {
                const QString v = Util().NullAString(f.Item(CampoDevuelto).Value()).trimmed();
                // This is a case-insensitive substring test on ValoresDefault: with "10,20", a
                // value of "10" is ticked. If CampoDevuelto names no column, the error is
                // swallowed and the row stays unticked.
                marcada = ValoresDefault.contains(v, Qt::CaseInsensitive);
            } catch (const vq::VbError&) {
            }
        }
        ItemActual->setCheckState(0, marcada ? Qt::Checked : Qt::Unchecked);
    }
    for (int i = 1; i < f.Count(); ++i) ItemActual->setText(i, Util().Rellenar(Util().NullAString(f.Item(i).Value())));
    // The colour also needs MuestraStock set to "SI"; then every cell of the row gets it, in bold.
    if (color >= 0 && MuestraStock.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0) {
        QFont negrita = ListView1->font();
        negrita.setBold(true);
        for (int i = 0; i < f.Count(); ++i) {
            ItemActual->setForeground(i, vq::ColorQt(color));
            ItemActual->setFont(i, negrita);
        }
    }
}

// ---------------------------------------------------------------- widths and layout

long Lib_FrmCons3::AnchoTwips(int col) const { return vq::PixelesATwipsX(ListView1->columnWidth(col)); }
// Widths are kept and saved in twips; only the view works in pixels.
void Lib_FrmCons3::FijarAnchoTwips(int col, long twips) { ListView1->setColumnWidth(col, vq::TwipsAPixelesX(twips)); }

// Each box's x is its section's position, minus the horizontal scroll, plus the viewport's offset
// inside the list. Its width is the section's width less 50 twips, with at least 20 pixels.
void Lib_FrmCons3::UbicarCajas() {
    const int desplazado = ListView1->horizontalScrollBar()->value();
    const int margen = ListView1->viewport()->x();
    for (int i = 0; i < ListView1->columnCount() && i < static_cast<int>(CmbSearch.size()); ++i) {
        QHeaderView* h = ListView1->header();
        CmbSearch[static_cast<size_t>(i)]->setGeometry(h->sectionPosition(i) - desplazado + margen, 0,
                                                       std::max(20, h->sectionSize(i) - vq::TwipsAPixelesX(50)),
                                                       picFields->height());
    }
}

// Sizes the window to the columns. The list is the total width plus 360 twips. If that plus 360
// fits the screen, the window is the list plus 280; otherwise it is the screen less 480. Example:
// total 6000 on a 19200-twip screen gives a list of 6360; 6720 fits, so the window is 6640 twips.
// The height is kept. 15360 is used when there is no primary screen.
void Lib_FrmCons3::CalcularAncho() {
    long total = 0;
    for (int i = 0; i < ListView1->columnCount(); ++i) total += AnchoTwips(i);
    UbicarCajas();
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    const long anchoPantalla = pantalla ? vq::PixelesATwipsX(pantalla->availableGeometry().width()) : 15360;
    const long lista = total + 360;
    const long ventana = lista + 360 < anchoPantalla ? lista + 280 : anchoPantalla - 480;
    resize(std::max(vq::TwipsAPixelesX(ventana), 300), height());
}

void Lib_FrmCons3::LeerAnchoColumnas() {
    const QString ruta = RutaAnchoColumnas();
    // With no widths file, the load's computed widths stay.
    if (!ExisteArchivo(ruta)) return;
    // TablaConsulta takes its widths key here, and GrabarAnchoColumnas saves under the same key.
    // This happens only when the file exists.
    TablaConsulta = ClaveAnchos(TablaConsulta);
    // Each stored list is applied in turn, so a later one wins. Entries beyond the columns are
    // ignored, and columns beyond the entries keep their width.
    for (const std::vector<long>& anchos : LeerAnchos(ruta, TablaConsulta))
        for (int i = 0; i < ListView1->columnCount() && i < static_cast<int>(anchos.size()); ++i)
            FijarAnchoTwips(i, anchos[static_cast<size_t>(i)]);
    UbicarCajas();
}

void Lib_FrmCons3::GrabarAnchoColumnas() {
    // Widths are written only when the caller set GrabarCfg.
    if (!GrabarCfg) return;
    std::vector<long> anchos;
    for (int i = 0; i < ListView1->columnCount(); ++i) anchos.push_back(AnchoTwips(i));
    GrabarAnchos(RutaAnchoColumnas(), TablaConsulta, anchos);
}

void Lib_FrmCons3::Form_Unload() {
    // Resets the second-database flag so the next Base() call uses the main database again.
    UsarUDBC = false;
    try {
        // The widths are read before the rows are cleared; clearing the rows keeps the columns.
        GrabarAnchoColumnas();
        ListView1->clear();
    } catch (const vq::VbError& e) {
        vq::UI().MsgBox(e.Description(), vq::mb::Critical, QStringLiteral("Aviso al Operador"));
    }
}
