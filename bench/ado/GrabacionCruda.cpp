// A line save that takes from 10 positions, side by side with the same
// transaction done directly on the engine, on one embedded database:
//   programa  GrabadorLinea::Grabar, as the exit window saves a line (T-SQL
//             texts with literal values through Connection and the backend);
//   crudo     BEGIN IMMEDIATE, the save's three checks (the document's state,
//             the pending quantity, the positions' balances: the program's
//             own statements with their text values bound, each form prepared
//             once), 11 prepared INSERTs with bound values, COMMIT; on a
//             second plain connection to the same file.
// Each save takes 1 to 3 units from 10 positions that change from one save
// to the next, so no two consecutive saves send the same text. Each save of
// the program is followed by the same save done raw; every round's medians
// are printed, then the best of each and their ratio.
//
//   bench_grabacion [movimientos=100000] [rondas=7] [grabaciones=40]
//
// The commit's flush to disk costs the same on both paths and, on a shared
// disk, varies by milliseconds; TMPDIR=/dev/shm puts the database in memory
// and leaves what the program adds to the engine's own work.
#include "common/BaseDemo.h"
#include "data/ModGlobalDatos.h"
#include "exits/GrabacionLinea.h"
#include "exits/MovimientosPrueba.h"
#include "platform/ado/sqlite/FuncionesSqlite.h"
#include "platform/ado/sqlite/ReglaTexto.h"
#include "platform/ado/sqlite/Traductor.h"
#include "platform/ui/OperadorGuionado.h"

#include <QApplication>
#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

namespace mp = movimientos_prueba;
using Reloj = std::chrono::steady_clock;

constexpr int kPosicionesLinea = 10;

const char* const kFixture = R"SQL(
INSERT INTO V_TA_Deposito (IdDeposito, Descripcion, UnidadNegocio) VALUES ('   1', 'Depósito Central', '   1');
INSERT INTO V_TA_MotivoStock (IdMotivoStock, Descripcion) VALUES ('   6', 'Transferencia entre posiciones');
INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, CANTIDAD, NROLOTE,
                                IDDEPOSITO, IDPOSICION, USUARIO, ANULADO)
VALUES ('2026-02-01', 'REM', '0001', '00000101', 'R', printf('%25s', '99999'), '  UN', -100000000, 'LB', '   1',
        NULL, 'DEMO', 0);
)SQL";

// The n-th save's line: 10 positions spread over the deposit, 1 to 3 each.
LineaAGrabar Linea(int n) {
    LineaAGrabar l;
    l.modoAlta = true;
    l.deposito = "1";
    l.motivo = "6";
    l.articulo = mp::ArticuloLeido();
    l.lote = mp::kLote;
    l.unidad = "  UN";
    l.usuario = "DEMO";
    l.fecha = QDate(2026, 3, 2);
    QStringList posiciones, cantidades;
    int total = 0;
    for (int i = 0; i < kPosicionesLinea; ++i) {
        posiciones << QString("Z-%1").arg((n * 37 + i * 97) % mp::kPosiciones + 1, 4, 10, QChar('0'));
        const int q = 1 + (n + i) % 3;
        cantidades << QString::number(q);
        total += q;
    }
    l.posiciones = "|" + posiciones.join('|') + "|";
    l.cantidades = "|" + cantidades.join('|') + "|";
    l.transferir = QString::number(total);
    return l;
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Verificar(int rc, sqlite3* db, const char* que) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(que) + ": " + sqlite3_errmsg(db));
}

// The same transaction on a plain connection: statements prepared once.
class Crudo {
public:
    explicit Crudo(const QString& archivo) {
        Verificar(sqlite3_open_v2(archivo.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr), db_, "open");
        sqlite3_busy_timeout(db_, 5000);
        // The re-checks are the program's translated statements: they name its functions and collation.
        vq::sqlite::RegistrarFunciones(db_);
        vq::sqlite::RegistrarColacionTexto(db_);
        insertar_ = Preparar(
            "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA,TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,IDUNIDADBASE,CANTIDAD,NROLOTE,"
            "IDDEPOSITO,IDPOSICION,USUARIO,ANULADO,idmotivostock) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,0,?)");
        for (const char* s : {"BEGIN IMMEDIATE", "COMMIT"}) fijas_.push_back(Preparar(s));
    }
    ~Crudo() {
        for (auto& [texto, st] : lecturas_) sqlite3_finalize(st);
        for (sqlite3_stmt* st : fijas_) sqlite3_finalize(st);
        sqlite3_finalize(insertar_);
        sqlite3_close_v2(db_);
    }

