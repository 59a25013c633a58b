// List window: the search boxes (F5 filter, incremental find), the keys of
// the list, sorting, the buttons and the accept.
#include "lookup/Lib_FrmCons3.h"

#include "app/ModGlobal.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/Operador.h"
#include "platform/ui/Teclas.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using vq::Util;

namespace {

// The header text of the quantity column, which IndiceColumna looks up.
const QString kCantidad = QStringLiteral("**Cantidad**");

// Home and End are not here: the list handles them itself, and a search box keeps them for its
// text.
bool EsNavegacion(int k) {
    return k == vq::vbKeyDown || k == vq::vbKeyUp || k == vq::vbKeyPageDown || k == vq::vbKeyPageUp;
}

}  // namespace

// ---------------------------------------------------------------- events

bool Lib_FrmCons3::eventFilter(QObject* obj, QEvent* ev) {
    // An editable combo box keeps the focus itself and hands its keys and
    // focus changes to its line edit directly, past any event filter: the
    // search boxes are watched on the combo boxes.
    int indice = -1;
    // Finds which search box sent the event; -1 means the list or another widget.
    for (size_t i = 0; i < CmbSearch.size(); ++i)
        if (obj == CmbSearch[i]) indice = static_cast<int>(i);
    // The active box is shown in cyan and recorded, and typing in the list goes to it.
    if (indice >= 0 && ev->type() == QEvent::FocusIn) CmbSearch_GotFocus(indice);
    if (indice >= 0 && ev->type() == QEvent::FocusOut) CmbSearch_LostFocus(indice);
    if (obj == ListView1 && ev->type() == QEvent::InputMethodQuery) {
        // The view turns input methods off for rows it cannot edit in place;
        // the list takes them all the same, or the display would not compose
        // a dead key and a letter into á, é, ü.
        auto* q = static_cast<QInputMethodQueryEvent*>(ev);
        // The view answers first, and only its ImEnabled reply is overridden.
        static_cast<QObject*>(ListView1)->event(q);
        if (q->queries() & Qt::ImEnabled) q->setValue(Qt::ImEnabled, true);
        // The query is answered here, so the view does not answer it a second time.
        return true;
    }
    if (obj == ListView1 && ev->type() == QEvent::InputMethod) {
        // Letters composed with a dead key arrive as a committed text.
        const QString texto = static_cast<QInputMethodEvent*>(ev)->commitString();
        for (const QChar c : texto) {
            int codigo = 0;
            // Each committed character goes in as typing with key code 0, so it is appended to the
            // active search box.
            ListView1_KeyDown(codigo, 0, QString(c));
        }
        return true;
    }
    // Only key presses from the list or a search box go on; everything else keeps Qt's handling.
    if (ev->type() != QEvent::KeyPress || (indice < 0 && obj != ListView1)) return QDialog::eventFilter(obj, ev);
    auto* k = static_cast<QKeyEvent*>(ev);
    int codigo = vq::CodigoTecla(*k);
    const int shift = vq::EstadoMayusculas(k->modifiers());
    // F12 is consumed only when Form_KeyDown zeroes the code, that is, in article lists. Otherwise
    // the key goes on.
    if (codigo == vq::vbKeyF12) {
        Form_KeyDown(codigo, shift);
        if (codigo == 0) return true;
    }
    // Esc cancels from both the list and the boxes.
    if (codigo == vq::vbKeyEscape) {
        CmdCancelar_Click();
        return true;
    }
    if (obj == ListView1) {
        // Arrows and pages move in the list; Space ticks a row in check mode;
        // Tab and Shift+Tab leave the list.
        if (EsNavegacion(codigo) || codigo == vq::vbKeyHome || codigo == vq::vbKeyEnd || codigo == vq::vbKeyTab)
            return false;
        if (codigo == vq::vbKeySpace && CheckBoxes) return false;
        // Every other key in the list becomes typing in the active search box or a quantity
        // change, and it is consumed.
        ListView1_KeyDown(codigo, shift, k->text());
        return true;
    }
    // Enter in a search box accepts the selected row.
    if (codigo == vq::vbKeyReturn) {
        CmdAceptar_Click();
        return true;
    }
    // F5 filters and arrows or pages move into the list. Other keys fall through to the combo box
    // as normal typing.
    if (codigo == vq::vbKeyF5 || EsNavegacion(codigo)) {
        CmbSearch_KeyDown(indice, codigo, shift);
        return true;
    }
    return QDialog::eventFilter(obj, ev);
}

