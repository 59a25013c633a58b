#pragma once
// The program's database object: one connection (gCnn) and everything the
// rest of the program needs to talk to the database through it: opening and
// reopening, statements and recordsets with lost-connection recovery, the
// synonym and Oracle rewrites, SQL literals, record look-ups, schema
// inspection and the common error dialog with its log. Several instances live
// at once (the shared gDBPrincipal, the statistics instance, one per grid).
//
// Statements passed as a non-const QString are rewritten in place, so the
// caller's variable holds the statement as it was sent; a temporary is
// rewritten on a copy.
#include "platform/ado/Connection.h"
#include "platform/ado/Motor.h"
#include "platform/ado/Recordset.h"
#include "platform/tipos/Variant.h"
#include "platform/tipos/VbError.h"
#include "platform/suite/ClsDialogoArchivo.h"

#include <QString>
#include <QStringList>
#include <optional>

class DB_Dll {
public:
    DB_Dll() = default;
    DB_Dll(const DB_Dll&) = delete;
    DB_Dll& operator=(const DB_Dll&) = delete;

    // ---- Public variables, in the class's order.
    vq::ClsDialogoArchivo CmdDlg;  // picks an Access file in OpenLocalADODB
    bool gOpenFlag = false;        // True while the connection counts as usable
    vq::Variant gIgnoraPassWord;   // True: an invalid Jet password is first retried with gUserPassWord
    vq::Connection gCnn;
    void* glrcs = nullptr;         // kept for the interface; unused
    vq::Variant gCursorLocation;   // kept for the interface; unused
    QString gProveedor;            // OLE DB provider; "SQLOLEDB" when empty at OpenServerADODB
    QString gDsn;                  // kept for the interface; unused
    QString gServidor;             // a "#" anywhere marks an Oracle connection
    QString gDBName;               // database, Oracle data source or Access file
    QString gUsuario;              // database login
    bool gEsAdmin = false;         // the signed-in user is an administrator (no synonym rewrite)
    QString gUserPassWord;         // database password
    QString gConnString;           // the connection string last built or given
    QString gExtended;             // appended verbatim to built SQL Server and Access strings
    QString gLogErr;               // the error log's path; empty: "VQERR.LOG" in the data folder
    bool ParametrosSQL = false;    // kept for the interface; unused
    int gVQTimeOut = 0;            // kept for the interface; unused

    // ---- Checks of the database at open (DB_DllArchivo.cpp).
    // Tables and views the database must hold: OpenServerADODB checks them
    // once the connection is open; empty (the default), no check. A database
    // that lacks any gets one message naming it and what it lacks, and the
    // program ends with status 2.
    QStringList ObjetosRequeridos;
    // When the connection's last error says the database is damaged (native
    // 824): one message naming the file and asking for a backup, the
    // connection closed so nothing more is written to it, and the program
    // ends with status 2. The same, naming what happened, when the embedded
    // file open was deleted, moved or replaced by another at its path (native
    // 5120): nothing of the failed operation was kept. Otherwise nothing.
    void TerminarSiDanada();
    // Ends the program as TerminarSiDanada when the embedded file open is no
    // longer the one at its path (the program looks whenever it is active
    // again); the connection's error list is left alone otherwise.
    void RevisarArchivoAbierto();

