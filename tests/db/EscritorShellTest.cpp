// Another program writing the movement table: the stock sqlite3 shell, a
// real process with its default settings (recursive triggers off), runs one
// statement form at a time on the demo company. After each, the stock tables
// and views equal the plain grouping of the movements, or the statement was
// refused with a clear message and changed nothing. Codes spelt with the
// Spanish letters in another case or with trailing blanks are one code: the
// plain grouping folds them, so a twin's own row in a table shows as a
// difference.
#include "common/BaseDemo.h"
#include "db/ComparacionStock.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

using comparacion_stock::CompararVistas;
using comparacion_stock::Conexion;

// One statement form run through the shell; a null sql means Sentencia builds the statement from
// the name.
struct Forma {
    const char* nombre;
    const char* sql;
    // When true, the shell must exit nonzero, its error must name the table or a CHECK, and the
    // movements must be unchanged.
    bool rechazada;  // refused: nothing changes
};

// Article 10001 batch L251215-21 is pending in deposit 1 and held in
// positions; the twins below spell its codes in another case.
const char* kMovimiento =
    "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA,TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,IDUNIDADBASE,CANTIDAD,NROLOTE,"
    "IDDEPOSITO,IDPOSICION,USUARIO,ANULADO) VALUES ";

// The order matters, because later forms work on rows that earlier ones leave. UPDATE of TC and
// NUMERO moves the rows of 00009001 to 00009005, which the ANULADO forms and the ID-onto-a-row
// forms then select. The second ANULADO form undoes the first. The static list is built on the
// first call.
const std::vector<Forma>& Formas() {
    static const std::vector<Forma> formas = {
        {"INSERT of a pending exit whose batch is in lower case", nullptr, false},
        {"INSERT of stock in a position spelt in lower case", nullptr, false},
        {"INSERT with blank batch and unit", nullptr, false},
        {"INSERT ... SELECT of a whole document", nullptr, false},
        {"INSERT of stock twins: ñ/Ñ and accents in either case (article, batch, position, unit)",
         "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA,TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,IDUNIDADBASE,CANTIDAD,NROLOTE,"
         "IDDEPOSITO,IDPOSICION,USUARIO,ANULADO) VALUES "
         "('2026-03-01','ING','0001','00009008','R','ÑANDÚ-01','  ÑU',20,'LOTE-ÑU','   1','Ñ-01-1','IMPORT',0),"
         "('2026-03-01','ING','0001','00009008','R','ñandú-01','  ñu',20,'lote-ñu','   1','ñ-01-1','IMPORT',0)", false},
        {"INSERT of a pending exit of those twins with trailing blanks",
         "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA,TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,IDUNIDADBASE,CANTIDAD,NROLOTE,"
         "IDDEPOSITO,IDPOSICION,USUARIO,ANULADO) VALUES "
         "('2026-03-01','REM','0001','00009009','R','ñandú-01 ','  Ñu ',-24,'LOTE-ñU  ','   1 ',NULL,'IMPORT',0),"
         "('2026-03-01','REM','0001','00009009','R','ÑANDÚ-01','  ÑU',-6,'lote-ñu','   1',NULL,'IMPORT',0)", false},
        {"UPDATE of a batch to its spelling with trailing blanks",
         "UPDATE V_MV_STOCK_QUIRSEN SET NROLOTE = NROLOTE || '   ' WHERE NUMERO = '00009008'", false},
        {"UPDATE of the accented codes to the other case",
         "UPDATE V_MV_STOCK_QUIRSEN SET IDARTICULO = lower(IDARTICULO), IDPOSICION = 'ñ-01-1 ' "
         "WHERE NUMERO = '00009008' AND IDPOSICION = 'Ñ-01-1'", false},
        {"DELETE of the twin that opened the groups",
         "DELETE FROM V_MV_STOCK_QUIRSEN WHERE ID = (SELECT MIN(ID) FROM V_MV_STOCK_QUIRSEN WHERE NUMERO = '00009008')", false},
        {"UPDATE of CANTIDAD", "UPDATE V_MV_STOCK_QUIRSEN SET CANTIDAD = CANTIDAD * 2 WHERE NUMERO = '00009001'", false},
        {"UPDATE of NROLOTE to another case", "UPDATE V_MV_STOCK_QUIRSEN SET NROLOTE = upper(NROLOTE) WHERE NUMERO = '00009001'", false},
        {"UPDATE of NROLOTE to blanks", "UPDATE V_MV_STOCK_QUIRSEN SET NROLOTE = '   ' WHERE NUMERO = '00009003'", false},
        {"UPDATE of IDUNIDADBASE", "UPDATE V_MV_STOCK_QUIRSEN SET IDUNIDADBASE = '  cj' WHERE NUMERO = '00009002'", false},
        {"UPDATE of IDPOSICION", "UPDATE V_MV_STOCK_QUIRSEN SET IDPOSICION = 'c-08-3' WHERE NUMERO = '00009002'", false},
        {"UPDATE of IDPOSICION to none", "UPDATE V_MV_STOCK_QUIRSEN SET IDPOSICION = NULL WHERE NUMERO = '00009002'", false},
        {"UPDATE of IDARTICULO", "UPDATE V_MV_STOCK_QUIRSEN SET IDARTICULO = '                    10002' WHERE NUMERO = '00009004'", false},
        {"UPDATE of IDDEPOSITO", "UPDATE V_MV_STOCK_QUIRSEN SET IDDEPOSITO = '   2' WHERE NUMERO = '00009004'", false},
        {"UPDATE of TC and NUMERO", "UPDATE V_MV_STOCK_QUIRSEN SET TC = 'rem', NUMERO = '00009005' WHERE NUMERO = '00009001'", false},
        {"UPDATE of ANULADO", "UPDATE V_MV_STOCK_QUIRSEN SET ANULADO = 1 WHERE NUMERO = '00009005'", false},
        {"UPDATE of ANULADO back", "UPDATE V_MV_STOCK_QUIRSEN SET ANULADO = 0 WHERE NUMERO = '00009005'", false},
        {"UPDATE of ID to a free one", "UPDATE V_MV_STOCK_QUIRSEN SET ID = ID + 100000 WHERE NUMERO = '00009003'", false},
        {"UPDATE of ID onto a row", "UPDATE V_MV_STOCK_QUIRSEN SET ID = 1 WHERE NUMERO = '00009005'", true},
        {"UPDATE OR REPLACE of ID onto a row", "UPDATE OR REPLACE V_MV_STOCK_QUIRSEN SET ID = 1 WHERE NUMERO = '00009005'", true},
        {"REPLACE of a row", nullptr, true},
        {"INSERT OR REPLACE of a row", nullptr, true},
        {"INSERT of a blank position", nullptr, true},
        {"DELETE of a document", "DELETE FROM V_MV_STOCK_QUIRSEN WHERE NUMERO = '00009004'", false},
        {"DELETE of the first rows of pending lines", "DELETE FROM V_MV_STOCK_QUIRSEN WHERE ID IN (SELECT id FROM Stk_Quirsen_Sin_Zudozed)", false},
    };
    return formas;
}