void Lib_FrmCons3::showEvent(QShowEvent* ev) {
    QDialog::showEvent(ev);
    // The operator starts typing at once: in the description's box (the
    // code's is narrow), or in the code's when it came with a filter.
    if (FiltroInicial.trimmed().isEmpty()) Caja(ColumnaDescripcion())->setFocus();
    else Caja(0)->setFocus();
}

// The description is the widest column a list shows (codes are short).
int Lib_FrmCons3::ColumnaDescripcion() const {
    // The strict comparison keeps the leftmost of equal widths; a single-column list gives column
    // 0.
    int mejor = 0;
    for (int c = 1; c < ListView1->columnCount(); ++c)
        if (ListView1->columnWidth(c) > ListView1->columnWidth(mejor)) mejor = c;
    return mejor;
}

// Esc through the dialog runs the same cancel path, which hides the window rather than finishing
// it with a result.
void Lib_FrmCons3::reject() { CmdCancelar_Click(); }

void Lib_FrmCons3::closeEvent(QCloseEvent* ev) {
    CmdCancelar_Click();
    // The close is ignored: CmdCancelar_Click has already hidden the window, and the object stays
    // alive for the engine to read.
    ev->ignore();
}

// ---------------------------------------------------------------- search boxes

void Lib_FrmCons3::CmbSearch_GotFocus(int Index) {
    // Typing in the list is appended to this box.
    IndiceCmbActivo = Index;
    CmbSearch[static_cast<size_t>(Index)]->lineEdit()->setStyleSheet(QStringLiteral("background-color: #00FFFF;"));
}

void Lib_FrmCons3::CmbSearch_LostFocus(int Index) {
    CmbSearch[static_cast<size_t>(Index)]->lineEdit()->setStyleSheet(QStringLiteral("background-color: #FFFFFF;"));
}

void Lib_FrmCons3::CmbSearch_KeyDown(int Index, int& KeyCode, int) {
    QComboBox* caja = Caja(Index);
    if (KeyCode == vq::vbKeyF5) {
        // The filter's text stays in its box: the operator sees what the list holds.
        const QString tecleado = caja->currentText();
        vq::EjecutarPasosSinAviso({
            [&] {
                QString texto = tecleado;
                // The column comes from the box's "campo" property set in Encolumnar. The new
                // statement replaces sql, and Form_Load lists it.
                sql = FiltrarSentenciaLista(sql, caja->property("campo").toString(), texto, CfgUsaConsultaLIKE, filtro_);
            },
            [&] { Form_Load(); },
            [&] { caja->setEditText(tecleado); },
        });
        return;
    }
    // An arrow or page key first moves the selection one step through ListView1_KeyDown, then
    // hands the focus to the list.
    if (EsNavegacion(KeyCode)) {
        int k = KeyCode;
        ListView1_KeyDown(k, 0);
        ListView1->setFocus();
    }
}

// Returns the first row, counted from 1, whose cell starts with the trimmed value, ignoring case.
// For example, "ab" finds "ABC". An empty value matches row 1. Cual below 1 searches the first
// column; rows with too few columns are skipped.
int Lib_FrmCons3::Busqueda(int Cual, const QString& QueValor) const {
    const QString buscado = QueValor.trimmed();
    for (int i = 0; i < Filas(); ++i) {
        const QTreeWidgetItem* it = Fila(i);
        if (Cual >= it->columnCount() && Cual >= 1) continue;
        const QString celda = (Cual < 1 ? it->text(0) : it->text(Cual)).trimmed();
        if (celda.left(buscado.size()).compare(buscado, Qt::CaseInsensitive) == 0) return i + 1;
    }
    return 0;
}

