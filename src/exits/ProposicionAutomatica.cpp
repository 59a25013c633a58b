#include "exits/ProposicionAutomatica.h"

#include "exits/CondicionesStock.h"
#include "exits/Pendientes.h"
#include "exits/QEV_RTQuirsen.h"
#include "platform/tipos/Variant.h"
#include "platform/suite/ClsUtil.h"

using vq::Util;

std::optional<int> ExisteArticuloEnFilas(int filas, const CeldaGrilla& celda, const QString& articulo, long fila) {
    for (int i = 1; i < filas; ++i)
        if (i != fila && MismoCodigo(celda(i, col::IdArticulo), articulo)) return i;
    return std::nullopt;
}

Convertidor ConvertidorDe(DB_Dll& db) {
    return [&db](const QString& articulo, const QString& unidad, double cantidad, const QString& destino) {
        QString origen = unidad;
        return ConvertirCantidad(db, articulo, origen, cantidad, destino);
    };
}

void ArmarListasGrilla(int filas, const CeldaGrilla& celda, QString& posiciones, QString& cantidades,
                       const QString& unidadDestino, long excluir, const Convertidor& convertir) {
    posiciones.clear();
    cantidades = QStringLiteral("|");
    for (int i = 1; i < filas; ++i) {
        if (excluir != -1 && i == excluir) continue;
        const QString lista = celda(i, col::Cantidades);
        if (lista.trimmed().isEmpty()) continue;
        const QString pos = celda(i, col::Posiciones);
        posiciones += posiciones.isEmpty() ? pos : pos.mid(1);
        const QStringList partes = lista.split(QLatin1Char('|'));
        for (qsizetype j = 1; j + 1 < partes.size(); ++j) {
            const double q = convertir(celda(i, col::IdArticulo), celda(i, col::Unidad), Util().ADouble(partes[j]),
                                       unidadDestino);
            cantidades += vq::NumeroATexto(q) + QStringLiteral("|");
        }
    }
    if (cantidades == QLatin1String("|")) {
        posiciones.clear();
        cantidades.clear();
    }
}

const QString& PreguntaProponer() {
    static const QString t = QStringLiteral("Este proceso asignara automaticamente las posiciones para todo el "
                                            "Formulario\r\nDesea Continuar?");
    return t;
}

QString AvisoPropuestas(int lineas) {
    return QStringLiteral("Se ha Propuesto ") + QString::number(lineas) +
           QStringLiteral(" Posiciones\r\nDesea Imprimir un testigo con las posiciones propuestas?");
}
