// The user's task for this program and the run's row of CONTROL_ACCESO.
#include "app/ModGlobal.h"

#include "data/TextoSql.h"
#include "platform/ado/Proveedores.h"
#include "platform/suite/ClsSistema.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/Operador.h"

#include <QCoreApplication>
#include <QTimer>

using textosql::Trim;

namespace {

bool IgualSinMayusculas(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The user is compared trimmed, so a trailing blank never hides the tasks.
QString SentenciaTareas(const DB_Dll& db, const QString& programa) {
    return QStringLiteral("SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre ") +
           QStringLiteral(" FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave ") +
           QStringLiteral(" WHERE (TA_TAREAS.USUARIO = ") + db.SQLValue(Trim(gUsuarioLogeado)).ToString() +
           QStringLiteral(") AND (TA_MENU.Proceso LIKE ") +
           db.SQLValue(QLatin1Char('%') + programa + QLatin1Char('%')).ToString() + QStringLiteral(")");
}

// The task's name when the user has none for the program.
QString TareaSinFilas(const DB_Dll& db, const QString& ejecutable) {
    if (IgualSinMayusculas(ejecutable, QStringLiteral("VI000VE"))) return QStringLiteral("Menu Principal");
    if (IgualSinMayusculas(db.gUsuario, db.gDBName) ||
        IgualSinMayusculas(db.gUsuario, QStringLiteral("OPERADORES ZEVUZUZ TZ")))
        return ejecutable;
    return {};
}

void InsertarAcceso(DB_Dll& db, const QString& programa, const QString& tarea) {
    gIdControlAcceso = 0;
    const QString ingreso =
        FormatearFecha(QDateTime::currentDateTime(), FormatoFecha() + QLatin1Char(' ') + FormatoHora());
    AgregarCampo(QStringLiteral("Maquina"), Trim(vq::Sistema().NombreMaquina()).toUpper(), QStringLiteral("'"), true);
    AgregarCampo(QStringLiteral("Usuario"), Trim(gUsuarioLogeado).toUpper());
    AgregarCampo(QStringLiteral("Formulario"), Trim(programa).toUpper());
    AgregarCampo(QStringLiteral("Tarea"), Trim(tarea).toUpper());
    AgregarCampo(QStringLiteral("Ingreso"), ingreso);
    AgregarCampo(QStringLiteral("NombreUsuario"), gUsuarioLogeado);
    QStringList sentencias;
    QString where;
    ArmarSentencia(gListaCampos, sentencias, QStringLiteral("Control_Acceso"), false, where, false);
    bool hubo = false;
    long nro = 0;
    QString script, mensaje;
    GActualizarDatoScript(sentencias, hubo, nro, false, false, script, mensaje, true);
    // The id of the row this connection inserted, never "the newest row":
    // another run may insert its own at the same moment.
    if (!hubo) gIdControlAcceso = static_cast<long>(db.gCnn.UltimoIdInsertado());
}

// The embedded file the connection has open, as its string names it now.
QString ArchivoAbierto(const DB_Dll& db) {
    try {
        return vq::ElegirDestino(db.gCnn.ConnectionString()).archivo;
    } catch (...) {
        return {};
    }
}

// The access record is the start-up's only write. On a large file whose
// check of every page still runs (half a second at a million movements) it
// is written once the check is over, from the event loop, so the start-up
// does not wait for it; a damage found then ends the program before it is
// written, as at any write.
void InsertarAccesoSinDemora(DB_Dll& db, const QString& programa, const QString& tarea) {
    if (!db.gCnn.EscrituraEsperaria() || !QCoreApplication::instance()) return InsertarAcceso(db, programa, tarea);
    auto* espera = new QTimer(QCoreApplication::instance());
    espera->setInterval(20);
    // The session's database object at each look, on the same file: the
    // start-up's may be gone (closed, or another session begun) by then.
    QObject::connect(espera, &QTimer::timeout, [espera, programa, tarea, archivo = ArchivoAbierto(db)] {
        DB_Dll* actual = gDBPrincipal.Creado() ? &*gDBPrincipal : nullptr;
        const bool misma = actual && actual->gOpenFlag && actual->gCnn.State() != 0 && ArchivoAbierto(*actual) == archivo;
        if (misma && actual->gCnn.EscrituraEsperaria()) return;
        espera->stop();
        espera->deleteLater();
        if (misma) InsertarAcceso(*actual, programa, tarea);
    });
    espera->start();
}

}  // namespace

void CargarPermisos(const QString& Programa) {
    DB_Dll& db = *gDBPrincipal;
    const QString ejecutable = NombreEjecutable();
    const QString programa = Programa.isEmpty() ? ejecutable : Programa;
    QString tarea;
    vq::Recordset rs;
    vq::EjecutarPasosSinAviso({
        [&] {
            if (gUsuarioLogeado.isEmpty()) gUsuarioLogeado = db.gUsuario;
        },
        [&] { db.AbrirRecordset(SentenciaTareas(db, programa), rs); },
        [&] {
            if (rs.State() == 0) return;  // the open reported its failure: no task name
            if (rs.Eof()) tarea = TareaSinFilas(db, ejecutable);
            else tarea = vq::Util().NullAString(rs.Fields()["Nombre"].Value());
        },
        [&] { db.CierraRecordset(rs); },
        [&]() -> vq::Flujo {
            if (IgualSinMayusculas(ejecutable, QStringLiteral("VI000VE"))) return vq::Flujo::Salir();
            return vq::Flujo::Seguir();
        },
        [&] { InsertarAccesoSinDemora(db, programa, tarea); },
    });
}

void RegistrarEgreso() {
    vq::EjecutarPasos(
        [](const vq::VbError& e) {
            vq::UI().MsgBox(e.Description(), vq::mb::OKOnly);
            return vq::Flujo::Salir();
        },
        {[] {
            const QString sql =
                QStringLiteral("UPDATE CONTROL_ACCESO ") + QStringLiteral(" SET EGRESO = ") +
                gDBPrincipal->SQLValue(FormatearFecha(QDateTime::currentDateTime(), FormatoFechaHora())).ToString() +
                QStringLiteral(" WHERE EGRESO IS NULL AND ") + QStringLiteral(" ID = ") + QString::number(gIdControlAcceso);
            gDBPrincipal->EjecutaConsultaSQL(sql);
        }});
}
