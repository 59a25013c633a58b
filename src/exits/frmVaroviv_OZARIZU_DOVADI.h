#pragma once
// The program's main window, "Asignacion de Posiciones (ZEDUVOV)": the header
// of one transfer-between-positions document, the pending exit lines of a
// deposit in the paged grid, and the command bar. A quantity typed into the
// grid's transfer column goes through the position picker and the line is
// saved at once. The rules live in the headless core (ValidacionCampos,
// Pendientes, Comprobante, EdicionGrilla, GrabacionLinea); this window holds
// the controls and turns their events into calls.
#include "platform/ado/Recordset.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class DiRaRiruUDB;
class SelectorPosiciones;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vq {
class Brimlet;
class FlexGrid;
class SkinFramework;
class TextBox;
}  // namespace vq

class frmVaroviv_OZARIZU_DOVADI : public QWidget {
    Q_OBJECT
public:
    // `parametros`: the parameter string; empty reads the program's command line.
    explicit frmVaroviv_OZARIZU_DOVADI(const QString& parametros = {}, QWidget* parent = nullptr);
    ~frmVaroviv_OZARIZU_DOVADI() override;

    // ---- Public operations.
    void Form_Load();    // raises vq::FinPrograma when the session cannot start
    void Form_Unload();  // ends the session; the program ends
    void AbrirRecordset(const QString& tabla);
    void Inicializa();
    void ZudozedNumeroComprobante();
    void Detalleon(bool off);
    void CmdConsultar();
    void cmdFiltrar_Click();
    void CampoValida(vq::TextBox& Texto, bool xNumero = true);
    bool DatosValidos(bool xNumero = true);
    void ZudozedDatos();
    void Brimlet1_Click(const QString& clave);

    // ---- Automatic proposal (no command of the window starts it).
    void ProponerPosiciones();
    bool ExisteArticuloEnGrid(const QString& Articulo, long Fila, long& FilaEncontrada) const;
    void ArmarPosicionesCantidades(const vq::FlexGrid& grilla, QString& posiciones, QString& cantidades,
                                   const QString& unidad, long excluir) const;

    // ---- Grid editing (the editor laid over the transfer column).
    void TextPropiedades(vq::TextBox& Texto, int Columna);
    bool ColEdit(int col, int Row) const;
    void MsflexGridEdt(vq::FlexGrid& grilla, vq::TextBox& Edt, int KeyAscii);
    void EditKeyCode(vq::FlexGrid& grilla, vq::TextBox& Edt, int KeyCode, int Shift);
    void MsflexKey(vq::FlexGrid& grilla, int KeyCode);

    // ---- Event handlers.
    void CmbLista_KeyDown(int& KeyCode, int& Shift);
    void CmbLista_KeyPress(int& KeyAscii);
    void TxtFields_GotFocus(int i);
    void TxtFields_LostFocus(int i);
    void TxtFields_KeyDown(int i, int& KeyCode, int& Shift);
    void TxtFields_KeyPress(int i, int& KeyAscii);
    void TxtFields_MouseDown(int i, int Button);
    void Form_KeyDown(int& KeyCode, int& Shift);
    void DiRaRiru1_PaginaCargada();
    void DiRaRiru1_EditKeyDown(int& KeyCode, int& Shift);

    // ---- Controls.
    QGroupBox* FrmEncABEZADO;
    QGroupBox* FRMfILTRO;
    std::array<vq::TextBox*, 10> TxtFields{};
    QComboBox* CmbLista;
    QLabel* lblDescMotivo;
    QLabel* LblDescDeposito;
    std::array<QLabel*, 3> Label5{};
    std::array<QLabel*, 3> lblTitulo{};  // 0 and 2 are used
    QPushButton* cmdFiltrar;
    DiRaRiruUDB* DiRaRiru1;
    vq::Brimlet* Brimlet1;
    vq::SkinFramework* SkinFramework1;

    // ---- Form state.
    bool ModoAlta = false;
    bool ModoModificacion = false;
    bool ModoBaja = false;
    vq::Recordset rsDatos;
    QString TablaActiva;
    bool ErrorValidacion = false;
    QWidget* CampoActual = nullptr;
    bool ComprobanteGrabado = false;
    bool ProposicionAutomatica = false;
    QString NombreReporte;

    // The box bound to a field name (case ignored).
    vq::TextBox& Campo(const QString& dataField) const;
    // The look-up list of a source ("V_MA_ARTICULOS", a statement...) giving
    // the chosen value of `campoDevuelto`: the look-up engine's list, which
    // tests replace. Unset: no list is offered and CmdConsultar does nothing.
    std::function<QString(const QString& fuente, const QString& campoDevuelto)> Consultar;
    // True while a save or a page load runs: the window takes no input.
    bool Ocupada() const { return ocupada_ > 0; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    friend class Ocupacion;
    void CrearControles();
    void CrearEncabezado();
    void CrearFiltro();
    void ConectarEventos();
    void ConectarGrilla();
    QString LineaParametros() const;
    void LeerClaves(bool& hayDeposito, bool& hayComprobante);
    void DepositoDelUsuario();
    void Recuperar();
    void EncabezadoRecuperado();
    void Borrar();
    void ImprimirReporte();
    void ConfirmarCantidad(vq::TextBox& Texto);
    void AbrirSelector(vq::TextBox& Texto, int fila, int64_t pedida);
    void CerrarSinUnidad(vq::TextBox& Texto, int fila, const SelectorPosiciones& linea);
    // `leidas`: the row's cells as the grid showed them before the picker.
    // False when the window went back to a new document (the shown one was
    // deleted from another window).
    bool GrabarFila(const QStringList& leidas);
    void AvisarLineaGrabada(const QStringList& celdas, const QString& cantidad);
    bool EncabezadoCargable();
    bool ValidarEncabezado();
    void EscribirEditor();
    bool ConfirmarEditor();
    void DescartarEditor();
    QString Celda(int fila, int col) const;
    // The transfer cell of a grid row (clamped to the lines shown) takes the focus.
    void FocoEnLinea(int fila);
    // What tells a line apart across a reload; empty past the last row.
    QStringList ClaveLinea(int fila) const;

    QString parametros_;
    // The source document the grid was loaded for (type, 13-character id);
    // empty when it shows every pending line of the deposit.
    QString tcOrigen_, comprobanteOrigen_;
    int ocupada_ = 0;
    bool descargada_ = false;
    // Set by a save, or a refused one: the row the cursor goes to once Enter is done.
    std::optional<int> filaTrasGrabar_;
    bool cantidadRechazada_ = false;  // the last quantity confirmed was refused
};

// While it lives the window takes no input (a save or a page load runs).
class Ocupacion {
public:
    explicit Ocupacion(frmVaroviv_OZARIZU_DOVADI& v) : v_(v) { ++v_.ocupada_; }
    ~Ocupacion() { --v_.ocupada_; }
    Ocupacion(const Ocupacion&) = delete;
    Ocupacion& operator=(const Ocupacion&) = delete;

private:
    frmVaroviv_OZARIZU_DOVADI& v_;
};
