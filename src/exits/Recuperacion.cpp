#include "exits/Recuperacion.h"

#include "data/DB_Dll.h"
#include "exits/Cantidad.h"
#include "exits/Comprobante.h"
#include "exits/ListaBarras.h"
#include "platform/ado/Recordset.h"
#include "platform/suite/ClsUtil.h"

using vq::Util;

namespace {

QString Lit(const DB_Dll& db, const QString& v) { return db.SQLValue(v, QStringLiteral("'")).ToString(); }

QString CondicionDocumento(const DB_Dll& db, const ClaveComprobante& c) {
    return QStringLiteral("sucursal=") + Lit(db, c.sucursal) + QStringLiteral(" and numero=") + Lit(db, c.numero) +
           QStringLiteral(" and letra=") + Lit(db, c.letra) + QStringLiteral(" and tc='TRP'");
}

struct Grupo {
    QString articulo, lote, descripcion;
};

std::vector<Grupo> LeerGrupos(DB_Dll& db, const ClaveComprobante& c) {
    std::vector<Grupo> grupos;
    vq::Recordset rs;
    db.AbrirRecordset(SentenciaGrupos(db, c), rs, nullptr, 0, 1, -1, true);
    if (rs.State() == 0) return grupos;
    const auto texto = [&](const char* campo) { return Util().NullAString(rs.Fields()[campo].Value()); };
    for (; !rs.Eof(); rs.MoveNext()) grupos.push_back({texto("IdArticulo"), texto("NroLote"), texto("Descripcion")});
    db.CierraRecordset(rs);
    return grupos;
}

// The group's line; false when the group has no movement row.
bool LeerLinea(DB_Dll& db, const ClaveComprobante& c, const Grupo& g, LineaRecuperada& l) {
    vq::Recordset rs;
    db.AbrirRecordset(SentenciaMovimientos(db, c, g.articulo, g.lote), rs, nullptr, 0, 1, -1, true);
    if (rs.State() == 0 || rs.Eof()) return false;
    const auto texto = [&](const char* campo) { return Util().NullAString(rs.Fields()[campo].Value()); };
    l.tc = texto("TC");
    l.sucursal = texto("Sucursal");
    l.numero = texto("Numero");
    l.letra = texto("Letra");
    l.unidad = texto("IdUnidadBase");
    l.articulo = g.articulo;
    l.lote = g.lote;
    l.descripcion = g.descripcion;
    QStringList cantidades, posiciones;
    for (; !rs.Eof(); rs.MoveNext()) {
        const int64_t q = -Util().ANumero(texto("Cantidad"));
        cantidades << TextoCantidad(q);
        posiciones << texto("IdPosicion");
        l.total += q;
    }
    db.CierraRecordset(rs);
    l.cantidades = ArmarListaBarras(cantidades);
    l.posiciones = ArmarListaBarras(posiciones);
    return true;
}

}  // namespace

ClaveComprobante ClaveDeCajas(const QString& sucursal, const QString& numero, const QString& letra) {
    return {FormatoCeros(Util().ALong(sucursal), 4), FormatoCeros(Util().ALong(numero), 8), letra.trimmed()};
}

QString SentenciaGrupos(const DB_Dll& db, const ClaveComprobante& c) {
    return QStringLiteral(
               "Select V_mv_Stock_Quirsen.IDARTICULO,isnull(V_mv_Stock_Quirsen.NROLOTE,'') as NROLOTE "
               ",V_MA_ARTICULOS.DESCRIPCION from V_mv_Stock_Quirsen,V_MA_ARTICULOS where "
               "V_mv_Stock_Quirsen.IDARTICULO=V_MA_ARTICULOS.IDARTICULO AND ") +
           CondicionDocumento(db, c) +
           QStringLiteral(" and not idposicion is null"
                          " group by V_mv_Stock_Quirsen.idarticulo,V_mv_Stock_Quirsen.NROLOTE,V_MA_ARTICULOS.DESCRIPCION ");
}

