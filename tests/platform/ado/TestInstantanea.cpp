// A statement's faster text (the NOCASE index's plain equality) is right only
// while its guard finds no code with blanks after it: the guard and the text
// it chooses read one snapshot. Another program (the stock sqlite3 shell)
// commits twins ('X' and 'X ') and takes them away, over and over, while the
// program reads and changes the code: every sum holds both twins or neither,
// every change reaches both or neither. And on generated rows, with and
// without twins, the faster text gives the exact text's rows whenever its
// guard is empty. VQ_INSTANTANEA_VUELTAS sets how many runs the first makes,
// VQ_PROPIEDAD_ITERACIONES how many statements the second.
#include "ComoServidor.h"
#include "platform/ado/sqlite/ConexionSqlite.h"
#include "platform/ado/sqlite/Traductor.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <random>
#include <sqlite3.h>

using namespace vq;
using namespace prueba::servidor;

namespace {

int Entorno(const char* nombre, int porDefecto) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(nombre, &ok);
    return ok ? n : porDefecto;
}

// The shell committing the twins of 'X' in one commit and, in another, the
// marks both carry (into PARES) and their removal; until stopped.
class Gemelos {
public:
    explicit Gemelos(const QString& archivo) {
        yes_.setStandardOutputProcess(&shell_);
        shell_.start(QStandardPaths::findExecutable(QStringLiteral("sqlite3")),
                     {QStringLiteral("-cmd"), QStringLiteral(".timeout 10000"), QStringLiteral("-cmd"),
                      QStringLiteral("PRAGMA synchronous=OFF"), archivo});
        yes_.start(QStandardPaths::findExecutable(QStringLiteral("yes")),
                   {QStringLiteral("INSERT INTO SALDO VALUES ('X', 1, 0, 1), ('X ', 1, 0, 1); BEGIN; "
                                   "INSERT INTO PARES SELECT a.MARCA, b.MARCA FROM SALDO a, SALDO b WHERE a.GEMELO = 1 "
                                   "AND b.GEMELO = 1 AND a.DEP = 'X' AND b.DEP = 'X '; DELETE FROM SALDO WHERE GEMELO = 1; "
                                   "COMMIT;")});
    }
    bool Corre() { return yes_.waitForStarted() && shell_.waitForStarted(); }
    ~Gemelos() {
        yes_.kill();
        shell_.kill();
        yes_.waitForFinished();
        shell_.waitForFinished();
    }

private:
    QProcess shell_, yes_;
};

class Instantanea : public ComoServidor {};

TEST_F(Instantanea, OtroProgramaQueEscribeGemelosNuncaSeVeAMedias) {
    const QString archivo = Carpeta() + QStringLiteral("/TIENDA.sqlite");
    prueba::ShellSqlite(archivo, QStringLiteral(
        "CREATE TABLE SALDO (DEP VARCHAR(4) COLLATE NOCASE, CANT INTEGER, MARCA INTEGER, GEMELO INTEGER);"
        "CREATE INDEX IX_SALDO ON SALDO (DEP);"
        "INSERT INTO SALDO VALUES ('X', 10, 0, 0), ('Y', 5, 0, 0);"
        "CREATE TABLE PARES (A INTEGER, B INTEGER);"));
    // A writer in a tight loop can hold the lock away from a change for a
    // while: what is measured here is what each run reads, not the wait.
    cn.SetCommandTimeout(120);
    Gemelos gemelos(archivo);
    ASSERT_TRUE(gemelos.Corre());
    QElapsedTimer reloj;
    reloj.start();
    while (cn.Execute(QStringLiteral("SELECT COUNT(*) FROM PARES")).Fields()[0].Value().ToLong() < 10 &&
           reloj.elapsed() < 10000)
        QThread::msleep(5);
    const int vueltas = Entorno("VQ_INSTANTANEA_VUELTAS", 20000);
    int sumasRotas = 0, cambiosRotos = 0;
    for (int i = 0; i < vueltas; ++i) {
        const long suma = cn.Execute(QStringLiteral("SELECT SUM(CANT) FROM SALDO WHERE DEP = 'X'")).Fields()[0].Value().ToLong();
        sumasRotas += suma != 10 && suma != 12;
        if (i % 10) continue;
        long cambiadas = 0;
        cn.Execute(QStringLiteral("UPDATE SALDO SET MARCA = MARCA + 1 WHERE DEP = 'x'"), &cambiadas);
        cambiosRotos += cambiadas != 1 && cambiadas != 3;
    }
    const long pares = cn.Execute(QStringLiteral("SELECT COUNT(*) FROM PARES")).Fields()[0].Value().ToLong();
    const long paresRotos = cn.Execute(QStringLiteral("SELECT COUNT(*) FROM PARES WHERE A <> B")).Fields()[0].Value().ToLong();
    EXPECT_EQ(sumasRotas, 0);
    EXPECT_EQ(cambiosRotos, 0);
    EXPECT_EQ(paresRotos, 0);
    EXPECT_GT(pares, 100) << "el otro programa apenas escribió";
    std::printf("%d vueltas en %lld ms, %ld pares del otro programa\n", vueltas, static_cast<long long>(reloj.elapsed()), pares);
}

