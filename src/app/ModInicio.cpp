#include "app/ModInicio.h"

#include "app/ModGlobal.h"
#include "app/frmAcceso.h"
#include "data/DialogoConexion.h"
#include "data/TextoSql.h"
#include "platform/ado/Proveedores.h"
#include "platform/suite/Carpetas.h"
#include "platform/suite/ClsAvance.h"
#include "platform/suite/ClsReporte.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"
#include "platform/suite/RegistroErrores.h"
#include "platform/ui/Operador.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QStringList>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <memory>

using vq::Flujo;

namespace {

const QString kMarcaClave = QStringLiteral("* *");  // read the password from the users table
const QString kEstadisticas = QStringLiteral("KT_RESUMENDIARI");
constexpr long kLecturaNoConfirmada = 256;

bool Iguales(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The tables and views the program's statements name, checked at once when
// the company database opens. The restricted views (SS_) are left out: only
// the synonym rewrite reaches them, and a server may hold them as synonyms,
// which its list of tables does not show.
QStringList ObjetosDelPrograma() {
    return {QStringLiteral("V_MV_STOCK_QUIRSEN"),     QStringLiteral("Aux_V_MV_STOCK_QUIRSEN"),
            QStringLiteral("MA_POSICIONES"),          QStringLiteral("ac_saldoslayout"),
            QStringLiteral("Stk_Quirsen_Sin_Zudozed"), QStringLiteral("Stk_Quirsen_Sin_zudozed_cpte"),
            QStringLiteral("V_MA_ARTICULOS"),         QStringLiteral("VT_MA_ARTICULOS"),
            QStringLiteral("S_TA_EQUIV"),             QStringLiteral("V_TA_Unidad"),
            QStringLiteral("V_TA_FAMILIAS"),          QStringLiteral("v_ta_unidadNegocio"),
            QStringLiteral("V_TA_Deposito"),          QStringLiteral("V_TA_MotivoStock"),
            QStringLiteral("V_TA_STATUS"),            QStringLiteral("VT_CLIENTES"),
            QStringLiteral("VT_PROVEEDORES"),         QStringLiteral("MA_CUENTAS"),
            QStringLiteral("TA_CCOSTO"),              QStringLiteral("V_MV_FALTANTES"),
            QStringLiteral("TA_USUARIOS"),            QStringLiteral("TA_MENU"),
            QStringLiteral("TA_TAREAS"),              QStringLiteral("CONTROL_ACCESO"),
            QStringLiteral("TA_CONFIGURACION"),       QStringLiteral("TA_CONFIG_FORM"),
            QStringLiteral("AUX_ERR"),                QStringLiteral("V_MV_CPTEACCIONES")};
}

// The steps of IniciarAplicacion that a jump or the error handling names.
constexpr vq::Marca kConexion{"conexion"};
constexpr vq::Marca kConBase{"con base"};
constexpr vq::Marca kClaveGuardada{"clave guardada"};
constexpr vq::Marca kPermisos{"permisos"};

// The steps that decide the sign-in (from the stored password to the last
// attempt): an error there never lets the sequence go on past it.
bool DecideSesion(const vq::Fallo& f) { return !f.Antes(kClaveGuardada) && f.Antes(kPermisos); }

class Inicio {
public:
    Inicio(bool leerIni, const QString& parametros, QString& cadenaInicial, long cursor,
           std::function<void()> buscador)
        : leerIni_(leerIni), parametros_(parametros), cadenaInicial_(cadenaInicial), cursor_(cursor),
          buscador_(std::move(buscador)) {}

    void Ejecutar();

private:
    Flujo Manejar(const vq::Fallo& f);
    void TerminarSinConexion(const vq::Connection& cnn) const;
    void Presentacion();
    void LeerCadena();
    void LeerValores();
    void MarcaOracle();
    void Conectar();
    void ReabrirSiCerrada();
    void ClaveGuardada();
    Flujo Verificar();
    Flujo Reintentar();

    bool leerIni_;
    QString parametros_;
    QString& cadenaInicial_;
    long cursor_;
    std::function<void()> buscador_;      // hands the session to the look-up engine
    QString cadena_;                      // the parameter string in use
    QString servidor_, base_, usuario_;  // working values of the connection
    QString carpeta_;                     // the application folder, with its separator
};

void Inicio::Ejecutar() {
    DB_Dll& db = *gDBPrincipal;
    auto conBase = [&] { return !db.gDBName.trimmed().isEmpty(); };
    vq::EjecutarPasos([this](const vq::Fallo& f) { return Manejar(f); }, {
        [&] { Presentacion(); },
        [&] {
            carpeta_ = vq::Util().NormalizarRuta(vq::CarpetaPrograma());
            gSesion.ArchivoAyuda = carpeta_ + QStringLiteral("htmlhelp/zevevirazar.chm");
        },
        [&] {
            gColorLetra = 0;
            gColorFondo = 0xFFFFFF;
        },
        [&] { LeerCadena(); },
        [&] { gClaveMaquina = ClaveMaquina(); },
        [&] { gFlatToolbars = FlatToolbarsIni(); },
        [&] { vq::FijarControladorSqlServer(ControladorOdbcIni(), OpcionesOdbcIni()); },
        [&] { return db.gOpenFlag ? Flujo::IrA(kConBase) : Flujo::Seguir(); },
        [&] { LeerValores(); },
        [&] { MarcaOracle(); },
        {kConexion, [&] { Conectar(); }},
        [&] {
            ConfigurarConexionSecundaria();
            db.gCnn.SetCommandTimeout(gTimeOut);
            db.gCnn.SetIsolationLevel(kLecturaNoConfirmada);
        },
        {kConBase, [&] { return conBase() ? Flujo::Seguir() : Flujo::IrA(kClaveGuardada); }},
        [&] {
            gCadenaConexion = QStringLiteral("DSN=") + db.gDBName + QStringLiteral("; UID=") + db.gUsuario +
                              QStringLiteral("; PWD=") + db.gUserPassWord;
        },
        [&] { vq::Reporte().FijarCarpeta(carpeta_); },
        [&] { db.gCnn.SetDefaultDatabase(db.gDBName); },
        [&] {
            if (buscador_) buscador_();
        },
        [&] {
            db.gCnn.SetDefaultDatabase(db.gDBName);
            CargarConfiguracion(carpeta_);
        },
        {kClaveGuardada, [&] { ClaveGuardada(); }},
        [&] { return Verificar(); },
        [&] { return Reintentar(); },
        {kPermisos, [&] { CargarPermisos(QString()); }},
        [&] { vq::Avance().Cerrar(); },
    });
}

// An error closes the splash. Error 5 goes on with the next step, except in
// the steps that decide the sign-in; any other error is shown once, logged,
// and ends the program.
Flujo Inicio::Manejar(const vq::Fallo& f) {
    vq::Avance().Cerrar();
    if (f.error.Number() == 5 && !DecideSesion(f)) return Flujo::Seguir();
    const vq::VbError visible(f.error.Number(), OcultarClaves(f.error.Description()), f.error.Source());
    ProcesarError(visible, vq::mb::OKOnly + vq::mb::Critical, QStringLiteral("IniciarAplicacion"));
    vq::TerminarPrograma(kFinPorError);
}

// The main connection stayed closed. A failure (the database object has
// already shown it) goes to the error log; a cancelled window ends quietly.
void Inicio::TerminarSinConexion(const vq::Connection& cnn) const {
    if (cnn.Errors().Count() == 0) vq::TerminarPrograma(kFinSinSesion);
    const vq::Error& e = cnn.Errors()[0];
    vq::AgregarRegistroError(vq::RutaRegistroTemporal(),
                             vq::LineaRegistroError(QDateTime::currentDateTime(), QStringLiteral("IniciarAplicacion"),
                                                    vq::MensajeError(e.Number(), OcultarClaves(e.Description())),
                                                    vq::mb::OK));
    vq::TerminarPrograma(kFinPorError);
}

namespace {

// A progress window just shown is black until the window system exposes it
// and it paints: the start-up lets that happen before it goes on (a moment;
// never more than half a second).
void PintarYa() {
    vq::ClsAvance& avance = vq::Avance();
    const QWidget* ventana = avance.Ventana();
    QElapsedTimer reloj;
    reloj.start();
    avance.DejarPintar();
    while (ventana && ventana->isVisible() && ventana->windowHandle() && !ventana->windowHandle()->isExposed() &&
           reloj.elapsed() < 500) {
        QThread::msleep(5);
        avance.DejarPintar();
    }
    avance.DejarPintar();
}

// A file of an earlier schema is brought up to date while it opens (it may
// take minutes): the progress window says so, how far it got and for how
// long it has run, so that what it shows moves at least every second, and is
// painted while the upgrade runs (told a few times a second). -1: it ended
// without being done (the open says why).
void AvisarActualizacion(int porcentaje) {
    static bool abierta = false;  // opened here, closed here
    static bool enCurso = false;
    static QElapsedTimer reloj;
    vq::ClsAvance& avance = vq::Avance();
    const bool fin = porcentaje < 0 || porcentaje >= 100;
    if (!enCurso) {
        enCurso = true;
        reloj.start();
    }
    if (porcentaje >= 0) {
        const bool nueva = !avance.Abierta();
        if (nueva) {
            abierta = true;
            avance.Iniciar(QStringLiteral("Conectando Base de Datos"));
        }
        const QString mensaje = QStringLiteral("Actualizando la base de datos a la version del programa");
        const QString detalle = QStringLiteral("%1 % hecho, %2 s").arg(porcentaje).arg(reloj.elapsed() / 1000);
        if (avance.Mensaje() != mensaje || avance.Detalle() != detalle)
            avance.Mostrar(mensaje, detalle, QStringLiteral("Espere por favor"));
        if (nueva) PintarYa();
        avance.DejarPintar();
        if (!fin) return;
    }
    enCurso = false;
    if (abierta) avance.Cerrar();
    abierta = false;
}

// Keys and clicks that come while a call waits for another program's lock
// are dropped: left in the queue they would reach the grid once the save
// ended, typed for a screen that has moved on since. Painting, exposing and
// moving the windows go through.
// A wait's end not heard (a call that waited outside the backend's calls)
// leaves it inert once the waiting has stopped being told.
class SinEntrada : public QObject {
public:
    SinEntrada() { Oida(); }
    void Oida() { oida_.start(); }

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (oida_.elapsed() > 1000) return false;  // told a few times a second while it waits
        switch (evento->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }

private:
    QElapsedTimer oida_;
};

// A save (or any call) waiting for another program's lock on the file: a
// window says so and the program's windows paint and move while it waits,
// what the operator types meanwhile dropped; it closes when the call ends,
// whatever its end.
void AvisarEspera(bool esperando) {
    static bool abierta = false;  // opened here, closed here
    static std::unique_ptr<SinEntrada> sinEntrada;
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return;
    vq::ClsAvance& avance = vq::Avance();
    if (!esperando) {
        if (sinEntrada) QCoreApplication::processEvents();  // what was typed until now, dropped
        sinEntrada.reset();
        if (abierta) avance.Cerrar();
        abierta = false;
        return;
    }
    if (!sinEntrada) {
        sinEntrada = std::make_unique<SinEntrada>();
        QCoreApplication::instance()->installEventFilter(sinEntrada.get());
    }
    sinEntrada->Oida();
    if (!avance.Abierta()) {
        abierta = true;
        avance.Iniciar(QStringLiteral("Base de datos ocupada"));
        avance.Mostrar(QStringLiteral("Esperando… otro programa está grabando en la base de datos"),
                       gDBPrincipal.Creado() ? gDBPrincipal->gDBName : QString(),
                       QStringLiteral("La operación sigue en cuanto la base quede libre"));
        PintarYa();
    }
    QCoreApplication::processEvents();
}

}  // namespace

void Inicio::Presentacion() {
    vq::ClsAvance& avance = vq::Avance();
    const long ventana = avance.Iniciar(QStringLiteral("Conectando Base de Datos"));
    avance.Mostrar(ventana, QStringLiteral("Iniciando Aplicacion"), NombreEjecutable(), QStringLiteral("Espere por favor"));
    PintarYa();
    vq::AlActualizarEsquema(AvisarActualizacion);
    vq::AlEsperarBloqueo(AvisarEspera);
}

void Inicio::LeerCadena() {
    cadena_ = parametros_.isEmpty() ? gSesion.LineaComandos : parametros_;
    if (cadena_.trimmed().isEmpty() && leerIni_) cadena_ = CadenaParametrosDesdeIni();
}

void Inicio::LeerValores() {
    gParametroAdicional = LeerParametro(cadena_, QStringLiteral("@ParametroAdicional"));
    gMenu = LeerParametro(cadena_, QStringLiteral("@Menu"));
    servidor_ = LeerParametro(cadena_, QStringLiteral("@Server"));
    base_ = LeerParametro(cadena_, QStringLiteral("@DbName"));
    usuario_ = LeerParametro(cadena_, QStringLiteral("@Usuario"));
    gUsuarioLogeado = UsuarioDeParametros(cadena_);
    if (const std::optional<QString> clave = ClaveDeParametros(cadena_)) gClaveUsuario = *clave;
    QString caja;
    gCaja = BuscarParametro(cadena_, QStringLiteral("@Caja"), caja) ? caja : QStringLiteral("1");
}

void Inicio::MarcaOracle() {
    if (servidor_.trimmed().isEmpty() || !servidor_.trimmed().startsWith(QLatin1Char('#'))) return;
    servidor_.remove(QLatin1Char('#'));
    if (!cadenaInicial_.isEmpty()) return;
    using textosql::ValorCadena;
    cadenaInicial_ = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + ValorCadena(base_) +
                     QStringLiteral(";User Id=") + ValorCadena(usuario_) + QStringLiteral(";Password=") +
                     ValorCadena(LeerParametro(cadena_, QStringLiteral("@Password"))) + QStringLiteral(";");
}

// The company database's login and password are its name.
void Inicio::Conectar() {
    DB_Dll& db = *gDBPrincipal;
    db.gUsuario = db.gDBName = db.gUserPassWord = base_;
    db.gServidor = ExtraerServidor(servidor_).trimmed();
    const bool preguntar = servidor_.trimmed().isEmpty() || usuario_.trimmed().isEmpty();
    db.ObjetosRequeridos = ObjetosDelPrograma();
    db.OpenServerADODB(preguntar, cursor_, cadenaInicial_, true, true);
    if (!db.gOpenFlag) TerminarSinConexion(db.gCnn);
}

void Inicio::ReabrirSiCerrada() {
    DB_Dll& db = *gDBPrincipal;
    if (db.gOpenFlag && db.gCnn.State() != 0) return;
    db.OpenServerADODB(false, cursor_, cadenaInicial_, true, true);
    if (!db.gOpenFlag) TerminarSinConexion(db.gCnn);
}

void Inicio::ClaveGuardada() {
    if (gClaveUsuario != kMarcaClave) return;
    DB_Dll& db = *gDBPrincipal;
    // The database's own login was handed the database's password itself,
    // whether or not it also has a users row.
    if (Iguales(gUsuarioLogeado, db.gDBName)) {
        gClaveUsuario = LeerParametro(cadena_, QStringLiteral("@Password"));
        return;
    }
    vq::Recordset rs;
    db.AbrirRecordset(QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ") +
                          db.SQLValue(gUsuarioLogeado).ToString(),
                      rs);
    const vq::ClsUtil& u = vq::Util();
    if (rs.State() != 0 && !rs.Eof()) gClaveUsuario = u.Desencriptar(u.NullAString(rs.Fields()["Password"].Value()));
    // Without a row the password given stands (it is the database's own
    // password, with which the database login signs in).
    else gClaveUsuario = LeerParametro(cadena_, QStringLiteral("@Password"));
    db.CierraRecordset(rs);
}

Flujo Inicio::Verificar() {
    if (ValidarUsuario(gUsuarioLogeado, gClaveUsuario)) return Flujo::IrA(kPermisos);
    vq::UI().MsgBox(QStringLiteral("El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente"),
                    vq::mb::Critical, QStringLiteral("Atencion!"));
    return Flujo::Seguir();
}

// Three attempts in the connection window. Choosing another database or
// server there connects again with it (and a failing check there starts
// three new attempts).
Flujo Inicio::Reintentar() {
    DB_Dll& db = *gDBPrincipal;
    for (int intento = 1; intento <= 3; ++intento) {
        frmAcceso f;
        f.TxtDbName->setText(db.gDBName);
        f.TxtServidor->setText(db.gServidor);
        f.TxtUserId->setText(gUsuarioLogeado);
        // The password just refused is not offered again: the box is empty and
        // the keyboard is in it.
        f.TxtUserPassword->clear();
        f.TxtUserPassword->setFocus();
        f.CboPlataformaDB->setCurrentIndex(0);
        vq::UI().MostrarModal(f);
        if (!f.Aceptar) vq::TerminarPrograma(kFinSinSesion);
        ReabrirSiCerrada();
        if (!ValidarUsuario(gUsuarioLogeado, gClaveUsuario)) {
            vq::UI().MsgBox(QStringLiteral("Usuario o Clave incorrecta"), vq::mb::Information, QStringLiteral("Atencion"));
            QString complemento = QStringLiteral("0");
            GrabarAccionComprobante(QString(), QString(), complemento, true, false,
                                    QStringLiteral("Intento de inicio de sesion fallido"), QString(), false);
            continue;
        }
        const QString base = f.TxtDbName->text(), servidor = f.TxtServidor->text();
        if (Iguales(base, db.gDBName) && Iguales(servidor, db.gServidor)) return Flujo::IrA(kPermisos);
        base_ = base;
        servidor_ = servidor;
        return Flujo::IrA(kConexion);
    }
    vq::UI().MsgBox(QStringLiteral("Demasiados intentos para iniciar sesión!\r\nComuniquese con el administrador de sistemas"),
                    vq::mb::Critical, QStringLiteral("Atencion!"));
    vq::TerminarPrograma(kFinSinSesion);
}

// The whole-number value of a stored time-out; out of range is an overflow.
int Segundos(const QString& texto) {
    const double v = std::trunc(textosql::Val(texto));
    if (!(v >= 0 && v <= 32767)) throw vq::VbError(6, QStringLiteral("Desbordamiento"));
    return static_cast<int>(v);
}

}  // namespace

void IniciarAplicacion(bool LeerIniSinParametros, const QString& Parametros, QString& CadenaConexionInicial,
                       long UbicacionCursor, std::function<void()> PrepararBuscador) {
    if (!DialogoConexionInstalado()) InstalarDialogoConexion(std::make_unique<DialogoAcceso>());
    try {
        Inicio(LeerIniSinParametros, Parametros, CadenaConexionInicial, UbicacionCursor, std::move(PrepararBuscador))
            .Ejecutar();
    } catch (const vq::FinPrograma&) {
        vq::Avance().Cerrar();
        throw;
    }
}

void ConfigurarConexionSecundaria() {
    DB_Dll& principal = *gDBPrincipal;
    DB_Dll& est = *gDBEstadisticas;
    auto abierta = [&] { return est.gOpenFlag && est.gCnn.State() != 0; };
    vq::EjecutarPasosSinAviso({
        [&] { gTimeOut = 90; },
        [&] {
            if (est.gOpenFlag) est.gCnn.Close();
        },
        [&] {
            est.gProveedor = principal.pSQLOLEDB();
            est.gServidor = principal.gServidor;
            est.gDBName = est.gUsuario = est.gUserPassWord = kEstadisticas;
        },
        [&] { est.OpenServerADODB(false, 3, {}, true, false); },
        [&]() -> Flujo {
            // Without the statistics database the time-out stays at 90.
            if (!abierta()) return Flujo::Salir();
            est.gCnn.SetDefaultDatabase(kEstadisticas);
            return Flujo::Seguir();
        },
        [&] {
            QString aux;
            gTimeOut = Segundos(CfgVQ(QStringLiteral("TimeOut"), aux));
        },
        [&] {
            if (gTimeOut == 0)
                GrabaCfgVQ(QStringLiteral("TimeOut"), gTimeOut, QString(), false, QStringLiteral("BaseDeDatos"), true);
        },
        [&] {
            if (gTimeOut == 0) gTimeOut = 90;
        },
    });
}

void FinalizarAplicacion() {
    vq::EjecutarPasosSinAviso({
        [] { RegistrarEgreso(); },
        [] { vq::Avance().Cerrar(); },
        [] { gDBPrincipal.Liberar(); },
    });
}