void Lib_FrmCons3::CmbSearch_Change(int Index) {
    // The column searched is the box's own index.
    const int columna = Util().ALong(QString::number(Index));
    const int pos = Busqueda(columna, CmbSearch[static_cast<size_t>(Index)]->currentText().trimmed());
    // With no match the selection stays where it was.
    if (pos == 0) return;
    QTreeWidgetItem* it = Fila(pos - 1);
    ListView1->setCurrentItem(it);
    it->setSelected(true);
    ListView1->scrollToItem(it);
}

// ---------------------------------------------------------------- list

QString Lib_FrmCons3::ValorCelda(QTreeWidgetItem* item, int k) const { return item->text(k <= 1 ? 0 : k - 1); }

// k is IndiceColumna's 1-based index; 0 or 1 both mean the first column. For example, k 3 writes
// column 2.
void Lib_FrmCons3::FijarValorCelda(QTreeWidgetItem* item, int k, const QString& v) {
    item->setText(k <= 1 ? 0 : k - 1, v);
}

// Needs a current row and a **Cantidad** column. Shift+Insert asks for a value; Insert adds 1;
// Delete takes 1, and at 0 or below it writes "0.00" and unticks the row. Example: 2 becomes 1 on
// Delete, formatted by FormatoCantidad. Shift+Delete does nothing. Adding ticks the row in check
// mode.
void Lib_FrmCons3::CambiarCantidad(int Shift, int KeyCode) {
    QTreeWidgetItem* it = ListView1->currentItem();
    const int k = IndiceColumna(kCantidad);
    if (!it || k == 0) return;
    const double actual = ValorInicial(ValorCelda(it, k));
    if (KeyCode == vq::vbKeyInsert && Shift == 1) {
        QString r = vq::UI().InputBox(QStringLiteral("Ingrese la Cantidad del Articulo..."), QStringLiteral("Carga de Datos"),
                                      ValorCelda(it, k));
        FijarValorCelda(it, k, FormatoCantidad(ValorInicial(r), 2));
        if (CheckBoxes) it->setCheckState(0, Qt::Checked);
    } else if (KeyCode == vq::vbKeyInsert && Shift == 0) {
        FijarValorCelda(it, k, FormatoCantidad(actual + 1, 1));
        if (CheckBoxes) it->setCheckState(0, Qt::Checked);
    } else if (KeyCode == vq::vbKeyDelete && Shift == 0) {
        const double nuevo = actual - 1;
        if (nuevo <= 0) {
            FijarValorCelda(it, k, QStringLiteral("0.00"));
            if (CheckBoxes) it->setCheckState(0, Qt::Unchecked);
        } else {
            FijarValorCelda(it, k, FormatoCantidad(nuevo, 1));
        }
    }
}

void Lib_FrmCons3::ListView1_KeyDown(int& KeyCode, int Shift, const QString& texto) {
    vq::EjecutarPasos([](const vq::VbError& e) { return ProcesarError(e, QStringLiteral("ListView1_KeyDown")); }, {
        [&] {
            // In check mode, Space only toggles the mark, which the view does itself.
            if (KeyCode == vq::vbKeySpace && CheckBoxes) return;
            if (KeyCode == vq::vbKeyReturn) return CmdAceptar_Click();
            if (EsNavegacion(KeyCode)) {
                // Moves the selection as the list's own key would.
                int fila = ListView1->currentItem() ? ListView1->indexOfTopLevelItem(ListView1->currentItem()) : -1;
                const int paso = KeyCode == vq::vbKeyDown ? 1 : KeyCode == vq::vbKeyUp ? -1
                                 : KeyCode == vq::vbKeyPageDown ? 10 : -10;
                // No current row starts at row 0 for any key. Otherwise the step is clamped: row 5
                // of 8 with PageDown gives 15, clamped to 7. An empty list gives no item, so
                // nothing moves.
                fila = std::clamp(fila < 0 ? 0 : fila + paso, 0, std::max(0, Filas() - 1));
                if (QTreeWidgetItem* it = Fila(fila)) {
                    ListView1->setCurrentItem(it);
                    it->setSelected(true);
                    ListView1->scrollToItem(it);
                }
                return;
            }
            // Without UsaCantidades, Insert and Delete fall through and add nothing, since they
            // carry no printable text.
            if ((KeyCode == vq::vbKeyInsert || KeyCode == vq::vbKeyDelete) && UsaCantidades)
                return CambiarCantidad(Shift, KeyCode);
            QComboBox* caja = Caja(IndiceCmbActivo);
            // Removing the last character reruns the incremental find through editTextChanged.
            if (KeyCode == vq::vbKeyBack) {
                QString t = caja->currentText();
                t.chop(1);
                caja->setEditText(t);
                caja->setFocus();
                return;
            }
            // Any printable character goes on in the active search box: ñ,
            // accents and signs as much as letters and digits.
            if (texto.size() != 1 || !texto.at(0).isPrint()) return;
            // Setting the text runs the box's incremental find, so the list follows each
            // character.
            caja->setEditText(caja->currentText() + texto);
            caja->setFocus();
        },
    });
}

