/*
 * Shows the rows of a query as a tree of codes in a dialog and hands back the node the operator
 * picks or the nodes they tick. Form_Load empties the tree and then builds it in one of two ways:
 * from the fixed families statement, where each row names its parent code in a third column, or
 * from any other statement by key prefixes. Every node goes through Agregar, which keeps nodos_
 * (add order) and porClave_ (case-folded key) in step with the widget. Keys are "A" plus the row's
 * code, and the root is "A" itself. Aceptar fills ValorDevuelto or Valores, and Cancelar clears
 * them.
 */
#include "lookup/Lib_FrmCons3Tree.h"

#include "app/ModGlobal.h"
#include "lookup/ReglasLista.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/Operador.h"
#include "platform/ui/Teclas.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The third column is the parent: the greatest IdFamilia below the row's own whose trimmed length
// is shorter. A top-level row gets NULL there, which LeerFilas turns into "", so its parent key is
// "A", the root. Rows are sorted by IdFamilia, so a parent, being smaller, is always read before
// its children.
const QString kFamilias = QStringLiteral(
    "SELECT     TOP 100 PERCENT IdFamilia, Descripcion, "
    "(SELECT     TOP 1 idfamilia FROM @Admin_v_ta_familias a  "
    " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia)))) "
    " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' ORDER BY IdFamilia");

// Sends a step's error to ProcesarError under the routine's name and returns its answer to
// EjecutarPasos.
int Decidir(const vq::VbError& e, const char* rutina) { return ProcesarError(e, QString::fromLatin1(rutina)); }

// The check ignores case. A statement rewritten by F5 still contains the view name, so a reload
// keeps the families builder.
bool EsFamilias(const QString& sql) { return sql.contains(QLatin1String("v_ta_familias"), Qt::CaseInsensitive); }

}  // namespace

Lib_FrmCons3Tree::Lib_FrmCons3Tree(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Consulta..."));
    TreeV = new QTreeWidget(this);
    TreeV->setHeaderHidden(true);
    TreeV->setColumnCount(1);
    // The filter sits on both the tree and the search box, so Enter in either one accepts.
    TreeV->installEventFilter(this);
    CmbSearch = new QLineEdit(this);
    CmbSearch->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    CmbSearch->installEventFilter(this);
    CmdNueva = new QPushButton(QStringLiteral("&Nueva Busqueda"), this);
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    // Without auto-default a button cannot take Enter. Return is then handled only in eventFilter.
    for (QPushButton* b : {CmdNueva, CmdCancelar, CmdAceptar}) b->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addWidget(CmdAceptar);
    botones->addStretch();
    botones->addWidget(CmdCancelar);
    botones->addStretch();
    botones->addWidget(CmdNueva);
    auto* v = new QVBoxLayout(this);
    v->addWidget(TreeV, 1);
    v->addWidget(CmbSearch);
    v->addLayout(botones);
    resize(500, 450);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(CmdNueva, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });
    connect(TreeV, &QTreeWidget::itemDoubleClicked, this, [this] { CmdAceptar_Click(); });
    connect(CmbSearch, &QLineEdit::textEdited, this, [this] { CmbSearch_Change(); });
    // setCheckState inside Agregar and Propagar also emits itemChanged. propagando_ lets only the
    // operator's own ticks cascade.
    connect(TreeV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) {
        if (!propagando_ && CheckBoxes) TreeV_NodeCheck(n);
    });
}

QString Lib_FrmCons3Tree::Clave(const QTreeWidgetItem* n) { return n->data(0, Qt::UserRole).toString(); }

// ---------------------------------------------------------------- building

void Lib_FrmCons3Tree::Form_Load() {
    // Each load starts Valores as an empty list, so the ticks of an earlier accept are dropped.
    vq::EjecutarPasos([](const vq::VbError& e) { return Decidir(e, "FORM_LOAD"); }, {
        [&] { Valores = QStringList(); },
        [&] { Vaciar(); },
        [&] {
            if (EsFamilias(sql)) ArmarTreeVFamilias();
            else ArmarTreeVAutomatico();
        },
    });
}

// Case folding makes "a01" and "A01" the same key, and a second add of either throws a
// duplicate-key error.
QString Lib_FrmCons3Tree::ClaveIndice(const QString& clave) { return clave.toCaseFolded(); }