    void Grabar(DB_Dll& db, const LineaAGrabar& l) {
        const LineaPreparada p = PrepararLinea(l);
        Paso(fijas_[0]);
        for (const QString& t : {SentenciaEstadoComprobante(db, l), SentenciaPendiente(db, p), SentenciaSaldos(db, p)})
            Leer(Lectura(t));
        for (int i = 0; i <= static_cast<int>(p.posiciones.size()); ++i) {
            const bool sinPosicion = i == static_cast<int>(p.posiciones.size());
            const QByteArray posicion = sinPosicion ? QByteArray() : p.posiciones[i].toUtf8();
            const int64_t cantidad = sinPosicion ? p.transferir : -p.cantidades[i];
            int c = 1;
            for (const char* v : {"2026-03-02 00:00:00", "TRP", "0001", "99999999", "R", "                    99999", "  UN"})
                sqlite3_bind_text(insertar_, c++, v, -1, SQLITE_STATIC);
            sqlite3_bind_double(insertar_, c++, static_cast<double>(cantidad) / 10000.0);
            for (const char* v : {"LB", "   1"}) sqlite3_bind_text(insertar_, c++, v, -1, SQLITE_STATIC);
            if (sinPosicion) sqlite3_bind_null(insertar_, c++);
            else sqlite3_bind_text(insertar_, c++, posicion.constData(), static_cast<int>(posicion.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insertar_, c++, "DEMO", -1, SQLITE_STATIC);
            sqlite3_bind_text(insertar_, c++, "   6", -1, SQLITE_STATIC);
            Paso(insertar_);
        }
        Paso(fijas_[1]);
    }

private:
    sqlite3_stmt* Preparar(const QByteArray& sql) {
        sqlite3_stmt* st = nullptr;
        Verificar(sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr), db_, sql.constData());
        return st;
    }
    // The program's statement, translated, with its text values as bound
    // parameters: prepared the first time its form is seen.
    sqlite3_stmt* Lectura(const QString& tsql) {
        static const QRegularExpression literal(QStringLiteral("'((?:[^']|'')*)'"));
        QString forma = vq::sqlite::Traducir(tsql).at(0).texto;
        std::vector<QByteArray> valores;
        for (auto it = literal.globalMatch(forma); it.hasNext();)
            valores.push_back(it.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'")).toUtf8());
        forma.replace(literal, QStringLiteral("?"));
        auto& st = lecturas_[forma];
        if (!st) st = Preparar(forma.toUtf8());
        for (size_t i = 0; i < valores.size(); ++i)
            sqlite3_bind_text(st, static_cast<int>(i + 1), valores[i].constData(), static_cast<int>(valores[i].size()),
                              SQLITE_TRANSIENT);
        return st;
    }
    void Paso(sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        Verificar(rc, db_, sqlite3_sql(st));
    }
    void Leer(sqlite3_stmt* st) {
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        sqlite3_reset(st);
        Verificar(rc, db_, sqlite3_sql(st));
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insertar_ = nullptr;
    std::vector<sqlite3_stmt*> fijas_;
    std::map<QString, sqlite3_stmt*> lecturas_;
};

DB_Dll& Abrir() {
    DB_Dll& db = *gDBPrincipal;
    db.gServidor = "(sqlite)";
    db.gDBName = db.gUsuario = db.gUserPassWord = "DEMO";
    db.OpenServerADODB(false, 3, {}, false, false);
    return db;
}

int Argumento(int argc, char** argv, int i, int defecto) { return argc > i ? std::atoi(argv[i]) : defecto; }

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vq::InstalarOperador(std::make_unique<vq::OperadorGuionado>());  // a message would mean a failed save
    gUsuarioLogeado = "DEMO";
    const int movimientos = Argumento(argc, argv, 1, 100000);
    const int rondas = Argumento(argc, argv, 2, 7);
    const int grabaciones = Argumento(argc, argv, 3, 40);

    {
        BaseDemo base(BaseDemo::Contenido::SoloEsquema);
        base.Ejecutar(mp::Script(movimientos));
        base.Ejecutar(kFixture);
        base.UsarComoCarpetaDatos();
        DB_Dll& db = Abrir();
        GrabadorLinea grabador(db);
        Crudo crudo(base.Archivo());

        // The first save numbers the document; the timed ones add lines to it.
        LineaAGrabar primera = Linea(0);
        ResultadoGrabacion r = grabador.Grabar(primera, true);
        if (!r.grabada) {
            std::fprintf(stderr, "la primera linea no se grabo\n");
            return 1;
        }
        int n = 1;
        std::vector<double> programa, directo;
        for (int ronda = 0; ronda < rondas; ++ronda) {
            std::vector<double> tp, tc;
            for (int i = 0; i < grabaciones; ++i, ++n) {
                LineaAGrabar l = Linea(n);
                l.sucursal = r.sucursal;
                l.numero = r.numero;
                l.letra = r.letra;
                auto t0 = Reloj::now();
                if (!grabador.Grabar(l, false).grabada) {
                    std::fprintf(stderr, "la linea %d no se grabo\n", n);
                    return 1;
                }
                auto t1 = Reloj::now();
                crudo.Grabar(db, l);
                auto t2 = Reloj::now();
                tp.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                tc.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
            }
            programa.push_back(Mediana(tp));
            directo.push_back(Mediana(tc));
            std::printf("ronda %d: programa %.3f ms, crudo %.3f ms, razon %.2f\n", ronda + 1, programa.back(),
                        directo.back(), programa.back() / directo.back());
        }
        const double p = *std::min_element(programa.begin(), programa.end());
        const double c = *std::min_element(directo.begin(), directo.end());
        std::printf("grabacion de una linea de %d posiciones, %d movimientos: programa %.3f ms, crudo %.3f ms, "
                    "razon %.2f\n",
                    kPosicionesLinea, movimientos, p, c, p / c);
        gDBPrincipal.Liberar();
    }
    return 0;
}
