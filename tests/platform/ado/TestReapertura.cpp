// Closing a connection and opening it again on the same string, as every
// grid load does: whatever another program did to the file in between is
// what the reopened connection finds, and nothing of the closed one stays
// pending (its transaction, its lock, the date columns of an older schema).
#include "BaseTemporal.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <functional>

using namespace vq;
using prueba::BaseTemporal;

namespace {

class Reapertura : public BaseTemporal {
protected:
    void SetUp() override {
        BaseTemporal::SetUp();
        archivo_ = Carpeta() + QStringLiteral("/PRUEBA.sqlite");
    }

    // Runs the text in the stock sqlite3 shell, a process of its own.
    void Shell(const QString& ruta, const char* sql) {
        const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        ASSERT_FALSE(shell.isEmpty()) << "falta el intérprete sqlite3";
        QProcess p;
        p.start(shell, {QStringLiteral("-bail"), ruta});
        p.write(sql);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    std::vector<QString> Leer(Connection& cn, const char* sql) {
        Recordset rs = cn.Execute(QString::fromUtf8(sql));
        return Filas(rs);
    }

    QString archivo_;
};

// The connection reads the file once (so it has its schema and pages in
// hand), closes, another program changes the file, and the connection
// opens again.
TEST_F(Reapertura, LoQueOtroProgramaHizoConElArchivoEsLoQueSeLee) {
    struct Caso {
        const char* que;
        std::function<void()> entre;
        const char* consulta;
        std::vector<QString> filas;
    };
    const QString otro = Carpeta() + QStringLiteral("/OTRO.sqlite");
    const Caso casos[] = {
        {"filas escritas por el shell", [&] { Shell(archivo_, "UPDATE ART SET DESCRIPCION = 'Tornillo ñ' WHERE ID = 1;"); },
         "SELECT DESCRIPCION FROM ART WHERE ID = 1", {QStringLiteral("Tornillo ñ")}},
        {"una tabla nueva", [&] { Shell(archivo_, "CREATE TABLE NUEVA (X VARCHAR(5)); INSERT INTO NUEVA VALUES ('0012');"); },
         "SELECT X FROM NUEVA", {QStringLiteral("0012")}},
        {"otro archivo en su lugar",
         [&] {
             Crear(otro, "CREATE TABLE ART (ID INTEGER PRIMARY KEY, DESCRIPCION VARCHAR(50));"
                         "INSERT INTO ART VALUES (1, 'O''Brien');");
             ASSERT_TRUE(QFile::remove(archivo_));
             ASSERT_TRUE(QFile::rename(otro, archivo_));
         },
         "SELECT DESCRIPCION FROM ART WHERE ID = 1", {QStringLiteral("O'Brien")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Crear(archivo_, "DROP TABLE IF EXISTS NUEVA; UPDATE ART SET DESCRIPCION = 'Tornillo' WHERE ID = 1;");
        Connection cn;
        cn.Open(Cadena());
        EXPECT_EQ(Leer(cn, "SELECT DESCRIPCION FROM ART WHERE ID = 1"), std::vector<QString>{QStringLiteral("Tornillo")});
        cn.Close();
        c.entre();
        cn.Open(Cadena());
        EXPECT_EQ(Leer(cn, c.consulta), c.filas);
    }
}

TEST_F(Reapertura, UnArchivoBorradoNoSeAbre) {
    Connection cn;
    cn.Open(Cadena());
    Leer(cn, "SELECT COUNT(*) FROM ART");
    cn.Close();
    ASSERT_TRUE(QFile::remove(archivo_));
    try {
        cn.Open(Cadena());
        ADD_FAILURE() << "abrió un archivo borrado";
    } catch (const VbError& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("no existe el archivo"))) << e.Description().toStdString();
    }
    EXPECT_EQ(cn.State(), 0);
}

// A transaction left open is undone by Close: another program writes at
// once and never sees its row, and the reopened connection starts afresh.
TEST_F(Reapertura, CerrarDeshaceLaTransaccionYSueltaElArchivo) {
    Connection cn;
    cn.Open(Cadena());
    cn.BeginTrans();
    cn.Execute(QStringLiteral("INSERT INTO MOV (IDART, CANTIDAD, NUMERO, TC) VALUES (1, 1, '99', 'TRP')"));
    cn.Close();
    Shell(archivo_, "INSERT INTO MOV (IDART, CANTIDAD, NUMERO, TC) VALUES (1, 2, '98', 'REM');");
    cn.Open(Cadena());
    EXPECT_EQ(Leer(cn, "SELECT NUMERO FROM MOV WHERE NUMERO IN ('98', '99')"), std::vector<QString>{QStringLiteral("98")});
    EXPECT_EQ(cn.BeginTrans(), 1);
    cn.RollbackTrans();
}

// Date columns decide what a statement may do with them (a number less a
// date is refused): each file and each schema has its own, whatever was
// opened before.
TEST_F(Reapertura, CadaEsquemaTieneSusColumnasDeFecha) {
    const auto admite = [&](Connection& cn) {
        try {
            cn.Execute(QStringLiteral("SELECT 1 - VENCE FROM LOTE"));
            return true;
        } catch (const VbError&) {
            return false;
        }
    };
    const QString numeros = Carpeta() + QStringLiteral("/NUMEROS.sqlite");
    Crear(numeros, "CREATE TABLE LOTE (VENCE INTEGER); INSERT INTO LOTE VALUES (20240115);");
    Shell(archivo_, "CREATE TABLE LOTE (VENCE DATETIME); INSERT INTO LOTE VALUES ('2024-01-15');");
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        Connection fechas, enteros;
        fechas.Open(Cadena());
        enteros.Open(Cadena(QStringLiteral("NUMEROS")));
        EXPECT_FALSE(admite(fechas)) << "vuelta " << vuelta;
        EXPECT_TRUE(admite(enteros)) << "vuelta " << vuelta;
    }
    // The same file, its column made a date by another program between a
    // close and an open.
    Connection cn;
    cn.Open(Cadena(QStringLiteral("NUMEROS")));
    EXPECT_TRUE(admite(cn));
    cn.Close();
    Shell(numeros, "ALTER TABLE LOTE ADD COLUMN ALTA DATETIME; ALTER TABLE LOTE RENAME COLUMN VENCE TO VIEJO;"
                   "ALTER TABLE LOTE RENAME COLUMN ALTA TO VENCE;");
    cn.Open(Cadena(QStringLiteral("NUMEROS")));
    EXPECT_FALSE(admite(cn));
}

}  // namespace