QTreeWidgetItem* Lib_FrmCons3Tree::NodoDeClave(const QString& clave) const {
    return porClave_.value(ClaveIndice(clave), nullptr);
}

QTreeWidgetItem* Lib_FrmCons3Tree::Agregar(QTreeWidgetItem* padre, const QString& clave, const QString& texto) {
    // A duplicate key aborts the builder's step, and its error goes to Decidir.
    if (NodoDeClave(clave))
        throw vq::VbError(35602, QStringLiteral("La clave no es unica en la coleccion"), QStringLiteral("TreeView"));
    // Setting text and check state on an item already in the tree emits itemChanged. The flag
    // keeps those changes from cascading.
    propagando_ = true;
    auto* n = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(TreeV);
    n->setText(0, texto);
    n->setData(0, Qt::UserRole, clave);
    if (CheckBoxes) n->setCheckState(0, Qt::Unchecked);
    propagando_ = false;
    nodos_.push_back(n);
    porClave_.insert(ClaveIndice(clave), n);
    return n;
}

void Lib_FrmCons3Tree::Vaciar() {
    TreeV->clear();
    nodos_.clear();
    porClave_.clear();
}

QTreeWidgetItem* Lib_FrmCons3Tree::Preparar() {
    Vaciar();
    // Rows with an empty parent code, and every prefix search, end at this key.
    QTreeWidgetItem* raiz = Agregar(nullptr, QStringLiteral("A"), QStringLiteral("Consulta..."));
    raiz->setExpanded(true);
    return raiz;
}

bool Lib_FrmCons3Tree::LeerFilas(const QString& sentencia, std::vector<QStringList>& filas) {
    vq::Recordset rs;
    // A statement that fails to open or returns no rows gives false. The builder then stops with
    // only the root shown.
    gDBPrincipal->AbrirRecordset(sentencia, rs, &gDBPrincipal->gCnn, 0, 1, -1, true);
    if (rs.State() != 1 || (rs.Bof() && rs.Eof())) return false;
    const vq::Fields f = rs.Fields();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QStringList fila;
        for (int i = 0; i < f.Count(); ++i) {
            const vq::Variant v = f.Item(i).Value();
            // A NULL column becomes "", so a missing parent code maps to the root.
            fila << (v.IsNull() ? QString() : v.ToString());
        }
        filas.push_back(fila);
    }
    gDBPrincipal->CierraRecordset(rs);
    return true;
}

void Lib_FrmCons3Tree::ArmarTreeVFamilias() {
    std::vector<QStringList> filas;
    size_t i = 0;
    vq::EjecutarPasos([](const vq::VbError& e) { return Decidir(e, "ArmarTreeVAutomatico"); }, {
        [&] { Preparar(); },
        [&] { sql = kFamilias; },
        [&] { return LeerFilas(sql, filas) ? vq::Flujo::Seguir() : vq::Flujo::Salir(); },
        [&] {
            for (; i < filas.size(); ++i) {
                const QStringList& r = filas[i];
                // Example: the row ("0102", "Caja", "01") looks up "A01" and adds "A0102" with the
                // text "0102 - Caja". If the parent is not there yet, error 35601 is thrown.
                QTreeWidgetItem* p = NodoDeClave(QStringLiteral("A") + r.value(2));
                if (!p) throw vq::VbError(35601, QStringLiteral("No se encontro el elemento"), QStringLiteral("TreeView"));
                Agregar(p, QStringLiteral("A") + r.value(0), r.value(0) + QStringLiteral(" - ") + r.value(1));
            }
        },
    });
}

void Lib_FrmCons3Tree::ArmarTreeVAutomatico() {
    std::vector<QStringList> filas;
    size_t i = 0;
    vq::EjecutarPasos([](const vq::VbError& e) { return Decidir(e, "ArmarTreeVAutomatico"); }, {
        [&] { Preparar(); },
        [&] { return LeerFilas(sql, filas) ? vq::Flujo::Seguir() : vq::Flujo::Salir(); },
        [&] {
            for (; i < filas.size(); ++i) {
                // The parent is the node of the longest key the new key starts
                // with; the root "A" always is one.
                const QString clave = QStringLiteral("A") + filas[i].value(0);
                QTreeWidgetItem* padre = nullptr;
                // Example: for the code "0102", the loop tries "A0102", then "A010", then "A01",
                // and stops at the first key already present.
                for (qsizetype largo = clave.size(); !padre && largo > 0; --largo) padre = NodoDeClave(clave.left(largo));
                Agregar(padre, clave, filas[i].value(0) + QStringLiteral(" - ") + filas[i].value(1));
            }
        },
    });
}

