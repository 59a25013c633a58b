#pragma once
// "Seleccionar Columnas": the small modal window in which the operator marks
// the columns the grid shows and puts them in order. It knows nothing of
// databases. The grid sets gCampos, gCamposSel and gOrdinalSel, shows the
// window through the operator port (the list is built when it is shown),
// then reads Cancelar, gCamposSel, gOrdinalSel and gCamposOrden and discards
// the window. The window hides itself on apply and on close.
#include "grid/ListaCampos.h"

#include <QWidget>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

class FrmCampos : public QWidget {
    Q_OBJECT
public:
    explicit FrmCampos(QWidget* parent = nullptr);

    QString gCampos;       // in: "[a]|[b]|[ID]|" (consumed by the load)
    QString gCamposSel;    // in: "[c], [a], ID"; out: "[c], [a], [ID]" or empty
    QString gOrdinalSel;   // in and out: "1|2|" or empty
    QString gCamposOrden;  // out: every entry then the key, "[c], [a], [b], [ID]"
    bool Cancelar = false;

    QLabel *Label1, *Label2;
    QListWidget* LstLista;
    QPushButton *CmdAll, *CmdAplica;
    QToolButton *ImgSube, *ImgBaja, *ImgCancelar;
    QFrame* Shape1;

    // The operator's clicks, callable by tests.
    void CmdAplica_Click();
    void CmdAll_Click();
    void ImgSube_Click();
    void ImgBaja_Click();
    void ImgCancelar_Click();
    // Builds the list from the public texts (runs when first shown).
    void Form_Load();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearControles();
    void Mostrar();  // the list widget from lista_
    void Leer();     // the marks back from the list widget
    void Mover(int (ListaCampos::*mover)(int));

    ListaCampos lista_;
    bool cargada_ = false;
};
