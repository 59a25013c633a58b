#include "platform/ado/sqlite/ActualizacionEsquema.h"

#include "EsquemaIncrustado.h"  // generated from db/schema.sql

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <sqlite3.h>
#include <vector>

namespace vq::sqlite {

namespace {

const char kInicio[] = "-- Stock balances and pending lines\n";
const char kFin[] = "-- end of stock section\n";

AvisoActualizacion& Aviso() {
    static AvisoActualizacion aviso;
    return aviso;
}

int Entero(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    int valor = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        valor = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return valor;
}

bool Pendiente(sqlite3* db) {
    return Entero(db, "PRAGMA user_version") < VersionEsquema() &&
           Entero(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'V_MV_STOCK_QUIRSEN'") == 1;
}

// The section's statements, one by one (a trigger's body is part of it).
std::vector<QByteArray> Sentencias(const QByteArray& seccion) {
    std::vector<QByteArray> sentencias;
    QByteArray actual;
    for (const QByteArray& trozo : seccion.split(';')) {
        actual += trozo + ';';
        if (!sqlite3_complete(actual.constData())) continue;
        sentencias.push_back(actual);
        actual.clear();
    }
    return sentencias;
}

// The index a statement drops or creates ("" for any other statement).
QByteArray IndiceDe(const QByteArray& sql) {
    static const QRegularExpression indice(
        QStringLiteral("^(?:DROP INDEX IF EXISTS|CREATE INDEX(?: IF NOT EXISTS)?) (\\w+)"),
        QRegularExpression::MultilineOption);
    return indice.match(QString::fromUtf8(sql)).captured(1).toUtf8();
}

// The movement table's indexes of the section the file already holds
// exactly as defined: kept as they are, since building one again over a
// million movements takes seconds (the stock tables' go with their tables).
QSet<QByteArray> IndicesVigentes(sqlite3* db, const std::vector<QByteArray>& sentencias) {
    QSet<QByteArray> vigentes;
    for (const QByteArray& s : sentencias) {
        const qsizetype crear = s.indexOf("CREATE INDEX ");
        if (crear < 0 || IndiceDe(s).isEmpty() || !s.contains("ON V_MV_STOCK_QUIRSEN ")) continue;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?", -1, &st, nullptr);
        const QByteArray nombre = IndiceDe(s);
        sqlite3_bind_text(st, 1, nombre.constData(), int(nombre.size()), SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW &&
            QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == s.mid(crear).chopped(1).trimmed())
            vigentes.insert(nombre);
        sqlite3_finalize(st);
    }
    return vigentes;
}

// What a statement costs, in tenths of a second of the costliest upgrade
// measured (a million movements, each a group of its own: 39 s in all on
// the test machine): grouping every movement into a stock table 49 to 123,
// indexing the movements 8 to 19, indexing a stock table 3 to 12, the
// commit 24, dropping an index of the movements 2; defining a trigger or a
// view, nothing to speak of. Each part grows with the movements, so the
// shares hold, near enough, for any file.
constexpr int kCosteCommit = 24;

int Peso(const QByteArray& sql) {
    const bool movimientos = sql.contains("FROM STK_MOVIMIENTOS") || sql.contains("ON V_MV_STOCK_QUIRSEN ");
    if (sql.contains("CREATE TRIGGER") || sql.contains("CREATE VIEW")) return 0;
    if (sql.contains("INSERT INTO")) return movimientos ? 90 : 2;
    if (sql.contains("CREATE INDEX") || sql.contains("CREATE UNIQUE INDEX")) return movimientos ? 13 : 7;
    if (sql.contains("DROP INDEX") || sql.contains("DROP TABLE")) return 2;
    return 0;
}

void Avisar(int porcentaje) {
    if (Aviso()) Aviso()(porcentaje);
}

using Reloj = std::chrono::steady_clock;

// How far the upgrade got: written by the thread that runs it, read by the
// caller's, which tells the listener.
class Marcha {
public:
    // A statement of that weight starts, with `hecho` of `total` done.
    void Empieza(int hecho, int total, int peso) {
        const std::lock_guard l(m_);
        const Reloj::time_point ahora = Reloj::now();
        if (hecho > 0) segundosPorPeso_ = std::chrono::duration<double>(ahora - inicio_).count() / hecho;
        desde_ = 100 * hecho / total;
        hasta_ = 100 * (hecho + peso) / total;
        esperado_ = peso * segundosPorPeso_;
        empezo_ = ahora;
    }
    // The share to show now: inside a long statement it moves with the time
    // the statement is expected to take, never to its end before it ends.
    int Porcentaje() const {
        const std::lock_guard l(m_);
        if (hasta_ - desde_ <= 1 || esperado_ <= 0) return desde_;
        const double parte = std::chrono::duration<double>(Reloj::now() - empezo_).count() / esperado_;
        return desde_ + static_cast<int>((hasta_ - desde_ - 1) * std::min(parte, 1.0));
    }
    // Before the first statement, the expected pace from the file's size:
    // a weight is a tenth of a second on a file of 165 MB.
    explicit Marcha(double megabytes) : segundosPorPeso_(0.1 * megabytes / 165.0) {}

private:
    mutable std::mutex m_;
    Reloj::time_point inicio_ = Reloj::now();
    Reloj::time_point empezo_ = inicio_;
    double segundosPorPeso_;
    double esperado_ = 0;
    int desde_ = 0, hasta_ = 0;
};

// A pragma set for the upgrade only, then put back as it was.
class PragmaDurante {
public:
    PragmaDurante(sqlite3* db, const QByteArray& nombre, int valor)
        : db_(db), nombre_(nombre), antes_(Entero(db, ("PRAGMA " + nombre).constData())) {
        Poner(valor);
    }
    ~PragmaDurante() { Poner(std::max(antes_, 0)); }
    PragmaDurante(const PragmaDurante&) = delete;
    PragmaDurante& operator=(const PragmaDurante&) = delete;

private:
    void Poner(int valor) const {
        sqlite3_exec(db_, ("PRAGMA " + nombre_ + " = " + QByteArray::number(valor)).constData(), nullptr, nullptr,
                     nullptr);
    }
    sqlite3* db_;
    QByteArray nombre_;
    int antes_;
};

// The upgrade runs on a thread of its own (the connection is used by no other
// meanwhile) and the caller's thread tells the listener, so that a window can
// paint and what it shows moves even inside one long step of the engine (a
// sort of a million rows, the commit): each statement's share before the
// statement runs (the upgrade waits until it is told), and between them, a
// few times a second, the share moving with the time the statement is
// expected to take.
class Relevo {
public:
    // On the upgrade's thread: the share told, then the statement runs.
    void Decir(int porcentaje) {
        std::unique_lock l(m_);
        pedido_ = porcentaje;
        cambio_.notify_all();
        cambio_.wait(l, [&] { return !pedido_; });
    }
    void Terminar(int resultado) {
        const std::lock_guard l(m_);
        resultado_ = resultado;
        terminado_ = true;
        cambio_.notify_all();
    }
    // On the caller's thread, until the upgrade ends: its result.
    int Atender(const Marcha& marcha) {
        std::unique_lock l(m_);
        for (;;) {
            cambio_.wait_for(l, std::chrono::milliseconds(50), [&] { return pedido_ || terminado_; });
            const std::optional<int> pedido = pedido_;
            if (!pedido && terminado_) return resultado_;
            l.unlock();
            Avisar(pedido ? *pedido : marcha.Porcentaje());
            l.lock();
            if (pedido) {
                pedido_.reset();
                cambio_.notify_all();
            }
        }
    }

private:
    std::mutex m_;
    std::condition_variable cambio_;
    std::optional<int> pedido_;
    bool terminado_ = false;
    int resultado_ = SQLITE_OK;
};

// Runs the section statement by statement and commits, telling how far it
// got through the relay. The engine's result of the statement that failed,
// or SQLITE_OK.
int EjecutarSeccion(sqlite3* db, const std::vector<QByteArray>& sentencias, Marcha& marcha, Relevo& relevo) {
    // Sorting a million movements for each index and grouping takes most of
    // the upgrade: the engine may share each sort among a few threads.
    const PragmaDurante hilos(db, "threads", 4);
    // The stock tables and indexes an earlier schema kept are dropped: they
    // only repeat the movements, which stay, so their freed pages need not
    // be overwritten with zeros (the system's engine does so by default),
    // which would write each of them once more.
    const PragmaDurante borrado(db, "secure_delete", 2);  // FAST
    const QSet<QByteArray> vigentes = IndicesVigentes(db, sentencias);
    int total = kCosteCommit, hecho = 0;
    for (const QByteArray& s : sentencias)
        if (!vigentes.contains(IndiceDe(s))) total += Peso(s);
    int dicho = -1;
    const auto empieza = [&](int peso) {
        marcha.Empieza(hecho, total, peso);
        if (marcha.Porcentaje() != dicho) relevo.Decir(dicho = marcha.Porcentaje());
    };
    for (const QByteArray& s : sentencias) {
        if (vigentes.contains(IndiceDe(s))) continue;
        empieza(Peso(s));
        if (sqlite3_exec(db, s.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_extended_errcode(db);
        hecho += Peso(s);
    }
    empieza(kCosteCommit);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_extended_errcode(db);
    return SQLITE_OK;
}

// The section on a thread of its own, told from this one; 100 once committed.
int EjecutarAvisando(sqlite3* db, const std::vector<QByteArray>& sentencias) {
    const double megabytes = static_cast<double>(Entero(db, "PRAGMA page_count")) * Entero(db, "PRAGMA page_size") / 1e6;
    Marcha marcha(megabytes);
    Relevo relevo;
    std::thread hilo([&] { relevo.Terminar(EjecutarSeccion(db, sentencias, marcha, relevo)); });
    const int rc = relevo.Atender(marcha);
    hilo.join();
    if (rc == SQLITE_OK) Avisar(100);
    return rc;
}

}  // namespace

QString EsquemaCompleto() { return QString::fromUtf8(kEsquemaSql); }

QString SeccionStockEsquema() {
    const QString esquema = QString::fromUtf8(kEsquemaSql);
    const qsizetype desde = esquema.indexOf(QLatin1String(kInicio));
    const qsizetype hasta = esquema.indexOf(QLatin1String(kFin), desde);
    if (desde < 0 || hasta < 0) return {};
    return esquema.mid(desde, hasta - desde);
}

int VersionEsquema() {
    static const int version = [] {
        static const QRegularExpression pragma(QStringLiteral("PRAGMA user_version = (\\d+);"));
        return pragma.match(SeccionStockEsquema()).captured(1).toInt();
    }();
    return version;
}

void AlActualizar(AvisoActualizacion aviso) { Aviso() = std::move(aviso); }

int ActualizarEsquema(sqlite3* db, const std::function<void()>& antesDeEscribir) {
    if (!Pendiente(db)) return SQLITE_OK;
    static const std::vector<QByteArray> seccion = Sentencias(SeccionStockEsquema().toUtf8());
    if (seccion.empty()) return SQLITE_OK;
    Avisar(0);  // the window shows before anything else is waited for
    int rc = SQLITE_OK;
    try {
        if (antesDeEscribir) antesDeEscribir();
        rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    } catch (...) {
        Avisar(-1);
        throw;
    }
    // Another station may have upgraded the file while this one waited for the lock.
    if (rc == SQLITE_OK && !Pendiente(db)) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        Avisar(-1);
        return SQLITE_OK;
    }
    if (rc == SQLITE_OK) rc = EjecutarAvisando(db, seccion);
    else rc = sqlite3_extended_errcode(db);
    if (rc == SQLITE_OK) return SQLITE_OK;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    Avisar(-1);
    return rc;
}

}  // namespace vq::sqlite
