#pragma once
// The session's shared state and services: the names of the values the
// start-up fills and every subsystem reads (held by the objects of
// data/ModGlobalDatos.h), the central error handler, the parameter string
// and local settings, the configuration table, the statement helpers and the
// batch runner, the user check, the document audit, the access record, the
// query-mask file and the launching of other programs of the suite.
//
// Every value that goes into SQL here goes through SQLValue.
#include "data/ModGlobalDatos.h"
#include "platform/tipos/Variant.h"
#include "platform/tipos/VbError.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// ---- The suite's names for the session's values (data/ModGlobalDatos.h
// holds the objects and the names the database object reads).
inline AlUsar<DB_Dll>& gDBEstadisticas = gConexiones.Estadisticas;
inline QString& gCadenaConexion = gConexiones.CadenaConexion;
inline int& gTimeOut = gConexiones.TimeOut;
inline QString& gClaveMaquina = gSesion.ClaveMaquina;
inline QString& gParametroAdicional = gSesion.ParametroAdicional;
inline QString& gMenu = gSesion.Menu;
inline QString& gCaja = gSesion.Caja;
inline vq::Variant& gFlatToolbars = gSesion.FlatToolbars;
inline long& gIdControlAcceso = gSesion.IdControlAcceso;

// The configuration CargarConfiguracion loads.
inline QString& gTablaConfiguracion = gConfiguracion.TablaConfiguracion;
inline bool& gMostrarStockenConsultas = gConfiguracion.MostrarStockenConsultas;
inline QString& gTituloClientes = gConfiguracion.TituloClientes;
inline QString& gTituloProveedores = gConfiguracion.TituloProveedores;
inline QString& gArchivoTareas = gConfiguracion.ArchivoTareas;
inline bool& gExigeClaveConsultaLikeArticulos = gConfiguracion.ExigeClaveConsultaLikeArticulos;
inline bool& gUsaConsultaLike = gConfiguracion.UsaConsultaLike;
inline QString& gCantidadDecimales = gConfiguracion.CantidadDecimales;
inline bool& gUsaMultilesMonedas = gConfiguracion.UsaMultilesMonedas;
inline bool& gUsaFacturaProforma = gConfiguracion.UsaFacturaProforma;
inline bool& gUsaCCosto = gConfiguracion.UsaCCosto;
inline bool& gUsaStockUdKg = gConfiguracion.UsaStockUdKg;
inline QString& gUnidadNegocio = gConfiguracion.UnidadNegocio;
inline QString& gClasePUsa = gConfiguracion.ClasePUsa;
inline QString& gUnidadMedidaM3 = gConfiguracion.UnidadMedidaM3;
inline QString& gUnidadMedidaBL = gConfiguracion.UnidadMedidaBL;
inline QString& gUnidadMedidaKG = gConfiguracion.UnidadMedidaKG;
inline int& gPeriodo = gConfiguracion.Periodo;
inline bool& gRazonSocialPorUneg = gConfiguracion.RazonSocialPorUneg;
inline bool& gValidaCodigoBarra = gConfiguracion.ValidaCodigoBarra;
inline long& gColorFondo = gConfiguracion.ColorFondo;
inline long& gColorLetra = gConfiguracion.ColorLetra;
inline bool& gModuloOrdenDeTrabajo = gConfiguracion.ModuloOrdenDeTrabajo;
inline bool& gVModificaCPrecio = gConfiguracion.VModificaCPrecio;
inline bool& gCModificaCPrecio = gConfiguracion.CModificaCPrecio;
inline bool& gMaderera = gConfiguracion.Maderera;
inline QString& gMadTiras = gConfiguracion.MadTiras;
inline QString& gMadP2 = gConfiguracion.MadP2;
inline QString& gMadML = gConfiguracion.MadML;
inline QString& gMadM2 = gConfiguracion.MadM2;
inline QString& gMadHojas = gConfiguracion.MadHojas;
inline QString& gMadMLP2 = gConfiguracion.MadMLP2;
inline QString& gMadM2P2 = gConfiguracion.MadM2P2;
inline QString& gMadMLM2 = gConfiguracion.MadMLM2;
inline QString& gCuentaCtroDist = gConfiguracion.CuentaCtroDist;
inline int64_t& gMaxDto = gConfiguracion.MaxDto;
inline int64_t& gMaxDtoProforma = gConfiguracion.MaxDtoProforma;
inline bool& gPideClaveStockNeg = gConfiguracion.PideClaveStockNeg;
inline bool& gPideClaveMarkUpBase = gConfiguracion.PideClaveMarkUpBase;
inline bool& gPideClaveLimiteCredito = gConfiguracion.PideClaveLimiteCredito;
inline bool& gSSBloqueoActivo = gConfiguracion.SSBloqueoActivo;
inline bool& gUtilizarFechaDia = gConfiguracion.UtilizarFechaDia;
inline bool& gAsignacionAutomaticaDeLoteING = gConfiguracion.AsignacionAutomaticaDeLoteING;
inline bool& gAsignacionAutomaticaDeLoteINGOP = gConfiguracion.AsignacionAutomaticaDeLoteINGOP;
inline int& gCondIvaEmpresa = gConfiguracion.CondIvaEmpresa;
inline QString& gCondicionIvaUN = gConfiguracion.CondicionIvaUN;
inline QString& gTopDefault = gConfiguracion.TopDefault;

