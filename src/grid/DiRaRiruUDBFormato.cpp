// Showing a page: binding its rows, column widths, the combos, the sort
// header, row numbers and alternating colours; and the sort images.
#include "grid/DiRaRiruUDB.h"

#include "data/DB_Dll.h"
#include "grid/ModeloPaginas.h"
#include "grid/Orden.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Colores.h"
#include "platform/ui/FlexGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

constexpr long kColorAscendente = vq::RGB(217, 246, 210);
constexpr long kColorDescendente = vq::RGB(238, 214, 238);

QString Equis(qsizetype n) { return QString(std::max<qsizetype>(n, 0), QLatin1Char('X')); }

}  // namespace

// Binds the page and formats it; raises PaginaCargada.
void DiRaRiruUDB::MostrarFilas(vq::Recordset& rs) {
    vq::FlexGrid& g = *MsFlexGrid;
    g.SetRedraw(false);
    // An empty page found by a search still answers to it; the next load does not.
    if (paginador_.Filtro().isEmpty()) OlvidarBuscado();
    if (rs.Eof() && rs.Bof()) paginador_.SinBusqueda();  // no rows: the search no longer applies
    tiposColumna_.clear();  // column 0 is the row number
    tamanosColumna_.clear();
    const vq::Fields campos = rs.Fields();
    for (int i = 0; i < campos.Count(); ++i) {
        tiposColumna_[i + 1] = campos[i].Type();
        tamanosColumna_[i + 1] = campos[i].DefinedSize();
    }
    g.SetDataSource(&rs);  // the header row and at least one row, empty when there is none
    Base().CierraRecordset(rs);
    pbar_->setValue(70);
    if (!anchoColFijo_) AnchosColumnas(true);
    pbar_->setValue(80);
    FormatearGrilla();
    pbar_->setValue(90);
    ZudozedOrdinal();
    g.SetRedraw(true);
    pbar_->setValue(100);
    cancelarCarga_ = false;
    if (PaginaCargada) {
        auto evento = PaginaCargada;
        int32_t pagina = paginador_.Actual();
        evento(pagina);
        paginador_.FijarActual(pagina);
    }
    RotularBusqueda(false);  // the container may have captioned or hidden columns
    MostrarOrden();
    pbar_->setValue(0);
    aprendizaje_->start();
}

void DiRaRiruUDB::AjustarColumnas() { AnchosColumnas(false); }

// Each column as wide as its longest text and a margin. A new page sizes
// every column (its columns may be others); the operator's adjusting leaves
// the columns the container hid hidden.
void DiRaRiruUDB::AnchosColumnas(bool tambienOcultas) {
    vq::FlexGrid& g = *MsFlexGrid;
    const std::vector<qsizetype> largos = g.LargosMaximos();
    for (int c = 1; c < g.Cols(); ++c) {
        if (!tambienOcultas && !Visible(c)) continue;
        g.SetColWidth(c, g.TextWidth(Equis(largos[static_cast<size_t>(c)])) + 500);
    }
}

// Row numbers over all pages, alternating colours written straight into the
// cells, and only then the move to row 1, the one cell event of a load.
void DiRaRiruUDB::ZudozedOrdinal() {
    vq::FlexGrid& g = *MsFlexGrid;
    const int64_t antes = static_cast<int64_t>(paginador_.Actual()) * pageSize_ - pageSize_;
    int r = 1;
    for (; r < g.Rows(); ++r) g.SetTextMatrix(r, 0, vq::EnteroATexto(r + antes));
    if (pColorIntercalado)
        for (int f = 2; f < g.Rows(); f += 2)
            for (int c = 1; c < g.Cols(); ++c) g.SetCellBackColor(f, c, vq::vbButtonFace);
    g.SetColWidth(0, g.TextWidth(Equis(vq::EnteroATexto(r + antes).size() + 1)));
    if (g.Rows() > 1 && g.Row() != 1) g.SetRow(1);
    g.SetFocus();
}

void DiRaRiruUDB::FormatearGrilla() {
    vq::FlexGrid& g = *MsFlexGrid;
    if (cboRegistros_->currentText().isEmpty() && pageSize_ == 0) {
        cargandoCombos_ = true;
        cboRegistros_->setCurrentIndex(0);
        CboRegistros_Click();
        cargandoCombos_ = false;
    } else {
        cboRegistros_->setEditText(QString::number(pageSize_));
    }
    if (indicePagina_ < 0) {
        // Selected without loading again: this load is that page.
        cargandoCombos_ = true;
        const int32_t ultima = paginador_.Ultima(), actual = paginador_.Actual();
        SeleccionarPagina(ultima < actual ? ultima - 1 : actual - 1);
        cargandoCombos_ = false;
    }
    if (cboFiltroCampo_->currentIndex() < 0 && cboFiltroCampo_->count() > 0) cboFiltroCampo_->setCurrentIndex(0);
    if (colOrden_ < g.Cols()) {
        if (ordenSent_ == orden::kAscendente) g.SetCellBackColor(0, colOrden_, kColorAscendente);
        if (ordenSent_ == orden::kDescendente) g.SetCellBackColor(0, colOrden_, kColorDescendente);
    }
    for (int c = 0; c < g.Cols(); ++c)
        if (g.ColWidth(c) == 0) g.SetColWidth(c, g.TextWidth(Equis(2 * g.TextMatrix(0, c).size())));
    OcultarClave();
}