void Lib_FrmCons3::ListView1_ColumnClick(int columna) {
    vq::EjecutarPasosSinAviso({
        [&] {
            // A single direction flag is shared by all columns, so clicking a different column
            // also flips the order.
            ascendente_ = !ascendente_;
            ListView1->header()->setSortIndicatorShown(true);
            ListView1->sortItems(columna, ascendente_ ? Qt::AscendingOrder : Qt::DescendingOrder);
        },
        [&] {
            const QString titulo = ListView1->headerItem()->text(columna);
            // Date columns are also reloaded in the database's order, sorted by that column.
            if (titulo.contains(QLatin1String("fecha"), Qt::CaseInsensitive) ||
                titulo.contains(QLatin1String("VENCIMIENTO"), Qt::CaseInsensitive))
                OrdenarPorFecha(titulo);
        },
    });
}

void Lib_FrmCons3::OrdenarPorFecha(const QString& Cual) {
    const QString copia = sql;
    // Only a statement with no "order" anywhere gets the column appended. Otherwise the reload
    // shows the statement's own order. OrdenarPorLwv is cleared so Form_Load does not re-sort by
    // the first column.
    if (!sql.contains(QLatin1String("order"), Qt::CaseInsensitive)) {
        OrdenarPorLwv = false;
        sql += QStringLiteral(" order by ") + Cual;
        if (Cual.compare(QLatin1String("fechahorafinromaneo"), Qt::CaseInsensitive) == 0) sql += QStringLiteral(" desc ");
    }
    Form_Load();
    // Restored after the reload so later filters and reloads start from the statement without the
    // sort.
    sql = copia;
}

// Returns the 1-based position of the header that matches after trimming, ignoring case, or 0 when
// none matches.
int Lib_FrmCons3::IndiceColumna(const QString& Columna) const {
    const QTreeWidgetItem* h = ListView1->headerItem();
    for (int i = 0; i < ListView1->columnCount(); ++i)
        if (h->text(i).trimmed().compare(Columna.trimmed(), Qt::CaseInsensitive) == 0) return i + 1;
    return 0;
}

// ---------------------------------------------------------------- buttons

