// Four workstations saving lines at once on one embedded database, each a
// process of its own, while the test kills one now and then (SIGKILL, in the
// middle of whatever it does) and starts another in its place. Each
// workstation loads the pending lines and the balances, lets its picture go
// stale for a few milliseconds like an operator's, and saves a line chosen
// from it, from the deposit's grid or from a source document's; now and then
// it recalls one of its documents and saves a line of it again, or deletes
// the document (BORRAR). The test restocks the deposit as another program
// would, codes spelt as twins included (A-Z and the Spanish letters in the
// other case, trailing blanks: articles, batches, positions, units), and
// codes the rule keeps apart (a batch ending in a tab or a no-break space, an
// article or a unit without its leading blanks). A refused save is checked
// against the movements as they stand: one the stock could still give, with
// no document deleted meanwhile, is a save that should have succeeded.
// Afterwards every line a
// workstation saved is in the movement table, which, read with plain SQL and
// not through the views the save relies on, must hold stock that adds up;
// and every stock table equals the plain grouping of the movements.
//
// CI runs it for a few seconds; VQ_ESTRES_SEGUNDOS sets a longer run and
// VQ_ESTRES_SEMILLA replays the choices of a printed seed.
#include "EntornoExits.h"
#include "Estaciones.h"
#include "exits/Cantidad.h"
#include "exits/CondicionesStock.h"
#include "exits/GrabacionLinea.h"
#include "exits/ListaBarras.h"
#include "exits/Recuperacion.h"
#include "db/ComparacionStock.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/sqlite/ReglaTexto.h"
#include "platform/suite/ClsUtil.h"

#include <QDateTime>
#include <QThread>
#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <gtest/gtest.h>

namespace {

constexpr const char* kVariableUsuario = "VQ_ESTRES_USUARIO";
constexpr const char* kVariableSemilla = "VQ_ESTRES_SEMILLA";
constexpr const char* kVariableFin = "VQ_ESTRES_FIN";        // ms since the epoch
constexpr const char* kVariableCuenta = "VQ_ESTRES_CUENTA";  // the tally file
constexpr const char* kVariableIds = "VQ_ESTRES_IDS";        // the saved lines' ids
constexpr int kEstaciones = 4;
constexpr int kSegundosCI = 15;

const QString kDeposito = QStringLiteral("   1");

// One deposit with positions of every kind of code; articles with stock in
// several positions; pending exits of several source documents competing
// for the same article, batch and unit; a pending exit stored with batch ''
// beside one with a NULL batch; an article held in UN and CJ at one
// position, with more boxes pending than the boxes in stock; cancelled rows
// that must count nowhere.
const char* const kFixture = R"SQL(
INSERT INTO V_TA_Deposito (IdDeposito, Descripcion, UnidadNegocio) VALUES ('   1', 'Depósito Central', '   1');
INSERT INTO V_TA_MotivoStock (IdMotivoStock, Descripcion) VALUES ('   6', 'Transferencia entre posiciones');
INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, DESCRIPCION, ORDENINGRESO) VALUES
  ('   1', 'A-01-1', 'Pasillo A', 1), ('   1', 'A-01-2', 'Pasillo A', 2), ('   1', '007-01', 'Estantería 7', 3),
  ('   1', 'B-02-3', 'Pasillo B', 4), ('   1', 'CÁMARA-01', 'Cámara de frío', 5), ('   1', 'D-10-4', 'Altillo', 6);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES
  ('                    00100', 'Aceite de girasol 1 l', '  UN'),
  ('                    00200', 'Ñoquis de papa 500 g', '  UN'),
  ('                    30000', 'Té ''La Selva'' x 25', '  UN'),
  ('           ÑANDÚ-MIEL-500', 'Miel de ñandú 500 g', '  UN'),
  ('ACEITE-OLIVA-EXTRA-1000ML', 'Aceite de oliva extra 1000 ml', '  UN');
INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, CANTIDAD, NROLOTE,
                                IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) VALUES
  ('2026-01-05', 'ING', '0001', '00000010', 'R', '                    00100', '  UN', 40, 'L-0001', '   1', 'A-01-1', 'DEMO', 0),
  ('2026-01-05', 'ING', '0001', '00000010', 'R', '                    00100', '  UN', 25, 'L-0001', '   1', '007-01', 'DEMO', 0),
  ('2026-01-05', 'ING', '0001', '00000010', 'R', '                    00100', '  UN', 30.5, 'L-0001', '   1', 'CÁMARA-01', 'DEMO', 0),
  ('2026-01-05', 'ING', '0001', '00000010', 'R', '                    00100', '  UN', 100, 'L-0001', '   1', 'D-10-4', 'DEMO', 1),
  ('2026-01-06', 'ING', '0001', '00000011', 'R', '                    00200', '  UN', 50, NULL, '   1', 'A-01-2', 'DEMO', 0),
  ('2026-01-06', 'ING', '0001', '00000011', 'R', '                    00200', '  UN', 35, NULL, '   1', 'B-02-3', 'DEMO', 0),
  ('2026-01-07', 'ING', '0001', '00000012', 'R', '                    30000', '  UN', 40, 'L7', '   1', 'A-01-1', 'DEMO', 0),
  ('2026-01-07', 'ING', '0001', '00000012', 'R', '                    30000', '  CJ', 4, 'L7', '   1', 'A-01-1', 'DEMO', 0),
  ('2026-01-07', 'ING', '0001', '00000012', 'R', '                    30000', '  UN', 10, 'L7', '   1', 'B-02-3', 'DEMO', 0),
  ('2026-01-08', 'ING', '0001', '00000013', 'R', 'ACEITE-OLIVA-EXTRA-1000ML', '  UN', 24, '0042', '   1', '007-01', 'DEMO', 0),
  ('2026-01-08', 'ING', '0001', '00000013', 'R', 'ACEITE-OLIVA-EXTRA-1000ML', '  UN', 24, '0042', '   1', 'D-10-4', 'DEMO', 0),
  ('2026-02-01', 'REM', '0001', '00000101', 'R', '                    00100', '  UN', -15, 'L-0001', '   1', NULL, 'DEMO', 0),
  ('2026-02-01', 'REM', '0001', '00000102', 'R', '                    00100', '  UN', -10.5, 'L-0001', '   1', NULL, 'DEMO', 0),
  ('2026-02-01', 'PED', '0002', '00000007', 'A', '                    00100', '  UN', -8, 'L-0001', '   1', NULL, 'DEMO', 0),
  ('2026-02-01', 'REM', '0001', '00000103', 'R', '                    00100', '  UN', -50, 'L-0001', '   1', NULL, 'DEMO', 1),
  ('2026-02-02', 'REM', '0001', '00000104', 'R', '                    00200', '  UN', -12, '', '   1', NULL, 'DEMO', 0),
  ('2026-02-02', 'REM', '0001', '00000105', 'R', '                    00200', '  UN', -20, NULL, '   1', NULL, 'DEMO', 0),
  ('2026-02-03', 'REM', '0001', '00000106', 'R', '                    30000', '  UN', -25, 'L7', '   1', NULL, 'DEMO', 0),
  ('2026-02-03', 'REM', '0001', '00000107', 'R', '                    30000', '  CJ', -5, 'L7', '   1', NULL, 'DEMO', 0),
  ('2026-02-03', 'PED', '0002', '00000008', 'A', '                    30000', '  CJ', -7, 'L7', '   1', NULL, 'DEMO', 0),
  ('2026-02-04', 'REM', '0001', '00000108', 'R', 'ACEITE-OLIVA-EXTRA-1000ML', '  UN', -6, '0042', '   1', NULL, 'DEMO', 0),
  ('2026-02-04', 'PED', '0002', '00000009', 'A', 'ACEITE-OLIVA-EXTRA-1000ML', '  UN', -9, '0042', '   1', NULL, 'DEMO', 0);
)SQL";

// Quantities are ten-thousandths (exits/Cantidad.h).
constexpr int64_t kUnidad = 10000;

int64_t Entre(std::mt19937_64& azar, int64_t desde, int64_t hasta) {
    return std::uniform_int_distribution<int64_t>(desde, hasta)(azar);
}

bool Suerte(std::mt19937_64& azar, double probabilidad) { return std::bernoulli_distribution(probabilidad)(azar); }

// A quantity from a quarter up to `maximo`, in quarters (all of a smaller maximum).
int64_t Cantidad(std::mt19937_64& azar, int64_t maximo) {
    constexpr int64_t kCuarto = kUnidad / 4;
    return maximo < kCuarto ? maximo : Entre(azar, 1, maximo / kCuarto) * kCuarto;
}

// The checks read the movement table itself, grouping codes by their fold
// (case of A-Z and of the Spanish letters, trailing blanks), where a blank
// batch or unit and a NULL one are the same: {deposito}, {posicion},
// {articulo}, {lote} and {unidad} stand for those keys.
QString ConClaves(const char* sql) {
    using vq::sqlite::PliegueSql;
    return QString::fromUtf8(sql)
        .replace(QStringLiteral("{deposito}"), PliegueSql(QStringLiteral("IDDEPOSITO")))
        .replace(QStringLiteral("{posicion}"), PliegueSql(QStringLiteral("IDPOSICION")))
        .replace(QStringLiteral("{articulo}"), PliegueSql(QStringLiteral("IDARTICULO")))
        .replace(QStringLiteral("{lote}"), "NULLIF(" + PliegueSql(QStringLiteral("NROLOTE")) + ", '')")
        .replace(QStringLiteral("{unidad}"), "NULLIF(" + PliegueSql(QStringLiteral("IDUNIDADBASE")) + ", '')");
}

// ---------------------------------------------------------------- a workstation

// One character per event, appended to a file all workstations share: a
// workstation can die at any moment, and a one-byte append is never torn.
class Cuenta {
public:
    explicit Cuenta(const QString& archivo) : archivo_(archivo) {
        archivo_.open(QIODevice::Append | QIODevice::Unbuffered);
    }
    void Anotar(char evento) { archivo_.write(&evento, 1); }
    // One short line in one write: never torn either.
    void Anotar(const QString& linea) { archivo_.write((linea + QLatin1Char('\n')).toUtf8()); }
    // How many times any workstation noted the event so far.
    int Veces(char evento) const {
        QFile f(archivo_.fileName());
        return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count(evento)) : 0;
    }

private:
    QFile archivo_;
};

