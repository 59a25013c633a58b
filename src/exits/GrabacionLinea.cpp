#include "exits/GrabacionLinea.h"

#include "app/ModGlobal.h"
#include "data/DB_Dll.h"
#include "exits/Cantidad.h"
#include "exits/Comprobante.h"
#include "exits/CondicionesStock.h"
#include "exits/ListaBarras.h"
#include "exits/TransaccionEscritura.h"
#include "exits/ValidacionCampos.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/sqlite/ReglaTexto.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"

#include <QRegularExpression>
#include <map>

using vq::Flujo;
using vq::Util;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

[[noreturn]] void Rechazar(const QString& motivo) {
    throw vq::VbError(5, motivo, QStringLiteral("GrabarFila"));
}

}  // namespace

// The values of a line as they go into its statements: SQL literals (the
// line's codes as read, the header's typed deposit and motive padded to their
// width), NULL for a blank unit or batch.
struct ValoresLinea {
    QString fecha, tipo, sucursal, numero, letra;  // the document: day, type "TRP", its three parts
    QString articulo, unidad, lote, deposito, usuario, motivo;
    bool sinUnidad = false, sinLote = false;
    QString condUnidad, condLote;  // the line's unit and batch in a condition on IDUNIDADBASE, NROLOTE
};

namespace {

using Valores = ValoresLinea;

Valores ValoresDe(const DB_Dll& db, const LineaAGrabar& x) {
    const auto lit = [&](const QString& v) { return db.SQLValue(v, QStringLiteral("'")).ToString(); };
    Valores v;
    v.fecha = db.SQLValue(vq::Variant(QDateTime(x.fecha, QTime(0, 0))), QStringLiteral("'")).ToString();
    v.tipo = lit(comprobante::TC());
    v.sucursal = lit(x.sucursal);
    v.numero = lit(x.numero);
    v.letra = lit(x.letra);
    v.articulo = lit(x.articulo);
    // A line without unit or batch keeps them NULL, as its pending rows have them.
    v.sinUnidad = SinCodigo(x.unidad);
    v.unidad = v.sinUnidad ? QStringLiteral("NULL") : lit(x.unidad);
    v.sinLote = SinCodigo(x.lote);
    v.lote = v.sinLote ? QStringLiteral("NULL") : lit(x.lote);
    v.deposito = lit(Util().Rellenar(x.deposito, 4));
    v.usuario = lit(x.usuario);
    v.motivo = lit(Util().Rellenar(x.motivo, 4));
    v.condUnidad = CondicionCodigo(db, QStringLiteral("IDUNIDADBASE"), x.unidad);
    v.condLote = CondicionCodigo(db, QStringLiteral("NROLOTE"), x.lote);
    return v;
}

QString CondicionDocumento(const Valores& v) {
    return QStringLiteral(" TC=") + v.tipo + QStringLiteral(" AND SUCURSAL =") + v.sucursal +
           QStringLiteral(" AND NUMERO=") + v.numero + QStringLiteral(" AND LETRA=") + v.letra;
}

QString Numero(const DB_Dll& db, int64_t cantidad) {
    return db.SQLValue(TextoCantidad(cantidad), QStringLiteral("@")).ToString();
}

QString InsertMovimiento(const Valores& v, const QString& cantidad, const QString& posicion) {
    return QStringLiteral(" INSERT INTO V_MV_STOCK_QUIRSEN ") +
           QStringLiteral("(FECHA,TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,IDUNIDADBASE,CANTIDAD,NROLOTE,IDDEPOSITO,"
                          "IDPOSICION,USUARIO,ANULADO,idmotivostock) ") +
           QStringLiteral("Values(") +
           QStringList{v.fecha, v.tipo, v.sucursal, v.numero, v.letra, v.articulo, v.unidad, cantidad, v.lote,
                       v.deposito, posicion, v.usuario}
               .join(QLatin1Char(',')) +
           QStringLiteral(",0") + QStringLiteral(",") + v.motivo + QStringLiteral(")");
}

// The condition of the line's rows in the document: article, unit, batch, deposit.
QString CondicionLinea(const Valores& v) {
    return CondicionDocumento(v) + QStringLiteral(" AND IDARTICULO=") + v.articulo + QStringLiteral(" AND ") +
           v.condUnidad + QStringLiteral(" AND ") + v.condLote + QStringLiteral(" AND IDDEPOSITO=") + v.deposito;
}

// The line saved from a source document's grid is that document's first: its
// row without position (the last one written, the highest ID) is credited to
// the document in the embedded database's own table.
bool DesdeDocumento(const DB_Dll& db, const LineaAGrabar& x) {
    return !x.tcOrigen.trimmed().isEmpty() && db.gServidor.trimmed().compare(QStringLiteral("(sqlite)"), Qt::CaseInsensitive) == 0;
}

QString InsertCredito(const DB_Dll& db, const LineaAGrabar& x) {
    const auto lit = [&](const QString& v) { return db.SQLValue(v.trimmed(), QStringLiteral("'")).ToString(); };
    return QStringLiteral("INSERT INTO STK_CREDITOS (ID, TC, CPTE) SELECT MAX(ID), ") + lit(x.tcOrigen) +
           QStringLiteral(", ") + lit(x.comprobanteOrigen) + QStringLiteral(" FROM V_MV_STOCK_QUIRSEN");
}

QString InsertAuxiliar(const DB_Dll& db, const LineaPreparada& p, const Valores& v) {
    const auto lit = [&](const QString& x) { return db.SQLValue(x, QStringLiteral("'")).ToString(); };
    const LineaAGrabar& x = p.linea;
    const QString cantidad = Numero(db, p.transferir);
    return QStringLiteral("INSERT INTO Aux_V_MV_STOCK_QUIRSEN ") +
           QStringLiteral("(TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,NROLOTE,DESCRIPCION,IDUNIDADBASE,CANTIDAD,"
                          "CantidadATransferir,CANTIDADES,POSICIONES)") +
           QStringLiteral("VALUES(") +
           QStringList{v.tipo, v.sucursal, v.numero, v.letra, v.articulo, v.lote, lit(x.descripcion), v.unidad,
                       cantidad, cantidad, lit(x.cantidades), lit(x.posiciones)}
               .join(QLatin1Char(',')) +
           QStringLiteral(")");
}

QString ListaPosiciones(const DB_Dll& db, const QStringList& posiciones) {
    QStringList l;
    for (const QString& p : posiciones) l << db.SQLValue(p, QStringLiteral("'")).ToString();
    return l.join(QLatin1Char(','));
}

// A position as the text rule compares it: every spelling of one position, one key.
QString Clave(const QString& posicion) { return vq::sqlite::Plegar(posicion); }

// Column `campo` of every row, by position.
std::map<QString, int64_t> PorPosicion(vq::Recordset& rs, const char* posicion, const char* campo) {
    std::map<QString, int64_t> r;
    for (; !rs.Eof(); rs.MoveNext())
        r[Clave(Util().NullAString(rs.Fields()[posicion].Value()))] +=
            LeerCantidad(Util().NullAString(rs.Fields()[campo].Value())).value_or(0);
    rs.Close();
    return r;
}

}  // namespace

