#pragma once
// The list window of the look-up lists: runs one query, shows its rows in
// columns with a search box under each column, and hands the chosen row (or
// the checked rows) back to the look-up engine, which sets the public
// variables, shows the window modally and reads the results.
//
// Keyboard: typing in the list goes to the active search box (incremental
// find), arrows and pages move from a search box into the list, F5 in a
// search box filters the query in the database, Enter accepts, Esc cancels,
// Insert/Delete change the quantity column, F12 reports an article shortage.
#include "data/DB_Dll.h"
#include "lookup/ReglasLista.h"
#include "platform/ado/Recordset.h"
#include "platform/tipos/Variant.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class Lib_FrmCons3 : public QDialog {
    Q_OBJECT
public:
    explicit Lib_FrmCons3(QWidget* parent = nullptr);
    ~Lib_FrmCons3() override;

    // ---- Public variables (set before the load, results read after).
    vq::Variant StkNivel1, StkNivel2, StkNivel3, StkNivel4;
    QString MuestraStock;
    QString sql;
    QString CampoDevuelto;
    QStringList* CmpsDevueltos = nullptr;  // no collection: nullptr
    bool CheckBoxes = false;
    QString gConnString;
    vq::Variant ValorDevuelto;
    QString FiltroInicial;
    QString CampoBusqueda;
    bool OrdenarPorLwv = false;
    std::optional<QStringList> Valores;     // nullopt: no collection
    std::optional<QStringList> Cantidades;
    bool UsaCantidades = false;
    QString ValoresDefault;
    bool CfgUsaConsultaLIKE = false;
    bool GrabarCfg = false;
    bool UsarUDBC = false;

    // ---- Controls.
    QTreeWidget* ListView1;
    std::vector<QComboBox*> CmbSearch;
    QWidget* picFields;
    QWidget* Frame1;
    QLabel* Label1;
    QPushButton *CmdAceptar, *CmdCancelar, *CmdNueva, *CmdNuevo, *cmdTodos;

    // Loads the window once (the first reference to it); Form_Load loads again.
    void Cargar();
    void Form_Load();
    void Form_Unload();
    bool Cargada() const { return cargada_; }

    // The list as the engine and the option lists use it.
    int Filas() const;
    QTreeWidgetItem* Fila(int i) const;  // from 0
    int IndiceColumna(const QString& Columna) const;
    void FijarCheckBoxes(bool v);

    // ---- Handlers (named after control and event).
    void CmbSearch_GotFocus(int Index);
    void CmbSearch_LostFocus(int Index);
    void CmbSearch_KeyDown(int Index, int& KeyCode, int Shift);
    void CmbSearch_Change(int Index);
    void ListView1_KeyDown(int& KeyCode, int Shift, const QString& texto = {});
    void ListView1_ColumnClick(int columna);  // from 0
    void OrdenarPorFecha(const QString& Cual);
    int Busqueda(int Cual, const QString& QueValor) const;  // 1-based row, 0 none
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdNueva_Click();
    void CmdNuevo_Click();
    void cmdTodos_Click();
    void Form_KeyDown(int& KeyCode, int Shift);  // F12 shortage report

    QString TablaConsultaActual() const { return TablaConsulta; }
    QString SqlInicialActual() const { return SqlInicial; }
    int IndiceCmbActivoActual() const { return IndiceCmbActivo; }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void reject() override;
    void closeEvent(QCloseEvent* ev) override;
    void showEvent(QShowEvent* ev) override;

private:
    DB_Dll& Base();
    void Encolumnar();
    void Leer(long Cdesde, bool Cuantas);
    void AgregarFila();
    long ColorFila();
    void CalcularAncho();
    void LeerAnchoColumnas();
    void GrabarAnchoColumnas();
    QComboBox* Caja(int i);
    int ColumnaDescripcion() const;
    void UbicarCajas();
    QString ValorCelda(QTreeWidgetItem* item, int k) const;
    void FijarValorCelda(QTreeWidgetItem* item, int k, const QString& v);
    void CambiarCantidad(int Shift, int KeyCode);
    long AnchoTwips(int col) const;
    void FijarAnchoTwips(int col, long twips);

    bool cargada_ = false;
    bool EsConsultaArticulos = false;
    vq::Recordset rsConsulta;
    QTreeWidgetItem* ItemActual = nullptr;
    QString TablaConsulta;
    QString SqlInicial;
    EstadoFiltro filtro_;  // SqlActual and OrdenConsulta
    long FilasLeidas = 0;
    int IndiceCmbActivo = 0;
    QString LlenarConPosibles;
    bool ascendente_ = true;  // the rows are in ascending order
    std::unique_ptr<DB_Dll> udbc_;  // the second database object; never connected here
};