// ------------------------------------------------------------ differential

const char* const kSaldos = R"SQL(
CREATE TABLE SALDO (DEP VARCHAR(4) COLLATE NOCASE, ART VARCHAR(25) COLLATE NOCASE,
                    LOTE VARCHAR(25) COLLATE NOCASE, POS VARCHAR(10), CANT INTEGER);
CREATE INDEX IX_SALDO ON SALDO (DEP, ART, LOTE);
CREATE INDEX IX_SALDO_ART ON SALDO (ART, DEP);
)SQL";

// The file's declaration of SALDO as the backend reads it: each column with
// the NOCASE indexes it is a key of.
sqlite::TablasDeclaradas Declaradas() {
    using C = sqlite::ColumnaDeclarada;
    sqlite::TablasDeclaradas t;
    t[QStringLiteral("SALDO")] = {
        C{QStringLiteral("DEP"), QStringLiteral("VARCHAR"), false, QStringLiteral("4"), {{QStringLiteral("IX_SALDO"), 0}, {QStringLiteral("IX_SALDO_ART"), 1}}},
        C{QStringLiteral("ART"), QStringLiteral("VARCHAR"), false, QStringLiteral("25"), {{QStringLiteral("IX_SALDO"), 1}, {QStringLiteral("IX_SALDO_ART"), 0}}},
        C{QStringLiteral("LOTE"), QStringLiteral("VARCHAR"), false, QStringLiteral("25"), {{QStringLiteral("IX_SALDO"), 2}}},
        C{QStringLiteral("POS"), QStringLiteral("VARCHAR"), false, QStringLiteral("10"), {}},
        C{QStringLiteral("CANT"), QStringLiteral("INTEGER"), false, {}, {}}};
    return t;
}

struct Motor {
    sqlite3* db = nullptr;
    explicit Motor(const char* esquema) {
        sqlite3_open(":memory:", &db);
        sqlite::PrepararConexion(db);
        Ejecutar(QString::fromUtf8(esquema));
    }
    ~Motor() { sqlite3_close(db); }
    void Ejecutar(const QString& sql) const {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "") << "\n" << sql.toStdString();
        sqlite3_free(error);
    }
    // Its rows (values joined by "|"), sorted, or its changes and the table after them.
    std::vector<QString> Filas(const QString& sql) const {
        std::vector<QString> r;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db) << "\n" << sql.toStdString();
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            QStringList fila;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                fila << (sqlite3_column_type(st, c) == SQLITE_NULL
                             ? QStringLiteral("NULL")
                             : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
            r.push_back(fila.join(QLatin1Char('|')));
        }
        sqlite3_finalize(st);
        std::sort(r.begin(), r.end());
        return r;
    }
    std::vector<QString> Resultado(const QString& sql, bool escribe) const {
        if (!escribe) return Filas(sql);
        Ejecutar(QStringLiteral("SAVEPOINT p"));
        Ejecutar(sql);
        std::vector<QString> r = Filas(QStringLiteral("SELECT rowid, * FROM SALDO"));
        r.push_back(QString::number(sqlite3_changes(db)));
        Ejecutar(QStringLiteral("ROLLBACK TO p; RELEASE p"));
        return r;
    }
};

class Generador {
public:
    explicit Generador(unsigned semilla) : azar_(semilla) {}

    // Rows of a few codes in both cases, with trailing blanks (twins of the
    // plain code) only when asked, a tab or a leading blank (other codes).
    QString Filas(bool gemelos) {
        QStringList filas;
        for (int n = 5 + Uno(20); n > 0; --n)
            filas << QStringLiteral("('%1', '%2', '%3', '%4', %5)")
                         .arg(Deletreo(kDeps, gemelos), Deletreo(kArts, gemelos), Deletreo(kLotes, gemelos),
                              Deletreo(kPos, gemelos))
                         .arg(1 << Uno(12));
        return QStringLiteral("DELETE FROM SALDO; INSERT INTO SALDO VALUES ") + filas.join(QStringLiteral(", "));
    }

