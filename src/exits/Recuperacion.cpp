#include "exits/Recuperacion.h"

#include "app/ModGlobal.h"
#include "data/DB_Dll.h"
#include "exits/Cantidad.h"
#include "exits/Comprobante.h"
#include "exits/CondicionesStock.h"
#include "exits/ListaBarras.h"
#include "platform/ado/Recordset.h"
#include "platform/suite/ClsUtil.h"

#include <algorithm>

using vq::Util;

namespace {

QString Lit(const DB_Dll& db, const QString& v) { return db.SQLValue(v, QStringLiteral("'")).ToString(); }

QString CondicionDocumento(const DB_Dll& db, const ClaveComprobante& c) {
    return QStringLiteral("sucursal=") + Lit(db, c.sucursal) + QStringLiteral(" and numero=") + Lit(db, c.numero) +
           QStringLiteral(" and letra=") + Lit(db, c.letra) + QStringLiteral(" and tc='TRP'");
}

struct Grupo {
    QString articulo, lote, unidad, descripcion;  // as read; "" for no batch or unit
};

// A batch or unit of the document's rows: NULL is the blank one. Grouped and
// compared by the text rule, as every code.
QString SinNulo(const QString& campo) { return QStringLiteral("isnull(") + campo + QStringLiteral(",'')"); }

// The document's rows of one article's batch and unit.
QString CondicionGrupo(const DB_Dll& db, const QString& lote, const QString& unidad) {
    return CondicionCodigo(db, QStringLiteral("V_mv_Stock_Quirsen.nrolote"), lote) + QStringLiteral(" AND ") +
           CondicionCodigo(db, QStringLiteral("V_mv_Stock_Quirsen.IDUNIDADBASE"), unidad);
}

std::vector<Grupo> LeerGrupos(DB_Dll& db, const ClaveComprobante& c) {
    std::vector<Grupo> grupos;
    vq::Recordset rs;
    db.AbrirRecordset(SentenciaGrupos(db, c), rs, nullptr, 0, 1, -1, true);
    if (rs.State() == 0) return grupos;
    const auto texto = [&](const char* campo) { return Util().NullAString(rs.Fields()[campo].Value()); };
    for (; !rs.Eof(); rs.MoveNext())
        grupos.push_back({texto("IdArticulo"), texto("NroLote"), texto("IdUnidadBase"), texto("Descripcion")});
    db.CierraRecordset(rs);
    return grupos;
}

// The group's line; false when the group has no movement row.
bool LeerLinea(DB_Dll& db, const ClaveComprobante& c, const Grupo& g, LineaRecuperada& l) {
    vq::Recordset rs;
    db.AbrirRecordset(SentenciaMovimientos(db, c, g.articulo, g.lote, g.unidad), rs, nullptr, 0, 1, -1, true);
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
    // The same rows as the report and the delete: every row of the document
    // not cancelled, with or without its article in the catalogue.
    const QString lote = QStringLiteral("V_mv_Stock_Quirsen.NROLOTE");
    const QString unidad = QStringLiteral("V_mv_Stock_Quirsen.IDUNIDADBASE");
    return QStringLiteral("Select MIN(V_mv_Stock_Quirsen.IDARTICULO) as IDARTICULO,MIN(") + SinNulo(lote) +
           QStringLiteral(") as NROLOTE,MIN(") + SinNulo(unidad) +
           QStringLiteral(") as IDUNIDADBASE,V_MA_ARTICULOS.DESCRIPCION from V_mv_Stock_Quirsen left join "
                          "V_MA_ARTICULOS on V_mv_Stock_Quirsen.IDARTICULO=V_MA_ARTICULOS.IDARTICULO where ") +
           CondicionDocumento(db, c) +
           QStringLiteral(" and not idposicion is null and V_mv_Stock_Quirsen.ANULADO=0"
                          " group by V_mv_Stock_Quirsen.idarticulo,") +
           SinNulo(lote) + QStringLiteral(",") + SinNulo(unidad) +
           QStringLiteral(",V_MA_ARTICULOS.DESCRIPCION order by MIN(V_mv_Stock_Quirsen.ID)");
}

QString SentenciaMovimientos(const DB_Dll& db, const ClaveComprobante& c, const QString& articulo,
                             const QString& lote, const QString& unidad) {
    return QStringLiteral("Select * from V_mv_Stock_Quirsen where V_mv_Stock_Quirsen.IDARTICULO=") +
           Lit(db, articulo) + QStringLiteral(" AND ") + CondicionGrupo(db, lote, unidad) +
           QStringLiteral(" AND ") + CondicionDocumento(db, c) +
           QStringLiteral(" and not idposicion is null and ANULADO=0 order by ID");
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

void Ejecutar(DB_Dll& db, const QString& sql) { db.gCnn.Execute(db.ConvertirSentencia(sql), nullptr, -1); }

struct FilaAuxiliar {
    QString id, articulo, lote, unidad, cantidades, posiciones;
    int64_t cantidad = 0;
    bool sigue = false;  // holds a recalled line as it is
};

bool Igual(const FilaAuxiliar& f, const LineaRecuperada& l) {
    return MismoCodigo(f.articulo, l.articulo) && MismoCodigo(f.lote, l.lote) && MismoCodigo(f.unidad, l.unidad) &&
           f.cantidades == l.cantidades && f.posiciones == l.posiciones && f.cantidad == l.total;
}

// The work table gets exactly the recalled lines. A row that already holds a
// line as it is keeps its id, so another window showing the document can
// still save it; the others are replaced.
void ActualizarAuxiliar(DB_Dll& db, const ClaveComprobante& c, const std::vector<LineaRecuperada>& lineas) {
    std::vector<FilaAuxiliar> filas;
    vq::Recordset rs;
    rs.Open(db.ConvertirSentencia(
                QStringLiteral("SELECT ID, IDARTICULO, NROLOTE, IDUNIDADBASE, CANTIDAD, CANTIDADES, POSICIONES FROM "
                               "Aux_V_MV_STOCK_QUIRSEN where ") +
                CondicionDocumento(db, c)),
            db.gCnn, 0, 1);
    const auto texto = [&](const char* campo) { return Util().NullAString(rs.Fields()[campo].Value()); };
    for (; !rs.Eof(); rs.MoveNext())
        filas.push_back({texto("ID"), texto("IDARTICULO"), texto("NROLOTE"), texto("IDUNIDADBASE"),
                         texto("CANTIDADES"), texto("POSICIONES"), LeerCantidad(texto("CANTIDAD")).value_or(0)});
    rs.Close();
    for (const LineaRecuperada& l : lineas) {
        const auto f =
            std::find_if(filas.begin(), filas.end(), [&](const FilaAuxiliar& x) { return !x.sigue && Igual(x, l); });
        if (f != filas.end())
            f->sigue = true;
        else
            Ejecutar(db, SentenciaInsertarAuxiliar(db, l));
    }
    for (const FilaAuxiliar& f : filas)
        if (!f.sigue) Ejecutar(db, QStringLiteral("DELETE FROM Aux_V_MV_STOCK_QUIRSEN where ID=") + f.id);
}

}  // namespace

QStringList SentenciasBorrarComprobante(const DB_Dll& db, const ClaveComprobante& c) {
    // Cancelled, not deleted: the number stays taken and the rows stay as a record.
    return {QStringLiteral("UPDATE V_MV_STOCK_QUIRSEN SET ANULADO=1 where ") + CondicionDocumento(db, c) +
                QStringLiteral(" and ANULADO=0"),
            SentenciaBorrarAuxiliar(db, c)};
}

bool BorrarComprobante(DB_Dll& db, const ClaveComprobante& c, const DecisionError& decidir) {
    return TransaccionEscritura(db, decidir).Ejecutar([&] {
        for (const QString& s : SentenciasBorrarComprobante(db, c)) Ejecutar(db, s);
        QString complemento;
        GrabarAccionComprobante(comprobante::TC(), c.sucursal + c.numero + c.letra, complemento, false, false,
                                QStringLiteral("Borrado del comprobante"), QString(), false);
        return std::optional<MensajeOperador>();
    }) == FinEscritura::Confirmada;
}

bool RecuperarLineas(DB_Dll& db, const ClaveComprobante& c, const DecisionError& decidir) {
    // Read and written in one transaction: a line saved meanwhile from
    // another window is never overwritten by an older picture of it.
    bool hay = false;
    const FinEscritura fin = TransaccionEscritura(db, decidir).Ejecutar([&] {
        hay = false;
        const std::vector<Grupo> grupos = LeerGrupos(db, c);
        if (grupos.empty()) return std::optional<MensajeOperador>();
        hay = true;
        std::vector<LineaRecuperada> lineas;
        for (const Grupo& g : grupos) {
            LineaRecuperada l;
            if (LeerLinea(db, c, g, l)) lineas.push_back(std::move(l));
        }
        ActualizarAuxiliar(db, c, lineas);
        return std::optional<MensajeOperador>();
    });
    return hay && fin == FinEscritura::Confirmada;
}
