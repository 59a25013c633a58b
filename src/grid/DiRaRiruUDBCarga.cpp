// Loading: the load method, field discovery, the row count and the page
// list, moving between pages, the page size, and loading one page.
#include "grid/DiRaRiruUDB.h"

#include "app/ModGlobal.h"
#include "data/DB_Dll.h"
#include "grid/ModeloPaginas.h"
#include "grid/SentenciasGrilla.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Operador.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

using vq::Flujo;

namespace {

const QString kAvisoUsuario = QStringLiteral("Aviso al Usuario");

// The hourglass while the database works.
class RelojDeArena {
public:
    RelojDeArena() {
        if (qApp) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~RelojDeArena() {
        if (qApp) QApplication::restoreOverrideCursor();
    }
    RelojDeArena(const RelojDeArena&) = delete;
    RelojDeArena& operator=(const RelojDeArena&) = delete;
};

// A load in progress (loads nest): idle learning waits for its end.
class EnCarga {
public:
    explicit EnCarga(bool& bandera) : bandera_(bandera), previo_(bandera) { bandera_ = true; }
    ~EnCarga() { bandera_ = previo_; }
    EnCarga(const EnCarga&) = delete;
    EnCarga& operator=(const EnCarga&) = delete;

private:
    bool& bandera_;
    bool previo_;
};

QString Rechazo(const char* palabra) {
    return QStringLiteral("El objeto DiRaRiru no admite la palabra reservada ''") + QString::fromLatin1(palabra) +
           QStringLiteral("'' dentro de la sentencia SQL de selección.\r\n"
                          "De persistir el inconveniente comuníquese con el administrador del sistema.");
}

std::vector<CampoDescubierto> CamposDe(const vq::Recordset& rs) {
    std::vector<CampoDescubierto> campos;
    const vq::Fields f = rs.Fields();
    for (int i = 0; i < f.Count(); ++i) campos.push_back({f[i].Name(), f[i].Type()});
    return campos;
}

}  // namespace

int DiRaRiruUDB::ProcesarError(const vq::VbError& e) const { return ::ProcesarError(e); }

void DiRaRiruUDB::LoadDiRARiru() {
    const EnCarga carga(enCarga_);
    DB_Dll& db = Base();
    db.OpenServerADODB(false, 3, ConString(), true, true);
    if (!db.gOpenFlag) return;  // the database object has told the operator why
    if (sql_.contains(QStringLiteral(" join "), Qt::CaseInsensitive)) {
        vq::UI().MsgBox(Rechazo("JOIN"), vq::mb::Information, kAvisoUsuario);
        return;
    }
    if (sql_.contains(QStringLiteral(" group by "), Qt::CaseInsensitive)) {
        vq::UI().MsgBox(Rechazo("GROUP BY"), vq::mb::Information, kAvisoUsuario);
        return;
    }
    equivalencias_ = ArmarEquivalencias(sql_);
    motor_ = db.Motor();
    setEnabled(true);
    cmdColumnas_->setVisible(columnas_);
    for (QToolButton* b : {imgOrdenN_, imgOrdenDesc_, imgOrdenAsc_, toolbar2_}) b->setVisible(!ocultarOrdenar_);
    sql_ += QLatin1Char(' ');
    tablaConsulta_ = TablaConsulta(sql_);
    paginador_.Reiniciar();
    colOrden_ = 0;
    ordenPendiente_ = false;
    columnasFecha_.clear();
    // The saved choice first, so the search list is built from it.
    if (columnas_) LeerCampos();
    CargarCampos();
    cancelarCarga_ = false;
    CargarPaginas();
}

// ---- Field discovery.

void DiRaRiruUDB::CargarCampos() {
    vq::Recordset rs;
    bool descubiertos = false;
    vq::EjecutarPasos([this](const vq::VbError& e) { return ProcesarError(e); }, {
        [&] {
            camposTabla_.clear();
            fechas_.clear();
            campos_.clear();
        },
        [&] { Base().AbrirRecordset(SentenciaDescubrimiento(sql_), rs, nullptr, 0, 1, -1, true); },
        [&]() -> Flujo {
            if (rs.State() == 0) return Flujo::Salir();
            const QString clave = primaryKey_.isEmpty() ? QStringLiteral("ID") : primaryKey_;
            const bool todos = camposSel_.trimmed().isEmpty();
            const Descubrimiento d = todos ? DescubrirTodos(CamposDe(rs), clave, formatDate_)
                                           : DescubrirElegidos(CamposDe(rs), clave, formatDate_, camposElegidos_);
            campos_ = d.campos;
            camposTabla_ = d.camposTabla;
            columnasFecha_ += d.columnasFecha;
            fechas_ = d.fechas;
            camposBusqueda_ = d.combo;
            descubiertos = true;
            return Flujo::Seguir();
        },
        [&] { Base().CierraRecordset(rs); },
    });
    if (!descubiertos) camposBusqueda_ = QStringList{QStringLiteral("Todos")};
    RotularBusqueda(true);
}

// ---- Count and page list.

void DiRaRiruUDB::CargarPaginas() {
    const EnCarga carga(enCarga_);
    pbar_->setRange(0, 100);
    vq::UI().DoEvents();
    pbar_->setValue(30);
    cmdCancel_->show();
    if (cancelarCarga_) return;
    vq::EjecutarPasos([this](const vq::VbError& e) { return ProcesarError(e); }, {
        [&]() -> Flujo { return Contar() ? Flujo::Seguir() : Flujo::Salir(); },
        [&] { ListaPaginas(); },
        [&] {
            pbar_->setValue(100);
            MostrarPagina();
            vq::UI().DoEvents();
        },
    });
    cmdCancel_->hide();
}

// False when the count could not run (the database object has shown why).
// Only a count read now shows the hourglass.
bool DiRaRiruUDB::Contar() {
    Paginador& paginas = Paginas();
    if (paginas.Contado()) return paginas.Contar(Base());  // the count kept
    RelojDeArena reloj;
    vq::UI().DoEvents();
    const bool contado = paginas.Contar(Base());
    vq::UI().DoEvents();
    return contado;
}

void DiRaRiruUDB::ListaPaginas() {
    pbar_->setValue(70);
    const int32_t p = Paginas().ArmarPaginas(pageSize_);
    pbar_->setValue(90);
    paginas_->Fijar(std::max(p, 1));  // always at least "1"
    indicePagina_ = -1;
    vq::UI().DoEvents();
}

bool DiRaRiruUDB::TrabajoPendiente() const { return aprendizaje_->isActive(); }

// In idle time the rows are counted when page 1 was shown before its count,
// and the pager learns where the pages start, some 64,000 rows at a time,
// so that the operator's first jump costs what page 1 does.
void DiRaRiruUDB::AprenderPaginas() {
    if (enCarga_) return aprendizaje_->start();
    if (ContarPendiente()) return aprendizaje_->start();
    if (paginador_.AprenderMas(Base(), 64000)) aprendizaje_->start();
}

bool DiRaRiruUDB::ContarPendiente() {
    if (!paginador_.CuentaPendiente()) return false;
    if (paginador_.Recontar(Base())) ListaDelPaginador();
    return true;
}

// ---- Moving between pages: every move loads through the page combo.

void DiRaRiruUDB::MostrarPagina() {
    paginador_.Normalizar();
    lblPaginas_->setText(paginador_.Etiqueta());
    SeleccionarPagina(paginador_.Actual() - 1);
}

// Selecting another entry of the page combo runs its click handling.
void DiRaRiruUDB::SeleccionarPagina(int indice) {
    if (indice == indicePagina_ || indice < 0 || indice >= paginas_->Paginas()) return;
    indicePagina_ = indice;
    {
        const QSignalBlocker bloqueo(cboPagSelect_);
        cboPagSelect_->setCurrentIndex(indice);
    }
    cboPagSelect_Click();
}

void DiRaRiruUDB::cboPagSelect_Click() {
    paginador_.FijarActual(indicePagina_ + 1);
    MostrarPagina();
    if (!cargandoCombos_) CargarGrid();
}

// A move past page 1 while its count waits counts first: the page list
// then holds the pages there are.
void DiRaRiruUDB::CargarPagina(int Pagina) {
    ContarPendiente();
    if (paginador_.Ir(Pagina)) MostrarPagina();
}

void DiRaRiruUDB::cmdPrimero_Click() {
    if (paginador_.Primera()) MostrarPagina();
}

void DiRaRiruUDB::cmdAnterior_Click() {
    if (paginador_.Anterior()) MostrarPagina();
}

void DiRaRiruUDB::cmdSiguiente_Click() {
    ContarPendiente();
    if (paginador_.Siguiente()) MostrarPagina();
}

void DiRaRiruUDB::cmdUltimo_Click() {
    ContarPendiente();
    if (paginador_.UltimaPagina()) MostrarPagina();
}

// ---- Page size: a new size keeps the count and rebuilds the list from it.

void DiRaRiruUDB::CboRegistros_KeyPress(int& KeyAscii) {
    if (KeyAscii < '0' || KeyAscii > '9') KeyAscii = 0;
}

void DiRaRiruUDB::CboRegistros_KeyDown(int& KeyCode, int&) {
    if (KeyCode != vq::vbKeyReturn) return;
    const TamanoTecleado t = LeerTamanoPagina(cboRegistros_->currentText());
    if (!t.aviso.isEmpty()) vq::UI().MsgBox(t.aviso, vq::mb::Information, kAvisoUsuario);
    SetPageSize(t.tamano);
    cancelarCarga_ = false;
    CargarPaginas();
    MsFlexGrid->SetFocus();
}

void DiRaRiruUDB::CboRegistros_Click() {
    bool ok = false;
    const long v = cboRegistros_->currentText().trimmed().toLong(&ok);
    if (ok && v > 0) SetPageSize(v);
    cancelarCarga_ = false;
    CargarPaginas();
}

// ---- One page.

// The pager, told the properties the pages are drawn from as they are now.
Paginador& DiRaRiruUDB::Paginas() {
    if (primaryKey_.isEmpty()) primaryKey_ = QStringLiteral("ID");
    paginador_.Origen({sql_, primaryKey_, orderBy_, pageSize_, motor_});
    return paginador_;
}

// The select list of the page statement: the chosen columns or all, the
// base statement's aliases spelled out.
QString DiRaRiruUDB::ListaSeleccion() const {
    QString t = camposSel_.isEmpty() ? campos_ : camposSel_;
    return ArmarListaCampos(t, equivalencias_);
}

// The page the combo has selected, else the pager's.
int32_t DiRaRiruUDB::PaginaPedida() const { return indicePagina_ >= 0 ? indicePagina_ + 1 : paginador_.Actual(); }

// The page list, the page selected and the label as the pager has them now,
// without loading: after the file changed under the count, and when the base
// statement was read whole (all rows on one page).
void DiRaRiruUDB::ListaDelPaginador() {
    paginas_->Fijar(std::max(paginador_.Ultima(), 1));
    indicePagina_ = paginador_.Actual() - 1;
    const QSignalBlocker bloqueo(cboPagSelect_);
    cboPagSelect_->setCurrentIndex(indicePagina_);
    lblPaginas_->setText(paginador_.Etiqueta());
}

void DiRaRiruUDB::CargarGrid() {
    const EnCarga carga(enCarga_);
    QString t;
    int32_t pagina = 1;
    vq::Recordset rs;
    DB_Dll& db = Base();
    // The statement is built under the error handler; from the open on,
    // failures are passed over and a page that cannot be read leaves the
    // previous one on the screen.
    static constexpr vq::Marca kAbrir{"abrir"};
    auto manejar = [this](const vq::Fallo& f) {
        return f.Antes(kAbrir) ? Flujo::DeRespuesta(ProcesarError(f.error)) : Flujo::Seguir();
    };
    vq::EjecutarPasosCon(manejar, {
        [&] {
            pbar_->setRange(0, 100);
            pbar_->setValue(10);
        },
        [&] {
            ArmarOrden();
            pbar_->setValue(20);
        },
        [&] { pbar_->setValue(30); },
        [&] {
            t = ListaSeleccion();
            pbar_->setValue(40);
        },
        [&] {
            if (Paginas().Revisar(db)) ListaDelPaginador();
            pagina = PaginaPedida();
            t = Paginas().Sentencia(db, t, pagina);
        },
        {kAbrir, [&] {
            pbar_->setValue(50);
            if (!paginador_.Adelantada(t, rs)) db.AbrirRecordset(t, rs, nullptr, 0, 1, -1, true);
            pbar_->setValue(60);
        }},
        [&]() -> Flujo {
            if (rs.State() != 0) return Flujo::Seguir();
            if (!paginador_.LeerSinPaginar(db, rs)) return Flujo::Salir();
            ListaDelPaginador();
            return Flujo::Seguir();
        },
        [&] {
            paginador_.Mostrada(rs, pagina);
            MostrarFilas(rs);
        },
    });
}