QString SentenciaMovimientos(const DB_Dll& db, const ClaveComprobante& c, const QString& articulo,
                             const QString& lote) {
    QString sql = QStringLiteral("Select * from V_mv_Stock_Quirsen where V_mv_Stock_Quirsen.IDARTICULO=") +
                  Lit(db, articulo);
    if (!lote.trimmed().isEmpty())
        sql += QStringLiteral(" AND V_mv_Stock_Quirsen.nrolote=") + Lit(db, lote) + QStringLiteral("   AND ");
    else
        sql += QStringLiteral(" AND V_mv_Stock_Quirsen.nrolote is null AND ");
    return sql + CondicionDocumento(db, c) + QStringLiteral(" and not idposicion is null");
}

QString SentenciaBorrarAuxiliar(const DB_Dll& db, const ClaveComprobante& c) {
    // Only this document's lines: another workstation may be showing another one.
    return QStringLiteral("DELETE FROM Aux_V_MV_STOCK_QUIRSEN where ") + CondicionDocumento(db, c);
}

QString SentenciaInsertarAuxiliar(const DB_Dll& db, const LineaRecuperada& l) {
    const QString total = db.SQLValue(TextoCantidad(l.total), QStringLiteral("@")).ToString();
    return QStringLiteral("INSERT INTO Aux_V_MV_STOCK_QUIRSEN "
                          "(TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,NROLOTE,DESCRIPCION,IDUNIDADBASE,CANTIDAD,"
                          "CANTIDADatransferir,CANTIDADES,POSICIONES)VALUES(") +
           QStringList{Lit(db, l.tc), Lit(db, l.sucursal), Lit(db, l.numero), Lit(db, l.letra), Lit(db, l.articulo),
                       Lit(db, l.lote), Lit(db, l.descripcion), Lit(db, l.unidad), total, total,
                       Lit(db, l.cantidades), Lit(db, l.posiciones)}
               .join(QLatin1Char(',')) +
           QStringLiteral(")");
}

QString SentenciaGrillaAuxiliar(const DB_Dll& db, const ClaveComprobante& c) {
    return QStringLiteral(
               "Select IdArticulo,Descripcion,NroLote,idDeposito,idPosicion,idUnidadBase AS idUnidadArticulo,"
               "Cantidad,CantidadATransferir as Transferir, Cantidades, Posiciones,id From Aux_V_MV_STOCK_QUIRSEN "
               "where ") +
           CondicionDocumento(db, c);
}

namespace {

// Runs the statements in one transaction on the shared connection.
void EnTransaccion(DB_Dll& db, const QStringList& sentencias) {
    db.gCnn.BeginTrans();
    try {
        for (const QString& s : sentencias) db.gCnn.Execute(s, nullptr, -1);
        db.gCnn.CommitTrans();
    } catch (...) {
        try {
            db.gCnn.RollbackTrans();
        } catch (const vq::VbError&) {
        }
        throw;
    }
}

}  // namespace

QStringList SentenciasBorrarComprobante(const DB_Dll& db, const ClaveComprobante& c) {
    return {QStringLiteral("DELETE FROM V_MV_STOCK_QUIRSEN where ") + CondicionDocumento(db, c),
            SentenciaBorrarAuxiliar(db, c)};
}

void BorrarComprobante(DB_Dll& db, const ClaveComprobante& c) { EnTransaccion(db, SentenciasBorrarComprobante(db, c)); }

bool RecuperarLineas(DB_Dll& db, const ClaveComprobante& c) {
    const std::vector<Grupo> grupos = LeerGrupos(db, c);
    if (grupos.empty()) return false;
    std::vector<LineaRecuperada> lineas;
    for (const Grupo& g : grupos) {
        LineaRecuperada l;
        if (LeerLinea(db, c, g, l)) lineas.push_back(std::move(l));
    }
    // All or nothing: a half-refilled work table would show a partial document.
    QStringList sentencias{SentenciaBorrarAuxiliar(db, c)};
    for (const LineaRecuperada& l : lineas) sentencias << SentenciaInsertarAuxiliar(db, l);
    EnTransaccion(db, sentencias);
    return true;
}
