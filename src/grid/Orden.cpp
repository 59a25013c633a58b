#include "grid/Orden.h"

#include <QRegularExpression>

namespace {

QString OrdenDeLaSentencia(const QString& sql) {
    static const QRegularExpression re(QStringLiteral("\\bORDER\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    return m.hasMatch() ? QLatin1Char(' ') + sql.mid(m.capturedStart()) : QString();
}

// Every earlier item of the column, whatever its direction, in the order
// the items may stand in the clause.
QString QuitarColumna(QString orderBy, const QString& f) {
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
    if (order == orden::kIndividual || orderBy.trimmed().isEmpty()) return QStringLiteral(" Order by ") + campo + d;
    const QString resto = QuitarColumna(orderBy, campo);
    const bool vacio = resto.trimmed().compare(QStringLiteral("Order by"), Qt::CaseInsensitive) == 0;
    return resto + (vacio ? QStringLiteral(" ") : QStringLiteral(", ")) + campo + d;
}
