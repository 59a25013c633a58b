#pragma once
// The paged grid control: shows the rows of one SELECT over one table or view
// a page at a time, read only, with a filter bar (search, page size, search
// field), a command bar (page choice, first / previous / next / last, sort
// images) and a status bar. It opens its own database connection; its pager
// (Paginador.h) counts the rows once and reads one page at a time; it tells
// its container what happens through its events.
//
// Use: set ConString (or pConnString), sql, optionally OcultarOrdenar, then
// LoadDiRARiru. The statements themselves are built in SentenciasGrilla.h,
// Orden.h and Busqueda.h.
#include "grid/Equivalencias.h"
#include "grid/Paginado.h"
#include "grid/Paginador.h"
#include "grid/SentenciasGrilla.h"
#include "platform/tipos/Variant.h"

#include <QMap>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class DB_Dll;
class ModeloPaginas;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;

namespace vq {
class FlexGrid;
class Recordset;
class TextBox;
class VbError;
}  // namespace vq

// The properties as a container's design stores them, by key.
using BolsaPropiedades = QMap<QString, vq::Variant>;

class DiRaRiruUDB : public QWidget {
    Q_OBJECT
public:
    explicit DiRaRiruUDB(QWidget* parent = nullptr);
    ~DiRaRiruUDB() override;

    // ---- Public variables.
    QString pConnString;             // the connection text (ConString reads it)
    bool pColorIntercalado = false;  // every second row of a page in the button-face colour
    vq::FlexGrid* MsFlexGrid;        // the inner grid (row 0 headers, column 0 row numbers)
    vq::TextBox* txtEdit;            // the editor box a container lays over a cell

    // ---- Methods.
    // Connects, reads the statement's fields, counts the rows and shows page
    // PaginaActual. Refuses statements with " join " or " group by ".
    void LoadDiRARiru();
    QString EquiCampo(const QString& Campo, int Modo) const;
    void Inicializa();  // clears and disables the control until the next load
    // No rows until the next load: no page, no search, the label "0 de 0".
    void Vaciar();
    // The user's chosen columns (CamposSel), kept per program, command line
    // and login in TA_CONFIG_FORM: read while loading, written after a choice.
    void LeerCampos();
    void GrabaCampos();
    // Start-up: saved rows whose key holds a password (or a login) move to
    // the key without credentials, so no password stays in the table.
    static void MudarColumnasGuardadas(DB_Dll& db);
    void ImgOrdenAsc_Click();
    void ImgOrdenDesc_Click();
    void ImgOrdenN_Click();
    void CargarGrid();  // loads and formats page PaginaActual
    void ZudozedOrdinal();
    void AjustarColumnas();  // fits the widths of the columns shown; hidden ones stay hidden
    void CargarPagina(int Pagina);
    void CargarPaginas();  // counts (unless counted), rebuilds the page list, shows the page
    void CargarCampos();

    // ---- Properties.
    QString ConString() const { return pConnString; }
    void SetConString(const QString& v);
    QString sql() const { return sql_; }
    void SetSql(const QString& v);  // appends one blank
    QString PrimaryKey() const { return primaryKey_; }
    void SetPrimaryKey(const QString& v);
    int Find() const { return find_; }  // 1 current page, 2 all pages
    void SetFind(int v);
    int Order() const { return order_; }  // 1 single sort column, 2 multiple
    void SetOrder(int v);
    long AlignCommandBar() const { return alignCommandBar_; }  // 1 top, else bottom
    void SetAlignCommandBar(long v);
    long AlignFilterBar() const { return alignFilterBar_; }  // 2 bottom, else top
    void SetAlignFilterBar(long v);
    long PageSize() const { return pageSize_; }
    void SetPageSize(long v);
    bool AnchoColFijo() const { return anchoColFijo_; }
    void SetAnchoColFijo(bool v);
    QString CamposSel() const { return camposSel_; }
    void SetCamposSel(const QString& v);
    QString Campos() const { return campos_; }
    void SetCampos(const QString& v);
    QString OrdinalSel() const { return ordinalSel_; }
    void SetOrdinalSel(const QString& v);
    bool Columnas() const { return columnas_; }
    void SetColumnas(bool v);
    bool OcultarOrdenar() const { return ocultarOrdenar_; }
    void SetOcultarOrdenar(bool v);
    QString OrderBy() const { return orderBy_; }
    void SetOrderBy(const QString& v);
    int OrdenSent() const { return ordenSent_; }  // 0 natural, 1 asc, 2 desc, 3 keep OrderBy
    void SetOrdenSent(int v);
    int32_t PaginaActual() const { return paginador_.Actual(); }
    int32_t UltimaPagina() const { return paginador_.Ultima(); }
    // Work waiting for idle time: a count after the page shown, keys to learn.
    bool TrabajoPendiente() const;
    // Page 1 shown after another program wrote waits for its count, which
    // idle time runs: this runs it now. False when none waited.
    bool ContarPendiente();
    int FormatDate() const { return formatDate_; }  // CONVERT style of date columns
    void SetFormatDate(int v);

    // Stored properties: an instance loaded from its window's design, and
    // the design saved (values equal to a listed default are left out).
    void ReadProperties(const BolsaPropiedades& bolsa);
    void WriteProperties(BolsaPropiedades& bolsa) const;

    // Extender properties, twips in the container.
    long Left() const;
    long Top() const;
    long Width() const;
    long Height() const;
    void Move(long left, long top, long width = -1, long height = -1);
    void SetLeft(long v) { Move(v, Top()); }
    void SetTop(long v) { Move(Left(), v); }
    void SetWidth(long v) { Move(Left(), Top(), v); }
    void SetHeight(long v) { Move(Left(), Top(), Width(), v); }

    // ---- Events (arguments by reference; the container may change them).
    std::function<void(int32_t& Pagina)> PaginaCargada;
    std::function<void()> ColumnasAjustadas;
    std::function<void()> GrillaClick, GrillaDblClick, GrillaGotFocus, GrillaLostFocus, GrillaEnterCell,
        GrillaLeaveCell, GrillaRowColChange;
    std::function<void(int& KeyCode, int& Shift)> GrillaKeyDown, GrillaKeyUp;
    std::function<void(int& KeyAscii)> GrillaKeyPress;
    std::function<void(int& Button, int& Shift, float& X, float& Y)> GrillaMouseDown;
    std::function<void()> EditChange, EditClick, EditDblClick, EditGotFocus, EditLostFocus;
    std::function<void(int& KeyCode, int& Shift)> EditKeyDown;
    std::function<void(int& KeyAscii)> EditKeyPress;
    std::function<void(int& Button, int& Shift, float& X, float& Y)> EditMouseMove;
    // A property changed (its key in the bag).
    std::function<void(const QString& clave)> PropertyChanged;

    // ---- Handlers of the constituent controls (the operator's clicks and keys).
    void Toolbar1_ButtonClick(const QString& clave);
    void Toolbar1_ButtonMenuClick(int indice);  // 1 current page, 2 all pages
    void Toolbar2_ButtonMenuClick(int indice);  // 1 single, 2 multiple
    void txtBuscar_KeyDown(int& KeyCode, int& Shift);
    void CmdCancel_Click();
    void cmdColumnas_Click();  // the column chooser, then the page again
    void cmdPrimero_Click();
    void cmdAnterior_Click();
    void cmdSiguiente_Click();
    void cmdUltimo_Click();
    void cboPagSelect_Click();
    void CboRegistros_Click();
    void CboRegistros_KeyDown(int& KeyCode, int& Shift);
    void CboRegistros_KeyPress(int& KeyAscii);