// Prefix checks run only when sql is null. The twins form also starts with "INSERT of stock" but
// returns its own sql first. INSERT OR REPLACE does not start with REPLACE, so the two refused
// forms never clash.
QString Sentencia(const Forma& f) {
    if (f.sql) return f.sql;
    const QString n(f.nombre);
    const QString articulo = "'                    10001'";
    if (n.startsWith("INSERT of a pending exit"))
        return kMovimiento + QString("('2026-03-01','REM','0001','00009001','R',%1,'  UN',-24,'l251215-21','   1',NULL,'IMPORT',0)").arg(articulo);
    if (n.startsWith("INSERT of stock"))
        return kMovimiento + QString("('2026-03-01','ING','0001','00009002','R',%1,'  un',48,'L251215-21','   1','b-06-2','IMPORT',0)").arg(articulo);
    if (n.startsWith("INSERT with blank"))
        return kMovimiento + QString("('2026-03-01','REM','0001','00009003','R',%1,'    ',-5,'','   1',NULL,'IMPORT',0)").arg(articulo);
    // section keeps the INSERT and its column list without " VALUES". The SELECT copies the live
    // rows with ID up to 300 into document 00009004, lowering batch and position so that the
    // copies spell existing codes in another case.
    if (n.startsWith("INSERT ... SELECT"))
        return QString(kMovimiento).section(" VALUES", 0, 0) +
               " SELECT FECHA,TC,SUCURSAL,'00009004',LETRA,IDARTICULO,IDUNIDADBASE,CANTIDAD,lower(NROLOTE),IDDEPOSITO,"
               "lower(IDPOSICION),'IMPORT',0 FROM V_MV_STOCK_QUIRSEN WHERE ANULADO = 0 AND ID <= 300";
    // Gives an existing ID (1), so the statement would overwrite a row rather than add one.
    if (n.startsWith("REPLACE"))
        return "REPLACE INTO V_MV_STOCK_QUIRSEN (ID,FECHA,TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,CANTIDAD,IDDEPOSITO,ANULADO) "
               "VALUES (1,'2026-03-01','REM','0001','00009006','R'," + articulo + ",-7,'   1',0)";
    if (n.startsWith("INSERT OR REPLACE"))
        return "INSERT OR REPLACE INTO V_MV_STOCK_QUIRSEN SELECT * FROM V_MV_STOCK_QUIRSEN WHERE NUMERO = '00009002'";
    // Remaining case, the blank position form: IDPOSICION holds two blanks.
    return kMovimiento + QString("('2026-03-01','ING','0001','00009007','R',%1,'  UN',5,'L1','   1','  ','IMPORT',0)").arg(articulo);
}