void Lib_FrmCons3Tree::Form_Unload() {
    try {
        Vaciar();
    } catch (const vq::VbError& e) {
        vq::UI().MsgBox(e.Description(), vq::mb::Critical, QStringLiteral("Aviso al Operador"));
    }
}

// ---------------------------------------------------------------- operator

bool Lib_FrmCons3Tree::eventFilter(QObject* obj, QEvent* ev) {
    // Only key presses are handled here; every other event goes to the base class.
    if (ev->type() != QEvent::KeyPress) return QDialog::eventFilter(obj, ev);
    auto* k = static_cast<QKeyEvent*>(ev);
    int codigo = vq::CodigoTecla(*k);
    // Return accepts from either widget and is consumed.
    if (codigo == vq::vbKeyReturn) {
        CmdAceptar_Click();
        return true;
    }
    // Navigation keys in the search box are consumed. The first press only moves focus to the
    // tree, through CmbSearch_KeyDown.
    if (obj == CmbSearch && (codigo == vq::vbKeyF5 || codigo == vq::vbKeyDown || codigo == vq::vbKeyUp ||
                             codigo == vq::vbKeyPageDown || codigo == vq::vbKeyPageUp)) {
        CmbSearch_KeyDown(codigo, vq::EstadoMayusculas(k->modifiers()));
        return true;
    }
    return QDialog::eventFilter(obj, ev);
}

// Esc goes through Cancelar, so it clears the results as well as hiding the window.
void Lib_FrmCons3Tree::reject() { CmdCancelar_Click(); }

void Lib_FrmCons3Tree::CmbSearch_KeyDown(int& KeyCode, int) {
    if (KeyCode == vq::vbKeyF5) {
        // F5 adds a "Descripcion like" condition with the typed text to sql, clears the box and
        // rebuilds through Form_Load.
        vq::EjecutarPasosSinAviso({
            [&] { sql = FiltrarSentenciaArbol(sql, CmbSearch->text()); },
            [&] { CmbSearch->clear(); },
            [&] { Form_Load(); },
        });
    } else if (KeyCode == vq::vbKeyDown || KeyCode == vq::vbKeyUp || KeyCode == vq::vbKeyPageDown ||
               KeyCode == vq::vbKeyPageUp) {
        TreeV->setFocus();
    }
}

// A node's text is its code, " - " and its description; a code may hold
// hyphens of its own ("A-01-3"), so the text is split after the node's code.
void Lib_FrmCons3Tree::PartesNodo(const QTreeWidgetItem* n, QString& codigo, QString& descripcion) {
    static const QString kSeparador = QStringLiteral(" - ");
    const QString texto = n->text(0);
    const QString propio = Clave(n).mid(1);
    // Example: key "A01-2" with text "01-2 - Caja" gives the cut 4, so the code is "01-2" and the
    // description "Caja". The root has key "A" and text "Consulta...", which has no separator, so
    // its code is empty.
    qsizetype corte = texto.startsWith(propio + kSeparador) ? propio.size() : texto.indexOf(kSeparador);
    if (corte < 0) {
        codigo.clear();
        descripcion = texto.trimmed();
        return;
    }
    codigo = texto.left(corte).trimmed();
    descripcion = texto.mid(corte + kSeparador.size()).trimmed();
}

void Lib_FrmCons3Tree::CmbSearch_Change() {
    const QString t = CmbSearch->text();
    // Nodes are tried in add order and the first match wins. Empty text matches the root, whose
    // code is empty.
    for (QTreeWidgetItem* n : nodos_) {
        QString codigo, desc;
        PartesNodo(n, codigo, desc);
        if (codigo.startsWith(t, Qt::CaseInsensitive) || desc.startsWith(t, Qt::CaseInsensitive)) {
            TreeV->setCurrentItem(n);
            n->setSelected(true);
            TreeV->scrollToItem(n);
            return;
        }
    }
}