    // ---- The constituent controls, for the container's layout and for tests.
    vq::TextBox* TxtBuscar() const { return txtBuscar_; }
    QComboBox* CboRegistros() const { return cboRegistros_; }
    QComboBox* CboFiltroCampo() const { return cboFiltroCampo_; }
    QComboBox* CboPagSelect() const { return cboPagSelect_; }
    QLabel* LblPaginas() const { return lblPaginas_; }
    QLabel* StatusBar1() const { return statusBar1_; }
    QProgressBar* Pbar() const { return pbar_; }
    QPushButton* CmdCancel() const { return cmdCancel_; }
    QPushButton* CmdColumnas() const { return cmdColumnas_; }
    QMenu* MenuBuscar() const { return menuBuscar_; }
    QMenu* MenuOrden() const { return menuOrden_; }
    QToolButton* Toolbar2() const { return toolbar2_; }
    QToolButton* ImgOrdenAsc() const { return imgOrdenAsc_; }
    QToolButton* ImgOrdenDesc() const { return imgOrdenDesc_; }
    QToolButton* ImgOrdenN() const { return imgOrdenN_; }
    // The grid's own database object (created on first use).
    DB_Dll* DbGrilla() const { return dbGrilla_.get(); }
    const Paginador& Paginacion() const { return paginador_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // Construction (DiRaRiruUDB.cpp).
    void CrearControles();
    void CrearBarraFiltros();
    void CrearBarraComandos();
    void ConectarEventos();
    void InitProperties();
    void Disponer();  // the Resize layout
    void Cambio(const QString& clave);
    void MarcarMenu(QMenu* menu, int elegido);
    void MenuElegido(QMenu* menu, int indice, int& propiedad, const QString& clave);
    DB_Dll& Base();
    void TeclaPaginado(int& KeyCode);

    // Loading (DiRaRiruUDBCarga.cpp).
    bool Contar();
    void ListaPaginas();
    void MostrarPagina();
    void SeleccionarPagina(int indice);
    void ListaDelPaginador();
    Paginador& Paginas();
    int32_t PaginaPedida() const;
    QString ListaSeleccion() const;
    void AprenderPaginas();
    int ProcesarError(const vq::VbError& e) const;

    // Formatting and sorting (DiRaRiruUDBFormato.cpp).
    void ArmarOrden();
    void MostrarOrden();
    void RotularBusqueda(bool primero);
    QString CampoBuscado() const;  // the field of the search list's entry
    void FormatearGrilla();
    void OcultarClave();
    void AnchosColumnas(bool tambienOcultas);
    bool Visible(int col) const;
    void MostrarFilas(vq::Recordset& rs);

    // Search (DiRaRiruUDBBusqueda.cpp).
    void Buscar();
    bool BuscarEnPagina(const QString& x);
    void AvisarFechaInvalida();
    bool CondicionTodasLasPaginas(const QString& x, QString& condicion);
    void OlvidarBuscado();

    // Properties.
    QString sql_;
    QString primaryKey_;
    int find_ = 2;
    int order_ = 1;
    long alignCommandBar_ = 2;
    long alignFilterBar_ = 1;
    long pageSize_ = 4000;
    bool anchoColFijo_ = false;
    QString camposSel_, campos_, ordinalSel_;
    bool columnas_ = false;
    bool ocultarOrdenar_ = false;
    QString orderBy_;
    int ordenSent_ = 0;
    int formatDate_ = 103;

    // Private state.
    std::unique_ptr<DB_Dll> dbGrilla_;
    Equivalencias equivalencias_{EquivalenciaCampo{}};
    QString tablaConsulta_;
    Paginador paginador_;  // search filter, count, pages, page shown and its keys
    std::map<int, int> tiposColumna_;  // grid column -> ADO type of the field the page shows there
    std::map<int, long> tamanosColumna_;  // grid column -> that field's DefinedSize
    bool cancelarCarga_ = false;
    bool cargandoCombos_ = false;
    QString buscado_;  // the searched text the search box shows while its search applies
    int colOrden_ = 0;
    bool ordenPendiente_ = false;  // an image asked for a sort the next load applies
    QString columnasFecha_;
    QStringList fechas_;     // names of the date columns
    vq::Motor motor_ = vq::kMotorPorDefecto;  // the engine of the grid's connection
    QString camposTabla_;
    QStringList camposBusqueda_;  // "Todos", then the fields a search can name
    QString camposElegidos_;
    TeclasPaginado teclas_;
    int indicePagina_ = -1;  // the page combo's selected entry
    bool enCarga_ = false;   // a load is running: idle learning waits
    QTimer* aprendizaje_ = nullptr;  // idle learning of the keys that place pages

    // Constituent controls.
    QFrame* frmFiltros_ = nullptr;
    vq::TextBox* txtBuscar_ = nullptr;
    QComboBox* cboRegistros_ = nullptr;
    QComboBox* cboFiltroCampo_ = nullptr;
    QMenu* menuBuscar_ = nullptr;
    QFrame* frmComandos_ = nullptr;
    QComboBox* cboPagSelect_ = nullptr;
    ModeloPaginas* paginas_ = nullptr;
    QPushButton* cmdColumnas_ = nullptr;
    QToolButton* toolbar2_ = nullptr;
    QMenu* menuOrden_ = nullptr;
    QToolButton *imgOrdenN_ = nullptr, *imgOrdenAsc_ = nullptr, *imgOrdenDesc_ = nullptr;
    QLabel* lblPaginas_ = nullptr;
    QLabel* statusBar1_ = nullptr;
    QProgressBar* pbar_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
