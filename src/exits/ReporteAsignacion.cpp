/*
 * Builds the transfer report "RP_AsignacionUbicacion". FormulasReporte gives the title, the header
 * formulas and the selection text handed to the report service. The service later calls the
 * function that RegistrarReporteAsignacion installs, which turns that selection into SQL through
 * SentenciaReporte and lists the document's movement rows that have a position.
 * TienePosicionesAsignadas runs the same statement to learn beforehand whether that list would
 * have rows.
 */
#include "exits/ReporteAsignacion.h"

#include "data/DB_Dll.h"
#include "exits/Cantidad.h"
#include "exits/Comprobante.h"
#include "exits/Recuperacion.h"
#include "platform/ado/Recordset.h"
#include "platform/suite/ClsUtil.h"

using vq::Util;

const QString& NombreReporteAsignacion() {
    static const QString n = QStringLiteral("RP_AsignacionUbicacion");
    return n;
}

FormulasAsignacion FormulasReporte(const LeerConfiguracion& cfg, const QString& sucursal, const QString& numero,
                                   const QString& letra) {
    FormulasAsignacion f;
    // Each formula is a name = 'text' assignment, with the configuration values pasted between the
    // quotes as read.
    f.f5 = QStringLiteral("NombreEmpresa = '") + cfg(QStringLiteral("NOMBRE")) + QStringLiteral("'");
    f.f4 = QStringLiteral("Direccion = '") + cfg(QStringLiteral("CALLE")) + QStringLiteral(" ") +
           cfg(QStringLiteral("NUMERO")) + QStringLiteral(" ") + cfg(QStringLiteral("PISO")) + QStringLiteral("'");
    f.f3 = QStringLiteral("Localidad = '") + cfg(QStringLiteral("LOCALIDAD")) + QStringLiteral("'");
    // ClaveDeCajas pads branch and number, so a branch typed as 1 appears as 0001 in both the
    // title and the selection.
    const ClaveComprobante c = ClaveDeCajas(sucursal, numero, letra);
    f.f2 = QStringLiteral("TITULO = 'Asignacion de Posiciones (Zeduvov) ") + c.Texto() + QStringLiteral("'");
    // Only the document type TRP and the three key parts are selected, which are exactly the four
    // fields SentenciaReporte accepts.
    f.seleccion = QStringLiteral("{V_MV_Stock_QUIRSEN.TC} ='TRP'") +
                  QStringLiteral(" and {V_MV_Stock_QUIRSEN.sucursal} ='") + c.sucursal + QStringLiteral("'") +
                  QStringLiteral(" and {V_MV_Stock_QUIRSEN.numero} ='") + c.numero + QStringLiteral("'") +
                  QStringLiteral(" and {V_MV_Stock_QUIRSEN.letra} ='") + letra + QStringLiteral("'");
    return f;
}

QString SentenciaReporte(const DB_Dll& db, const std::vector<vq::CondicionSeleccion>& seleccion) {
    QString sql = QStringLiteral(
        "SELECT m.IDARTICULO, a.DESCRIPCION, m.NROLOTE, m.IDUNIDADBASE, m.IDPOSICION, m.CANTIDAD "
        "FROM V_MV_STOCK_QUIRSEN m LEFT JOIN V_MA_ARTICULOS a ON a.IDARTICULO = m.IDARTICULO "
        "WHERE NOT m.IDPOSICION IS NULL AND m.ANULADO = 0");
    // These are the only fields a selection may name; any other field, or another table, raises
    // error 5 before anything reaches the SQL.
    static const QStringList campos = {QStringLiteral("TC"), QStringLiteral("SUCURSAL"), QStringLiteral("NUMERO"),
                                       QStringLiteral("LETRA")};
    for (const vq::CondicionSeleccion& c : seleccion) {
        const QString campo = c.campo.toUpper();
        if (c.tabla.compare(QLatin1String("V_MV_Stock_QUIRSEN"), Qt::CaseInsensitive) != 0 || !campos.contains(campo))
            throw vq::VbError(5, QStringLiteral("El reporte no conoce el campo %1.%2").arg(c.tabla, c.campo),
                              NombreReporteAsignacion());
        QString valor = c.valor;
        // Doubled single quotes in the selection value are collapsed to one before SQLValue quotes
        // it again, so the value is quoted only once in the statement.
        valor.replace(QStringLiteral("''"), QStringLiteral("'"));
        sql += QStringLiteral(" AND m.") + campo + QStringLiteral("=") +
               db.SQLValue(valor, QStringLiteral("'")).ToString();
    }
    // Rows come grouped by article and batch, and in ID order within each group.
    return sql + QStringLiteral(" ORDER BY m.IDARTICULO, m.NROLOTE, m.ID");
}

vq::Informe InformeAsignacion(DB_Dll& db, const vq::PedidoReporte& pedido) {
    // Formulas are looked up by upper-case name, and a missing one reads as empty.
    const std::map<QString, QString> f = vq::LeerFormulas(pedido.formulas);
    const auto formula = [&](const char* n) {
        const auto it = f.find(QString::fromLatin1(n));
        return it == f.end() ? QString() : it->second;
    };
    vq::Informe inf;
    inf.titulo = formula("TITULO");
    // Blank header formulas are left out, so the header has between none and three lines.
    for (const char* n : {"NOMBREEMPRESA", "DIRECCION", "LOCALIDAD"})
        if (!formula(n).trimmed().isEmpty()) inf.encabezado << formula(n).trimmed();
    inf.columnas = {QStringLiteral("Articulo"), QStringLiteral("Descripcion"), QStringLiteral("Lote"),
                    QStringLiteral("Unidad"),   QStringLiteral("Posicion"),    QStringLiteral("Cantidad")};
    inf.anchos = {3, 6, 3, 2, 3, 3};
    inf.derecha = {5};  // the quantity
    vq::Recordset rs;
    rs.Open(SentenciaReporte(db, vq::LeerSeleccion(pedido.seleccion)), db.gCnn, 0, 1);
    const auto texto = [&](const char* c) { return Util().NullAString(rs.Fields()[c].Value()).trimmed(); };
    for (; !rs.Eof(); rs.MoveNext())
        inf.filas.push_back({texto("IDARTICULO"), texto("DESCRIPCION"), texto("NROLOTE"), texto("IDUNIDADBASE"),
                             texto("IDPOSICION"), TextoCantidad(-Util().ANumero(texto("CANTIDAD")))});
    rs.Close();
    // An empty table still produces a report, with this footer in place of rows.
    if (inf.filas.empty()) inf.pie = QStringLiteral("El comprobante no tiene posiciones asignadas.");
    return inf;
}

bool TienePosicionesAsignadas(DB_Dll& db, const QString& seleccion) {
    vq::Recordset rs;
    rs.Open(SentenciaReporte(db, vq::LeerSeleccion(seleccion)), db.gCnn, 0, 1);
    // Only the existence of a first row is read; no field values are fetched.
    const bool hay = !rs.Eof();
    rs.Close();
    return hay;
}

void RegistrarReporteAsignacion(DB_Dll& db) {
    // The callback keeps a reference to db, so db must outlive the registration with the report
    // service.
    vq::Impresion().Registrar(NombreReporteAsignacion(),
                              [&db](const vq::PedidoReporte& p) { return InformeAsignacion(db, p); });
}
