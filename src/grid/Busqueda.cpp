#include "grid/Busqueda.h"

#include "data/TextoSql.h"
#include "platform/ado/Tabla.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr QChar kEscapeLike = QLatin1Char('!');

// The text as a LIKE pattern that matches it literally: the wildcards of
// both engines ("%", "_", and "[" on the server) and the escape character
// itself follow the escape character.
QString Patron(const QString& texto) {
    QString p;
    for (const QChar c : texto) {
        if (c == kEscapeLike || c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('[')) p += kEscapeLike;
        p += c;
    }
    return p;
}

// A text that no number, written as the server writes it (digits, sign,
// point, exponent), holds.
bool FueraDeNumeros(const QString& texto) {
    static const QString numero = QStringLiteral("0123456789.+-eE");
    return std::any_of(texto.begin(), texto.end(), [](QChar c) { return !numero.contains(c); });
}

}  // namespace

bool LeerFechaBusqueda(const QString& texto, QDate& fecha) {
    static const QRegularExpression dma(QStringLiteral("^(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{2}|\\d{4})$"));
    static const QRegularExpression amd(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QString t = texto.trimmed();
    if (const auto m = amd.match(t); m.hasMatch()) {
        fecha = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        return fecha.isValid();
    }
    const auto m = dma.match(t);
    if (!m.hasMatch()) return false;
    int anio = m.captured(4).toInt();
    if (m.captured(4).size() == 2) anio += anio < 30 ? 2000 : 1900;  // the suite's two-digit window
    fecha = QDate(anio, m.captured(3).toInt(), m.captured(1).toInt());
    return fecha.isValid();
}

namespace {

QString Contiene(const QString& operando, const QString& texto) {
    return QLatin1Char(' ') + operando + QStringLiteral(" LIKE ") +
           textosql::Comillas(QLatin1Char('%') + Patron(texto) + QLatin1Char('%')) + QStringLiteral(" ESCAPE ") +
           textosql::Comillas(kEscapeLike);
}

}  // namespace

QString CondicionTexto(const QString& expresion, const QString& texto) {
    return Contiene(QStringLiteral("CONVERT(NVARCHAR(4000),") + expresion + QLatin1Char(')'), texto);
}

QString CondicionTextoColumna(const ColumnaBusqueda& columna, const QString& texto) {
    const bool textoCorto = vq::tipo::EsTexto(columna.tipo) && columna.tamano > 0 && columna.tamano <= 4000;
    return textoCorto ? Contiene(columna.expresion, texto) : CondicionTexto(columna.expresion, texto);
}

// The whole day, whatever time of day the stored value carries.
QString CondicionFecha(const QString& expresion, const QDate& fecha, vq::Motor motor) {
    const QString formato = motor == vq::Motor::Sqlite ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyyMMdd");
    return QStringLiteral(" (") + expresion + QStringLiteral(" >= '") + fecha.toString(formato) +
           QStringLiteral("' AND ") + expresion + QStringLiteral(" < '") + fecha.addDays(1).toString(formato) +
           QStringLiteral("')");
}

QString CondicionTodos(const std::vector<ColumnaBusqueda>& columnas, const QString& texto, vq::Motor motor) {
    QDate fecha;
    const bool esFecha = LeerFechaBusqueda(texto, fecha);
    QString w;
    const bool sinNumeros = FueraDeNumeros(texto);
    for (const ColumnaBusqueda& c : columnas) {
        if ((c.esFecha && !esFecha) || (sinNumeros && vq::tipo::EsNumero(c.tipo))) continue;
        if (!w.isEmpty()) w += QStringLiteral(" or ");
        w += c.esFecha ? CondicionFecha(c.expresion, fecha, motor) : CondicionTextoColumna(c, texto);
    }
    return w.isEmpty() ? QString() : QStringLiteral(" (") + w + QStringLiteral(") ");
}

bool CondicionColumna(const ColumnaBusqueda& columna, const QString& texto, QString& condicion, vq::Motor motor) {
    if (!columna.esFecha) {
        condicion = CondicionTextoColumna(columna, texto);
        return true;
    }
    QDate fecha;
    if (!LeerFechaBusqueda(texto, fecha)) return false;
    condicion = CondicionFecha(columna.expresion, fecha, motor);
    return true;
}

bool CoincideEnPagina(const QString& celda, const QString& texto, bool esFecha) {
    if (!esFecha) return celda.contains(texto, Qt::CaseInsensitive);
    QDate buscada, vista;
    // The shown date may carry a time after a blank.
    return LeerFechaBusqueda(texto, buscada) && LeerFechaBusqueda(celda.trimmed().section(QLatin1Char(' '), 0, 0), vista) &&
           vista == buscada;
}

QString AcumularFiltro(const QString& filtro, const QString& condicion) {
    if (condicion.trimmed().isEmpty()) return filtro;
    const QString c = QLatin1Char('(') + condicion.trimmed() + QLatin1Char(')');
    return filtro.trimmed().isEmpty() ? c : filtro + QStringLiteral(" and ") + c;
}