void Lib_FrmCons3::CmdAceptar_Click() {
    QString valor;
    vq::EjecutarPasos([](const vq::VbError& e) { return ProcesarError(e, QStringLiteral("HScroll1_Change")); }, {
        [&] {
            // Results are appended to Valores, never replaced; Form_Load empties it at each load.
            if (!Valores) Valores = QStringList();
            if (CheckBoxes) {
                // With no CampoDevuelto, the first column's header is used, and it stays set for
                // later accepts.
                if (CampoDevuelto.isEmpty()) CampoDevuelto = ListView1->headerItem()->text(0);
                const int k = IndiceColumna(CampoDevuelto);
                for (int i = 0; i < Filas(); ++i)
                    if (Fila(i)->checkState(0) == Qt::Checked) Valores->append(ValorCelda(Fila(i), k));
                // This return ends only this step; the hide step still runs. ValorDevuelto is left
                // as it was.
                return;
            }
            QTreeWidgetItem* it = ListView1->currentItem();
            // With no selected row the window hides and ValorDevuelto keeps its earlier value.
            if (!it || !it->isSelected()) return;
            if (CmpsDevueltos) {
                for (const QString& campo : *CmpsDevueltos) {
                    // A name matching no column adds the value taken before it again.
                    if (const int k = IndiceColumna(campo)) valor = ValorCelda(it, k);
                    Valores->append(valor);
                }
            }
            // A blank CampoDevuelto returns the last value taken for CmpsDevueltos, or "" when
            // none was taken.
            if (!CampoDevuelto.trimmed().isEmpty()) {
                if (const int k = IndiceColumna(CampoDevuelto)) valor = ValorCelda(it, k);
            }
            ValorDevuelto = valor;
        },
        [&] { hide(); },
    });
}

void Lib_FrmCons3::CmdCancelar_Click() {
    // The caller's list is only detached, not emptied. Valores becomes nullopt, which tells the
    // caller nothing was chosen.
    ValorDevuelto = QString();
    CmpsDevueltos = nullptr;
    Valores.reset();
    hide();
}

void Lib_FrmCons3::CmdNueva_Click() {
    vq::EjecutarPasosSinAviso({
        [&] { sql = SqlInicial; },
        [&] {
            // Clearing each box also runs its incremental find before the reload.
            for (QComboBox* c : CmbSearch) c->setEditText(QString());
        },
        [&] { Form_Load(); },
        [&] { Caja(0)->setFocus(); },
    });
}

void Lib_FrmCons3::CmdNuevo_Click() {
    vq::EjecutarPasosSinAviso({[&] {
        // Opens the maintenance program for the listed table; the list is not reloaded afterwards.
        auto [programa, parametro] = ProgramaMantenimiento(TablaConsulta);
        qint64 tarea = 0;
        MenuExes(programa, parametro, tarea);
    }});
}

// Only a list with check boxes has marks to invert.
void Lib_FrmCons3::cmdTodos_Click() {
    // Inverts each row's mark, so ticked rows become unticked.
    if (!CheckBoxes) return;
    for (int i = 0; i < Filas(); ++i) {
        QTreeWidgetItem* it = Fila(i);
        it->setCheckState(0, it->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void Lib_FrmCons3::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode != vq::vbKeyF12 || !EsConsultaArticulos) return;
    // The code is zeroed before any check, so eventFilter consumes F12 even when there is no row
    // or the operator answers No.
    KeyCode = 0;
    QTreeWidgetItem* it = ListView1->currentItem();
    if (!it) return;  // no row, nothing to report
    const int ki = IndiceColumna(QStringLiteral("idarticulo"));
    const int kd = IndiceColumna(QStringLiteral("Descripcion"));
    const QString id = ki ? ValorCelda(it, ki).trimmed() : QString();
    const QString desc = kd ? ValorCelda(it, kd).trimmed() : QString();
    const QString pregunta = QStringLiteral("Desea informar el articulo ") + id + QLatin1Char(' ') + desc +
                             QStringLiteral("\r\ncomo un faltante de stock?");
    if (vq::UI().MsgBox(pregunta, vq::mb::YesNo + vq::mb::Question, QStringLiteral("Atención!")) != vq::mb::Yes) return;
    DB_Dll& db = *gDBPrincipal;
    // Each value goes through SQLValue. The article id is padded by Rellenar to 25, and the row
    // records the current time and the session's user.
    db.EjecutaConsultaSQL(
        QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values(") +
        db.SQLValue(vq::Variant(QDateTime::currentDateTime())).ToString() + QLatin1Char(',') +
        db.SQLValue(Util().Rellenar(id, 25)).ToString() + QLatin1Char(',') + db.SQLValue(desc).ToString() +
        QLatin1Char(',') + db.SQLValue(db.gUsuario).ToString() + QLatin1Char(')'));
}