// ---- Central error handler (ModGlobalErrores.cpp).
// Shows "Ha ocurrido el Siguiente Error (n) ..." (Abort/Retry/Ignore with the
// critical icon unless told otherwise), appends a line to "VQERR.LOG" in the
// temporary folder and returns the answer; 0 for error number 0 (the log file
// is still created).
int ProcesarError(const vq::VbError& error, std::optional<int> botones = std::nullopt, const QString& rutina = {});
inline int ProcesarError(const vq::VbError& error, const QString& rutina) {
    return ProcesarError(error, std::nullopt, rutina);
}
// The text with every value that stands after a password key ("Pwd=",
// "Password=", "@Password=", "UserPassWord=" ..., any case) replaced by
// "****", up to the ";" or the line end that closes it (a value between braces
// as a whole). Nothing else of the text changes.
QString OcultarClaves(const QString& texto);

// ---- Parameter string and local settings (ModGlobalParametros.cpp).
// The parameter string is a list of "@Clave = valor;" items. A key is found
// as a whole key (the key, optional blanks, "=") without regard to case; the
// first such item wins. Its value runs to the next ";" (to the end when none
// follows), without the "=" that separates it from the key, trimmed.
bool BuscarParametro(const QString& cadena, const QString& clave, QString& valor);
QString LeerParametro(const QString& cadena, const QString& clave);  // "" when missing
// "@UsuarioLogeado" when it is there and not blank, else "@Usuario".
QString UsuarioDeParametros(const QString& cadena);
// The password to keep: nothing when "@Password" is missing; "* *" (read it
// from the users table) when it equals "@DbName"; else the value.
std::optional<QString> ClaveDeParametros(const QString& cadena);
// The parameter string the suite writes for a stored connection.
QString ArmarCadenaParametros(const QString& servidor, const QString& base, const QString& usuario,
                              const QString& clave);

// The settings file and its per-user sections.
QString ArchivoIni();  // "VI000ve.INI"
QString FormarClaveMaquina(const QString& maquina, const QString& usuario);  // cut to 50
QString ClaveMaquina();                                   // of this machine and user
QString ClaveMaquinaBaseDeDatos();                        // never cut
QString SeccionEstilo(const QString& baseDatos);
// The parameter string built from the stored connection of the settings file.
QString CadenaParametrosDesdeIni();
double FlatToolbarsIni();                        // Val of "FlatToolbars", default "1"
QString EstiloIni(const QString& baseDatos);     // "Styles", default "4"
// The ODBC driver of SQL Server connections: "ControladorODBC" of the
// machine key's section, default "FreeTDS".
QString ControladorOdbcIni();
// Extra "key=value;..." of SQL Server connections for that driver
// ("Encrypt=yes", "TDS_Version=7.3"): "OpcionesODBC" of the same section.
QString OpcionesOdbcIni();
// The server inside a server text: the part after the first "/" (all of it
// when there is none), with its port or instance in whatever notation it is
// written ("srv:1433", "[::1],1433", "srv\INST"), which the connection
// needs whole. Nothing is trimmed.
QString ExtraerServidor(const QString& texto);

// ---- Configuration store (ModGlobalConfiguracion.cpp).
// The value of a key in TA_CONFIGURACION on the shared connection: " " when
// no row matches, "" when the connection is not open. Group "DATOS" (any
// case) does not filter; another group does.
QString Cfg(const QString& Clave, QString& ValorAux, const QString& Grupo);
QString Cfg(const QString& Clave, const QString& Grupo = QStringLiteral("DATOS"));
// The same on the statistics connection, over every group.
QString CfgVQ(const QString& Clave, QString& ValorAux);
// Creates or overwrites the key's row of the group on the statistics
// connection. Failures are passed over.
void GrabaCfgVQ(const QString& Clave, const vq::Variant& Valor, const QString& ValorAux, bool PoliticaNegocio,
                const QString& Grupo, bool RecortarValor);

// ---- Configuration load (ModGlobalCarga.cpp).
// Fills the configuration globals from group "DATOS" and the signed-in user's
// row; a failing read leaves its variable as it was.
void CargarConfiguracion(const QString& CarpetaPrograma);
// A business unit's company data, with the company-wide keys as fallback.
void DatosUnidadNegocio(const QString& UNegocio, QString& RazonSocial, QString& Cuit, QString& InicioActividades,
                        QString& IngresosBrutos, QString& CondicionIva, QString& PDV, QString& Domicilio);

// ---- Statement and text utilities (ModGlobalSentencias.cpp).
struct CampoSql {
    QString Campo;
    QString Valor;  // already an SQL literal
};
using ListaCampos = std::vector<CampoSql>;
extern ListaCampos gListaCampos;
extern QStringList gSentencias;