void Lib_FrmCons3Tree::Propagar(QTreeWidgetItem* nodo, int nivel) {
    // Calls from level 1 to level 6 set children, so the state reaches six levels below the ticked
    // node.
    if (nivel > 6) return;
    for (int i = 0; i < nodo->childCount(); ++i) {
        QTreeWidgetItem* h = nodo->child(i);
        // Each child copies its parent's current state. Ancestors of the ticked node are left
        // unchanged.
        h->setCheckState(0, nodo->checkState(0));
        Propagar(h, nivel + 1);
    }
}

void Lib_FrmCons3Tree::TreeV_NodeCheck(QTreeWidgetItem* nodo) {
    propagando_ = true;
    Propagar(nodo, 1);
    propagando_ = false;
}

void Lib_FrmCons3Tree::CmdAceptar_Click() {
    const auto es = [&](const char* c) { return CampoDevuelto.compare(QLatin1String(c), Qt::CaseInsensitive) == 0; };
    // Finds the code in the table's field and reads the CampoDevuelto column of the found row. It
    // gives false when the code is not found.
    const auto buscar = [&](const char* tabla, const char* campo, const QString& codigo, QString& valor) {
        vq::Recordset rs;
        if (!gDBPrincipal->ExisteEnTabla(QString::fromLatin1(tabla), codigo, QString::fromLatin1(campo), &rs, 8, {}, true))
            return false;
        valor = vq::Util().NullAString(rs.Fields().Item(CampoDevuelto).Value());
        gDBPrincipal->CierraRecordset(rs);
        return true;
    };
    vq::EjecutarPasos([](const vq::VbError& e) { return Decidir(e, "HScroll1_Change"); }, {
        [&] {
            // Cancel resets Valores to empty, so it is recreated here before ticks are appended.
            if (!Valores) Valores = QStringList();
            if (CheckBoxes) {
                for (QTreeWidgetItem* n : nodos_) {
                    if (n->checkState(0) != Qt::Checked) continue;
                    const QString codigo = Clave(n).mid(1);
                    QString valor;
                    // IDFAMILIA and CODIGO give the node's own code; IDPOSICION is looked up. Any
                    // other field adds nothing.
                    if (es("IDFAMILIA") || es("CODIGO")) Valores->append(codigo.trimmed());
                    else if (es("IDPOSICION") && buscar("MA_POSICIONES", "IDPOSICION", codigo, valor)) Valores->append(valor);
                }
                // This returns only from the step, so the hide step still runs.
                return;
            }
            QTreeWidgetItem* sel = TreeV->currentItem();
            // Accepting with no current node raises error 91, which goes to Decidir.
            if (!sel) throw vq::VbError(91, QStringLiteral("Variable de objeto no establecida"), QStringLiteral("TreeView"));
            const QString codigo = Clave(sel).mid(1);
            QString valor;
            bool hallado = false;
            // For CODIGO, cost centres are tried first; accounts are searched only when that
            // lookup fails.
            if (es("IDFAMILIA")) hallado = buscar("@admin_V_TA_FAMILIAS", "IDFAMILIA", codigo, valor);
            else if (es("IDPOSICION")) hallado = buscar("MA_POSICIONES", "IDPOSICION", codigo, valor);
            else if (es("CODIGO"))
                hallado = buscar("TA_CCOSTO", "CODIGO", codigo, valor) || buscar("MA_CUENTAS", "CODIGO", codigo, valor);
            else return;
            ValorDevuelto = hallado ? valor : QString();
        },
        [&] { hide(); },
    });
}

void Lib_FrmCons3Tree::CmdCancelar_Click() {
    ValorDevuelto = QString();
    CmpsDevueltos = nullptr;
    Valores.reset();
    hide();
}

void Lib_FrmCons3Tree::CmdNueva_Click() {
    vq::EjecutarPasosSinAviso({[&] {
        // This rebuilds from the current sql without reading the box or resetting Valores.
        if (EsFamilias(sql)) ArmarTreeVFamilias();
        else ArmarTreeVAutomatico();
    }});
}
