// The schema and the administrator's check write the codes' fold as plain
// SQL (other writers evaluate it without the program): every copy must be
// the program's PliegueSql of its argument, and the engine, with none of the
// program's functions, must fold as Plegar does.
#include "common/BaseDemo.h"
#include "platform/ado/sqlite/ActualizacionEsquema.h"
#include "platform/ado/sqlite/ReglaTexto.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using vq::sqlite::PliegueSql;

// Checks each fold in `sql` (from its "CASE WHEN length(" on) against
// PliegueSql of its argument; returns how many there were.
int RevisarPliegues(const QString& sql, const char* origen) {
    static const QRegularExpression inicio(QStringLiteral("CASE WHEN length\\(([\\w.]+)\\)"));
    int n = 0;
    for (auto it = inicio.globalMatch(sql); it.hasNext(); ++n) {
        const auto m = it.next();
        const QString esperado = PliegueSql(m.captured(1));
        EXPECT_EQ(sql.mid(m.capturedStart(), esperado.size()).toStdString(), esperado.toStdString()) << origen;
    }
    // An upper() outside a fold would be a rule of its own (a fold holds two).
    EXPECT_EQ(sql.count(QStringLiteral("upper(")), 2 * n) << origen;
    return n;
}

TEST(PliegueEsquema, EveryCopyInTheSchemaAndTheCheckIsTheProgramsFold) {
    EXPECT_GT(RevisarPliegues(vq::sqlite::SeccionStockEsquema(), "schema.sql"), 0);
    EXPECT_GT(RevisarPliegues(BaseDemo::Script(QStringLiteral("revisar_stock.sql")), "revisar_stock.sql"), 0);
}

// The engine alone (no collation or function of the program) folds as Plegar.
TEST(PliegueEsquema, TheEngineAloneFoldsAsTheProgram) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    const QString sql = "SELECT " + PliegueSql(QStringLiteral("?1"));
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    for (const QString& valor : {QStringLiteral("lote-ñu"), QStringLiteral("LOTE-ÑU "), QStringLiteral("ñandú  "),
                                QStringLiteral("Ácido Üréico"), QStringLiteral("  l260101-14 "),
                                QStringLiteral("o'higgins"), QStringLiteral("0001"), QStringLiteral("   "),
                                QStringLiteral("ça-ß-ø"), QStringLiteral("éíóúü ÉÍÓÚÜ")}) {
        const QByteArray texto = valor.toUtf8();
        sqlite3_bind_text(st, 1, texto.constData(), static_cast<int>(texto.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toStdString(),
                  vq::sqlite::Plegar(valor).toStdString())
            << valor.toStdString();
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace
