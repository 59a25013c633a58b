/*
 * Builds the look-up statement from a PedidoConsulta along one of three paths. A bare table name
 * goes to DesdeMascara when masks are in use, falling back to DesdeTabla when no mask record
 * exists. Other bare names go straight to DesdeTabla, and any text holding SELECT goes to
 * DesdeSentencia. Each path may rewrite CampoBusqueda or Where in the request, which the caller
 * reads back afterwards.
 */
#include "lookup/ArmadoConsulta.h"

#include "app/ModGlobal.h"
#include "data/ModGlobalDatos.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {

bool Contiene(const QString& texto, const char* palabra) {
    return texto.contains(QLatin1String(palabra), Qt::CaseInsensitive);
}

bool Igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

struct Incorporada {
    const char* tabla;
    const char* columnas;
    const char* busqueda;
};

// Tables with a fixed column list and search column. Each list ends with a comma, like those built
// by ColumnasDeTabla, and that comma is stripped later.
const Incorporada kIncorporadas[] = {
    {"V_TA_Unidad", "Descripcion,IdUnidad,", "IdUnidad"},
    {"V_TA_DEPOSITO", "Descripcion,Unidad,IdDeposito,", "IdDeposito"},
    {"V_TA_STATUS", "Descripcion,Tipo,CodigoEstado,", "CodigoEstado"},
};

// The mask path; nullopt when the table has no usable mask record.
std::optional<std::optional<QString>> DesdeMascara(PedidoConsulta& p, const QString& n) {
    QConsultaMascara m;
    if (!ExisteArchivo(p.rutaMascaras) || !BuscarMascara(p.rutaMascaras, p.sql, m)) return std::nullopt;
    QString tabla = m.Tabla;
    QString columnas = ListaCamposMascara(m.Campos).trimmed();
    if (columnas.isEmpty()) columnas = QStringLiteral("*");
    if (p.CampoBusqueda.isEmpty()) {
        // The inner empty value stands for a single-column mask with no search column. The caller
        // then gets nullopt and no statement is built.
        if (!columnas.contains(QLatin1Char(','))) return std::optional<QString>{};
        // The search column defaults to the mask's first column, for example "Codigo" for
        // "Codigo,Descripcion".
        p.CampoBusqueda = columnas.left(columnas.indexOf(QLatin1Char(',')));
    }
    // The mask's own condition wins; the caller's is used only when the mask has none.
    QString cond = m.Where;
    if (cond.isEmpty() && !p.Where.trimmed().isEmpty()) cond = p.Where;
    // Supplier, customer and article tables get a default filter when no condition is left.
    if (Igual(tabla, "VT_PROVEEDORES") || Igual(tabla, "VT_CLIENTES")) {
        if (cond.trimmed().isEmpty()) cond = QStringLiteral("Dada_De_Baja = 0");
    } else if (Igual(tabla, "V_MA_ARTICULOS")) {
        tabla = QStringLiteral("VT_MA_ARTICULOS");
        if (cond.trimmed().isEmpty()) cond = QStringLiteral("SUSPENDIDO = 0");
    }
    const QString donde = cond.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond;
    const QString cabeza = QStringLiteral("SELECT TOP ") + n + QLatin1Char(' ') + columnas + QStringLiteral(" FROM ") + tabla;
    if (p.CampoBusqueda.isEmpty()) return std::optional<QString>(cabeza + QStringLiteral(" with(nolock) ") + donde);
    // For example, limit "500", table VT_CLIENTES, columns "Codigo,Nombre" and no condition give
    // SELECT TOP 500 Codigo,Nombre FROM VT_CLIENTES with(nolock) WHERE Dada_De_Baja = 0 ORDER BY
    // Codigo, with doubled spaces around with(nolock).
    return std::optional<QString>(cabeza + QStringLiteral("  with(nolock) ") + donde + QStringLiteral(" ORDER BY ") +
                                  p.CampoBusqueda);
}

QString DesdeSentencia(PedidoConsulta& p) {
    QString s = p.sql;
    if (Contiene(s, "V_MA_ARTICULOS")) {
        // Leave names that merely end in it (SS_V_MA_ARTICULOS) alone.
        static const QRegularExpression re(QStringLiteral("(?<![A-Za-z0-9_])V_MA_ARTICULOS"),
                                           QRegularExpression::CaseInsensitiveOption);
        s.replace(re, QStringLiteral("VT_MA_ARTICULOS"));
    }
    if (!p.Where.trimmed().isEmpty()) {
        // The request's Where is rewritten in place with the keyword, and the caller copies it
        // back.
        if (!Contiene(p.Where, "WHERE")) p.Where = QStringLiteral(" WHERE ") + p.Where;
        // The condition is appended at the very end, after any clause the statement already has.
        s += p.Where;
    }
    return s;
}