// The movements as another program reads them, codes by their folds: whether
// a line of the deposit fits the stock as it stands, its pending quantity and
// each chosen position's balance in the line's own article, batch and unit.
class Movimientos {
public:
    explicit Movimientos(const QString& archivo) : cn_(archivo) {}

    bool Cabe(const LineaAGrabar& l) {
        const LineaPreparada p = PrepararLinea(l);
        const QString grupo = QStringLiteral(" AND ANULADO = 0 AND {deposito} = '   1' AND {articulo} = %1 AND "
                                             "{lote} IS %2 AND {unidad} IS %3")
                                  .arg(Pliegue(l.articulo), Pliegue(l.lote), Pliegue(l.unidad));
        if (Suma("SELECT -SUM(CANTIDAD) FROM V_MV_STOCK_QUIRSEN WHERE IDPOSICION IS NULL" + grupo) < p.transferir)
            return false;
        std::map<QString, int64_t> pide;
        for (qsizetype i = 0; i < p.posiciones.size(); ++i) pide[p.posiciones[i]] += p.cantidades[i];
        for (const auto& [posicion, cantidad] : pide)
            if (Suma("SELECT SUM(CANTIDAD) FROM V_MV_STOCK_QUIRSEN WHERE {posicion} = " + Pliegue(posicion) + grupo) <
                cantidad)
                return false;
        return true;
    }

private:
    // The fold of a code as an SQL literal; NULL for no code.
    static QString Pliegue(const QString& codigo) {
        if (SinCodigo(codigo)) return QStringLiteral("NULL");
        return QLatin1Char('\'') + vq::sqlite::Plegar(codigo).replace(QLatin1Char('\''), QStringLiteral("''")) +
               QLatin1Char('\'');
    }
    int64_t Suma(const QString& sql) {
        const QStringList f = cn_.Filas(ConClaves(("SELECT ROUND(IFNULL((" + sql + "), 0), 4)").toUtf8().constData()));
        return f.isEmpty() ? 0 : LeerCantidad(f[0]).value_or(0);
    }
    comparacion_stock::Conexion cn_;
};

namespace evento {
constexpr char Grabada = 'G', SinSaldo = 'S', Rechazada = 'R', Ocupada = 'B', Modificada = 'M', Borrado = 'D',
               Falsa = 'F';  // refused though the stock could give it
}

// The operator at a loaded workstation: Retry to the question of a busy
// database (a bounded number of times in a row), and to every other prompt
// the scripted operator's own answer, the one that does least.
class OperadorCargado : public vq::OperadorGuionado {
public:
    explicit OperadorCargado(Cuenta& cuenta) : cuenta_(cuenta) {
        FijarFallo([](const QString&) {});  // refusals are part of the load
    }
    int MsgBox(const QString& texto, int estilo, const QString& titulo) override {
        const bool ocupada = (estilo & 0x7) == vq::mb::AbortRetryIgnore &&
                             texto.contains(QStringLiteral("ocupada por otro usuario"));
        seguidas_ = ocupada && seguidas_ < kReintentos ? seguidas_ + 1 : 0;
        if (seguidas_ > 0) {
            cuenta_.Anotar(evento::Ocupada);
            ResponderMsgBox(vq::mb::Retry);
        }
        return OperadorGuionado::MsgBox(texto, estilo, titulo);
    }

private:
    static constexpr int kReintentos = 20;
    Cuenta& cuenta_;
    int seguidas_ = 0;
};

struct Pendiente {
    QString articulo, descripcion, lote, unidad;
    int64_t cantidad = 0;
    QString tc, comprobante;  // a source document's line; empty: the deposit's
};

struct Saldo {
    QString posicion, articulo, lote, unidad;
    int64_t saldo = 0;
};

// What a workstation shows once its grid is loaded: the deposit's pending
// lines and the positions holding stock.
struct Foto {
    std::vector<Pendiente> pendientes, documentos;
    std::vector<Saldo> saldos;
};

QString Texto(vq::Recordset& rs, const char* campo) { return vq::Util().NullAString(rs.Fields()[campo].Value()); }

int64_t CantidadDe(vq::Recordset& rs, const char* campo) { return LeerCantidad(Texto(rs, campo)).value_or(0); }

Foto Cargar(DB_Dll& db) {
    Foto f;
    const QString deposito = db.SQLValue(kDeposito, QStringLiteral("'")).ToString();
    vq::Recordset rs;
    rs.Open("SELECT IdArticulo, Descripcion, NroLote, idUnidadARTICULO, Cantidadneg FROM Stk_Quirsen_Sin_Zudozed "
            "WHERE idDeposito=" + deposito,
            db.gCnn, 0, 1);
    for (; !rs.Eof(); rs.MoveNext())
        f.pendientes.push_back({Texto(rs, "IdArticulo"), Texto(rs, "Descripcion"), Texto(rs, "NroLote"),
                                Texto(rs, "idUnidadARTICULO"), CantidadDe(rs, "Cantidadneg"), {}, {}});
    rs.Close();
    rs.Open("SELECT IdArticulo, Descripcion, NroLote, idUnidadARTICULO, Cantidadneg, tc, idcomprobante FROM "
            "Stk_Quirsen_Sin_zudozed_cpte WHERE idDeposito=" + deposito,
            db.gCnn, 0, 1);
    for (; !rs.Eof(); rs.MoveNext())
        f.documentos.push_back({Texto(rs, "IdArticulo"), Texto(rs, "Descripcion"), Texto(rs, "NroLote"),
                                Texto(rs, "idUnidadARTICULO"), CantidadDe(rs, "Cantidadneg"), Texto(rs, "tc"),
                                Texto(rs, "idcomprobante")});
    rs.Close();
    rs.Open("SELECT idposicion, IDARTICULO, NROLOTE, idunidadarticulo, saldoarticulo FROM ac_saldoslayout WHERE "
            "iddeposito=" +
                deposito + " AND saldoarticulo > 0",
            db.gCnn, 0, 1);
    for (; !rs.Eof(); rs.MoveNext())
        f.saldos.push_back(
            {Texto(rs, "idposicion"), Texto(rs, "IDARTICULO"), Texto(rs, "NROLOTE"), Texto(rs, "idunidadarticulo"),
             CantidadDe(rs, "saldoarticulo")});
    rs.Close();
    return f;
}

