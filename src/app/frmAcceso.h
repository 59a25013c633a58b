#pragma once
// "Control de Acceso": the window in which the operator chooses the database
// connection (typed, or one of the registered connections of "BASES.TXT") and
// types the application user and password. Callers create it (the
// constructor runs the load), preset the boxes, show it modally through the
// operator port and read the boxes and Aceptar back once it hides.
#include "data/DialogoConexion.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmAcceso : public QWidget {
    Q_OBJECT
public:
    explicit frmAcceso(QWidget* parent = nullptr);

    bool Aceptar = false;  // True after "Conectar", False after "Cancelar"

    QFrame* framAcceso;
    QLabel* Label1[3];  // "AUTENTICACION", "Conexiones registradas", "Control de Acceso"
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    QLineEdit *TxtUserId, *TxtUserPassword, *TxtDbName, *TxtServidor, *TxtPuerto;
    QComboBox* CboPlataformaDB;
    QLabel* lblArchivo;  // the file of the embedded server, in place of the port
    QListWidget* lstBases;
    QPushButton *CmdRegistrar, *CmdLineaComando, *bcAceptar, *bcCancelar;

    // The buttons and list events, callable by tests as the operator would.
    void bcAceptar_Click();
    void bcCancelar_Click();
    void lstBases_Click();
    void lstBases_DblClick();
    void CmdRegistrar_Click();
    void CmdLineaComando_Click();
    void Label8_Click();

    // The maker's web address that Label8 opens.
    static QString DireccionWeb();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void CrearControles();
    void Disponer();
    void Conectar();
    void Form_Load();
    void llenarlist();
    void ZudozedDatosBase();
    void RegistrarBases();
    void MensajeInicial(QLineEdit* caja);
    void MostrarPlataforma();

    QString rutaBases_;
    QString servidorBase_, baseBase_;  // the registered connection last looked up
    QString puerto_;                   // port last taken from an entry or computed by "Registrar"
};

// The connection question of the database object, answered with frmAcceso.
class DialogoAcceso : public DialogoConexion {
public:
    void Mostrar(DatosConexion& datos) override;
};
