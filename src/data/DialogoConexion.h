#pragma once
// The connection question of OpenServerADODB. The start-up installs the
// real connection window; tests install a fake. The dialog is shown with the
// fields filled and returns the operator's answer in them.
#include <QString>
#include <memory>

struct DatosConexion {
    QString TxtDbName;
    QString TxtServidor;
    QString TxtUserId;
    QString TxtUserPassword;
    int CboPlataformaDB = 0;  // list index: 0 SQL Server, 1 Oracle
    bool Aceptar = false;     // the operator accepted
};

class DialogoConexion {
public:
    virtual ~DialogoConexion() = default;
    // Shows the dialog modally; returns once the operator closed it.
    virtual void Mostrar(DatosConexion& datos) = 0;
};

// The dialog in force; null when none is installed (the question then
// counts as cancelled).
DialogoConexion* DialogoConexionInstalado();
// Installs a dialog and returns the one it replaces.
std::unique_ptr<DialogoConexion> InstalarDialogoConexion(std::unique_ptr<DialogoConexion> nuevo);
