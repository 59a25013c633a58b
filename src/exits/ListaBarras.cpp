#include "exits/ListaBarras.h"

QStringList LeerListaBarras(const QString& lista) {
    const QString t = lista.trimmed();
    if (t.size() <= 2) return {};
    const QString interior = t.mid(1, t.size() - 2);
    QStringList piezas = interior.split(QLatin1Char('|'));
    // A bar at the very end closes the last element: it adds none.
    if (interior.endsWith(QLatin1Char('|'))) piezas.removeLast();
    return piezas;
}

QString ArmarListaBarras(const QStringList& elementos) {
    if (elementos.isEmpty()) return {};
    return QLatin1Char('|') + elementos.join(QLatin1Char('|')) + QLatin1Char('|');
}
