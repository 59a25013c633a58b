// Recordsets and statements, and the recovery of a lost link.
#include "data/DB_Dll.h"

#include "data/ModGlobalDatos.h"
#include "data/Sinonimos.h"
#include "data/TokensSql.h"
#include "platform/ado/CadenaConexion.h"
#include "platform/ado/Proveedores.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/Operador.h"

using vq::Flujo;

namespace {

bool Contiene(const QString& texto, const char* buscado) {
    return texto.contains(QLatin1String(buscado), Qt::CaseInsensitive);
}

bool EsHresult(long n) {
    return n == vq::err::kEFail || n == vq::err::kErrorsInCommand || n == vq::err::kNoTable ||
           n == vq::err::kIntegrityViolation;
}

}  // namespace

vq::Motor DB_Dll::Motor() const { return vq::MotorDeDestino(gConnString); }

bool DB_Dll::EsOracle() const { return Motor() == vq::Motor::Oracle; }

bool DB_Dll::EsJet() const {
    return vq::CadenaConexion::Leer(gCnn.ConnectionString())
        .Valor(QStringLiteral("Provider"))
        .trimmed()
        .startsWith(QLatin1String("Microsoft.Jet"), Qt::CaseInsensitive);
}

void DB_Dll::PreguntarSiSigue() const {
    const QString crlf = QStringLiteral("\r\n");
    const QString texto = crlf + crlf + crlf + QStringLiteral("Se perdio la conexion con la base de datos ") +
                          gDBPrincipal->gDBName + crlf + QStringLiteral(" Servidor ") + gDBPrincipal->gServidor +
                          crlf + crlf + QStringLiteral("Elija SI para reintentar conectarse") + crlf +
                          QStringLiteral("Elija NO para cerrar la aplicacion") + crlf + crlf + crlf;
    if (vq::UI().MsgBox(texto, vq::mb::YesNo + vq::mb::Critical, QStringLiteral("AVISO AL OPERADOR")) != vq::mb::Yes)
        vq::TerminarPrograma();
}

DB_Dll::Recuperacion DB_Dll::RecuperarEnlace(int variante, int& contador) {
    auto tras = [&] { return ++contador < 3 ? Recuperacion::Reintentar : Recuperacion::OtroError; };
    ReintentaConectar();
    if (gOpenFlag) return tras();
    for (;;) {
        ReintentaConectar();
        if (gOpenFlag) return variante == 1 ? tras() : Recuperacion::Reintentar;
        if (variante != 1 && ++contador < 3) continue;  // a few quiet attempts before asking
        PreguntarSiSigue();
    }
}

void DB_Dll::CierraRecordset(vq::Recordset& LrcsTemp) {
    vq::EjecutarPasos(
        [&](const vq::VbError& e) -> Flujo {
            if (e.Number() == 3219) {  // not allowed in this state: close it anyhow
                try {
                    if (LrcsTemp.State() != 0) LrcsTemp.Close();
                } catch (const vq::VbError&) {
                }
                return Flujo::Salir();
            }
            return Flujo::DeRespuesta(TratamientoErrores(e, std::nullopt, QStringLiteral("CierraRecordset")));
        },
        {[&] {
            if (LrcsTemp.State() != 0) LrcsTemp.Close();
        }});
}

void DB_Dll::AbrirRecordset(const QString& SentenciaSQL, vq::Recordset& LRCS, vq::Connection* Conexionactiva,
                            long CursorType, long LockType, long Options, bool ConvOracle) {
    QString copia = SentenciaSQL;
    AbrirRecordset(copia, LRCS, Conexionactiva, CursorType, LockType, Options, ConvOracle);
}

void DB_Dll::AbrirRecordset(QString& SentenciaSQL, vq::Recordset& LRCS, vq::Connection* Conexionactiva,
                            long CursorType, long LockType, long Options, bool ConvOracle) {
    int contador = 2;
    auto manejar = [&](const vq::VbError& e) -> Flujo {
        TerminarSiDanada();
        const bool enlace = e.Number() == vq::err::kEFail || e.Number() == vq::err::kConnectionUnusable;
        if (enlace && gCnn.Errors().Count() > 0 && RecuperarEnlace(3, contador) == Recuperacion::Reintentar)
            return Flujo::Reintentar();
        return Flujo::DeRespuesta(TratamientoErrores(e, std::nullopt, QStringLiteral("AbrirRecordset")));
    };
    vq::EjecutarPasos(manejar, {
        [&] { CierraRecordset(LRCS); },
        [&] { SentenciaSQL = SS_TSinonimos(SentenciaSQL); },
        [&] {
            const QString fuente = EsOracle() && ConvOracle ? ORACLE_Dicc(SentenciaSQL) : SentenciaSQL;
            LRCS.Open(fuente, Conexionactiva ? *Conexionactiva : gCnn, CursorType, LockType, Options);
        },
        [&] { vq::UI().DoEvents(); },
    });
}