LineaPreparada PrepararLinea(const LineaAGrabar& linea) {
    LineaPreparada p;
    p.linea = linea;
    p.posiciones = LeerListaBarras(linea.posiciones);
    const QStringList cantidades = LeerListaBarras(linea.cantidades);
    if (cantidades.size() < p.posiciones.size())
        Rechazar(QStringLiteral("Faltan cantidades para las posiciones de la línea."));
    int64_t suma = 0;
    for (qsizetype i = 0; i < p.posiciones.size(); ++i) {
        if (SinCodigo(p.posiciones[i])) Rechazar(QStringLiteral("La lista de posiciones de la línea tiene una posición vacía."));
        const std::optional<int64_t> q = LeerCantidad(cantidades[i]);
        if (!q || *q <= 0)
            Rechazar(QStringLiteral("La cantidad \"%1\" de la posición %2 no es válida.").arg(cantidades[i], p.posiciones[i]));
        p.cantidades.push_back(*q);
        suma += *q;
    }
    const std::optional<int64_t> t = LeerCantidad(linea.transferir);
    if (!t || *t <= 0) Rechazar(QStringLiteral("La cantidad a transferir \"%1\" no es válida.").arg(linea.transferir));
    p.transferir = *t;
    // The positive row cancels exactly what the positions give.
    if (suma != p.transferir)
        Rechazar(QStringLiteral("Las cantidades por posición suman %1 y la cantidad a transferir es %2.")
                     .arg(TextoCantidad(suma), TextoCantidad(p.transferir)));
    if (linea.modoModificacion && !linea.modoAlta) {
        static const QRegularExpression entero(QStringLiteral("^\\s*\\d{1,18}\\s*$"));
        if (!entero.match(linea.id).hasMatch())
            Rechazar(QStringLiteral("La línea no tiene identificador: no se puede modificar."));
        p.id = linea.id.trimmed().toLongLong();
    }
    return p;
}

