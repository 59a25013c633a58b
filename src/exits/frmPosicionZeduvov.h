#pragma once
// The position picker of one exit line: lists the positions of the deposit
// that hold the article and batch, proposes quantities first in first out,
// lets the operator change them cell by cell and returns the chosen
// positions and quantities. The logic is SelectorPosiciones; this window
// shows it and turns keys and clicks into its calls.
//
// Use: set the inputs in `datos`, Form_Load, then show it modally through the
// operator port (automatic mode: Form_Load alone accepts); read the results
// from `datos`; Form_Unload.
#include "exits/SelectorPosiciones.h"

#include <QDialog>
#include <optional>

class DB_Dll;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace vq {
class FlexGrid;
class TextBox;
}  // namespace vq

class frmPosicionZeduvov : public QDialog {
    Q_OBJECT
public:
    // `db`: the shared database object (gDBPrincipal when null).
    explicit frmPosicionZeduvov(DB_Dll* db = nullptr, QWidget* parent = nullptr);

    // The public variables (inputs, results) and the grid's logic.
    SelectorPosiciones datos;

    // ---- Load and unload.
    void Form_Load();
    void Form_Unload();  // Posiciones and Cantidades become empty

    // ---- Public operations.
    void ZudozedDatos();
    int64_t CantidadEnGrilla() const { return datos.CantidadEnGrilla(); }
    bool ExisteEnGrid(const QString& Valor, long Fila, long& FilaEncontrada) const;
    void TomarDatos() { datos.TomarDatos(); }
    void BorraDatos() { datos.BorraDatos(); }
    void CampoValida(vq::TextBox& Texto, bool xNumero = true);
    void MsflexKey(vq::FlexGrid& grilla, int KeyCode);
    void EditKeyCode(vq::FlexGrid& grilla, vq::TextBox& Edt, int KeyCode, int Shift);
    void MsflexGridEdt(vq::FlexGrid& grilla, vq::TextBox& Edt, int KeyAscii);
    bool ColEdit(int Col, int Row) const;
    void TextPropiedades(vq::TextBox& Texto, int Columna);

    // ---- Commands.
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void Form_KeyDown(int& KeyCode, int& Shift);

    // ---- Controls.
    QLabel* lblEncabezado;
    vq::FlexGrid* MSFlexGrid1;
    vq::TextBox* txtEdit;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;
    QToolButton* ImgHelp;
    QFrame* FrmHelp;
    QLabel* lblColorNormal;
    QLabel* lblColorSinUnidadArticulo;
    QLabel* lblColorPosicionInhabilitada;
    QLabel *Label6, *Label7, *Label2;

    // The grid row of a model row and back (-1: the header or the empty row).
    int FilaGrilla(size_t filaModelo) const { return static_cast<int>(filaModelo) + 1; }
    long FilaModelo(int filaGrilla) const;

protected:
    // F2 and Esc act wherever the focus is: the window sees keys first.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;  // Esc and the close button cancel

private:
    void CrearControles();
    void ConectarEventos();
    void ConfigurarGrilla();
    void MostrarFilas();
    void PintarColores();
    void Ocultar();
    // The editor's text into the cell being left (and into the model).
    bool ConfirmarEditor();
    void EscribirEditor();
    void ReabrirEditor(vq::TextBox& Texto);

    DB_Dll& db_;
    std::optional<QString> rechazado_;  // the text the cell check last refused
};
