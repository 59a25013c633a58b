#include "lookup/ReglasLista.h"

#include "data/ModGlobalDatos.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

qsizetype Buscar(const QString& texto, const char* palabra) {
    return texto.indexOf(QLatin1String(palabra), 0, Qt::CaseInsensitive);
}

QString Literal(const QString& patron) { return gDBPrincipal->SQLValue(patron).ToString(); }

}  // namespace

QString FiltrarSentenciaLista(const QString& sql, const QString& campo, QString& texto, bool contiene,
                              EstadoFiltro& estado) {
    estado.OrdenConsulta.clear();
    if (Buscar(sql, "order") >= 0) {
        // "order" without "order by" leaves the last load's statement.
        const qsizetype p = Buscar(sql, "order by");
        if (p >= 0) {
            estado.OrdenConsulta = sql.mid(p);
            estado.SqlActual = sql.left(p);
        }
    }
    const qsizetype g = Buscar(sql, "group by");
    if (g >= 0) {
        const QString cola = sql.mid(g);
        if (!cola.trimmed().isEmpty()) estado.OrdenConsulta = cola;
        estado.SqlActual = sql.left(g);
    }
    QString prefijo;
    if (Buscar(estado.SqlActual, "stk_ma_articulos.") >= 0) prefijo = QStringLiteral("stk_ma_articulos.");
    if (Buscar(estado.SqlActual, "v_ma_articulos.") >= 0) prefijo = QStringLiteral("v_ma_articulos.");
    const QString union_ = Buscar(sql, "where") >= 0 ? QStringLiteral(" and ") : QStringLiteral(" where ");
    QString patron;
    if (contiene) {
        patron = QLatin1Char('%') + QString(texto).replace(QLatin1Char(' '), QLatin1Char('%')) + QLatin1Char('%');
    } else {
        texto.replace(QLatin1Char('*'), QLatin1Char('%'));
        patron = texto + QLatin1Char('%');
    }
    const QString nueva = estado.SqlActual + union_ + prefijo + campo + QStringLiteral(" like ") + Literal(patron) +
                          QLatin1Char(' ') + estado.OrdenConsulta;
    estado.SqlActual = nueva;
    return nueva;
}

QString FiltrarSentenciaArbol(const QString& sql, const QString& texto) {
    QString base = sql, orden;
    const qsizetype p = Buscar(sql, "order by");
    if (p >= 0) {
        orden = sql.mid(p);
        base = sql.left(p);
    }
    const QString union_ = Buscar(sql, "where") >= 0 ? QStringLiteral(" and ") : QStringLiteral(" where ");
    return base + union_ + QStringLiteral("Descripcion like ") + Literal(QLatin1Char('%') + texto + QLatin1Char('%')) +
           QLatin1Char(' ') + orden;
}

QString TablaDeSentencia(const QString& sql) {
    const qsizetype p = Buscar(sql, "from");
    if (p < 0) return {};
    const qsizetype desde = p + 4;
    const qsizetype blanco = sql.indexOf(QLatin1Char(' '), p + 5);
    return sql.mid(desde, blanco < 0 ? -1 : blanco - desde).trimmed();
}

int NivelStock(double puntoPedido, double stock) {
    if (puntoPedido == 0 && stock > 0) return 1;
    if (puntoPedido > 0 && stock > puntoPedido) return 2;
    if (puntoPedido > 0 && stock < puntoPedido) return 3;
    return 4;
}

std::pair<QString, QString> ProgramaMantenimiento(const QString& tabla) {
    const QString t = tabla.trimmed();
    const auto es = [&](const char* x) { return t.compare(QLatin1String(x), Qt::CaseInsensitive) == 0; };
    if (es("VT_CLIENTES")) return {QStringLiteral("SHELL:V_MA_CLIENTES"), QStringLiteral("1")};
    if (es("VT_PROVEEDORES")) return {QStringLiteral("SHELL:V_MA_CLIENTES"), QStringLiteral("0")};
    if (es("V_TA_Tecnicos")) return {QStringLiteral("SHELL:V_TA_Tecnicos"), {}};
    if (es("V_TA_VENDEDORES")) return {QStringLiteral("SHELL:V_TA_VENDEDORES"), {}};
    if (es("V_MA_ARTICULOS") || es("VT_MA_ARTICULOS")) return {QStringLiteral("SHELL:V_MA_ARTICULOS"), {}};
    return {QStringLiteral("SHELL:V_TA_TABLAS"), t};
}

double ValorInicial(const QString& texto) {
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = re.match(texto);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}

QString FormatoCantidad(double valor, int decimales) { return QString::number(valor, 'f', decimales); }
