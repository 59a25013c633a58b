// The error decision: the box through the port, the answer, the log line.
#include "common/VariableEntorno.h"
#include "common/OperadorPrueba.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Cp1252.h"
#include "platform/suite/RegistroErrores.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vq;

namespace {

// TEMP points at a fresh folder for each test, so VQERR.LOG lands there. dir is declared before
// temp, so it exists when temp reads dir.path(). The old TEMP comes back when the fixture is
// destroyed.
class DecidirError : public ::testing::Test {
protected:
    QTemporaryDir dir;
    VariableEntorno temp{"TEMP", dir.path()};
    OperadorPrueba op;

    // An absent log reads as empty bytes, which lets a test check that nothing was written.
    QByteArray Registro() {
        QFile f(dir.filePath(QStringLiteral("VQERR.LOG")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}  // namespace

TEST_F(DecidirError, ShowsAbortRetryIgnoreAndReturnsTheAnswer) {
    FijarTituloPrograma(QStringLiteral("Asignacion de Posiciones"));
    // The queued answers are used in order, one for each of the three calls below.
    for (int respuesta : {mb::Retry, mb::Ignore, mb::Abort}) op->ResponderMsgBox(respuesta);
    const VbError e(3021, QStringLiteral(" No hay registro actual. "), QStringLiteral("ADODB"));
    EXPECT_EQ(Util().DecidirError(e, {}, QStringLiteral("CAMPO_VALIDA")), mb::Retry);
    EXPECT_EQ(Util().DecidirError(e), mb::Ignore);
    EXPECT_EQ(Util().DecidirError(e, QStringLiteral("Form_Load")), mb::Abort);

    const Aviso& a = op.Aviso(0);
    // The box style is the sum of the button set and the icon.
    EXPECT_EQ(a.estilo, mb::AbortRetryIgnore + mb::Critical);
    EXPECT_EQ(a.titulo, QStringLiteral("Asignacion de Posiciones"));
    EXPECT_EQ(a.texto, QStringLiteral("Ha ocurrido el Siguiente Error (3021) No hay registro actual.\r\n"
                                      "Rutina: CAMPO_VALIDA"));
    EXPECT_EQ(op.Aviso(1).texto, QStringLiteral("Ha ocurrido el Siguiente Error (3021) No hay registro actual."));
    // The program title is global, so it is reset here to keep it out of later tests.
    FijarTituloPrograma({});
}

TEST_F(DecidirError, AppendsOneWindows1252LinePerError) {
    op->ResponderMsgBox(mb::Retry).ResponderMsgBox(mb::OK);
    // The CR LF in the description becomes a single space in the log line.
    Util().DecidirError(VbError(5, QStringLiteral("Llamada no válida\r\nsegunda línea")), {}, QStringLiteral("X"));
    Util().DecidirError(VbError(13, QStringLiteral("No coinciden los tipos")), mb::OKOnly, {});

    // Each line ends in "\r\n", so splitting on '\n' gives two lines and an empty piece after
    // them.
    QList<QByteArray> lineas = Registro().split('\n');
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_TRUE(lineas[2].isEmpty());  // the last line is ended too
    const QString l1 = DeCp1252(lineas[0]);
    const QRegularExpression forma(QStringLiteral(
        "^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d Rutina: - X Mensaje Ha ocurrido el Siguiente Error \\(5\\) "
        "Llamada no válida segunda línea Respondió : Reintentar\r$"));
    EXPECT_TRUE(forma.match(l1).hasMatch()) << l1.toStdString();
    // The accented ó is stored as the single Windows-1252 byte 0xF3.
    EXPECT_TRUE(lineas[0].contains("Respondi\xf3 : "));  // one byte for the accented letter
    // With no routine name, the layout has two spaces and no dash: "Rutina:  Mensaje".
    EXPECT_TRUE(DeCp1252(lineas[1]).contains(QStringLiteral(" Rutina:  Mensaje Ha ocurrido")));
    // The answer OK (1) has an empty word, so the line ends right after "Respondió : ".
    EXPECT_TRUE(lineas[1].endsWith("Respondi\xf3 : \r"));  // OK has no answer word
}

TEST_F(DecidirError, UnwritableLogStillReturnsTheAnswer) {
    // TEMP is pointed at a folder that does not exist for this test only; the fixture's value
    // returns when otro goes out of scope.
    VariableEntorno otro("TEMP", dir.filePath(QStringLiteral("no/existe")));
    op->ResponderMsgBox(mb::Ignore);
    // The failed log write is not reported, and the operator's answer is still returned.
    EXPECT_EQ(Util().DecidirError(VbError(1, QStringLiteral("x"))), mb::Ignore);
}

TEST_F(DecidirError, ErrorNumberZeroShowsNothing) {
    // Error number 0 returns 0 with no box and no log line.
    EXPECT_EQ(Util().DecidirError(VbError(0, QString())), 0);
    EXPECT_TRUE(op.Avisos().empty());
    EXPECT_TRUE(Registro().isEmpty());
}

TEST(RegistroErrores, LineLayoutAndAnswerWords) {
    const QDateTime t(QDate(2024, 12, 31), QTime(7, 5, 9));
    // Worked case: the time 07:05:09 is zero-padded, " Falla " is trimmed, the routine "Cfg" gets
    // "- ", and answer 5 reads "Ignorar".
    EXPECT_EQ(LineaRegistroError(t, QStringLiteral("Cfg"), MensajeError(-2147467259, QStringLiteral(" Falla ")), 5),
              QStringLiteral("12-31-2024 07:05:09 Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error (-2147467259) "
                             "Falla Respondió : Ignorar"));
    const struct {
        int respuesta;
        const char* texto;
    } casos[] = {{1, ""}, {2, "Cancelar"}, {3, "Abortar"}, {4, "Reintentar"},
                 {5, "Ignorar"}, {6, "Sí"}, {7, "No"}, {0, ""}};
    for (const auto& c : casos) EXPECT_EQ(TextoRespuesta(c.respuesta), QString::fromUtf8(c.texto));
}

TEST(RegistroErrores, LogGoesToTheTemporaryFolder) {
    {
        // Spaces around TEMP are trimmed, and its trailing slash is not doubled.
        VariableEntorno temp("TEMP", QStringLiteral(" /var/tmp/x/ "));
        EXPECT_EQ(RutaRegistroTemporal(), QStringLiteral("/var/tmp/x/VQERR.LOG"));
    }
    // A null value unsets TEMP, so TMPDIR is used next.
    VariableEntorno temp("TEMP", QString());
    {
        VariableEntorno tmpdir("TMPDIR", QStringLiteral("/var/tmp"));
        EXPECT_EQ(RutaRegistroTemporal(), QStringLiteral("/var/tmp/VQERR.LOG"));
    }
    // A TMPDIR of only spaces counts as unset, which falls back to /tmp.
    VariableEntorno tmpdir("TMPDIR", QStringLiteral("  "));
    EXPECT_EQ(RutaRegistroTemporal(), QStringLiteral("/tmp/VQERR.LOG"));
}