struct Documento {
    QString sucursal, numero, letra;
};

// A line as an operator assigns it from the picture, from the deposit's grid
// or (now and then) a source document's: one to three of the positions that
// held its article, batch and unit, quantities within what they held and what
// was pending; now and then a little more, so that the save has something to
// refuse. Nothing when no position held the article.
std::optional<LineaAGrabar> Elegir(const Foto& f, std::mt19937_64& azar) {
    const bool documento = !f.documentos.empty() && Suerte(azar, 0.3);
    const std::vector<Pendiente>& lineas = documento ? f.documentos : f.pendientes;
    if (lineas.empty()) return std::nullopt;
    const Pendiente& p = lineas[Entre(azar, 0, lineas.size() - 1)];
    std::vector<Saldo> lugares;
    for (const Saldo& s : f.saldos)
        if (MismoCodigo(s.articulo, p.articulo) && MismoCodigo(s.lote, p.lote) && MismoCodigo(s.unidad, p.unidad))
            lugares.push_back(s);
    if (lugares.empty()) return std::nullopt;
    std::shuffle(lugares.begin(), lugares.end(), azar);
    lugares.resize(Entre(azar, 1, std::min<int64_t>(3, lugares.size())));

    int64_t resta = Cantidad(azar, p.cantidad);
    QStringList posiciones;
    std::vector<int64_t> cantidades;
    for (const Saldo& s : lugares) {
        if (resta <= 0) break;
        const int64_t q = &s == &lugares.back() ? std::min(resta, s.saldo) : Cantidad(azar, std::min(resta, s.saldo));
        posiciones << s.posicion;
        cantidades.push_back(q);
        resta -= q;
    }
    if (Suerte(azar, 0.1)) cantidades[Entre(azar, 0, cantidades.size() - 1)] += Entre(azar, 1, 3) * kUnidad;

    LineaAGrabar l;
    l.modoAlta = true;
    l.deposito = QStringLiteral("1");
    l.motivo = QStringLiteral("6");
    l.articulo = p.articulo;
    l.descripcion = p.descripcion;
    l.lote = p.lote;
    l.unidad = p.unidad;
    QStringList textos;
    int64_t total = 0;
    for (int64_t q : cantidades) {
        textos << TextoCantidad(q);
        total += q;
    }
    l.posiciones = ArmarListaBarras(posiciones);
    l.cantidades = ArmarListaBarras(textos);
    l.transferir = TextoCantidad(total);
    l.fecha = QDate::currentDate();
    l.tcOrigen = p.tc;
    l.comprobanteOrigen = p.comprobante;
    return l;
}

// A line of a recalled document saved again as it stands: its position rows
// are deleted and written anew. Nothing when the document has no line left.
std::optional<LineaAGrabar> LineaRecuperada(DB_Dll& db, const ClaveComprobante& c, std::mt19937_64& azar) {
    vq::Recordset rs;
    rs.Open(db.ConvertirSentencia(QStringLiteral("SELECT ID, IDARTICULO, DESCRIPCION, NROLOTE, IDUNIDADBASE, CANTIDAD, "
                                                 "CANTIDADES, POSICIONES FROM Aux_V_MV_STOCK_QUIRSEN WHERE TC='TRP' "
                                                 "AND SUCURSAL='%1' AND NUMERO='%2' AND LETRA='%3'")
                                      .arg(c.sucursal, c.numero, c.letra)),
            db.gCnn, 0, 1);
    std::vector<LineaAGrabar> lineas;
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaAGrabar l;
        l.modoModificacion = true;
        l.sucursal = c.sucursal;
        l.numero = c.numero;
        l.letra = c.letra;
        l.deposito = QStringLiteral("1");
        l.motivo = QStringLiteral("6");
        l.id = Texto(rs, "ID");
        l.articulo = Texto(rs, "IDARTICULO");
        l.descripcion = Texto(rs, "DESCRIPCION");
        l.lote = Texto(rs, "NROLOTE");
        l.unidad = Texto(rs, "IDUNIDADBASE");
        l.transferir = TextoCantidad(CantidadDe(rs, "CANTIDAD"));
        l.cantidades = l.cantidadesLeidas = Texto(rs, "CANTIDADES");
        l.posiciones = l.posicionesLeidas = Texto(rs, "POSICIONES");
        l.fecha = QDate::currentDate();
        lineas.push_back(l);
    }
    rs.Close();
    if (lineas.empty()) return std::nullopt;
    return lineas[Entre(azar, 0, lineas.size() - 1)];
}