static QStringList SentenciasLinea(const DB_Dll& db, const LineaPreparada& p, const Valores& v) {
    const auto posicion = [&](int i) { return db.SQLValue(p.posiciones[i], QStringLiteral("'")).ToString(); };
    QStringList s;
    if (p.linea.modoAlta) {
        for (qsizetype i = 0; i < p.posiciones.size(); ++i)
            s << InsertMovimiento(v, Numero(db, -p.cantidades[i]), posicion(i));
        s << InsertMovimiento(v, Numero(db, p.transferir), QStringLiteral("NULL"));
        if (DesdeDocumento(db, p.linea)) s << InsertCredito(db, p.linea);
        return s;
    }
    if (!p.linea.modoModificacion) return s;
    s << QStringLiteral(" DELETE FROM aux_V_MV_STOCK_QUIRSEN where id=") + QString::number(p.id);
    s << InsertAuxiliar(db, p, v);
    s << QStringLiteral(" DELETE FROM V_MV_STOCK_QUIRSEN ") + QStringLiteral("WHERE ") + CondicionLinea(v) +
             QStringLiteral(" AND NOT idposicion is NULL ");
    // Stock leaves the positions: negated, as in a new document.
    for (qsizetype i = 0; i < p.posiciones.size(); ++i)
        s << InsertMovimiento(v, Numero(db, -p.cantidades[i]), posicion(i));
    return s;
}

QStringList SentenciasLinea(const DB_Dll& db, const LineaPreparada& p) {
    return SentenciasLinea(db, p, ValoresDe(db, p.linea));
}

static QString SentenciaSaldos(const DB_Dll& db, const LineaPreparada& p, const Valores& v) {
    // Only the balance kept in the line's unit: stock of another unit is never taken.
    return QStringLiteral("SELECT idposicion, saldoarticulo FROM ac_saldoslayout WHERE iddeposito=") + v.deposito +
           QStringLiteral(" AND IDARTICULO=") + v.articulo + QStringLiteral(" AND ") +
           CondicionCodigo(db, QStringLiteral("NROLOTE"), p.linea.lote) + QStringLiteral(" AND ") +
           CondicionCodigo(db, QStringLiteral("idunidadarticulo"), p.linea.unidad) +
           QStringLiteral(" AND idposicion IN (") + ListaPosiciones(db, p.posiciones) + QStringLiteral(")");
}

QString SentenciaSaldos(const DB_Dll& db, const LineaPreparada& p) {
    return SentenciaSaldos(db, p, ValoresDe(db, p.linea));
}

static QString SentenciaPropias(const Valores& v) {
    return QStringLiteral("SELECT IDPOSICION, ROUND(SUM(CANTIDAD), 4) AS CANTIDAD FROM V_MV_STOCK_QUIRSEN WHERE ") +
           CondicionLinea(v) +
           QStringLiteral(" AND NOT idposicion is NULL AND ANULADO=0 GROUP BY IDPOSICION");
}

QString SentenciaPropias(const DB_Dll& db, const LineaPreparada& p) { return SentenciaPropias(ValoresDe(db, p.linea)); }

static QString SentenciaIdAuxiliar(const Valores& v) {
    return QStringLiteral("SELECT MAX(ID) AS id FROM Aux_V_MV_STOCK_QUIRSEN WHERE") + CondicionDocumento(v) +
           QStringLiteral(" AND IDARTICULO=") + v.articulo + QStringLiteral(" AND ") + v.condLote +
           QStringLiteral(" AND ") + v.condUnidad;
}

QString SentenciaIdAuxiliar(const DB_Dll& db, const LineaPreparada& p) {
    return SentenciaIdAuxiliar(ValoresDe(db, p.linea));
}