QStringList ColumnasDescubiertas(const QString& tabla) {
    QStringList nombres;
    vq::Recordset rs;
    DB_Dll& db = *gDBPrincipal;
    // One row is enough, because only the field names are read.
    db.AbrirRecordset(QStringLiteral("select top 1 * from ") + tabla, rs, nullptr, 0, 1, -1, true);
    // Names are read only when State is 1; otherwise the list stays empty.
    if (rs.State() == 1) {
        const vq::Fields f = rs.Fields();
        for (int i = 0; i < f.Count(); ++i) nombres << f.Item(i).Name();
    }
    db.CierraRecordset(rs);
    return nombres;
}

QString DesdeTabla(PedidoConsulta& p, const QString& n) {
    // A given optional statement is returned as it is, with no limit, condition or ordering.
    if (!p.SentenciaOpcional.isEmpty()) return p.SentenciaOpcional;
    QString lista;
    bool incorporada = false;
    // Built-in tables skip the discovery and fix the search column.
    for (const Incorporada& t : kIncorporadas) {
        if (!Igual(p.sql, t.tabla)) continue;
        lista = QLatin1String(t.columnas);
        p.CampoBusqueda = QLatin1String(t.busqueda);
        incorporada = true;
    }
    if (!incorporada) {
        QStringList columnas;
        try {
            columnas = ColumnasDescubiertas(p.sql);
        } catch (const vq::VbError&) {
            // A failed discovery lists every column.
        }
        ColumnasDeTabla(p.sql, columnas, lista, p.CampoBusqueda);
    }
    // Drops the trailing comma, and no columns at all selects " * ". For example, sql
    // "V_TA_DEPOSITO", limit 1000 and Where " (Unidad = 1) " give SELECT TOP 1000
    // Descripcion,Unidad,IdDeposito FROM V_TA_DEPOSITO WHERE (Unidad = 1) ORDER BY IdDeposito,
    // with extra spaces around the condition.
    lista = lista.trimmed().isEmpty() ? QStringLiteral(" * ") : lista.left(lista.size() - 1);
    const QString cond = QLatin1Char(' ') + p.Where;
    QString s = QStringLiteral("SELECT TOP ") + n + QLatin1Char(' ') + lista + QStringLiteral(" FROM ") + p.sql +
                (cond.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ")) + cond;
    if (!p.CampoBusqueda.isEmpty()) s += QStringLiteral(" ORDER BY ") + p.CampoBusqueda;
    return s;
}

}  // namespace

QString EnvolverCondicion(const QString& Where) {
    const QString t = Where.trimmed();
    if (t.size() > 1 && !t.startsWith(QLatin1Char('('))) return QStringLiteral(" (") + Where + QStringLiteral(") ");
    return Where;
}

long LimiteFilas(const QString& valorCfg) {
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = re.match(valorCfg);
    // Only the leading number counts: "250 filas" gives 250, while "abc" gives 0 and so 1000.
    double n = m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
    if (n == 0) n = 1000;
    // For example, "2.5" gives 2 and "3.5" gives 4.
    return static_cast<long>(std::nearbyint(n));
}

void ColumnasDeTabla(const QString& tabla, const QStringList& columnas, QString& lista, QString& campoBusqueda) {
    // Only these two tables keep the marker columns ID and FECHAHORA_*.
    const bool conMarcas = Igual(tabla, "v_mv_mutuales") || Igual(tabla, "V_MV_TROPA_STOCK");
    // For example, take columns ID, Codigo, Descripcion, Precio of another table. ID is skipped.
    // Codigo starts the list "Codigo," and becomes the search column. Descripcion gives
    // "Descripcion,Codigo," and takes the search column over. Precio gives
    // "Precio,Descripcion,Codigo,".
    for (const QString& c : columnas) {
        const bool marca = Igual(c, "ID") || Igual(c, "FECHAHORA_MODIFICACION") || Igual(c, "FECHAHORA_GRABACION");
        if (marca && !conMarcas) continue;
        if (marca || Igual(c, "DESCRIPCION") || Igual(c, "NOMBRE") || Igual(c, "DETALLE")) {
            lista = c + QLatin1Char(',') + lista;
            campoBusqueda = c;
        } else if (lista.trimmed().isEmpty()) {
            lista = c + QLatin1Char(',');
            campoBusqueda = c;
        } else {
            lista = c + QLatin1Char(',') + lista;
        }
    }
}

std::optional<QString> ArmarSentenciaConsulta(PedidoConsulta& p) {
    const QString n = QString::number(p.limite);
    // The word SELECT anywhere in the text, in any letter case, marks a ready statement.
    if (!Contiene(p.sql, "SELECT") && p.usarMascaras) {
        if (auto r = DesdeMascara(p, n)) return *r;
        return DesdeTabla(p, n);
    }
    if (!Contiene(p.sql, "SELECT")) return DesdeTabla(p, n);
    return DesdeSentencia(p);
}
