// The configuration table TA_CONFIGURACION: the two readers and the writer.
#include "app/ModGlobal.h"

#include "data/TextoSql.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/Operador.h"

using vq::Flujo;

namespace {

// Compares whole texts without regard to case.
bool Igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Turns a text into an SQL literal through the instance's SQLValue.
QString Literal(const DB_Dll& db, const QString& texto) { return db.SQLValue(texto).ToString(); }

// Reads the first row of the statement on the instance: " " and an empty
// auxiliary value when there is none. The handler decides after a failure;
// leaving gives "".
QString LeerValor(DB_Dll& db, QString sql, const QString& Clave, QString& ValorAux,
                  const std::function<Flujo(const vq::VbError&)>& manejar) {
    const QString clave = textosql::Trim(Clave);
    // For the two date keys, the whole statement, including the key's literal, is upper-cased.
    if (Igual(clave, "[FECHA HASTA]") || Igual(clave, "[FECHA DESDE]")) sql = sql.toUpper();
    vq::Recordset rs;
    QString resultado;
    const vq::FinRutina fin = vq::EjecutarPasos(manejar, {
        [&] { db.AbrirRecordset(sql, rs, &db.gCnn, 0, 1, -1, true); },
        [&] { return rs.State() != 0 ? Flujo::Seguir() : Flujo::Salir(); },  // the open reported its failure
        [&] {
            // Bof right after the open means no row matched. The " " result for that case differs
            // from the "" of an abandoned read, so callers can tell a missing key from an
            // unavailable one.
            if (rs.Bof()) {
                resultado = QStringLiteral(" ");
                ValorAux.clear();
            } else {
                resultado = vq::Util().NullAString(rs.Fields()["Valor"].Value());
                ValorAux = vq::Util().NullAString(rs.Fields()["ValorAux"].Value());
            }
        },
        [&] { db.CierraRecordset(rs); },
    });
    if (fin == vq::FinRutina::Abandonada) {
        // After an abandoned run the recordset may still be open, so it is closed here before
        // returning "".
        db.CierraRecordset(rs);
        return {};
    }
    // A blank THEME value, including the " " of a missing row, gives "1".
    if (Igual(Clave, "THEME") && resultado.trimmed().isEmpty()) return QStringLiteral("1");
    return resultado;
}

QString SelectValor(const DB_Dll& db, const QString& tabla, const QString& Clave) {
    // The key is trimmed and written as a literal. The table name is joined into the statement as
    // it is.
    return QStringLiteral("SELECT VALOR, valoraux FROM ") + tabla + QStringLiteral(" with(nolock)  WHERE CLAVE = ") +
           Literal(db, textosql::Trim(Clave));
}

}  // namespace

QString Cfg(const QString& Clave, QString& ValorAux, const QString& Grupo) {
    DB_Dll& db = *gDBPrincipal;
    // A closed connection returns "" without querying and without touching ValorAux.
    if (!db.gOpenFlag) return {};
    if (gTablaConfiguracion.trimmed().isEmpty()) gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
    QString sql = SelectValor(db, gTablaConfiguracion, Clave);
    // Group "DATOS" means no group filter. Any other group adds a filter on GRUPO.
    if (!Igual(Grupo, "DATOS")) sql += QStringLiteral(" AND GRUPO =") + Literal(db, Grupo);
    // Retry is not offered here: only Ignore goes on.
    return LeerValor(db, sql, Clave, ValorAux, [](const vq::VbError& e) {
        return ProcesarError(e, QStringLiteral("Cfg")) == vq::mb::Ignore ? Flujo::Seguir() : Flujo::Salir();
    });
}

QString Cfg(const QString& Clave, const QString& Grupo) {
    QString aux;
    return Cfg(Clave, aux, Grupo);
}

QString CfgVQ(const QString& Clave, QString& ValorAux) {
    DB_Dll& db = *gDBEstadisticas;
    // Always reads TA_CONFIGURACION on the statistics connection with no group filter. DeRespuesta
    // turns the user's answer to the error box into the next flow.
    return LeerValor(db, SelectValor(db, QStringLiteral("TA_CONFIGURACION"), Clave), Clave, ValorAux,
                     [](const vq::VbError& e) { return Flujo::DeRespuesta(ProcesarError(e, QStringLiteral("CfgVQ"))); });
}

// The key is looked for trimmed and without regard to case, only within the
// group written, so another group's row of the same key is never overwritten.
void GrabaCfgVQ(const QString& Clave, const vq::Variant& Valor, const QString& ValorAux, bool PoliticaNegocio,
                const QString& Grupo, bool RecortarValor) {
    DB_Dll& db = *gDBEstadisticas;
    const vq::ClsUtil& u = vq::Util();
    // The key is stored trimmed and upper-cased, and the WHERE clause compares it with
    // UPPER(CLAVE).
    const QString clave = textosql::Trim(Clave).toUpper();
    QString valor = u.NullAString(Valor);
    if (RecortarValor) valor = textosql::Trim(valor);
    const QString politica = PoliticaNegocio ? QStringLiteral("1") : QStringLiteral("0");
    // The valoraux column is touched only when ValorAux is not empty. An empty one keeps the
    // stored value on UPDATE and leaves the column out of the INSERT.
    const bool conAux = !ValorAux.isEmpty();
    const QString aux = Literal(db, textosql::Trim(ValorAux));
    const QString donde = QStringLiteral(" WHERE UPPER(CLAVE) = ") + Literal(db, clave) + QStringLiteral(" AND GRUPO = ") +
                          Literal(db, Grupo);
    long filas = 0;
    vq::EjecutarPasosSinAviso({
        [&] {
            // Grupo and Clave are rewritten too, so a matched row's key is stored upper-cased
            // afterwards.
            QString sql = QStringLiteral("UPDATE TA_CONFIGURACION SET Grupo = ") + Literal(db, Grupo) +
                          QStringLiteral(", Clave = ") + Literal(db, clave) + QStringLiteral(", Valor = ") +
                          Literal(db, valor) + QStringLiteral(", PoliticaNegocio = ") + politica +
                          (conAux ? QStringLiteral(", valoraux = ") + aux : QString()) + donde;
            db.EjecutaConsultaSQL(sql, &filas);
        },
        [&]() -> Flujo {
            // The INSERT runs only when the UPDATE matched no row and the connection reports no
            // errors, so a failed UPDATE never leads to a duplicate INSERT.
            if (filas > 0 || db.gCnn.Errors().Count() > 0) return Flujo::Salir();
            QString sql = QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio") +
                          (conAux ? QStringLiteral(", valoraux") : QString()) + QStringLiteral(") VALUES (") +
                          Literal(db, Grupo) + QStringLiteral(", ") + Literal(db, clave) + QStringLiteral(", ") +
                          Literal(db, valor) + QStringLiteral(", ") + politica +
                          (conAux ? QStringLiteral(", ") + aux : QString()) + QStringLiteral(")");
            db.EjecutaConsultaSQL(sql);
            return Flujo::Seguir();
        },
    });
}
