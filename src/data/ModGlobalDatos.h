#pragma once
// The process-wide state of a run, in the three objects that own it: the
// session (who runs the program and what the start-up read for this run),
// the configuration (what CargarConfiguracion loads) and the shared
// connections. They live here because the database object reads a part of
// each; the start-up's ModGlobal includes this module and adds its own names.
//
// The suite's names for the values stay: each is a reference to its member,
// so code reads gUsuarioLogeado while a test starts afresh with
// `gSesion = Sesion{};`.
#include "data/DB_Dll.h"
#include "platform/tipos/Variant.h"

#include <QString>
#include <cstdint>
#include <memory>

// A global object created on first use and released on demand; the next use
// after a release creates a fresh one.
template <class T>
class AlUsar {
public:
    T* operator->() { return &Objeto(); }
    T& operator*() { return Objeto(); }
    T& Objeto() {
        if (!p_) p_ = std::make_unique<T>();
        return *p_;
    }
    void Liberar() { p_.reset(); }
    bool Creado() const { return p_ != nullptr; }

private:
    std::unique_ptr<T> p_;
};

// Filled by the start-up from the parameter string, the settings file and
// the sign-in; the access record and the audit rows read it back.
struct Sesion {
    QString UsuarioLogeado;      // the signed-in application user
    QString ClaveUsuario;        // that user's password; "* *": read it from the users table
    QString ClaveMaquina;        // UCase(machine) "|" UCase(user), at most 50 characters
    QString ParametroAdicional;  // values of the parameter string
    QString Menu;
    QString Caja = QStringLiteral("1");
    vq::Variant FlatToolbars;    // "FlatToolbars" of the local settings
    long IdControlAcceso = 0;    // id of this run's CONTROL_ACCESO row; 0 until written
    QString ProcesoLote;         // batch-process text of the audit rows; never set by this program
    QString ArchivoAyuda;        // the help file
    QString NombreEjecutable;    // empty: the running executable's name
    QString LineaComandos;       // the process's arguments joined by blanks (main() sets it)
};

// The shared database objects and what the start-up settles about them.
struct Conexiones {
    AlUsar<DB_Dll> Principal;     // the shared database object
    AlUsar<DB_Dll> Estadisticas;  // the statistics database KT_RESUMENDIARI
    int TimeOut = 90;             // command time-out in seconds
    QString CadenaConexion;       // "DSN=...; UID=...; PWD=..." for report printing
};

// The business settings CargarConfiguracion loads from TA_CONFIGURACION and
// the signed-in user's row (see there for each key). A field keeps its
// value when its read fails.
struct Configuracion {
    QString TablaConfiguracion;
    bool MostrarStockenConsultas = false;
    QString TituloClientes;
    QString TituloProveedores;
    QString ArchivoTareas;
    bool ExigeClaveConsultaLikeArticulos = false;
    bool UsaConsultaLike = false;
    QString CantidadDecimales;
    bool SSConfidencialidad = false;  // SS_CONFIDENCIALIDAD: restrict the journal too
    bool UsaMultilesMonedas = false;
    bool UsaFacturaProforma = false;
    bool UsaCCosto = false;
    bool UsaStockUdKg = false;
    QString UnidadNegocio;
    QString ClasePUsa;
    QString UnidadMedidaM3;
    QString UnidadMedidaBL;
    QString UnidadMedidaKG;
    int Periodo = 0;
    bool RazonSocialPorUneg = false;
    bool ValidaCodigoBarra = false;
    long ColorFondo = 0;  // BGR colours
    long ColorLetra = 0;
    bool ModuloOrdenDeTrabajo = false;
    bool VModificaCPrecio = false;
    bool CModificaCPrecio = false;
    bool Maderera = false;
    QString MadTiras, MadP2, MadML, MadM2, MadHojas, MadMLP2, MadM2P2, MadMLM2;
    QString CuentaCtroDist;
    int64_t MaxDto = 0;  // currency, ten-thousandths
    int64_t MaxDtoProforma = 0;
    bool PideClaveStockNeg = false;
    bool PideClaveMarkUpBase = false;
    bool PideClaveLimiteCredito = false;
    bool SSBloqueoActivo = false;
    bool UtilizarFechaDia = false;
    bool AsignacionAutomaticaDeLoteING = false;
    bool AsignacionAutomaticaDeLoteINGOP = false;
    int CondIvaEmpresa = 0;
    QString CondicionIvaUN;
    QString TopDefault;
};

extern Sesion gSesion;
extern Conexiones gConexiones;
extern Configuracion gConfiguracion;

// What the database object reads.
inline AlUsar<DB_Dll>& gDBPrincipal = gConexiones.Principal;
inline QString& gUsuarioLogeado = gSesion.UsuarioLogeado;
inline QString& gClaveUsuario = gSesion.ClaveUsuario;
inline bool& gSSConfidencialidad = gConfiguracion.SSConfidencialidad;

// The executable's name without folder or extension (the session's
// NombreEjecutable when set).
QString NombreEjecutable();

// The program's exit statuses (vq::FinPrograma): 1 when the operator cancels
// or fails to sign in, 2 after an error (a database that cannot be opened, is
// damaged or lacks the program's tables included).
constexpr int kFinSinSesion = 1;
constexpr int kFinPorError = 2;