class Estacion {
public:
    Estacion(DB_Dll& db, const QString& usuario, uint64_t semilla, Cuenta& cuenta, Cuenta& ids,
             const OperadorCargado& op)
        : db_(db), grabador_(db), usuario_(usuario), azar_(semilla), cuenta_(cuenta), ids_(ids), op_(op) {}

    // One thing an operator does: mostly a new line; now and then the
    // document it numbered last recalled and a line of it saved again, or
    // that document deleted.
    void Vuelta() {
        const int64_t r = Entre(azar_, 0, 99);
        if (documento_ && r < 4) return Borrar();
        if (documento_ && r < 14) return Modificar();
        Grabar();
    }

private:
    ClaveComprobante Clave() const { return {documento_->sucursal, documento_->numero, documento_->letra}; }

    void Borrar() {
        try {
            BorrarComprobante(db_, Clave());
            cuenta_.Anotar(evento::Borrado);
        } catch (const vq::VbError&) {
            cuenta_.Anotar(evento::Rechazada);
        }
        documento_.reset();
    }

    void Modificar() {
        std::optional<LineaAGrabar> linea;
        try {
            if (RecuperarLineas(db_, Clave())) linea = LineaRecuperada(db_, Clave(), azar_);
        } catch (const vq::VbError&) {
            return;
        }
        if (!linea) return;
        QThread::msleep(Entre(azar_, 1, 10));
        linea->usuario = usuario_;
        cuenta_.Anotar(grabador_.Grabar(*linea, false).grabada ? evento::Modificada : evento::Rechazada);
    }

    // Loads, waits, saves one line: the first of a new document or the next
    // of the document it numbered last.
    void Grabar() {
        Foto foto;
        try {
            foto = Cargar(db_);
        } catch (const vq::VbError&) {
            return;  // a grid that could not load is loaded again
        }
        QThread::msleep(Entre(azar_, 1, 25));
        std::optional<LineaAGrabar> linea = Elegir(foto, azar_);
        if (!linea) {
            QThread::msleep(5);  // nothing to place until the deposit is restocked
            return;
        }
        linea->usuario = usuario_;
        const bool numerar = !documento_ || Suerte(azar_, 0.3);
        if (!numerar) {
            linea->sucursal = documento_->sucursal;
            linea->numero = documento_->numero;
            linea->letra = documento_->letra;
        }
        const size_t avisos = op_.Avisos().size();
        const int borrados = cuenta_.Veces(evento::Borrado);
        const ResultadoGrabacion r = grabador_.Grabar(*linea, numerar);
        if (r.grabada) {
            if (numerar) documento_ = Documento{r.sucursal, r.numero, r.letra};
            cuenta_.Anotar(evento::Grabada);
            ids_.Anotar(r.id);
        } else {
            const bool sinSaldo = op_.Avisos().size() > avisos &&
                                  op_.Ultimo().texto.contains(QStringLiteral("ya no tiene saldo suficiente"));
            const bool ocupada = op_.Avisos().size() > avisos && op_.Ultimo().texto.contains(QStringLiteral("ocupada"));
            cuenta_.Anotar(!ocupada && Falsa(*linea, borrados) ? evento::Falsa
                           : sinSaldo                          ? evento::SinSaldo
                                                               : evento::Rechazada);
        }
    }

    // A refused line of the deposit that the movements, read at once, could
    // still give, with no document deleted since the save began (a deletion
    // gives stock back; every other writer only takes).
    bool Falsa(const LineaAGrabar& l, int borradosAntes) {
        if (!l.tcOrigen.isEmpty() || !l.modoAlta) return false;
        try {
            const bool cabe = movimientos_.Cabe(l);
            return cabe && cuenta_.Veces(evento::Borrado) == borradosAntes;
        } catch (const vq::VbError&) {
            return false;  // a line the save itself would not build
        } catch (const std::exception&) {
            return false;  // the file is busy: nothing to tell
        }
    }

    DB_Dll& db_;
    GrabadorLinea grabador_;
    Movimientos movimientos_{qEnvironmentVariable("VI000VE_DATA") + QStringLiteral("/DEMO.sqlite")};
    QString usuario_;
    std::mt19937_64 azar_;
    Cuenta& cuenta_;
    Cuenta& ids_;
    const OperadorCargado& op_;
    std::optional<Documento> documento_;
};

// One workstation: runs only as a child process of the test below.
TEST(EstresEstacion, SavesLinesUntilTheEnd) {
    const QString usuario = qEnvironmentVariable(kVariableUsuario);
    if (usuario.isEmpty()) GTEST_SKIP() << "runs as a child process of EstresGrabacion";
    Cuenta cuenta(qEnvironmentVariable(kVariableCuenta));
    Cuenta ids(qEnvironmentVariable(kVariableIds));
    auto operador = std::make_unique<OperadorCargado>(cuenta);
    const OperadorCargado& op = *operador;
    auto anterior = vq::InstalarOperador(std::move(operador));
    gUsuarioLogeado = usuario;
    ASSERT_NO_FATAL_FAILURE(AbrirDemo(*gDBPrincipal));
    Estacion estacion(*gDBPrincipal, usuario, qEnvironmentVariable(kVariableSemilla).toULongLong(), cuenta, ids, op);
    const qint64 fin = qEnvironmentVariable(kVariableFin).toLongLong();
    while (QDateTime::currentMSecsSinceEpoch() < fin) estacion.Vuelta();
    gDBPrincipal.Liberar();
    vq::InstalarOperador(std::move(anterior));
}