static QString SentenciaPendiente(const DB_Dll& db, const LineaPreparada& p, const Valores& v) {
    const LineaAGrabar& x = p.linea;
    const bool documento = !x.tcOrigen.trimmed().isEmpty();
    QString sql = QStringLiteral("SELECT SUM(Cantidadneg) AS pendiente FROM ") +
                  (documento ? QStringLiteral("Stk_Quirsen_Sin_zudozed_cpte") : QStringLiteral("Stk_Quirsen_Sin_Zudozed")) +
                  QStringLiteral(" WHERE iddeposito=") + v.deposito;
    if (documento)
        sql += QStringLiteral(" AND tc=") + db.SQLValue(x.tcOrigen.trimmed(), QStringLiteral("'")).ToString() +
               QStringLiteral(" AND idcomprobante=") +
               db.SQLValue(x.comprobanteOrigen.trimmed(), QStringLiteral("'")).ToString();
    return sql + QStringLiteral(" AND IdArticulo=") + v.articulo + QStringLiteral(" AND ") +
           CondicionCodigo(db, QStringLiteral("NroLote"), x.lote) + QStringLiteral(" AND ") +
           CondicionCodigo(db, QStringLiteral("idUnidadARTICULO"), x.unidad);
}

QString SentenciaPendiente(const DB_Dll& db, const LineaPreparada& p) {
    return SentenciaPendiente(db, p, ValoresDe(db, p.linea));
}

static QString SentenciaPropiaSinPosicion(const Valores& v) {
    return QStringLiteral("SELECT SUM(CANTIDAD) AS cantidad FROM V_MV_STOCK_QUIRSEN WHERE") +
           CondicionLinea(v) + QStringLiteral(" AND idposicion is NULL AND ANULADO=0");
}

QString SentenciaPropiaSinPosicion(const DB_Dll& db, const LineaPreparada& p) {
    return SentenciaPropiaSinPosicion(ValoresDe(db, p.linea));
}

static QString SentenciaEstadoComprobante(const Valores& v) {
    return QStringLiteral("SELECT COUNT(*) AS filas, SUM(CASE WHEN ANULADO=0 THEN 1 ELSE 0 END) AS vigentes FROM "
                          "V_MV_STOCK_QUIRSEN WHERE") +
           CondicionDocumento(v);
}

QString SentenciaEstadoComprobante(const DB_Dll& db, const LineaAGrabar& l) {
    return SentenciaEstadoComprobante(ValoresDe(db, l));
}

static QString SentenciaFilaAuxiliar(const LineaPreparada& p, const Valores& v) {
    return QStringLiteral("SELECT CANTIDADES, POSICIONES FROM Aux_V_MV_STOCK_QUIRSEN WHERE ID=") +
           QString::number(p.id) + QStringLiteral(" AND") + CondicionDocumento(v);
}

QString SentenciaFilaAuxiliar(const DB_Dll& db, const LineaPreparada& p) {
    return SentenciaFilaAuxiliar(p, ValoresDe(db, p.linea));
}

MensajeOperador AvisoSaldoInsuficiente(const QString& posicion, int64_t saldo, int64_t requerido) {
    return AvisoCritico(QStringLiteral("La Posicion ") + posicion +
                        QStringLiteral(" ya no tiene saldo suficiente del articulo (Saldo= ") + TextoCantidad(saldo) +
                        QStringLiteral(", a sacar= ") + TextoCantidad(requerido) + QStringLiteral(").") + kCrLf +
                        QStringLiteral("La línea no se grabó."));
}

MensajeOperador AvisoPendienteInsuficiente(int64_t pendiente, int64_t requerido) {
    return AvisoCritico(QStringLiteral("La línea ya no tiene esa cantidad pendiente de asignar (Pendiente= ") +
                        TextoCantidad(pendiente) + QStringLiteral(", a transferir= ") + TextoCantidad(requerido) +
                        QStringLiteral("): otra estación pudo haberla asignado.") + kCrLf +
                        QStringLiteral("La línea no se grabó."));
}

namespace {

MensajeOperador AvisoLineaDesactualizada() {
    return AvisoCritico(QStringLiteral("La línea fue modificada desde otra estación después de mostrarse.") + kCrLf +
                        QStringLiteral("La línea no se grabó: revise la grilla y confírmela otra vez."));
}

MensajeOperador AvisoComprobanteAnulado(const LineaAGrabar& l) {
    return AvisoCritico(QStringLiteral("El comprobante TRP ") + l.sucursal.trimmed() + QLatin1Char('-') +
                        l.numero.trimmed() + QLatin1Char('-') + l.letra.trimmed() +
                        QStringLiteral(" fue borrado desde otra estación.") + kCrLf +
                        QStringLiteral("La línea no se grabó."));
}

}  // namespace

