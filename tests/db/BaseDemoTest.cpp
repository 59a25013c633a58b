// The test helper every later test builds on.
#include "common/BaseDemo.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

TEST(BaseDemoAyudante, EachInstanceIsItsOwnCopy) {
    BaseDemo a, b;
    a.Ejecutar("DELETE FROM V_MV_STOCK_QUIRSEN");
    EXPECT_EQ(a.Valor("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN"), "0");
    EXPECT_NE(b.Valor("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN"), "0");
    BaseDemo c;
    EXPECT_EQ(c.Valor("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN"), b.Valor("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN"));
    EXPECT_NE(a.Carpeta(), b.Carpeta());
}

TEST(BaseDemoAyudante, NullAndEmptyTextStayApart) {
    BaseDemo base(BaseDemo::Contenido::SoloEsquema);
    const auto filas = base.Filas("SELECT NULL, '', 'x'");
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_TRUE(filas[0][0].isNull());
    EXPECT_FALSE(filas[0][1].isNull());
    EXPECT_TRUE(filas[0][1].isEmpty());
    EXPECT_TRUE(base.Valor("SELECT 1 WHERE 0").isNull());
}

TEST(BaseDemoAyudante, ErrorsAreThrownWithTheEnginesText) {
    BaseDemo base(BaseDemo::Contenido::SoloEsquema);
    try {
        base.Ejecutar("INSERT INTO TABLA_INEXISTENTE VALUES (1)");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("TABLA_INEXISTENTE"), std::string::npos) << e.what();
    }
    EXPECT_THROW(base.Filas("SELEC 1"), std::runtime_error);
    EXPECT_THROW(BaseDemo::Script("no_existe.sql"), std::runtime_error);
}

TEST(BaseDemoAyudante, ReadsWhatAnotherConnectionCommittedInWalMode) {
    BaseDemo base;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(base.Archivo()).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; DELETE FROM V_MV_FALTANTES;"
                               "INSERT INTO V_MV_FALTANTES (IdArticulo) VALUES ('x')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(base.Valor("SELECT IdArticulo FROM V_MV_FALTANTES"), "x");
    sqlite3_close(db);
}

TEST(BaseDemoAyudante, DataFolderVariablePointsAtTheFolder) {
    BaseDemo base;
    const bool habia = qEnvironmentVariableIsSet("VI000VE_DATA");
    const QByteArray antes = qgetenv("VI000VE_DATA");
    base.UsarComoCarpetaDatos();
    EXPECT_EQ(QString::fromLocal8Bit(qgetenv("VI000VE_DATA")), base.Carpeta());
    EXPECT_TRUE(QFile::exists(qgetenv("VI000VE_DATA") + "/DEMO.sqlite"));
    if (habia)
        qputenv("VI000VE_DATA", antes);
    else
        qunsetenv("VI000VE_DATA");
}

}  // namespace