// ---------------------------------------------------------------- the test's side

QString Cola(const QString& archivo) {
    QFile f(archivo);
    f.open(QIODevice::ReadOnly);
    const QByteArray t = f.readAll();
    return QString::fromUtf8(t.right(3000));
}

// The workstations of the run: starts them, kills them, restocks the deposit.
class Carga {
public:
    Carga(const BaseDemo& base, const QString& temporal, uint64_t semilla, qint64 fin)
        : base_(base), temporal_(temporal), semilla_(semilla), azar_(semilla), fin_(fin) {
        for (int i = 0; i < kEstaciones; ++i) puestos_.push_back(Iniciar());
    }

    // Until the end of the run: a workstation killed every few seconds and
    // another started in its place; new stock and pending exits whenever few
    // lines are left, so the workstations compete until the end.
    void Correr() {
        qint64 proximaMuerte = Ahora() + Entre(azar_, 1000, 4000);
        while (Ahora() < fin_ && fallos_.size() < kFallosMaximos) {
            QThread::msleep(20);
            Reponer();
            for (auto& e : puestos_)
                if (e.proceso->state() == QProcess::NotRunning && Ahora() < fin_ - 500) {
                    fallos_ << e.usuario + QStringLiteral(" termino antes de tiempo:\n") + Cola(e.salida);
                    e = Iniciar();
                }
            if (Ahora() < proximaMuerte || Ahora() > fin_ - 1000) continue;
            Puesto& victima = puestos_[Entre(azar_, 0, puestos_.size() - 1)];
            victima.proceso->kill();
            victima.proceso->waitForFinished(10000);
            ++muertas_;
            victima = Iniciar();
            proximaMuerte = Ahora() + Entre(azar_, 1500, 5000);
        }
    }

    // Waits for every workstation to end on its own; what does not is killed
    // and reported.
    void Terminar() {
        for (auto& e : puestos_)
            if (!estaciones::Terminar(*e.proceso, 30000))
                fallos_ << e.usuario + QStringLiteral(" no termino bien:\n") + Cola(e.salida);
    }

    int Muertas() const { return muertas_; }
    int Iniciadas() const { return iniciadas_; }
    int Reposiciones() const { return reposiciones_; }
    const QStringList& Fallos() const { return fallos_; }
    QString ArchivoCuenta() const { return temporal_ + QStringLiteral("/cuenta"); }
    QString ArchivoIds() const { return temporal_ + QStringLiteral("/ids"); }

private:
    struct Puesto {
        QString usuario, salida;
        std::unique_ptr<QProcess> proceso;
    };

    static constexpr int kFallosMaximos = 10;  // workstations that cannot run are not started for ever

    static qint64 Ahora() { return QDateTime::currentMSecsSinceEpoch(); }

    // A workstation of a user of its own, so that its documents are told
    // apart from those of the one it replaces.
    Puesto Iniciar() {
        const int n = ++iniciadas_;
        Puesto e;
        e.usuario = QStringLiteral("EST%1").arg(n);
        e.salida = temporal_ + QLatin1Char('/') + e.usuario + QStringLiteral(".log");
        e.proceso = estaciones::Iniciar(base_.Carpeta(), temporal_, QStringLiteral("EstresEstacion.*"),
                                        {{kVariableUsuario, e.usuario},
                                         {kVariableSemilla, QString::number(semilla_ + n)},
                                         {kVariableFin, QString::number(fin_)},
                                         {kVariableCuenta, ArchivoCuenta()},
                                         {kVariableIds, ArchivoIds()}},
                                        e.salida);
        return e;
    }