    // A read or a change of SALDO by equalities and IN lists on its codes.
    std::pair<QString, bool> Sentencia() {
        QStringList condiciones;
        const char* const columnas[] = {"DEP", "ART", "LOTE", "POS"};
        const std::vector<const char*>* valores[] = {&kDeps, &kArts, &kLotes, &kPos};
        for (int n = 1 + Uno(3); n > 0; --n) {
            const int c = Uno(4);
            QString v = Literal(*valores[c]);
            if (Uno(3) == 0) v += QStringLiteral(", ") + Literal(*valores[c]);
            condiciones << (v.contains(QLatin1Char(',')) || Uno(4) == 0
                                ? QStringLiteral("%1 IN (%2)").arg(QLatin1String(columnas[c]), v)
                                : QStringLiteral("%1 = %2").arg(QLatin1String(columnas[c]), v));
        }
        const QString donde = QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
        switch (Uno(4)) {
        case 0: return {QStringLiteral("SELECT SUM(CANT), COUNT(*) FROM SALDO") + donde, false};
        case 1: return {QStringLiteral("SELECT DEP, ART, LOTE, CANT FROM SALDO") + donde + QStringLiteral(" ORDER BY ART"), false};
        case 2: return {QStringLiteral("UPDATE SALDO SET CANT = CANT + 1") + donde, true};
        default: return {QStringLiteral("DELETE FROM SALDO") + donde, true};
        }
    }

private:
    inline static const std::vector<const char*> kDeps = {"   1", "   2", "X"};
    inline static const std::vector<const char*> kArts = {"A-01", "B-02", "ñ-03"};
    inline static const std::vector<const char*> kLotes = {"L1", "", "0012"};
    inline static const std::vector<const char*> kPos = {"P1", "p2"};

    int Uno(int n) { return static_cast<int>(azar_() % static_cast<unsigned>(n)); }
    QString Caso(QString v) { return Uno(2) ? v.toLower() : v; }
    QString Deletreo(const std::vector<const char*>& de, bool gemelos) {
        QString v = Caso(QString::fromUtf8(de[static_cast<size_t>(Uno(static_cast<int>(de.size())))]));
        switch (Uno(6)) {
        case 0: return gemelos ? v + QStringLiteral(" ") : v;
        case 1: return gemelos ? v + QStringLiteral("   ") : v;
        case 2: return v + QStringLiteral("\t");
        case 3: return QStringLiteral(" ") + v;
        default: return v;
        }
    }
    QString Literal(const std::vector<const char*>& de) {
        QString v = Caso(QString::fromUtf8(de[static_cast<size_t>(Uno(static_cast<int>(de.size())))]));
        if (Uno(4) == 0) v += QStringLiteral("  ");
        return QLatin1Char('\'') + v + QLatin1Char('\'');
    }
    std::mt19937 azar_;
};

TEST_F(Instantanea, ConLaGuardaVaciaElTextoRapidoDaLasFilasDelExacto) {
    const Motor m(kSaldos);
    const sqlite::TablasDeclaradas tablas = Declaradas();
    const int iteraciones = Entorno("VQ_PROPIEDAD_ITERACIONES", 400);
    const unsigned semilla = static_cast<unsigned>(Entorno("VQ_PROPIEDAD_SEMILLA", 41));
    int vacias = 0, conFilas = 0;
    for (int i = 0; i < iteraciones && !HasFailure(); ++i) {
        Generador g(semilla + static_cast<unsigned>(i));
        const QString filas = g.Filas(i % 2 == 1);
        m.Ejecutar(filas);
        for (int k = 0; k < 8 && !HasFailure(); ++k) {
            const auto [tsql, escribe] = g.Sentencia();
            SCOPED_TRACE(QStringLiteral("semilla %1: %2\n%3").arg(semilla + i).arg(tsql, filas).toStdString());
            const std::vector<sqlite::SentenciaTraducida> t = sqlite::Traducir(tsql, {}, tablas);
            ASSERT_EQ(t.size(), 1u);
            if (t[0].rapido.isEmpty()) continue;
            if (!m.Filas(t[0].guarda).empty()) {
                ++conFilas;
                continue;
            }
            ++vacias;
            SCOPED_TRACE(t[0].rapido.toStdString());
            EXPECT_EQ(m.Resultado(t[0].rapido, escribe), m.Resultado(t[0].texto, escribe));
        }
    }
    // Both sides of the guard were reached.
    EXPECT_GT(vacias, 0);
    EXPECT_GT(conFilas, 0);
}

}  // namespace
