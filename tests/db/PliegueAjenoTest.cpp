// A writer whose upper() folds every letter (an engine built with ICU, a
// program registering its own upper) keeps codes beyond the rule's letters
// under keys of its own: 'lote-çß' opens a balance apart from its twin. Such
// a writer is not supported; the administrator's check lists each key it wrote.
#include "common/BaseDemo.h"
#include "common/ShellSqlite.h"

#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// upper() as such an engine has it: every letter to its capital.
void MayusculasDeTodaLetra(sqlite3_context* c, int, sqlite3_value** v) {
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) return sqlite3_result_null(c);
    const QByteArray r =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v[0]))).toUpper().toUtf8();
    sqlite3_result_text(c, r.constData(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}

void EscribirConOtroUpper(const QString& archivo, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(archivo.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_create_function(db, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, MayusculasDeTodaLetra,
                            nullptr, nullptr);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

const char* const kMovimiento =
    "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, CANTIDAD, "
    "NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) VALUES ('2026-01-02', 'ING', '0001', '00000001', 'R', "
    "'                    10001', '  UN', %1, 'lote-çß', '   1', %2, 'OTRO', 0)";

TEST(PliegueAjeno, LaRevisionListaLasClavesDeUnUpperQuePliegaOtrasLetras) {
    BaseDemo base(BaseDemo::Contenido::SoloEsquema);
    // The stock shell first, then the other writer, on the same batch and position.
    prueba::ShellSqlite(base.Archivo(), QString::fromUtf8(kMovimiento).arg("30", "'A-01'") + ";" +
                                            QString::fromUtf8(kMovimiento).arg("-6", "NULL") + ";");
    const QStringList limpio = prueba::ShellSqlite(base.Archivo(), BaseDemo::Script("revisar_stock.sql"));
    EXPECT_TRUE(limpio.isEmpty()) << limpio.join('\n').toStdString();

    EscribirConOtroUpper(base.Archivo(),
                         QString::fromUtf8(kMovimiento).arg("-40", "'A-01'").toUtf8().constData());
    EscribirConOtroUpper(base.Archivo(), QString::fromUtf8(kMovimiento).arg("-2", "NULL").toUtf8().constData());
    const QString informe = prueba::ShellSqlite(base.Archivo(), BaseDemo::Script("revisar_stock.sql")).join('\n');
    EXPECT_TRUE(informe.contains("STK_SALDOS clave distinta del pliegue")) << informe.toStdString();
    EXPECT_TRUE(informe.contains("STK_PENDIENTES clave distinta del pliegue")) << informe.toStdString();
}

}  // namespace
