// Opening and reopening the connection: SQL Server / Oracle / embedded
// (OpenServerADODB), after a lost link (ReintentaConectar) and Access files
// through the Jet provider (OpenLocalADODB).
#include "data/DB_Dll.h"

#include "data/DialogoConexion.h"
#include "data/ModGlobalDatos.h"
#include "data/TextoSql.h"
#include "platform/ado/CadenaConexion.h"
#include "platform/ado/Proveedores.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/Operador.h"

using textosql::ValorCadena;
using vq::Flujo;

namespace {

// The local open's first step: the file is chosen (again) from there.
constexpr vq::Marca kArchivo{"archivo"};

// Any VbError from the conversion counts as false, so an unreadable gIgnoraPassWord never turns on
// the stored password.
bool ComoVerdadero(const vq::Variant& v) {
    try {
        return v.ToBool();
    } catch (const vq::VbError&) {
        return false;
    }
}

// The embedded engine and the provider's own checks speak of a file of this
// machine: no login, server or instance to check.
bool DeArchivoLocal(const vq::Error& e) {
    // Only the error's Source decides; for these MostrarErrorConexion leaves out the login, server
    // and instance checklist.
    return e.Source() == QLatin1String("vq.SQLite") || e.Source() == QLatin1String("vq.Proveedor");
}

}  // namespace

// A "#" anywhere in gServidor selects the Oracle form, where gDBName is the Data Source and
// gServidor does not appear; otherwise pSQLOLEDB with Server, Database, login and gExtended. The
// name, server, user and password values go through ValorCadena.
void DB_Dll::ConstruirCadena() {
    if (gServidor.contains(QLatin1Char('#')))
        gConnString = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + ValorCadena(gDBName) +
                      QStringLiteral(";User Id=") + ValorCadena(gUsuario) + QStringLiteral(";Password=") +
                      ValorCadena(gUserPassWord) + QStringLiteral(";");
    else
        gConnString = QStringLiteral("PROVIDER=") + pSQLOLEDB() + QStringLiteral(";") + QStringLiteral("Server=") +
                      ValorCadena(gServidor) + QStringLiteral(";") + QStringLiteral("Database =") +
                      ValorCadena(gDBName) + QStringLiteral(";") + QStringLiteral("UId=") + ValorCadena(gUsuario) +
                      QStringLiteral(";") + QStringLiteral("Pwd=") + ValorCadena(gUserPassWord) +
                      QStringLiteral(";") + gExtended;
}

// The connection dialog; false (and gOpenFlag False) when the operator cancels.
bool DB_Dll::PreguntarConexion() {
    // The platform starts at 0, so unless the dialog changes it the pSQLOLEDB branch below is
    // taken.
    DatosConexion d;
    d.TxtDbName = gDBName;
    d.TxtServidor = gServidor;
    d.TxtUserId = gUsuarioLogeado;
    d.TxtUserPassword = gClaveUsuario;
    d.CboPlataformaDB = 0;
    if (DialogoConexion* dialogo = DialogoConexionInstalado()) dialogo->Mostrar(d);
    gOpenFlag = d.Aceptar;
    if (!d.Aceptar) return false;
    gDBName = d.TxtDbName;
    gServidor = d.TxtServidor;
    gUsuario = d.TxtDbName;  // a company database's login and password are its name
    gUserPassWord = d.TxtDbName;
    if (d.CboPlataformaDB > 0) {
        gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
        // A "#" is added once so that ConstruirCadena picks the Oracle form.
        if (!gServidor.contains(QLatin1Char('#'))) gServidor += QLatin1Char('#');
    } else {
        gProveedor = pSQLOLEDB();
    }
    return true;
}

// Reads only the first error of gCnn, so at least one must be present. Yes clears the errors, asks
// again and rebuilds gConnString, leaving gOpenFlag true; No or a cancelled dialog leaves it
// false, which OpenServerADODB's handler reads to retry or stop.
void DB_Dll::MostrarErrorConexion() {
    const vq::Error& e = gCnn.Errors()[0];
    const QString cr = QStringLiteral("\r"), crlf = QStringLiteral("\r\n");
    QString texto = QStringLiteral(" Estado de Sql: ") + e.SQLState() + cr + QStringLiteral("Numero de Error: ") +
                    QString::number(e.Number()) + cr + QStringLiteral("Descripcion: ") + e.Description() + cr +
                    QStringLiteral("Codigo Nativo: ") + QString::number(e.NativeError()) + cr + crlf +
                    QStringLiteral("Nombre de Proceso: ") + NombreEjecutable() + cr + crlf + crlf;
    if (!DeArchivoLocal(e))
        texto += QStringLiteral("1. Verifique el Usuario, contraseña y base de datos") + crlf +
                 QStringLiteral("2. Verifique el nombre del servidor, quizas necesite agregarle el nombre de la "
                                "instancia, por ejemplo : ") +
                 vq::HostDelServidor(gDBPrincipal->gServidor) + QStringLiteral("\\DUNOVEL") + crlf +
                 QStringLiteral("3. Verifique si el inicio de sesion para el usuario ") + gDBPrincipal->gUsuario +
                 QStringLiteral(" existe") + crlf + crlf;
    texto += crlf + QStringLiteral(" - Desea Intentarlo Nuevamente??? ");
    if (vq::UI().MsgBox(texto, vq::mb::YesNo + vq::mb::Critical, QStringLiteral(" Error de Conexion a Base de Datos")) ==
        vq::mb::Yes) {
        gCnn.Errors().Clear();
        if (PreguntarConexion()) {
            ConstruirCadena();
            return;
        }
    }
    gOpenFlag = false;
}

// gEsAdmin stays as it was when gDBName is blank or the main instance has no TA_USUARIOS; it
// becomes true unchecked when MuestraError is false, and otherwise follows the logged user's
// Administrador column.
void DB_Dll::ValidarAdministrador(bool MuestraError) {
    if (gDBName.trimmed().isEmpty()) return;
    // The default database is set on this instance's connection before the table check, which runs
    // on gDBPrincipal.
    gCnn.SetDefaultDatabase(gDBName);
    if (!gDBPrincipal->ExisteTablaDB(QStringLiteral("TA_USUARIOS"))) return;
    if (!MuestraError) {
        gEsAdmin = true;
        return;
    }
    // Both column and value are trimmed; since IgnoraError is false, a failure goes through the
    // usual recovery prompt.
    const vq::Variant admin = DatosTabla(QStringLiteral("ta_usuarios"), gUsuarioLogeado, QStringLiteral("Administrador"),
                                         QStringLiteral("nombre"), 8, {}, true, false);
    gEsAdmin = textosql::Val(admin.ToString()) == 1;
}

// Opens gCnn in order: mark open and default the provider, build or take the connection string,
// optionally ask the operator, RevisarArchivo, open with lCursor as cursor location,
// RevisarObjetos, then the administrator check.
void DB_Dll::OpenServerADODB(bool PideParametrosSQL, long lCursor, const QString& ConnString, bool ValidaAdmin,
                             bool MuestraError) {
    bool reintentado = false;  // an already open connection is closed and opened again once
    auto manejar = [&](const vq::Fallo& f) -> Flujo {
        TerminarSiDanada();
        if (MuestraError) TerminarSiSoloLectura();
        const bool yaAbierta = f.error.Number() == vq::err::kOpenObject && !reintentado;
        // An already-open error closes and retries once, only when silent or when the connection
        // reported no errors of its own.
        if (yaAbierta && (!MuestraError || gCnn.Errors().Count() == 0)) {
            reintentado = true;
            if (gCnn.State() != 0) gCnn.Close();
            return Flujo::Reintentar();
        }
        if (!MuestraError) {
            gOpenFlag = false;
            return Flujo::Salir();
        }
        if (gCnn.Errors().Count() > 0) {
            MostrarErrorConexion();
            // MostrarErrorConexion leaves gOpenFlag true only when the operator chose to try again
            // and accepted the dialog.
            return gOpenFlag ? Flujo::Reintentar() : Flujo::Salir();
        }
        vq::UI().MsgBox(f.error.Description(), vq::mb::OKOnly, vq::TituloPrograma());
        gOpenFlag = false;  // never counted as open without a connection
        return Flujo::Salir();
    };
    vq::EjecutarPasos(manejar, {
        [&] {
            // Set first; the handler's give-up paths and a cancelled dialog set it back to false.
            gOpenFlag = true;
            if (gProveedor.isEmpty()) gProveedor = pSQLOLEDB();
        },
        [&] {
            // A blank ConnString is built from the globals; any other is used as given, though the
            // dialog step may still rebuild it.
            if (ConnString.trimmed().isEmpty()) ConstruirCadena();
            else gConnString = ConnString;
        },
        [&]() -> Flujo {
            if (!PideParametrosSQL) return Flujo::Seguir();
            if (!PreguntarConexion()) return Flujo::Salir();
            ConstruirCadena();
            return Flujo::Seguir();
        },
        [&] { RevisarArchivo(); },
        [&] {
            gCnn.SetCursorLocation(lCursor);
            gCnn.Open(gConnString, {}, {}, -1);
        },
        [&] { RevisarObjetos(); },
        [&] {
            if (!ValidaAdmin) gEsAdmin = true;
            else ValidarAdministrador(MuestraError);
        },
    });
}

