// The audit of actions on documents (V_MV_CPTEACCIONES).
#include "app/ModGlobal.h"

#include "data/TextoSql.h"
#include "platform/suite/ClsSistema.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"

namespace {

// The action code of the audit row. EsError wins over the other flags, and Alta wins over
// Modificacion. For example, Alta=true, Modificacion=true and EsError=false give "A". With no flag
// set the code is "B".
QString CodigoAccion(bool Alta, bool Modificacion, bool EsError) {
    if (EsError) return QStringLiteral("ER");
    if (Alta) return QStringLiteral("A");
    return Modificacion ? QStringLiteral("M") : QStringLiteral("B");
}

}  // namespace

void GrabarAccionComprobante(const QString& TC, const QString& IdComprobante, QString& IdComplemento, bool Alta,
                             bool Modificacion, const QString& Detalle, const QString& Cuenta, bool EsError) {
    // IdComplemento is taken by reference, so the caller's empty value also becomes "0".
    if (IdComplemento.isEmpty()) IdComplemento = QStringLiteral("0");
    DB_Dll& db = *gDBPrincipal;
    const vq::ClsUtil& u = vq::Util();
    // v turns any text into its SQL literal through the main connection's SQLValue.
    auto v = [&](const QString& texto) { return db.SQLValue(texto).ToString(); };
    // limitar trims the text, passes it to Recortar with the width, and trims the result again.
    auto limitar = [&](const QString& texto, int largo) { return textosql::Trim(u.Recortar(textosql::Trim(texto), largo)); };
    QString sql = QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES ");
    // The first step builds the statement into sql and the second step runs it. Both steps share
    // sql and lista's output by reference, so the order of the steps matters.
    vq::EjecutarPasosSinAviso({
        [&] {
            // The date goes in as ISO text, which every engine reads as a date.
            const QString fecha = FechaServidor().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            ListaCampos lista = {
                {QStringLiteral("TC"), v(u.Rellenar(textosql::Trim(TC), 4))},
                {QStringLiteral("IdComprobante"), v(IdComprobante)},
                {QStringLiteral("IdComplemento"), db.SQLValue(IdComplemento, QStringLiteral("@")).ToString()},
                {QStringLiteral("Tipo_accion"), v(CodigoAccion(Alta, Modificacion, EsError))},
                {QStringLiteral("FECHAHORA"), v(fecha)},
                {QStringLiteral("Usuario"), v(gUsuarioLogeado)},
                {QStringLiteral("PC"), v(vq::Sistema().NombreMaquina())},
                {QStringLiteral("SYSTEMUSER"), v(textosql::Trim(u.Recortar(Detalle, 255)))},
                {QStringLiteral("Proceso"),
                 v(u.Recortar(textosql::Trim(NombreEjecutable()) + QLatin1Char(' ') + gParametroAdicional, 255))},
                {QStringLiteral("ProcesoLote"), v(limitar(gSesion.ProcesoLote, 25))},
                {QStringLiteral("Cuenta"), v(limitar(Cuenta, 15))},
            };
            // This appends "(names) VALUES (values)" to the " INSERT INTO V_MV_CPTEACCIONES "
            // prefix. With Limpiar true, the local list is emptied afterwards.
            ArmarListaInsert(sql, lista, true);
        },
        [&] { db.EjecutaConsultaSQL(sql); },
    });
}
