/*
 * Builds and reads the SQL text used by the look-up windows. The two filter functions set aside a
 * statement's ordering tail, add one LIKE condition through PrepararCondicion, and put the tail
 * back. PrepararCondicion finds the statement's top-level WHERE with the token reader in FinWhere.
 * The pattern becomes a literal through gDBPrincipal's SQLValue. The remaining functions are small
 * text and number rules.
 */
#include "lookup/ReglasLista.h"

#include "data/ModGlobalDatos.h"
#include "data/TokensSql.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// This is a plain substring search, so the first occurrence anywhere counts.
qsizetype Buscar(const QString& texto, const char* palabra) {
    return texto.indexOf(QLatin1String(palabra), 0, Qt::CaseInsensitive);
}

QString Literal(const QString& patron) { return gDBPrincipal->SQLValue(patron).ToString(); }

// Position just after the statement's own WHERE: a word of the code, outside
// parentheses (a subquery's WHERE is not it); -1 when it has none.
qsizetype FinWhere(const QString& sql) {
    bool leido = true;
    qsizetype fin = -1;
    int parentesis = 0;
    for (const tokenssql::Lexema& l : tokenssql::LexemasLeibles(sql, leido)) {
        const QStringView t = tokenssql::Texto(sql, l);
        if (l.tipo == tokenssql::TipoToken::Simbolo && t == u"(") ++parentesis;
        else if (l.tipo == tokenssql::TipoToken::Simbolo && t == u")") --parentesis;
        else if (parentesis == 0 && tokenssql::EsPalabra(sql, l, "where")) fin = l.fin;
    }
    return fin;
}

// The statement ready for one more condition, and the word that joins it:
// " and " after the statement's own condition, bracketed so an OR in it
// cannot let rows past the new one; " where " when it has none.
std::pair<QString, QString> PrepararCondicion(const QString& base) {
    const qsizetype fin = FinWhere(base);
    if (fin < 0) return {base, QStringLiteral(" where ")};
    const QString condicion = base.mid(fin).trimmed();
    // A WHERE with nothing after it is joined with a blank.
    if (condicion.isEmpty()) return {base, QStringLiteral(" ")};
    // Example: "select * from t where a=1 or b=2" becomes "select * from t where (a=1 or b=2)",
    // joined with " and ".
    return {base.left(fin) + QStringLiteral(" (") + condicion + QLatin1Char(')'), QStringLiteral(" and ")};
}

}  // namespace

QString FiltrarSentenciaLista(const QString& sql, const QString& campo, QString& texto, bool contiene,
                              EstadoFiltro& estado) {
    // When sql has neither tail, the filter builds on estado.SqlActual as the previous call left
    // it, not on sql.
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
    // The GROUP BY tail, which includes any ORDER BY after it, replaces the ORDER BY tail found
    // above.
    if (g >= 0) {
        const QString cola = sql.mid(g);
        if (!cola.trimmed().isEmpty()) estado.OrdenConsulta = cola;
        estado.SqlActual = sql.left(g);
    }
    QString prefijo;
    if (Buscar(estado.SqlActual, "stk_ma_articulos.") >= 0) prefijo = QStringLiteral("stk_ma_articulos.");
    // When both prefixes appear, the v_ma_articulos one wins.
    if (Buscar(estado.SqlActual, "v_ma_articulos.") >= 0) prefijo = QStringLiteral("v_ma_articulos.");
    const auto [base, union_] = PrepararCondicion(estado.SqlActual);
    QString patron;
    if (contiene) {
        // Example: "caja roja" gives "%caja%roja%".
        patron = QLatin1Char('%') + QString(texto).replace(QLatin1Char(' '), QLatin1Char('%')) + QLatin1Char('%');
    } else {
        // The caller's text is changed here.
        texto.replace(QLatin1Char('*'), QLatin1Char('%'));
        patron = texto + QLatin1Char('%');
    }
    const QString nueva = base + union_ + prefijo + campo + QStringLiteral(" like ") + Literal(patron) +
                          QLatin1Char(' ') + estado.OrdenConsulta;
    estado.SqlActual = nueva;
    return nueva;
}

QString FiltrarSentenciaArbol(const QString& sql, const QString& texto) {
    QString resto = sql, orden;
    // Only ORDER BY is set aside here: no GROUP BY handling and no column prefix.
    const qsizetype p = Buscar(sql, "order by");
    if (p >= 0) {
        orden = sql.mid(p);
        resto = sql.left(p);
    }
    const auto [base, union_] = PrepararCondicion(resto);
    return base + union_ + QStringLiteral("Descripcion like ") + Literal(QLatin1Char('%') + texto + QLatin1Char('%')) +
           QLatin1Char(' ') + orden;
}

bool OrdenDescendente(const QString& sql) {
    const QString m = tokenssql::Mascara(sql);
    const qsizetype p = m.lastIndexOf(QLatin1String("order by"), -1, Qt::CaseInsensitive);
    if (p < 0) return false;
    static const QRegularExpression desc(QStringLiteral("\\bdesc\\b"), QRegularExpression::CaseInsensitiveOption);
    // p + 8 skips "order by", and only the text up to the first comma is checked. Example: "order
    // by fecha desc, id" leaves " fecha desc", which gives true.
    return desc.match(m.mid(p + 8).section(QLatin1Char(','), 0, 0)).hasMatch();
}

QString TablaDeSentencia(const QString& sql) {
    const qsizetype p = Buscar(sql, "from");
    if (p < 0) return {};
    const qsizetype desde = p + 4;
    const qsizetype blanco = sql.indexOf(QLatin1Char(' '), p + 5);
    // Example: "select * from clientes where x" gives "clientes". With no blank after the name,
    // the rest of the text is returned.
    return sql.mid(desde, blanco < 0 ? -1 : blanco - desde).trimmed();
}

int NivelStock(double puntoPedido, double stock) {
    // Examples: (0, 5) gives 1, (10, 20) gives 2, (10, 5) gives 3, and (10, 10) or (0, 0) gives 4.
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
    // Any other table goes to the general program, with its trimmed name as the parameter.
    return {QStringLiteral("SHELL:V_TA_TABLAS"), t};
}

double ValorInicial(const QString& texto) {
    // Examples: "  -3.5kg" gives -3.5, ".5" gives 0.5, "abc" gives 0. An exponent is not read.
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = re.match(texto);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}

// Example: (2.5, 2) gives "2.50".
QString FormatoCantidad(double valor, int decimales) { return QString::number(valor, 'f', decimales); }