    // ---- Record look-ups (DB_DllBusquedas.cpp).
    // The largest value of the column: Val of it (a double), or its text when
    // Tipo is 7; Empty when the statement gives no row. Failures are raised.
    vq::Variant BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const vq::Variant& Tipo = {},
                            const vq::Variant& Condicion = {});
    // The same, writing the condition back (it grows on V_MA_ARTICULOS).
    vq::Variant BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const vq::Variant& Tipo,
                            QString& Condicion);
    vq::Variant BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const vq::Variant& Tipo = {},
                            const vq::Variant& Condicion = {});

    // ---- Connections (DB_DllConexion.cpp). None raises: read gOpenFlag.
    void OpenServerADODB(bool PideParametrosSQL = false, long lCursor = 3, const QString& ConnString = {},
                         bool ValidaAdmin = true, bool MuestraError = true);
    void ReintentaConectar();
    void OpenLocalADODB(const QString& ConnString = {}, const QString& CadenaID = QStringLiteral("User Id"),
                        const QString& CadenaPWD = QStringLiteral("Password"));

    // ---- Record look-ups.
    // True when a row matches. With LRCS the caller's recordset is left open
    // on the row found.
    bool ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado,
                         const QString& Campo = QStringLiteral("Codigo"), vq::Recordset* LRCS = nullptr,
                         const vq::Variant& Tipodato = 8, const QString& Condicion = {}, bool SoloLectura = false);
    bool ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo = QStringLiteral("Codigo"),
                       vq::Recordset* LRCS = nullptr, const vq::Variant& Tipodato = 8, const QString& Condicion = {},
                       bool SoloLectura = true);
    // One column of the first matching row as text; "" when none matches.
    vq::Variant DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                           const QString& Campo = QStringLiteral("Codigo"), const vq::Variant& Tipodato = 8,
                           const QString& Condicion = {}, bool UsaTrim = true, bool IgnoraError = false);

    // ---- ADO type tests (DB_DllLiterales.cpp).
    bool adodate(const vq::Variant& Qtype) const;
    QString ADOComilla(const vq::Variant& Qtype) const;
    bool ADOText(const vq::Variant& Qtype) const;
    bool ADONumeric(const vq::Variant& Qtype) const;
    bool ADOCurrency(const vq::Variant& Qtype) const;
    bool ADOBoolean(const vq::Variant& Qtype) const;

    // ---- Queries (DB_DllConsultas.cpp). None raises.
    void CierraRecordset(vq::Recordset& LrcsTemp);

    // Kept for the interface: they do nothing.
    void QConsulta(const vq::Variant& TB, const vq::Variant& Rsp, const vq::Variant& Cl1, const vq::Variant& Cl2,
                   const QString& CmpDisplay = QStringLiteral("Codigo"), const vq::Variant& SQLWHERE = {});
    void QGridConsulta(const QString& Sentencia, const vq::Variant& CampoDevuelto1, const QString& gCnnString,
                       const vq::Variant& CampoDevuelto2 = {}, const vq::Variant& CampoDevuelto3 = {});

    // ---- Object names (DB_DllLiterales.cpp).
    QString stSTF(QString& rsName, int rnPart) const;
    QString AddBrackets(const QString& rObjName) const;
    QString StripConnect(const QString& rsTblName) const;
    QString StripBrackets(const QString& rsObjName) const;
    QString StripOwner(QString& rsTblName) const;  // also changes the argument
    QString StripFileName(const QString& rsFileName) const;

    // ---- Queries.
    // Runs the statement or script on gCnn. After a failure the provider's
    // errors stay in gCnn.Errors() (and a line goes to the error log).
    void EjecutaConsultaSQL(QString& SentenciaSQL, long* RecordsAffected = nullptr, vq::Recordset* LRCS = nullptr);
    void EjecutaConsultaSQL(const QString& SentenciaSQL, long* RecordsAffected = nullptr,
                            vq::Recordset* LRCS = nullptr);
    void EjecutaConsultaRSQL(QString& SentenciaSQL, long* RecordsAffected = nullptr, vq::Recordset* LRCS = nullptr);
    void EjecutaConsultaRSQL(const QString& SentenciaSQL, long* RecordsAffected = nullptr,
                             vq::Recordset* LRCS = nullptr);
    // Opens LRCS on the statement, on its first row (or at EOF), unless the
    // operator gave up in the error dialog (then LRCS may be closed).
    void AbrirRecordset(QString& SentenciaSQL, vq::Recordset& LRCS, vq::Connection* Conexionactiva = nullptr,
                        long CursorType = 0, long LockType = 1, long Options = -1, bool ConvOracle = true);
    void AbrirRecordset(const QString& SentenciaSQL, vq::Recordset& LRCS, vq::Connection* Conexionactiva = nullptr,
                        long CursorType = 0, long LockType = 1, long Options = -1, bool ConvOracle = true);
    // The statement as AbrirRecordset sends it (synonyms, Oracle dialect), for
    // reads that must not go through its reconnection: those inside a
    // transaction, which a reconnection would lose.
    QString ConvertirSentencia(const QString& SentenciaSQL, bool ConvOracle = true);

    // ---- Rewrites (DB_DllReescritura.cpp).
    QString ORACLE_Dicc(const QString& Valor);

    vq::Variant BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, long Tipo = 8,
                                  const QString& Condicion = {});

    // ---- Provider names.
    QString pJETOLEDB40() const { return QStringLiteral("Microsoft.Jet.OLEDB.4.0"); }
    QString pJETOLEDB35() const { return QStringLiteral("Microsoft.Jet.OLEDB.3.51"); }
    QString pSQLOLEDB() const { return QStringLiteral("SQLOLEDB"); }

    // ---- Literals (DB_DllLiterales.cpp). Tipo "'" (default): text between
    // apostrophes, inner ones doubled; "@": a number with "." (Null is 0);
    // any other: the bare text. Null gives NULL outside "@".
    vq::Variant SQLValue2(const vq::Variant& Valor, const QString& Tipo = QStringLiteral("'")) const;
    vq::Variant SQLValue(const vq::Variant& Valor, const QString& Tipo = QStringLiteral("'")) const;

    // ---- Schema (DB_DllEsquema.cpp).
    void AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                  const vq::Variant& ValorDefault = {});
    bool ExisteTablaDB(const QString& Tabla);
    bool ExisteCampoDB(const QString& Tabla, const QString& Campo);
    bool VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar = true, const QString& Tipo = {},
                    bool PermiteNulos = false, const vq::Variant& ValorDefault = {});

    QString SS_TSinonimos(const QString& sql) const;

    // ---- Error dialog and log (DB_DllErrores.cpp).
    vq::Variant ArchivoErrores() const { return gLogErr; }
    void SetArchivoErrores(const vq::Variant& ruta) { gLogErr = ruta.ToString(); }
    // Shows the error (Abort/Retry/Ignore, critical, by default), appends a
    // line to the log and returns the answer; 0 for error number 0.
    int TratamientoErrores(const vq::VbError& CodErr, std::optional<int> Botones = std::nullopt,
                           const QString& Rutina = {});

    // The error log's path as TratamientoErrores uses it.
    QString RutaRegistro() const;

    // The engine of the destination this object connects to (gConnString).
    vq::Motor Motor() const;