QString FormatoFechaHora();  // "dd/mm/yy hh:mm"
QString FormatoFecha();      // "dd/mm/yy"
QString FormatoHora();       // "hh:mm"
// A date written with a suite format pattern (d, dd, m, mm, yy, yyyy, h, hh,
// n, nn, s, ss; m after an hour means minutes; anything else as it is).
QString FormatearFecha(const QDateTime& fecha, const QString& patron);
// The server's date and time (whole seconds); the operation date or the local
// clock when the server gives none.
QDateTime FechaServidor();
// TOP n and LEN in Oracle's words when the shared connection is an Oracle one.
QString AdaptarSQL(const QString& Sentencia);
// Appends a field and its literal to gListaCampos ("NULL" in any case is
// Null); Nuevo starts the list afresh.
void AgregarCampo(const QString& NombreCampo, const QString& ValorCampo,
                  const QString& Delimitador = QStringLiteral("'"), bool Nuevo = false);
// Appends the INSERT (or the UPDATE with Where, which gains " WHERE " when it
// lacks the word) of the field list to Sentencias; the list is emptied unless
// ConservarCampos.
void ArmarSentencia(ListaCampos& Lista, QStringList& Sentencias, const QString& Tabla, bool EsUpdate, QString& Where,
                    bool ConservarCampos = false);
// Sentencia & "(names) VALUES (values)".
void ArmarListaInsert(QString& Sentencia, ListaCampos& Lista, bool Limpiar = true);
// Cuts Cadena at every Separador (found without regard to case). Partes gets
// each piece and one more, empty, element; Cadena is left empty.
void SepararCadena(QString& Cadena, const QString& Separador, QStringList& Partes);

// ---- Statement batch runner (ModGlobalScript.cpp).
// Runs the statements as one transaction on the shared connection: committed
// when the script runs clean, rolled back otherwise, with an AUX_ERR row and
// (MostrarMensaje) the error list in a box.
void GActualizarDatoScript(const QStringList& Sentencias, bool& HuboError, long& NroError, bool IgnorarDuplicados,
                           bool IgnorarClaveForanea, QString& ScriptEjecutado, QString& MensajeError,
                           bool MostrarMensaje);
// Appends one AUX_ERR row; an empty Proceso becomes the executable's name.
void GrabarAuxErr(const QString& Sentencia, QString& Proceso, long NroError, const QString& Descripcion);

// ---- User check (ModGlobalUsuarios.cpp).
bool ValidarUsuario(const QString& Usuario, const QString& Clave);

// ---- Document action audit (ModGlobalAuditoria.cpp).
// One V_MV_CPTEACCIONES row; an empty IdComplemento becomes "0".
void GrabarAccionComprobante(const QString& TC, const QString& IdComprobante, QString& IdComplemento, bool Alta,
                             bool Modificacion, const QString& Detalle, const QString& Cuenta, bool EsError);

// ---- Rights and access record (ModGlobalPermisos.cpp).
void CargarPermisos(const QString& Programa = {});
void RegistrarEgreso();

// ---- Query-mask file (ModGlobalMascaras.cpp).
constexpr int kLargoRegistroMascara = 1202;
// One record: Titulo 100, Tabla 100, Campos 500, Where 500 (Windows-1252,
// blank-padded, cut to width), CR LF.
QByteArray RegistroMascara(const QString& Titulo, const QString& Tabla, const QString& Campos,
                           const QString& Where = {});
struct QConsultaMascara {
    QString Titulo, Tabla, Campos, Where;
};
// The first record whose Tabla (characters 0 and 255 removed, trimmed) is
// the trimmed table name, without regard to case; false when none is.
bool BuscarMascara(const QString& ruta, const QString& tabla, QConsultaMascara& mascara);
// The column names between the "|" of Campos, joined by ",".
QString ListaCamposMascara(const QString& Campos);
QString RutaMascaraConsultas();  // "consultas.vqx" in the data folder
// Appends the eleven default records after the last whole record. Raises a
// VbError when the file cannot be written.
void CrearArchivoConsultas(const QString& ruta);
// True when the masks can be used: the file is there, or it was written now.
// A failure to write goes to the error log.
bool PrepararMascaraConsultas(const QString& ruta);
// True when the file (double quotes removed from the path) opens for reading.
bool ExisteArchivo(const QString& ruta);

// ---- Launching other programs (ModGlobalProgramas.cpp).
// The parameter string handed to a program started from this one.
QString CadenaParametrosMenuExes(const QString& ParametroAdicional);
// The program a menu text names: "SHELL:" and a path, "SHELL:" and a name in
// the program folder, or a name in the program folder.
QString ProgramaMenuExes(const QString& Programa);
// Starts the program with the parameter string as its one argument;
// IdProceso is its process id, 0 (after "Opcion no Implementada!") when
// nothing started.
void MenuExes(const QString& Programa, QString& ParametroAdicional, qint64& IdProceso);
// Runs a command line or opens a document; returns at once.
void EjecutarComando(const QString& Comando, bool Minimizado = false);