    // A new batch of one article: its stock received into two or three
    // positions and the pending exits of two or three source documents,
    // fewer than the stock so that more can be placed than is pending. As
    // another program of the suite writes them: a row may spell any code as
    // a twin of the others'.
    void Reponer() {
        if (Ahora() < proximaReposicion_) return;
        proximaReposicion_ = Ahora() + 200;
        static const QStringList articulos = {"00100", "00200", "30000", "ACEITE-OLIVA-EXTRA-1000ML", "ÑANDÚ-MIEL-500"};
        static const QStringList posiciones = {"A-01-1", "A-01-2", "007-01", "B-02-3", "CÁMARA-01", "D-10-4"};
        try {
            if (base_.Valor(ConClaves(kGruposPendientes)).toInt() >= 3) return;
            const int n = ++reposiciones_;
            QString articulo = articulos[Entre(azar_, 0, articulos.size() - 1)].rightJustified(25);
            QString lote = (n % 2 ? QStringLiteral("E") : QStringLiteral("LÑÚ-")) + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
            QString unidad = QStringLiteral("  UN");
            // Now and then every row of the batch spells a code as the rule
            // keeps it apart from the usual one: its own line and its own stock.
            switch (Entre(azar_, 0, 7)) {
            case 0: lote += QLatin1Char('\t'); break;
            case 1: lote += QChar(0x00A0); break;
            case 2: articulo = articulo.trimmed(); break;
            case 3: unidad = unidad.trimmed(); break;
            default: break;
            }
            QStringList lugares = posiciones;
            std::shuffle(lugares.begin(), lugares.end(), azar_);
            QString sql = QStringLiteral("BEGIN IMMEDIATE;");
            const auto fila = [&](const QString& tc, int numero, const QString& posicion, double cantidad) {
                sql += QStringLiteral(
                           "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, "
                           "IDUNIDADBASE, CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) VALUES "
                           "('2026-03-01', '%1', '0001', '%2', 'R', '%3', '%4', %5, '%6', '%7', %8, 'DEMO', 0);")
                           .arg(tc, QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')), Gemelo(articulo),
                                Gemelo(unidad), QString::number(cantidad), Gemelo(lote),
                                Suerte(azar_, 0.1) ? kDeposito + ' ' : kDeposito, Gemelo(posicion));
            };
            for (int i = Entre(azar_, 2, 3); i > 0; --i)
                fila(QStringLiteral("ING"), 1000 + n, "'" + lugares[i] + "'", Entre(azar_, 20, 60));
            for (int i = Entre(azar_, 2, 3); i > 0; --i)
                fila(QStringLiteral("REM"), 1000 + n * 10 + i, QStringLiteral("NULL"), -Entre(azar_, 8, 30) / 2.0);
            base_.Ejecutar(sql + QStringLiteral("COMMIT;"));
        } catch (const std::runtime_error& e) {
            std::cout << "[ estres ] reposicion no hecha: " << e.what() << std::endl;
        }
    }

    // A code as another program may spell it: its letters (Spanish ones too)
    // in the other case, trailing blanks, or both.
    QString Gemelo(const QString& codigo) {
        QString r = Suerte(azar_, 0.3) ? codigo.toLower() : codigo;
        return Suerte(azar_, 0.2) ? r + QStringLiteral("  ") : r;
    }

    static constexpr const char* kGruposPendientes =
        "SELECT COUNT(*) FROM (SELECT 1 FROM V_MV_STOCK_QUIRSEN WHERE IDPOSICION IS NULL AND ANULADO = 0 "
        "GROUP BY {deposito}, {articulo}, {lote}, {unidad} HAVING ROUND(SUM(CANTIDAD), 4) < 0)";

    const BaseDemo& base_;
    QString temporal_;
    uint64_t semilla_;
    std::mt19937_64 azar_;
    qint64 fin_;
    std::vector<Puesto> puestos_;
    int iniciadas_ = 0, muertas_ = 0, reposiciones_ = 0;
    qint64 proximaReposicion_ = 0;
    QStringList fallos_;
};

// ---------------------------------------------------------------- the checks

struct Invariante {
    const char* nombre;
    const char* sql;  // one row per violation, the worst first
};

const Invariante kInvariantes[] = {
    {"numeros de documento usados por dos documentos",
     "SELECT SUCURSAL, NUMERO, LETRA, GROUP_CONCAT(DISTINCT USUARIO) FROM V_MV_STOCK_QUIRSEN WHERE TC = 'TRP' "
     "GROUP BY SUCURSAL, NUMERO, LETRA HAVING COUNT(DISTINCT USUARIO) > 1"},
    {"saldos negativos",
     "SELECT IDDEPOSITO, IDPOSICION, TRIM(IDARTICULO), {lote}, {unidad}, ROUND(SUM(CANTIDAD), 4) "
     "FROM V_MV_STOCK_QUIRSEN WHERE IDPOSICION IS NOT NULL AND ANULADO = 0 "
     "GROUP BY {deposito}, {posicion}, {articulo}, {lote}, {unidad} HAVING ROUND(SUM(CANTIDAD), 4) < 0 "
     "ORDER BY ROUND(SUM(CANTIDAD), 4)"},
    {"pendientes colocados de mas",
     "SELECT IDDEPOSITO, TRIM(IDARTICULO), {lote}, {unidad}, "
     "ROUND(SUM(CASE WHEN CANTIDAD > 0 THEN CANTIDAD ELSE 0 END), 4) AS colocado, "
     "ROUND(-SUM(CASE WHEN CANTIDAD < 0 THEN CANTIDAD ELSE 0 END), 4) AS pendiente "
     "FROM V_MV_STOCK_QUIRSEN WHERE IDPOSICION IS NULL AND ANULADO = 0 "
     "GROUP BY {deposito}, {articulo}, {lote}, {unidad} HAVING colocado > pendiente "
     "ORDER BY colocado - pendiente DESC"},
    {"lineas incompletas",
     "SELECT SUCURSAL, NUMERO, LETRA, TRIM(IDARTICULO), {lote}, {unidad}, "
     "ROUND(-SUM(CASE WHEN IDPOSICION IS NOT NULL THEN CANTIDAD ELSE 0 END), 4) AS posiciones, "
     "ROUND(SUM(CASE WHEN IDPOSICION IS NULL THEN CANTIDAD ELSE 0 END), 4) AS linea "
     "FROM V_MV_STOCK_QUIRSEN WHERE TC = 'TRP' AND ANULADO = 0 "
     "GROUP BY SUCURSAL, NUMERO, LETRA, {deposito}, {articulo}, {lote}, {unidad} "
     "HAVING posiciones <> linea ORDER BY ABS(posiciones - linea) DESC"},
};