QString DB_Dll::ConvertirSentencia(const QString& SentenciaSQL, bool ConvOracle) {
    const QString s = SS_TSinonimos(SentenciaSQL);
    return EsOracle() && ConvOracle ? ORACLE_Dicc(s) : s;
}

// The "@Admin_" marker goes; a script that creates and drops objects (and
// deletes nothing) without the marker gets the synonym rewrite. Words and
// the marker count only in the code, never in a literal or a comment.
void DB_Dll::PrepararSentencia(QString& SentenciaSQL) const {
    using tokenssql::ContienePalabras;
    const bool creaYBorra = ContienePalabras(SentenciaSQL, {"CREATE"}) && ContienePalabras(SentenciaSQL, {"DROP"});
    if (!creaYBorra || TieneMarcaAdmin(SentenciaSQL)) SentenciaSQL = QuitarMarcaAdmin(SentenciaSQL);
    else if (!ContienePalabras(SentenciaSQL, {"DELETE"})) SentenciaSQL = SS_TSinonimos(SentenciaSQL);
}

void DB_Dll::EjecutaConsultaSQL(const QString& SentenciaSQL, long* RecordsAffected, vq::Recordset* LRCS) {
    QString copia = SentenciaSQL;
    Ejecutar(copia, RecordsAffected, LRCS, false);
}

void DB_Dll::EjecutaConsultaSQL(QString& SentenciaSQL, long* RecordsAffected, vq::Recordset* LRCS) {
    Ejecutar(SentenciaSQL, RecordsAffected, LRCS, false);
}

void DB_Dll::EjecutaConsultaRSQL(const QString& SentenciaSQL, long* RecordsAffected, vq::Recordset* LRCS) {
    QString copia = SentenciaSQL;
    Ejecutar(copia, RecordsAffected, LRCS, true);
}

void DB_Dll::EjecutaConsultaRSQL(QString& SentenciaSQL, long* RecordsAffected, vq::Recordset* LRCS) {
    Ejecutar(SentenciaSQL, RecordsAffected, LRCS, true);
}

// avisar: EjecutaConsultaRSQL (a box for unexpected failures, no reconnection);
// otherwise EjecutaConsultaSQL (reconnection, silent return with a log line).
void DB_Dll::Ejecutar(QString& SentenciaSQL, long* RecordsAffected, vq::Recordset* LRCS, bool avisar) {
    int contador = 0;
    long filas = 0;
    auto primero = [&]() -> const vq::Error* { return gCnn.Errors().Count() > 0 ? &gCnn.Errors()[0] : nullptr; };
    auto manejar = [&](const vq::VbError& e) -> Flujo {
        TerminarSiDanada();
        // A script with its own transaction is never run again from here.
        const bool trans = Contiene(SentenciaSQL, "TRANS");
        const vq::Error* err = primero();
        if (!avisar) {
            if (err && !trans && err->NativeError() == vq::err::kLinkLost &&
                RecuperarEnlace(2, contador) == Recuperacion::Reintentar)
                return Flujo::Reintentar();
            Registrar(e, QStringLiteral("EjecutaConsultaSQL"));
            return Flujo::Salir();
        }
        // A failed statement keeps its errors, truncation (8152) included.
        const bool truncado = err && !trans && err->NativeError() == vq::err::kTruncated;
        if (!truncado && !EsHresult(e.Number()) && !trans)
            vq::UI().MsgBox(e.Description(), vq::mb::OKOnly + vq::mb::Critical, QStringLiteral("Aviso al operador!!!"));
        return Flujo::Salir();
    };
    vq::EjecutarPasos(manejar, {
        [&] { PrepararSentencia(SentenciaSQL); },
        [&] {
            if (EsOracle()) {
                QString script = SentenciaSQL;  // the runner consumes its copy
                filas = RecordsAffected ? *RecordsAffected : 0;
                EjecutaScriptOracle(script, filas);
                if (RecordsAffected) *RecordsAffected = filas;
                return;
            }
            vq::Recordset rs = gCnn.Execute(SentenciaSQL, RecordsAffected, -1);
            if (LRCS) *LRCS = rs;
        },
        [&] {  // a truncation warning of a statement that ran is not an error
            const vq::Error* err = primero();
            if (err && gCnn.Errors().Count() <= 2 && !Contiene(SentenciaSQL, "TRANS") &&
                err->NativeError() == vq::err::kTruncated)
                gCnn.Errors().Clear();
        },
    });
}