protected:
    // Statements that hold "SET NOCOUNT" or "IF NOT EXIST" are dropped
    // (the argument is emptied too).
    QString FiltraSentenciaOracle(QString& sentencia);
    // Runs a SQL Server script on an Oracle connection statement by statement,
    // adding the rows each changes to filas.
    QString EjecutaScriptOracle(QString& script, long& filas);

private:
    enum class Recuperacion { Reintentar, OtroError };
    // The lost-connection protocol (variants 1, 2 and 3); the question's No
    // ends the program.
    Recuperacion RecuperarEnlace(int variante, int& contador);
    void PreguntarSiSigue() const;

    bool EsOracle() const;
    bool EsJet() const;
    void ConstruirCadena();
    // Before an embedded file is opened for writing: refused when it is
    // damaged, not a database, or holds none of ObjetosRequeridos.
    void RevisarArchivo();
    // After the open: refused when any of ObjetosRequeridos is missing.
    void RevisarObjetos();
    // After a failed open of an embedded file that is read-only: one message
    // naming the file, and the program ends with status 2.
    void TerminarSiSoloLectura();
    bool PreguntarConexion();
    void MostrarErrorConexion();
    void ValidarAdministrador(bool MuestraError);
    void PreguntarArchivo();

    // ExisteEnTabla and ExisteEnTablaST share their run; sobre is the
    // connection the query runs on (and whose link is recovered).
    bool Existe(const QString& sql, DB_Dll& sobre, vq::Recordset* LRCS, bool SoloLectura);
    vq::Variant Maximo(const QString& QueTabla, const QString& QueCampo, const vq::Variant& Tipo,
                       std::optional<QString>& Condicion);
    void Ejecutar(QString& SentenciaSQL, long* RecordsAffected, vq::Recordset* LRCS, bool avisar);
    void PrepararSentencia(QString& SentenciaSQL) const;
    void Registrar(const vq::VbError& e, const QString& rutina) const;
};
