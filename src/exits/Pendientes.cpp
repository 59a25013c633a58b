#include "exits/Pendientes.h"

#include "data/DB_Dll.h"
#include "platform/suite/ClsUtil.h"

namespace {

const QString kColumnas = QStringLiteral(
    "SELECT IdArticulo,Descripcion,NroLote,idDeposito,idPosicion,idUnidadARTICULO,Cantidadneg as Cantidad,"
    "CantidadATransferir as Transferir, Cantidades, Posiciones,id from ");

}  // namespace

bool FiltroComprobante::Completo() const {
    // A box holding only blanks names nothing.
    return !tc.trimmed().isEmpty() && !sucursal.trimmed().isEmpty() && !numero.trimmed().isEmpty() &&
           !letra.trimmed().isEmpty();
}

QString SentenciaPendientes(const DB_Dll& db, const QString& deposito, const FiltroComprobante& filtro) {
    const auto lit = [&](const QString& v) { return db.SQLValue(v, QStringLiteral("'")).ToString(); };
    const QString d = lit(vq::Util().Rellenar(deposito, 4));
    if (filtro.Completo())
        return kColumnas + QStringLiteral("Stk_Quirsen_Sin_zudozed_cpte where iddeposito=") + d +
               QStringLiteral(" and tc=") + lit(filtro.tc.trimmed()) + QStringLiteral(" and idcomprobante=") +
               lit(filtro.sucursal.trimmed() + filtro.numero.trimmed() + filtro.letra.trimmed());
    return kColumnas + QStringLiteral("Stk_Quirsen_Sin_Zudozed where iddeposito=") + d +
           QStringLiteral(" and Cantidad < 0");
}