// The key only places the page: it is never shown, so never exported.
void DiRaRiruUDB::OcultarClave() {
    vq::FlexGrid& g = *MsFlexGrid;
    for (int c = 1; c < g.Cols(); ++c)
        if (EsColumnaClave(g.TextMatrix(0, c), primaryKey_)) g.SetColWidth(c, 0);
}

// ---- Sorting.

// The order chosen with an image is applied once, on the load the image
// asks for; later loads (other pages, a search, a reload after a save) keep
// it instead of sorting again by whatever column is current then.
void DiRaRiruUDB::ArmarOrden() {
    const bool porColumna = ordenSent_ == orden::kAscendente || ordenSent_ == orden::kDescendente;
    if (!porColumna || ordenPendiente_) {
        QString campo;
        if (porColumna) {
            colOrden_ = MsFlexGrid->Col();
            campo = EquiCampo(QLatin1Char('[') + MsFlexGrid->TextMatrix(0, colOrden_) + QLatin1Char(']'), 0);
        }
        orderBy_ = ::ArmarOrden(ordenSent_, order_, orderBy_, sql_, campo);
        ordenPendiente_ = false;
    }
}

// The status bar names the order by the captions the columns show.
void DiRaRiruUDB::MostrarOrden() {
    const vq::FlexGrid& g = *MsFlexGrid;
    statusBar1_->setText(OrdenVisible(orderBy_, [&](const QString& expr) -> std::optional<QString> {
        for (int c = 1; c < g.Cols(); ++c) {
            const QString campo = g.TextMatrix(0, c), nombre = QLatin1Char('[') + campo + QLatin1Char(']');
            for (const QString& forma : {campo, nombre, EquiCampo(nombre, 0)})
                if (forma.trimmed().compare(expr, Qt::CaseInsensitive) == 0) return g.ColCaption(c);
        }
        return std::nullopt;
    }));
}

// The search list: each field by the caption its column shows, none the
// container hid; an entry keeps its field's name, which the search reads.
void DiRaRiruUDB::RotularBusqueda(bool primero) {
    const vq::FlexGrid& g = *MsFlexGrid;
    QComboBox& combo = *cboFiltroCampo_;
    const QString elegido = primero ? QString() : CampoBuscado();
    std::vector<std::pair<QString, QString>> items;  // caption, field
    for (const QString& f : camposBusqueda_) {
        int c = 1;
        while (c < g.Cols() && g.TextMatrix(0, c).compare(f, Qt::CaseInsensitive) != 0) ++c;
        if (c < g.Cols() && !Visible(c)) continue;
        items.emplace_back(c < g.Cols() ? g.ColCaption(c) : f, f);
    }
    bool iguales = combo.count() == static_cast<int>(items.size());
    for (int i = 0; iguales && i < combo.count(); ++i) {
        const auto& [texto, campo] = items[size_t(i)];
        iguales = combo.itemText(i) == texto && combo.itemData(i).toString() == campo;
    }
    if (!iguales) {
        const QSignalBlocker quieto(combo);
        combo.clear();
        for (const auto& [texto, campo] : items) combo.addItem(texto, campo);
    }
    const int i = elegido.isEmpty() ? 0 : combo.findData(elegido);
    combo.setCurrentIndex(items.empty() ? -1 : std::max(i, 0));
}

QString DiRaRiruUDB::CampoBuscado() const {
    const QVariant campo = cboFiltroCampo_->currentData();
    return campo.isValid() ? campo.toString() : cboFiltroCampo_->currentText();
}

void DiRaRiruUDB::ImgOrdenAsc_Click() {
    SetOrdenSent(orden::kAscendente);
    ordenPendiente_ = true;
    CargarGrid();
}

void DiRaRiruUDB::ImgOrdenDesc_Click() {
    SetOrdenSent(orden::kDescendente);
    ordenPendiente_ = true;
    CargarGrid();
}

void DiRaRiruUDB::ImgOrdenN_Click() {
    SetOrdenSent(orden::kNatural);
    CargarGrid();
}
