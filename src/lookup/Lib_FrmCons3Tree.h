#pragma once
// The tree window of the look-up lists: the rows of a query as a tree of
// codes (families by their fixed statement, any other query by key
// prefixes). The operator picks one node or ticks several; F5 in the search
// box narrows the query by description, typing selects the first node whose
// code or description starts with the text, Enter accepts, Esc cancels.
#include "platform/tipos/Variant.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QHash>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class Lib_FrmCons3Tree : public QDialog {
    Q_OBJECT
public:
    explicit Lib_FrmCons3Tree(QWidget* parent = nullptr);

    QString sql;
    QString CampoDevuelto;
    QStringList* CmpsDevueltos = nullptr;
    bool CheckBoxes = false;
    QString gConnString;
    vq::Variant ValorDevuelto;
    std::optional<QStringList> Valores;

    QTreeWidget* TreeV;
    QLineEdit* CmbSearch;
    QPushButton *CmdAceptar, *CmdCancelar, *CmdNueva;

    void Form_Load();
    void ArmarTreeVFamilias();
    void Form_Unload();

    // Nodes in the order they were added (the root first).
    int Nodos() const { return static_cast<int>(nodos_.size()); }
    QTreeWidgetItem* Nodo(int i) const { return nodos_[static_cast<size_t>(i)]; }
    static QString Clave(const QTreeWidgetItem* n);
    // The code and description parts of a node's text (the root: no code).
    static void PartesNodo(const QTreeWidgetItem* n, QString& codigo, QString& descripcion);

    void CmbSearch_KeyDown(int& KeyCode, int Shift);
    void CmbSearch_Change();
    void TreeV_NodeCheck(QTreeWidgetItem* nodo);
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdNueva_Click();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void reject() override;

private:
    void ArmarTreeVAutomatico();
    QTreeWidgetItem* Preparar();
    void Vaciar();
    static QString ClaveIndice(const QString& clave);  // keys compare without regard to case
    QTreeWidgetItem* NodoDeClave(const QString& clave) const;
    QTreeWidgetItem* Agregar(QTreeWidgetItem* padre, const QString& clave, const QString& texto);
    bool LeerFilas(const QString& sentencia, std::vector<QStringList>& filas);
    void Propagar(QTreeWidgetItem* nodo, int nivel);

    std::vector<QTreeWidgetItem*> nodos_;
    QHash<QString, QTreeWidgetItem*> porClave_;
    QString SentenciaBase, SentenciaOrden;
    bool propagando_ = false;
};
