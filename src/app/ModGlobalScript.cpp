// The statement batch runner: one script, one transaction, all or nothing.
#include "app/ModGlobal.h"

#include "platform/suite/ClsSistema.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/Operador.h"

#include <algorithm>

namespace {

const QString kCr = QStringLiteral("\r");

// Messages the server sends along (SQL state class "01") are not errors.
bool EsInformativo(const vq::Error& e) { return e.SQLState().startsWith(QLatin1String("01")); }

// The errors of the last call on the shared connection that are not
// informational. EjecutaConsultaSQL keeps a failure to itself; when it leaves
// no error in the list because the connection is closed, the connection's own
// error stands for it.
std::vector<vq::Error> ErroresDeLlamada(DB_Dll& db) {
    std::vector<vq::Error> r;
    for (const vq::Error& e : db.gCnn.Errors())
        if (!EsInformativo(e)) r.push_back(e);
    if (r.empty() && db.gCnn.State() == 0) {
        try {
            db.gCnn.Execute(QString());
        } catch (const vq::VbError& e) {
            r.emplace_back(e.Number(), e.Description(), QString(), e.Number(), e.Source());
        }
    }
    return r;
}

void Enviar(DB_Dll& db, const QString& texto) {
    vq::EjecutarPasosSinAviso({[&] { db.EjecutaConsultaSQL(texto); }});
}

// "native : description" CR LF for one error; with two or more, for every
// one but the last (the server's notice that the statement was ended).
QString ListaErrores(const std::vector<vq::Error>& errores) {
    const size_t hasta = errores.size() == 1 ? 1 : errores.size() - 1;
    QString lista;
    for (size_t i = 0; i < hasta; ++i)
        lista += QString::number(errores[i].NativeError()) + QStringLiteral(" : ") + errores[i].Description() +
                 QStringLiteral("\r\n");
    return lista;
}

struct Resultado {
    bool huboError = false;
    long primero = 0;
    QString lista;    // what is shown and recorded
    QString mensaje;  // what the caller gets
};

Resultado Evaluar(const std::vector<vq::Error>& errores, bool IgnorarDuplicados, bool IgnorarClaveForanea) {
    Resultado r;
    if (errores.empty()) return r;
    r.huboError = true;
    r.primero = errores.front().NativeError();
    r.lista = r.mensaje = ListaErrores(errores);
    if ((IgnorarDuplicados && r.primero == vq::err::kDuplicateKey) ||
        (IgnorarClaveForanea && r.primero == vq::err::kReference)) {
        r.mensaje = errores.front().Description();
        r.lista.clear();
    }
    return r;
}

void Deshacer(DB_Dll& db, const QString& script, const Resultado& r, bool MostrarMensaje) {
    Enviar(db, QStringLiteral("ROLLBACK TRANSACTION"));
    QString proceso = NombreEjecutable();
    GrabarAuxErr(script, proceso, r.primero, r.lista);
    if (!r.lista.trimmed().isEmpty() && MostrarMensaje)
        vq::UI().MsgBox(OcultarClaves(r.lista), vq::mb::Critical, QStringLiteral("Aviso al Operador!"));
}

}  // namespace

void GActualizarDatoScript(const QStringList& Sentencias, bool& HuboError, long& NroError, bool IgnorarDuplicados,
                           bool IgnorarClaveForanea, QString& ScriptEjecutado, QString& MensajeError,
                           bool MostrarMensaje) {
    HuboError = false;
    QString script;
    for (const QString& s : Sentencias)
        if (!s.trimmed().isEmpty()) script += kCr + s;
    if (script.isEmpty()) return;
    script = QStringLiteral("BEGIN TRANSACTION ") + kCr + kCr + script + kCr;

    DB_Dll& db = *gDBPrincipal;
    Resultado r;
    vq::EjecutarPasos([](const vq::VbError& e) { return ProcesarError(e, QStringLiteral("GActualizarDatoScript")); }, {
        [&] {
            ScriptEjecutado = script;
            Enviar(db, script);
        },
        [&] {
            r = Evaluar(ErroresDeLlamada(db), IgnorarDuplicados, IgnorarClaveForanea);
            db.gCnn.Errors().Clear();
            if (r.huboError) return;
            // A commit the server refuses leaves nothing saved: a failure too.
            Enviar(db, QStringLiteral("COMMIT TRANSACTION"));
            r = Evaluar(ErroresDeLlamada(db), false, false);
        },
        [&] {
            if (!r.huboError) return;
            HuboError = true;
            MensajeError = r.mensaje;
            Deshacer(db, script, r, MostrarMensaje);
        },
        [&] { NroError = r.primero; },
    });
}

void GrabarAuxErr(const QString& Sentencia, QString& Proceso, long NroError, const QString& Descripcion) {
    if (Proceso.isEmpty()) Proceso = NombreEjecutable();
    DB_Dll& db = *gDBPrincipal;
    auto v = [&](const QString& texto) { return db.SQLValue(texto).ToString(); };
    const QString sql =
        QStringLiteral("INSERT INTO AUX_ERR (Proceso, Fecha, Error, Descripcion, sql, PC, Usuario) VALUES (") +
        v(Proceso) + QStringLiteral(", ") + v(FormatearFecha(QDateTime::currentDateTime(), FormatoFechaHora())) +
        QStringLiteral(", ") + QString::number(NroError) + QStringLiteral(", ") +
        v(vq::Util().Recortar(OcultarClaves(Descripcion), 250)) + QStringLiteral(", ") + v(OcultarClaves(Sentencia)) +
        QStringLiteral(", ") +
        v(vq::Sistema().NombreMaquina()) + QStringLiteral(", ") + v(gUsuarioLogeado) + QStringLiteral(")");
    Enviar(db, sql);
}