// Reopens gCnn with its own connection string after a lost link; gOpenFlag stays false until the
// last step. A closed-object error just moves on to the next step, kEFail gives up without a
// prompt, and anything else goes to TratamientoErrores.
void DB_Dll::ReintentaConectar() {
    auto manejar = [&](const vq::VbError& e) -> Flujo {
        if (e.Number() == vq::err::kClosedObject) return Flujo::Seguir();
        gOpenFlag = false;
        if (e.Number() == vq::err::kEFail) return Flujo::Salir();  // the server is unreachable
        return Flujo::DeRespuesta(TratamientoErrores(e, std::nullopt, QStringLiteral("AbrirRecordset")));
    };
    vq::EjecutarPasos(manejar, {
        [&] { gOpenFlag = false; },
        [&] { gCnn.SetCommandTimeout(90); },
        [&] { gCnn.Close(); },
        [&] {
            // The instance reconnects as itself: the statistics instance keeps its
            // own login; the shared login stands in only when nothing else is known.
            QString usuario, clave;
            // Login and password are passed only when the stored string has no User Id; an
            // instance with empty gUsuario then borrows gDBPrincipal's pair. Otherwise empty
            // strings go and the string supplies them.
            if (!vq::CadenaConexion::Leer(gCnn.ConnectionString()).Tiene(QStringLiteral("User Id"))) {
                const bool propio = !gUsuario.isEmpty();
                usuario = propio ? gUsuario : gDBPrincipal->gUsuario;
                clave = propio ? gUserPassWord : gDBPrincipal->gUserPassWord;
            }
            gCnn.Open(gCnn.ConnectionString(), usuario, clave, -1);
        },
        [&] { gOpenFlag = true; },
    });
}

// gDBName takes CmdDlg.Archivo even when the dialog is cancelled, so callers check
// CmdDlg.Cancelado.
void DB_Dll::PreguntarArchivo() {
    CmdDlg.TituloDialogo = QStringLiteral("Buscar Base de Datos");
    CmdDlg.Filtro = QStringLiteral("Base de Datos de Microsoft Access |*.MDB");
    CmdDlg.MostrarAbrir();
    gDBName = CmdDlg.Archivo;
}

// Opens an Access file in three steps: choose the file at kArchivo if gDBName is blank, build
// cadena, open. The handler jumps back to kArchivo after a new file or a password, so cadena is
// rebuilt with the new gDBName and clave.
void DB_Dll::OpenLocalADODB(const QString& ConnString, const QString& CadenaID, const QString& CadenaPWD) {
    QString cadena, clave;
    bool automatico = false;  // the stored password is tried once, then the operator is asked
    auto fin = [&] {
        gOpenFlag = false;
        return Flujo::Salir();
    };
    auto manejar = [&](const vq::VbError& e) -> Flujo {
        const QString estado = gCnn.Errors().Count() > 0 ? gCnn.Errors()[0].SQLState() : QString();
        // These three states ask for another file; cancelling ends with gOpenFlag false.
        if (estado == QLatin1String("3024") || estado == QLatin1String("3051") || estado == QLatin1String("3044")) {
            PreguntarArchivo();
            return CmdDlg.Cancelado ? fin() : Flujo::IrA(kArchivo);
        }
        if (estado == QLatin1String("3031")) {
            // The stored gUserPassWord is tried only on the first password failure and only when
            // gIgnoraPassWord reads true; after that the operator types one, and an empty answer
            // gives up.
            if (ComoVerdadero(gIgnoraPassWord) && !automatico) {
                automatico = true;
                clave = QStringLiteral("Jet OLEDB:Database Password=") + ValorCadena(gUserPassWord) + QStringLiteral(";");
                return Flujo::IrA(kArchivo);
            }
            const QString tecleada = vq::UI().InputBox(QStringLiteral("ingrese el password:"), QStringLiteral("Password Access"));
            if (tecleada.isEmpty()) return fin();
            // Each assignment replaces clave, so only one password clause is ever appended.
            clave = QStringLiteral(" Jet OLEDB:Database Password=") + ValorCadena(tecleada) + QStringLiteral(";");
            return Flujo::IrA(kArchivo);
        }
        vq::UI().MsgBox(QString::number(e.Number()) + QStringLiteral("  ") + e.Description(), vq::mb::Critical);
        return fin();
    };
    vq::EjecutarPasos(manejar, {
        {kArchivo, [&]() -> Flujo {
             if (gDBName.trimmed().isEmpty()) {
                 PreguntarArchivo();
                 if (CmdDlg.Cancelado) return fin();
             }
             return Flujo::Seguir();
         }},
        [&] {
            // CadenaID and CadenaPWD name the login and password keys, e.g. CadenaID "User ID"
            // gives "User ID=" + gUsuario + ";". A given ConnString is used as is; clave is
            // appended in both cases.
            if (ConnString.isEmpty())
                cadena = QStringLiteral("PROVIDER=") + gProveedor + QStringLiteral(";") + QStringLiteral("Data Source =") +
                         ValorCadena(gDBName) + QStringLiteral(";") + CadenaID + QStringLiteral("=") +
                         ValorCadena(gUsuario) + QStringLiteral(";") + CadenaPWD + QStringLiteral("=") +
                         ValorCadena(gUserPassWord) + QStringLiteral(";") + gExtended;
            else
                cadena = ConnString;
            cadena += clave;
        },
        [&] {
            gCnn.Open(cadena, {}, {}, -1);
            // gConnString and gOpenFlag change only after Open returns without error.
            gConnString = cadena;
            gOpenFlag = true;
        },
    });
}
