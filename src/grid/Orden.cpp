/*
 * Builds and shows the order clause of the paged grid's query. ArmarOrden chooses by OrdenSent
 * between keeping the clause, taking the statement's own tail, or sorting by one column. In
 * multiple mode that column's earlier items are cut out by text patterns and it is appended with
 * its new direction. OrdenVisible reads a clause through the SQL tokenizer and turns each
 * top-level item into a caption and a direction in words.
 */
#include "grid/Orden.h"

#include "data/TokensSql.h"
#include "grid/SentenciasGrilla.h"

#include <QStringList>

namespace {

// The statement's own ORDER BY tail, not a subquery's.
QString OrdenDeLaSentencia(const QString& sql) {
    const qsizetype orden = PosicionOrderBy(sql);
    // A negative position means the statement has no clause, and the result is empty.
    return orden < 0 ? QString() : QLatin1Char(' ') + sql.mid(orden);
}

// Every earlier item of the column, whatever its direction, in the order
// the items may stand in the clause.
QString QuitarColumna(QString orderBy, const QString& f) {
    // Matching ignores case; patterns with the comma on either side cover an item at the start,
    // middle or end. Example: with f "a", " Order by a Asc , b Desc " becomes " Order by  b Desc
    // ".
    for (const char* d : {" Asc", " Desc"}) {
        const QString dir = QString::fromLatin1(d);
        for (const QString& patron : {f + dir + QStringLiteral(" ,"), QStringLiteral(", ") + f + dir + QLatin1Char(' '),
                                      QStringLiteral(", ") + f + dir, QLatin1Char(' ') + f + dir + QLatin1Char(' '),
                                      QLatin1Char(' ') + f + dir})
            orderBy.replace(patron, QString(), Qt::CaseInsensitive);
    }
    return orderBy;
}

}  // namespace

QString ArmarOrden(int ordenSent, int order, const QString& orderBy, const QString& sql, const QString& campo) {
    if (ordenSent == orden::kMantener) return orderBy;
    if (ordenSent == orden::kNatural) return OrdenDeLaSentencia(sql);
    const QString d = ordenSent == orden::kAscendente ? QStringLiteral(" Asc ") : QStringLiteral(" Desc ");
    // Example: single mode with "a" ascending gives " Order by a Asc ", whatever the order was.
    if (order == orden::kIndividual || orderBy.trimmed().isEmpty()) return QStringLiteral(" Order by ") + campo + d;
    const QString resto = QuitarColumna(orderBy, campo);
    // When the column was the only item only "Order by" remains, so no comma is added. Example: "
    // Order by a Asc " sorted by "a" descending loses " a Asc " and becomes " Order by a Desc ".
    const bool vacio = resto.trimmed().compare(QStringLiteral("Order by"), Qt::CaseInsensitive) == 0;
    return resto + (vacio ? QStringLiteral(" ") : QStringLiteral(", ")) + campo + d;
}

QString OrdenVisible(const QString& orderBy, const std::function<std::optional<QString>(const QString&)>& titulo) {
    using tokenssql::EsPalabra;
    bool leido = true;
    const std::vector<tokenssql::Lexema> lx = tokenssql::LexemasLeibles(orderBy, leido);
    QStringList items;
    qsizetype desde = -1, hasta = -1;  // the item's expression
    QString direccion;
    // Ends the current item: titulo gets its expression text and the direction words follow; an
    // item with no tokens adds nothing.
    const auto cerrar = [&] {
        if (desde < 0) return;
        const QString expr = orderBy.mid(desde, hasta - desde).trimmed();
        items << titulo(expr).value_or(expr) + direccion;
        desde = -1;
        direccion.clear();
    };
    // Counts open parentheses so commas and ASC or DESC inside a call stay in the expression, e.g.
    // "Order by IIF(a, b, c) Desc" is one item.
    int nivel = 0;
    bool cabeza = true;  // still reading "Order by"
    for (const tokenssql::Lexema& l : lx) {
        if (l.tipo == tokenssql::TipoToken::Espacio || l.tipo == tokenssql::TipoToken::Comentario) continue;
        const QStringView t = tokenssql::Texto(orderBy, l);
        // ORDER and BY are skipped only before the first other token.
        if (cabeza && (EsPalabra(orderBy, l, "ORDER") || EsPalabra(orderBy, l, "BY"))) continue;
        cabeza = false;
        if (nivel == 0 && t == u",") {
            cerrar();
            continue;
        }
        if (nivel == 0 && (EsPalabra(orderBy, l, "ASC") || EsPalabra(orderBy, l, "DESC"))) {
            direccion = EsPalabra(orderBy, l, "ASC") ? QStringLiteral(" ascendente") : QStringLiteral(" descendente");
            continue;
        }
        if (t == u"(") ++nivel;
        if (t == u")") --nivel;
        // The expression runs from its first token to its last, so spaces between tokens stay in
        // its text and leading or trailing ones do not.
        if (desde < 0) desde = l.inicio;
        hasta = l.fin;
    }
    cerrar();
    return QStringLiteral(" Orden: ") + items.join(QStringLiteral(", "));
}
