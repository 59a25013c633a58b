// The central error handler: its box, its answer and its log line.
#include "EntornoApp.h"

#include <QRegularExpression>

namespace {

class ProcesarErrorTest : public ::testing::Test {
protected:
    QByteArray Log() const {
        QFile f(temporal.filePath("VQERR.LOG"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The log's line without its date and time.
    static QString SinFecha(const QByteArray& linea) {
        static const QRegularExpression fecha("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d");
        return vq::DeCp1252(linea).remove(fecha);
    }

    QTemporaryDir temporal;
    VariableEntorno temp{"TEMP", temporal.path()};
    OperadorPrueba op;
};

TEST_F(ProcesarErrorTest, ShowsTheErrorAndLogsTheAnswer) {
    op->ResponderMsgBox(vq::mb::Ignore);
    const int r = ProcesarError(vq::VbError(3021, "  Sin registro actual  ", "Varoviv_OZARIZU_DOVADI"), "Cfg");
    EXPECT_EQ(r, vq::mb::Ignore);
    EXPECT_EQ(op.Aviso(0).texto, "Ha ocurrido el Siguiente Error (3021) Sin registro actual");
    EXPECT_EQ(op.Aviso(0).estilo, 18);
    EXPECT_EQ(op.Aviso(0).titulo, "Varoviv_OZARIZU_DOVADI - Cfg Aviso al operador!!! - 2 ");
    EXPECT_EQ(SinFecha(Log()),
              " Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error (3021) Sin registro actual Respondió : Ignorar\r\n");
    EXPECT_TRUE(Log().contains("Respondi\xF3 : "));  // Windows-1252, not UTF-8
}

TEST_F(ProcesarErrorTest, WithoutRoutineTheLabelsStandTwoBlanksApart) {
    op->ResponderMsgBox(vq::mb::Abort);
    EXPECT_EQ(ProcesarError(vq::VbError(5, "Llamada no valida", "vq.SQLite"), std::nullopt, {}), vq::mb::Abort);
    EXPECT_EQ(op.Aviso(0).titulo, "vq.SQLite Aviso al operador!!! - 2 ");
    EXPECT_EQ(SinFecha(Log()), " Rutina:  Mensaje Ha ocurrido el Siguiente Error (5) Llamada no valida Respondió : Abortar\r\n");
}

TEST_F(ProcesarErrorTest, ABrokenDescriptionStillGivesOneLine) {
    op->ResponderMsgBox(vq::mb::Retry);
    ProcesarError(vq::VbError(-2147217900, "Primera linea\r\nSegunda\nTercera", "vq.SQLite"), "GActualizarDatoScript");
    const QByteArray log = Log();
    EXPECT_EQ(log.count("\r\n"), 1);
    EXPECT_TRUE(log.endsWith("Primera linea Segunda Tercera Respondi\xF3 : Reintentar\r\n"));
}

TEST_F(ProcesarErrorTest, AnErrorWithoutSourceIsTheProgramsOwn) {
    gSesion.NombreEjecutable = "Varoviv_OZARIZU_DOVADI";
    op->ResponderMsgBox(vq::mb::OK);
    ProcesarError(vq::VbError(13, "No coinciden los tipos"), vq::mb::OKOnly, "MenuExes");
    gSesion.NombreEjecutable.clear();
    EXPECT_EQ(op.Aviso(0).titulo, "Varoviv_OZARIZU_DOVADI - MenuExes Aviso al operador!!! - 2 ");
    EXPECT_EQ(op.Aviso(0).estilo, 0);
    EXPECT_TRUE(Log().endsWith(" Respondi\xF3 : \r\n"));  // OK has no word
}

TEST_F(ProcesarErrorTest, NoErrorShowsNothingButCreatesTheLog) {
    EXPECT_EQ(ProcesarError(vq::VbError(0, "")), 0);
    EXPECT_TRUE(op.Avisos().empty());
    EXPECT_TRUE(QFile::exists(temporal.filePath("VQERR.LOG")));
    EXPECT_TRUE(Log().isEmpty());
}

TEST_F(ProcesarErrorTest, TheLogFolderComesFromTempThenTmpdir) {
    QTemporaryDir otra;
    VariableEntorno sinTemp("TEMP", QString());
    VariableEntorno tmpdir("TMPDIR", otra.path() + "/");
    op->ResponderMsgBox(vq::mb::Ignore);
    ProcesarError(vq::VbError(9, "Subindice fuera del intervalo"));
    EXPECT_TRUE(QFile::exists(otra.filePath("VQERR.LOG")));
    EXPECT_FALSE(QFile::exists(temporal.filePath("VQERR.LOG")));
}

TEST_F(ProcesarErrorTest, AnUnwritableLogStillReturnsTheAnswer) {
    VariableEntorno malo("TEMP", temporal.filePath("no/existe"));
    op->ResponderMsgBox(vq::mb::Retry);
    EXPECT_EQ(ProcesarError(vq::VbError(75, "Error de acceso")), vq::mb::Retry);
}

// Only the values that stand after a password key are hidden: a short
// password never masks the rest of a message, nor shows itself by its gaps.
// A value is read as a connection string reads it: quoted or braced whole
// (a password holding ";" is written so), plain up to ";".
TEST(OcultarClaves, HidesTheValuesAfterPasswordKeysAndNothingElse) {
    struct Caso {
        const char* texto;
        const char* oculto;
    };
    const Caso casos[] = {
        {"PROVIDER=SQLOLEDB;Server=srv;Database =EMPRESA;UId=ana;Pwd=p;", "PROVIDER=SQLOLEDB;Server=srv;Database =EMPRESA;UId=ana;Pwd=****;"},
        {"Provider=OraOLEDB.Oracle.1;Data Source=X;User Id=ana;Password=ñandú 1;", "Provider=OraOLEDB.Oracle.1;Data Source=X;User Id=ana;Password=****;"},
        {"@server=srv; @dbname=EMPRESA; @usuario=ana; @Password= p ; @Caja=1;", "@server=srv; @dbname=EMPRESA; @usuario=ana; @Password= ****; @Caja=1;"},
        {"DSN=EMPRESA; UID=EMPRESA; PWD=EMPRESA", "DSN=EMPRESA; UID=EMPRESA; PWD=****"},
        {"Server={s;1};PWD={a;b}}c};Database=X", "Server={s;1};PWD=****;Database=X"},
        {"Jet OLEDB:Database Password=secreta;", "Jet OLEDB:Database Password=****;"},
        // as the connection string reads it: a plain value runs to ";" over line breaks, a key's blanks do not count
        {"UserPassWord=0A1B\r\nDbName=EMPRESA", "UserPassWord=****"},
        {"Server=srv;Pwd=ab\r\ncd;Database=X", "Server=srv;Pwd=****;Database=X"},
        {"Server=srv;Passw ord=secreta;Database=X", "Server=srv;Passw ord=****;Database=X"},
        {"P W D = x\ny;UID=ana", "P W D = ****;UID=ana"},
        // quoted and braced values are masked whole, whatever they hold
        {"Server=srv;Password=\"se;cret\";Database=X", "Server=srv;Password=****;Database=X"},
        {"UID=ana;pwd = \"O\"\"Hig;gins\"", "UID=ana;pwd = ****"},
        {"PASSWORD\t=\t'ñan;dú''s' ;Caja=1", "PASSWORD\t=\t**** ;Caja=1"},
        {"PWD={se;cr}}et}", "PWD=****"},
        {"Pwd=\"sin;cierre", "Pwd=****"},
        {"PWD= {a;b}}};Password=\"c;d\";x", "PWD= ****;Password=****;x"},
        {"Password=se\"cr;et", "Password=****;et"},  // a quote inside a plain value is just a character
        {"El usuario p no pudo abrir el depósito pp: apellido Peña", "El usuario p no pudo abrir el depósito pp: apellido Peña"},
        {"", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(OcultarClaves(QString::fromUtf8(c.texto)), QString::fromUtf8(c.oculto)) << c.texto;
}

}  // namespace