// ---------------------------------------------------------------- the save

EjecutorScript EjecutorDelPrograma() {
    return [](QStringList& sentencias, bool& fallo) {
        long numero = 0;
        QString script, mensaje;
        GActualizarDatoScript(sentencias, fallo, numero, false, false, script, mensaje, true);
    };
}

GrabadorLinea::GrabadorLinea(DB_Dll& db, EjecutorScript ejecutar) : db_(db), ejecutar_(std::move(ejecutar)) {}

ResultadoGrabacion GrabadorLinea::Grabar(const LineaAGrabar& linea, bool numerar) {
    ResultadoGrabacion r;
    if (!linea.modoAlta && !linea.modoModificacion) return r;

    // A line that cannot be built is abandoned whatever the answer: nothing
    // partial ever runs.
    LineaPreparada p;
    const auto abandonar = [](const vq::VbError& e) {
        Util().DecidirError(e);
        return Flujo::Salir();
    };
    if (vq::EjecutarPasos(abandonar, {[&] { p = PrepararLinea(linea); }}) != vq::FinRutina::Completa) return r;

    TransaccionEscritura transaccion(db_, [](const vq::VbError& e) { return Util().DecidirError(e); });
    transaccion.esperando = esperando;
    if (transaccion.Ejecutar([&] { return Guardar(p, numerar, r); }) == FinEscritura::Confirmada) {
        r.grabada = true;
        r.sucursal = p.linea.sucursal;
        r.numero = p.linea.numero;
        r.letra = p.linea.letra;
        return r;
    }
    const bool anulado = r.anulado;
    r = {};
    r.anulado = anulado;
    return r;
}

std::optional<MensajeOperador> GrabadorLinea::Guardar(LineaPreparada& p, bool numerar, ResultadoGrabacion& r) {
    r = {};
    if (auto aviso = EncabezadoInvalido(p.linea)) return aviso;
    if (p.linea.modoAlta && numerar)
        if (auto aviso = LeerNumero(p)) return aviso;
    if (trasNumerar) trasNumerar();
    const Valores v = ValoresDe(db_, p.linea);
    if (auto aviso = Vigente(p, v, numerar, r)) return aviso;
    if (auto aviso = PendienteAlcanza(p, v)) return aviso;
    if (auto aviso = SaldosAlcanzan(p, v)) return aviso;
    QStringList sentencias = SentenciasLinea(db_, p, v);
    bool fallo = false;
    ejecutar_(sentencias, fallo);
    if (fallo) return MensajeOperador{};  // the runner has its own message
    r.id = LeerId(p, v);
    return std::nullopt;
}

std::optional<MensajeOperador> GrabadorLinea::EncabezadoInvalido(const LineaAGrabar& l) const {
    // A document is never saved with a motive or deposit its tables do not
    // hold: read in the save's transaction, as the rows it writes.
    const BuscarDescripcion buscar = BuscadorEn(db_);
    for (const auto& [campo, valor] : {std::pair{QStringLiteral("IdMotivoStock"), l.motivo},
                                       std::pair{QStringLiteral("IdDeposito"), l.deposito}}) {
        const ResultadoCampo c = ValidarCampo(campo, valor, buscar);
        if (c.errorValidacion) return AvisoCritico(c.mensaje->texto + kCrLf + QStringLiteral("La línea no se grabó."));
    }
    return std::nullopt;
}

void GrabadorLinea::Abrir(vq::Recordset& rs, const QString& sql) {
    rs.Open(db_.ConvertirSentencia(sql), db_.gCnn, 0, 1);
}

int64_t GrabadorLinea::LeerCantidadDe(const QString& sql, const char* campo) {
    vq::Recordset rs;
    Abrir(rs, sql);
    const int64_t q = rs.Eof() ? 0 : LeerCantidad(Util().NullAString(rs.Fields()[campo].Value())).value_or(0);
    rs.Close();
    return q;
}