QString Fila(const QStringList& f) {
    QStringList l;
    for (const QString& v : f) l << (v.isNull() ? QStringLiteral("NULL") : "'" + v + "'");
    return l.join(QStringLiteral(", "));
}

int Veces(const QByteArray& cuenta, char evento) { return static_cast<int>(cuenta.count(evento)); }

TEST(EstresGrabacion, WorkstationsSavingAndDyingAtOnceKeepStockRight) {
    // At least long enough for a workstation to be killed.
    const int segundos = std::max(
        5, qEnvironmentVariableIsSet("VQ_ESTRES_SEGUNDOS") ? qEnvironmentVariableIntValue("VQ_ESTRES_SEGUNDOS")
                                                            : kSegundosCI);
    const uint64_t semilla = qEnvironmentVariableIsSet("VQ_ESTRES_SEMILLA")
                                 ? qEnvironmentVariable("VQ_ESTRES_SEMILLA").toULongLong()
                                 : std::random_device{}();
    std::cout << "[ estres ] semilla " << semilla << " (repetir con VQ_ESTRES_SEMILLA=" << semilla
              << "), " << segundos << " s" << std::endl;

    BaseDemo base(BaseDemo::Contenido::SoloEsquema);
    base.Ejecutar(kFixture);
    base.Ejecutar("PRAGMA journal_mode=WAL");  // as the program leaves it, before anyone holds the file
    QTemporaryDir temporal;
    Carga carga(base, temporal.path(), semilla, QDateTime::currentMSecsSinceEpoch() + segundos * 1000LL);
    carga.Correr();
    carga.Terminar();
    for (const QString& f : carga.Fallos()) ADD_FAILURE() << f.toStdString();

    QFile archivoCuenta(carga.ArchivoCuenta());
    archivoCuenta.open(QIODevice::ReadOnly);
    const QByteArray cuenta = archivoCuenta.readAll();
    const int grabadas = base.Valor("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN WHERE TC = 'TRP' AND "
                                    "IDPOSICION IS NULL").toInt();
    std::cout << "[ estres ] estaciones iniciadas " << carga.Iniciadas() << ", muertas " << carga.Muertas()
              << ", reposiciones " << carga.Reposiciones() << "\n"
              << "[ estres ] lineas grabadas " << grabadas << " (anotadas " << Veces(cuenta, evento::Grabada)
              << "), rechazadas por saldo " << Veces(cuenta, evento::SinSaldo) << ", otras rechazadas "
              << Veces(cuenta, evento::Rechazada) << ", base ocupada " << Veces(cuenta, evento::Ocupada)
              << ", rechazadas que el stock podia dar " << Veces(cuenta, evento::Falsa) << "\n"
              << "[ estres ] documentos "
              << base.Valor("SELECT COUNT(*) FROM (SELECT 1 FROM V_MV_STOCK_QUIRSEN WHERE TC = 'TRP' "
                            "GROUP BY SUCURSAL, NUMERO, LETRA)")
                     .toStdString()
              << std::endl;
    EXPECT_GT(grabadas, 0);
    EXPECT_GT(carga.Muertas(), 0);
    EXPECT_EQ(Veces(cuenta, evento::Falsa), 0) << "grabaciones rechazadas que el stock podia dar";

    for (const Invariante& inv : kInvariantes) {
        const auto filas = base.Filas(ConClaves(inv.sql));
        std::cout << "[ estres ] " << inv.nombre << ": " << filas.size() << std::endl;
        for (size_t i = 0; i < std::min<size_t>(filas.size(), 8); ++i)
            std::cout << "[ estres ]     " << Fila(filas[i]).toStdString() << std::endl;
        EXPECT_EQ(filas.size(), 0u) << inv.nombre;
    }
    EXPECT_EQ(base.Valor("PRAGMA integrity_check"), "ok");

    // Every line a workstation saved is there (cancelled when its document was deleted).
    QFile archivoIds(carga.ArchivoIds());
    archivoIds.open(QIODevice::ReadOnly);
    const QStringList ids = QString::fromUtf8(archivoIds.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_GE(ids.size(), Veces(cuenta, evento::Grabada) - carga.Muertas());
    const int halladas = base.Valor("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN WHERE TC = 'TRP' AND IDPOSICION IS NULL "
                                    "AND ID IN (" + ids.join(',') + ")").toInt();
    EXPECT_EQ(halladas, ids.size());
    std::cout << "[ estres ] modificadas " << Veces(cuenta, evento::Modificada) << ", documentos borrados "
              << Veces(cuenta, evento::Borrado) << ", lineas de un comprobante "
              << base.Valor("SELECT COUNT(*) FROM STK_CREDITOS").toStdString() << std::endl;
    EXPECT_GT(Veces(cuenta, evento::Modificada), 0);
    EXPECT_GT(Veces(cuenta, evento::Borrado), 0);
    EXPECT_GT(base.Valor("SELECT COUNT(*) FROM STK_CREDITOS").toInt(), 0);
    comparacion_stock::Conexion cn(base.Archivo());
    cn.Ejecutar(VistasPlanas());
    comparacion_stock::CompararVistas(cn, "al final");
}

}  // namespace
