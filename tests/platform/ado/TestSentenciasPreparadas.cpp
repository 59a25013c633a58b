// The embedded backend keeps prepared statements and binds the literal values
// of INSERT ... VALUES: what it stores must be exactly what the engine stores
// from the literal text, and a kept statement must never hold a snapshot, a
// lock or an old schema.
#include "BaseTemporal.h"

#include <array>

using namespace vq;
using prueba::BaseTemporal;

namespace {

const char* const kTipos = R"SQL(
CREATE TABLE VALORES (N INTEGER PRIMARY KEY, T VARCHAR(20), R REAL, D NUMERIC(18,4), E INT, M MONEY, B BIT,
                      F DATETIME, S);
)SQL";

class Preparadas : public BaseTemporal {
protected:
    void SetUp() override {
        BaseTemporal::SetUp();
        Crear(dir_.filePath(QStringLiteral("PRUEBA.sqlite")), kTipos);
        Crear(dir_.filePath(QStringLiteral("REFERENCIA.sqlite")), kTipos);
        cn.Open(Cadena());
    }
    long Contar(const char* tabla) { return BaseTemporal::Contar(cn, tabla); }
    // Each stored value as the engine quotes it, with its storage class.
    static std::vector<QString> Guardado(const QString& archivo) {
        sqlite3* db = nullptr;
        sqlite3_open(archivo.toUtf8().constData(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT N, typeof(T)||':'||quote(T), typeof(R)||':'||quote(R), typeof(D)||':'||quote(D), "
                           "typeof(E)||':'||quote(E), typeof(M)||':'||quote(M), typeof(B)||':'||quote(B), "
                           "typeof(F)||':'||quote(F), typeof(S)||':'||quote(S) FROM VALORES ORDER BY N",
                           -1, &st, nullptr);
        std::vector<QString> r;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList fila;
            for (int c = 0; c < 9; ++c) fila << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
            r.push_back(fila.join(" | "));
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return r;
    }
    Connection cn;
};

// Every literal goes into a column of every affinity, once through the
// program's connection and once as plain text on the stock engine. (An INT,
// DECIMAL, MONEY or DATETIME column converts what it takes as the server
// does: that is TestComoServidorEscrituras'.)
TEST_F(Preparadas, LosValoresVinculadosSeGuardanComoLosLiterales) {
    const char* const literales[] = {
        "'000123'", "''", "'   1'", "'O''Brien'", "N'ñandú'", "'12.50'", "'2024-02-01 10:30:00'", "'20240201'",
        "0", "-0", "007", "1.50", "-1.5", "1e3", "-2.5E-3", ".5", "12345678901234567890", "9223372036854775807",
        "-9223372036854775808", "NULL", "-1",
    };
    QString script;
    int n = 0;
    for (const char* l : literales) {
        ++n;
        script += QStringLiteral("INSERT INTO VALORES (N, T, R, B, S) VALUES (%1, %2, %2, %2, %2)\r")
                      .arg(n)
                      .arg(QString::fromUtf8(l));
    }
    cn.Execute(script);
    // Several rows in one INSERT, with expressions beside the literals.
    cn.Execute("INSERT INTO VALORES (N, T, R, S) VALUES (100, 'a' + 'b', -(3), 'x'), (101, UPPER('ñ'), 2 * 3, -7)");

    sqlite3* ref = nullptr;
    sqlite3_open(dir_.filePath("REFERENCIA.sqlite").toUtf8().constData(), &ref);
    QString sqliteScript = script;
    sqliteScript.replace("N'", "'").replace('\r', ';');
    sqliteScript += "INSERT INTO VALORES (N, T, R, S) VALUES (100, 'a' || 'b', -(3), 'x'), (101, 'Ñ', 2 * 3, -7);";
    ASSERT_EQ(sqlite3_exec(ref, sqliteScript.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(ref);

    const std::vector<QString> programa = Guardado(dir_.filePath("PRUEBA.sqlite"));
    EXPECT_EQ(programa, Guardado(dir_.filePath("REFERENCIA.sqlite")));
    EXPECT_EQ(programa.size(), std::size(literales) + 2);
}

// Texts that differ only in their values (as the saves of a day do) share a
// translation; each must still store its own values, whatever their sign or
// quotes, and a value that cannot be bound takes the long way.
TEST_F(Preparadas, TextosQueSoloDifierenEnSusValoresGuardanCadaUnoLosSuyos) {
    struct Forma {
        const char* valores;  // %1..%3 of "VALUES (n, %1, %2, %3)" into T, R, S
        std::vector<std::array<const char*, 3>> casos;
    };
    const Forma formas[] = {
        {"%1, %2, %3",
         {{"'A-01'", "1", "'x'"}, {"'O''Brien'", "2.5", "'it''s'"}, {"'--no es comentario'", "12345678901234567890", "'/*'"},
          {"''", "0x10", "'y'"}, {"'Z'", "1e3", "''''"}}},
        {"N%1, -%2, %3", {{"'ñandú'", "2.5", "7"}, {"'Ñ'", "0", "-1"}, {"'0012'", "9223372036854775808", ".5"}}},
    };
    QString guion;
    int n = 200;
    for (const Forma& f : formas)
        for (const auto& v : f.casos) {
            const QString valores =
                QString::fromUtf8(f.valores).arg(QString::fromUtf8(v[0]), QString::fromUtf8(v[1]), QString::fromUtf8(v[2]));
            const QString linea = QStringLiteral("INSERT INTO VALORES (N, T, R, S) VALUES (%1, %2)").arg(++n).arg(valores);
            cn.Execute(linea);
            // The same form inside a script, as the save sends its lines.
            const QString otra = QStringLiteral("INSERT INTO VALORES (N, T, R, S) VALUES (%1, %2)").arg(n + 100).arg(valores);
            cn.Execute(QStringLiteral("BEGIN TRANSACTION \r\r ") + otra + QStringLiteral("\r COMMIT TRANSACTION"));
            guion += linea + ";" + otra + ";";
        }
    sqlite3* ref = nullptr;
    sqlite3_open(dir_.filePath("REFERENCIA.sqlite").toUtf8().constData(), &ref);
    guion.replace("N'", "'");
    ASSERT_EQ(sqlite3_exec(ref, guion.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(ref);
    const std::vector<QString> programa = Guardado(dir_.filePath("PRUEBA.sqlite"));
    EXPECT_EQ(programa, Guardado(dir_.filePath("REFERENCIA.sqlite")));
    EXPECT_EQ(programa.size(), 16u);
}

TEST_F(Preparadas, UnaSentenciaGuardadaVeElEsquemaYLosDatosDeCadaMomento) {
    const QString todo = "SELECT * FROM MOV ORDER BY ID";
    EXPECT_EQ(cn.Execute(todo).Fields().Count(), 5);
    cn.Execute("ALTER TABLE MOV ADD NOTA VARCHAR(10)");
    EXPECT_EQ(cn.Execute(todo).Fields().Count(), 6);

    // Another workstation writes between two runs of the same read: the read
    // kept no snapshot, and a checkpoint is not held back by it.
    Connection otra;
    otra.Open(Cadena());
    otra.Execute("INSERT INTO MOV (IDART, CANTIDAD) VALUES (1, 4)");
    EXPECT_EQ(cn.Execute(todo).RecordCount(), 4);
    sqlite3* db = nullptr;
    sqlite3_open(dir_.filePath("PRUEBA.sqlite").toUtf8().constData(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 0) << "el punto de control quedó bloqueado";
    sqlite3_finalize(st);
    sqlite3_close(db);

    cn.Execute("DROP TABLE V_TA_FAMILIAS");
    cn.Execute("CREATE TABLE V_TA_FAMILIAS (IdFamilia VARCHAR(10) PRIMARY KEY)");
    EXPECT_EQ(cn.Execute("SELECT * FROM V_TA_FAMILIAS").Fields().Count(), 1);
}

TEST_F(Preparadas, UnaSentenciaQueFallaSeVuelveAUsarSinArrastrarElError) {
    const auto insertar = [&](int id, const char* codigo) {
        cn.Execute(QStringLiteral("INSERT INTO ART (ID, CODIGO) VALUES (%1, '%2')").arg(id).arg(codigo));
    };
    EXPECT_THROW(insertar(9, "a1"), VbError);  // duplicate code
    EXPECT_EQ(cn.Errors()[0].NativeError(), 2627);
    insertar(9, "Z9");
    EXPECT_EQ(Contar("ART"), 6);

    // Past the bound of kept statements the oldest go, and still run.
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(cn.Execute(QStringLiteral("SELECT %1 + ID FROM ART WHERE ID = 1").arg(i)).Fields()[0].Value().ToLong(), i + 1);
    EXPECT_EQ(cn.Execute("SELECT 0 + ID FROM ART WHERE ID = 1").Fields()[0].Value().ToLong(), 1);

    // A statement that fails while another connection holds the write lock
    // runs again once the lock is gone.
    Connection otra;
    otra.Open(Cadena());
    otra.BeginTrans();
    otra.Execute("UPDATE ART SET PESO = 9 WHERE ID = 1");
    cn.SetCommandTimeout(1);
    EXPECT_THROW(insertar(10, "Y1"), VbError);
    EXPECT_EQ(cn.Errors()[0].NativeError(), 1222);
    otra.CommitTrans();
    insertar(10, "Y1");
    EXPECT_EQ(Contar("ART"), 7);
}

}  // namespace
