// Search on the current page or on all pages, and the filter bar's toolbar.
#include "grid/DiRaRiruUDB.h"

#include "grid/Busqueda.h"
#include "grid/ModExportarExcel.h"
#include "platform/ui/Colores.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Operador.h"
#include "platform/ui/TextBox.h"

#include <QComboBox>

namespace {

constexpr long kColorEncontrado = vq::RGB(192, 232, 232);

}  // namespace

void DiRaRiruUDB::Toolbar1_ButtonClick(const QString& clave) {
    auto es = [&clave](const char* k) { return clave.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; };
    if (es("BUSCAR")) {
        Buscar();
    } else if (es("ACTUALIZAR")) {
        paginador_.SinBusqueda();
        cancelarCarga_ = false;
        CargarPaginas();
    } else if (es("AJUSTACOL")) {
        AjustarColumnas();
        if (ColumnasAjustadas) {
            auto evento = ColumnasAjustadas;
            evento();
        }
    } else if (es("Excel")) {
        // The fields' types tell codes (text) from numbers.
        OpcionesExportacion opciones;
        opciones.tipoColumna = tiposColumna_;
        ExportaExcelHFlexGrid(*MsFlexGrid, true, opciones);
    }
}

// The searched text stays in the search box, so the operator sees which
// search the rows answer to; a text asked for with the input box is put there.
void DiRaRiruUDB::Buscar() {
    QString x = txtBuscar_->Text().trimmed();
    const bool delCuadro = !x.isEmpty();
    if (!delCuadro)
        x = vq::UI().InputBox(QStringLiteral("Campo seleccionado: ") + cboFiltroCampo_->currentText() +
                              QStringLiteral("\r\nIngrese el texto que desea buscar para el campo seleccionado: "));
    auto mostrar = [&] {
        if (!delCuadro) txtBuscar_->SetText(x);
        buscado_ = txtBuscar_->Text();
    };
    if (find_ == 1) {
        if (!BuscarEnPagina(x)) return AvisarFechaInvalida();
        mostrar();
        return;
    }
    QString condicion;
    if (!x.trimmed().isEmpty()) {
        if (!CondicionTodasLasPaginas(x, condicion)) return AvisarFechaInvalida();
        mostrar();
    }
    paginador_.Buscar(condicion);
    // Its first page before its count: a search that finds less than a page
    // is counted by that page, its rows walked once.
    Paginas().LeerAntesDeContar(Base(), ListaSeleccion());
    cancelarCarga_ = false;
    CargarPaginas();
}

void DiRaRiruUDB::AvisarFechaInvalida() {
    vq::UI().MsgBox(QStringLiteral("Debe Ingresar un Formato de Fecha Válido."), vq::mb::Information,
                    QStringLiteral("Aviso al Usuario"));
}

// A page shown without any search condition: the searched text leaves the
// box, unless the operator has typed another one there since.
void DiRaRiruUDB::OlvidarBuscado() {
    if (!buscado_.isEmpty() && txtBuscar_->Text() == buscado_) txtBuscar_->SetText({});
    buscado_.clear();
}

// Colours every matching cell of the searched columns (written straight into
// the cells, not by making each one current) and then makes the last match
// current. Nothing is read from the database. A date column reads the text
// as a date, as the all-pages search does: false, and nothing coloured, for
// a single date column and a text that is no date.
bool DiRaRiruUDB::BuscarEnPagina(const QString& x) {
    vq::FlexGrid& g = *MsFlexGrid;
    const QString campo = CampoBuscado();
    int desde = 1, hasta = g.Cols() - 1;
    if (campo.compare(QStringLiteral("Todos"), Qt::CaseInsensitive) != 0) {
        desde = hasta + 1;  // a text that is no column's header colours nothing
        for (int c = 1; c < g.Cols(); ++c)
            if (g.TextMatrix(0, c).compare(campo, Qt::CaseInsensitive) == 0) {
                desde = hasta = c;
                break;
            }
    }
    const auto esFecha = [&](int c) { return !x.trimmed().isEmpty() && fechas_.contains(g.TextMatrix(0, c), Qt::CaseInsensitive); };
    QDate fecha;
    if (desde == hasta && esFecha(desde) && !LeerFechaBusqueda(x, fecha)) return false;
    int fila = -1, col = -1;
    for (int r = 1; r < g.Rows(); ++r)
        for (int c = desde; c <= hasta; ++c)
            if (Visible(c) && CoincideEnPagina(g.TextMatrix(r, c), x, esFecha(c))) {
                g.SetCellBackColor(r, c, kColorEncontrado);
                fila = r;
                col = c;
            }
    if (fila < 0) return true;
    g.SetRow(fila);
    g.SetCol(col);
    return true;
}

// A column the operator can see: "Todos" searches only those.
bool DiRaRiruUDB::Visible(int col) const { return MsFlexGrid->ColWidth(col) > 0; }

// The condition of an all-pages search; false for a date column and a text
// that is no date. A column is a date column by its name, wherever the
// chosen columns put it.
bool DiRaRiruUDB::CondicionTodasLasPaginas(const QString& x, QString& condicion) {
    vq::FlexGrid& g = *MsFlexGrid;
    auto columna = [&](int c, const QString& nombre) {
        const auto tipo = tiposColumna_.find(c);
        const auto tamano = tamanosColumna_.find(c);
        return ColumnaBusqueda{EquiCampo(QLatin1Char('[') + nombre + QLatin1Char(']'), 0),
                               fechas_.contains(nombre, Qt::CaseInsensitive),
                               tipo == tiposColumna_.end() ? 0 : tipo->second,
                               tamano == tamanosColumna_.end() ? 0 : tamano->second};
    };
    const QString campo = CampoBuscado();
    if (campo.compare(QStringLiteral("Todos"), Qt::CaseInsensitive) == 0) {
        std::vector<ColumnaBusqueda> columnas;
        for (int c = 1; c < g.Cols(); ++c)
            if (Visible(c)) columnas.push_back(columna(c, g.TextMatrix(0, c)));
        condicion = CondicionTodos(columnas, x, motor_);
        return true;
    }
    int c = 1;  // the column the page shows it in, if any (its type is known there)
    while (c < g.Cols() && g.TextMatrix(0, c).compare(campo, Qt::CaseInsensitive) != 0) ++c;
    return CondicionColumna(columna(c, campo), x, condicion, motor_);
}
