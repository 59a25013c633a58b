#include "exits/QEV_RTQuirsen.h"

#include "exits/CondicionesStock.h"
#include "exits/Stock.h"
#include "platform/tipos/VbError.h"

double ConvertirCantidad(DB_Dll& db, const QString& articulo, QString& origen, double cantidad,
                         const QString& destino) {
    if (cantidad == 0) return 0;
    if (MismoCodigo(origen, destino)) return cantidad;
    QString operador;
    double coeficiente = 0;
    bool sinUnidad = false;
    if (!IdArticuloTieneEquivalencias(db, articulo, destino, operador, origen, coeficiente, sinUnidad))
        return cantidad;
    if (operador == QLatin1String("*")) return coeficiente * cantidad;
    if (coeficiente == 0)
        throw vq::VbError(11, QStringLiteral("Division por cero"), QStringLiteral("ConvertirCantidad"));
    return cantidad / coeficiente;
}