struct Salida {
    int codigo;
    QString error;
};

// Each form runs in a new shell process that gets the file and the statement as arguments, so it
// sees the shell's own settings and none of this test's connection settings.
Salida Shell(const QString& archivo, const QString& sql) {
    QProcess p;
    p.start(QStandardPaths::findExecutable("sqlite3"), {archivo, sql});
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// Here a missing shell fails the test instead of skipping it. cn is a second connection to the
// same file; it runs the VistasPlanas statements once before the loop, and CompararVistas uses it
// after every form.
TEST(EscritorShell, EveryStatementFormKeepsTheStockEqualToThePlainGroupingOrIsRefused) {
    ASSERT_FALSE(QStandardPaths::findExecutable("sqlite3").isEmpty()) << "falta el shell sqlite3";
    BaseDemo base;
    Conexion cn(base.Archivo());
    cn.Ejecutar(VistasPlanas());
    // Every column the stock reads, of every row, as one text.
    const auto movimientos = [&] {
        // quote keeps NULL, '' and numbers apart in the text, so a change from NULL to blank still
        // counts as a change. ORDER BY ID makes two snapshots of unchanged rows identical.
        return cn.Filas("SELECT quote(ID) || quote(TC) || quote(SUCURSAL || NUMERO || LETRA) || quote(IDARTICULO) || "
                        "quote(IDUNIDADBASE) || quote(CANTIDAD) || quote(NROLOTE) || quote(IDDEPOSITO) || "
                        "quote(IDPOSICION) || quote(ANULADO) FROM V_MV_STOCK_QUIRSEN ORDER BY ID")
            .join('/')
            .toStdString();
    };
    // The stock is compared after every form, refused ones included, and any difference is
    // labelled with the form's name.
    for (const Forma& f : Formas()) {
        SCOPED_TRACE(f.nombre);
        const std::string antes = movimientos();
        const Salida s = Shell(base.Archivo(), Sentencia(f));
        if (f.rechazada) {
            EXPECT_NE(s.codigo, 0);
            EXPECT_TRUE(s.error.contains("V_MV_STOCK_QUIRSEN") || s.error.contains("CHECK")) << s.error.toStdString();
            EXPECT_EQ(movimientos(), antes);
        } else {
            ASSERT_EQ(s.codigo, 0) << s.error.toStdString();
            // Every accepted form must change the movements, so a form whose WHERE matches no row
            // fails the test as well.
            EXPECT_NE(movimientos(), antes);
        }
        CompararVistas(cn, std::string("tras ") + f.nombre);
    }
}

}  // namespace