std::optional<MensajeOperador> GrabadorLinea::LeerNumero(LineaPreparada& p) {
    int64_t ultimo = 0;
    try {
        vq::Recordset rs;
        Abrir(rs, SentenciaUltimoNumero(true));
        ultimo = rs.Eof() ? 0 : rs.Fields()["NUMERO"].Value().ToLong();
        rs.Close();
    } catch (const vq::VbError& e) {
        db_.TerminarSiDanada();
        return AvisoCritico(QStringLiteral("No se pudo leer el número del comprobante: la línea no se grabó.") +
                            kCrLf + e.Description());
    }
    p.linea.sucursal = comprobante::SucursalFija();
    p.linea.numero = NumeroSiguiente(ultimo);
    p.linea.letra = comprobante::LetraFija();
    return std::nullopt;
}

std::optional<MensajeOperador> GrabadorLinea::Vigente(const LineaPreparada& p, const Valores& v, bool numerar,
                                                      ResultadoGrabacion& r) {
    if (!(p.linea.modoAlta && numerar)) {
        vq::Recordset rs;
        Abrir(rs, SentenciaEstadoComprobante(v));
        const bool borrado = !rs.Eof() && rs.Fields()["filas"].Value().ToLong() > 0 &&
                             Util().NullAString(rs.Fields()["vigentes"].Value()).toLongLong() == 0;
        rs.Close();
        if (borrado) {
            r.anulado = true;
            return AvisoComprobanteAnulado(p.linea);
        }
    }
    if (!p.linea.modoModificacion || p.linea.modoAlta) return std::nullopt;
    vq::Recordset rs;
    Abrir(rs, SentenciaFilaAuxiliar(p, v));
    const bool igual = !rs.Eof() &&
                       Util().NullAString(rs.Fields()["CANTIDADES"].Value()).trimmed() ==
                           p.linea.cantidadesLeidas.trimmed() &&
                       Util().NullAString(rs.Fields()["POSICIONES"].Value()).trimmed() ==
                           p.linea.posicionesLeidas.trimmed();
    rs.Close();
    // The line's row without position stays as it is: the positions must
    // still give exactly what it placed.
    if (igual && LeerCantidadDe(SentenciaPropiaSinPosicion(v), "cantidad") == p.transferir) return std::nullopt;
    return AvisoLineaDesactualizada();
}

std::optional<MensajeOperador> GrabadorLinea::PendienteAlcanza(const LineaPreparada& p, const Valores& v) {
    // A modification places nothing new: its row without position stays.
    if (!p.linea.modoAlta) return std::nullopt;
    const int64_t pendiente = LeerCantidadDe(SentenciaPendiente(db_, p, v), "pendiente");
    if (p.transferir <= pendiente) return std::nullopt;
    return AvisoPendienteInsuficiente(std::max<int64_t>(pendiente, 0), p.transferir);
}

std::optional<MensajeOperador> GrabadorLinea::SaldosAlcanzan(const LineaPreparada& p, const Valores& v) {
    if (p.posiciones.isEmpty()) return std::nullopt;
    std::map<QString, int64_t> requerido;
    for (qsizetype i = 0; i < p.posiciones.size(); ++i) requerido[Clave(p.posiciones[i])] += p.cantidades[i];
    vq::Recordset rs;
    Abrir(rs, SentenciaSaldos(db_, p, v));
    std::map<QString, int64_t> disponible = PorPosicion(rs, "idposicion", "saldoarticulo");
    // A recalled line gives back what its own rows, deleted by the save, take.
    if (p.linea.modoModificacion && !p.linea.modoAlta) {
        Abrir(rs, SentenciaPropias(v));
        for (const auto& [posicion, propia] : PorPosicion(rs, "IDPOSICION", "CANTIDAD")) disponible[posicion] -= propia;
    }
    for (const QString& posicion : p.posiciones) {
        const int64_t saldo = disponible[Clave(posicion)];
        const int64_t pide = requerido[Clave(posicion)];
        if (pide > saldo) return AvisoSaldoInsuficiente(posicion, saldo, pide);
    }
    return std::nullopt;
}

QString GrabadorLinea::LeerId(const LineaPreparada& p, const Valores& v) {
    if (p.linea.modoAlta) return QString::number(db_.gCnn.UltimoIdInsertado());
    vq::Recordset rs;
    Abrir(rs, SentenciaIdAuxiliar(v));
    const QString id = rs.Eof() ? QString() : Util().NullAString(rs.Fields()["id"].Value()).trimmed();
    rs.Close();
    return id;
}
