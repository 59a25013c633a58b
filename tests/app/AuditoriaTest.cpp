// The audit of document actions.
#include "EntornoApp.h"

#include "platform/suite/ClsSistema.h"

namespace {

// The logged user and the extra parameter are set before the main database opens. The recorded row
// takes its Usuario from the user and ends its Proceso with the extra parameter.
class AuditoriaTest : public PruebaApp {
protected:
    void SetUp() override {
        PruebaApp::SetUp();
        gUsuarioLogeado = "DEMO";
        gParametroAdicional = "AUX";
        AbrirPrincipal();
    }
    // Gives the newest row by ID; typeof shows how the database stored the complement. An empty
    // table gives an empty list, which the size check turns into a failure.
    QStringList Ultima() const {
        const auto filas = base.Filas(
            "SELECT TC, IdComprobante, IdComplemento, Tipo_accion, FECHAHORA, Usuario, PC, SYSTEMUSER, Proceso, "
            "ProcesoLote, Cuenta, typeof(IdComplemento) FROM V_MV_CPTEACCIONES ORDER BY ID DESC LIMIT 1");
        return filas.empty() ? QStringList() : filas.front();
    }
};

TEST_F(AuditoriaTest, TheFailedSignInRow) {
    QString complemento = "0";
    // Two seconds back leave room for the stored time, which is kept to whole seconds.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
    GrabarAccionComprobante("", "", complemento, true, false, "Intento de inicio de sesion fallido", "", false);
    const QStringList fila = Ultima();
    ASSERT_EQ(fila.size(), 12);
    // An empty type is stored as four blanks.
    EXPECT_EQ(fila[0], "    ");
    EXPECT_EQ(fila[1], "");
    EXPECT_EQ(fila[2], "0");
    EXPECT_EQ(fila[3], "A");
    // an ISO date, so the database compares and sorts it as a date
    const QDateTime fecha = QDateTime::fromString(fila[4], "yyyy-MM-dd HH:mm:ss");
    EXPECT_TRUE(fecha.isValid()) << fila[4].toStdString();
    EXPECT_GE(fecha, antes);
    EXPECT_EQ(fila[5], "DEMO");
    EXPECT_EQ(fila[6], vq::Sistema().NombreMaquina());
    EXPECT_EQ(fila[7], "Intento de inicio de sesion fallido");
    EXPECT_EQ(fila[8], "Varoviv_OZARIZU_DOVADI AUX");
    EXPECT_EQ(fila[9], "");
    EXPECT_EQ(fila[10], "");
    EXPECT_EQ(fila[11], "integer");
    EXPECT_TRUE(op.Avisos().empty());
}

TEST_F(AuditoriaTest, ActionCodesAndLimits) {
    struct {
        bool alta, modificacion, error;
        const char* codigo;
    } casos[] = {
        {true, false, true, "ER"}, {true, true, false, "A"}, {false, true, false, "M"}, {false, false, false, "B"}};
    // Error outranks alta and alta outranks modificacion; an empty complement is written back as
    // 0.
    for (const auto& c : casos) {
        QString complemento;
        GrabarAccionComprobante("TRP", "000100000001X", complemento, c.alta, c.modificacion, "d", "", c.error);
        EXPECT_EQ(complemento, "0");
        EXPECT_EQ(Ultima().value(3), c.codigo);
    }
    // The type comes back as four characters with its leading blank, and the apostrophe is stored
    // as it is. The description loses its leading blanks and keeps 253 of its x's, and the account
    // is trimmed and cut to 15 characters.
    QString complemento = "7";
    GrabarAccionComprobante(" REM ", "O'Hara", complemento, true, false, "  " + QString(300, 'x'),
                            "  1.1.01.0001-CAJA-PRINCIPAL  ", false);
    const QStringList fila = Ultima();
    EXPECT_EQ(fila[0], " REM");
    EXPECT_EQ(fila[1], "O'Hara");
    EXPECT_EQ(fila[2], "7");
    EXPECT_EQ(fila[7], QString(253, 'x'));
    EXPECT_EQ(fila[10], "1.1.01.0001-CAJ");
}

TEST_F(AuditoriaTest, ANonNumericComplementGoesInAsZero) {
    // The SQL text in the complement is not run: TA_MENU keeps its one row.
    QString complemento = "1); DELETE FROM TA_MENU; --";
    GrabarAccionComprobante("X", "1", complemento, true, false, "", "", false);
    EXPECT_EQ(Ultima().value(2), "0");
    EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM TA_MENU"), "1");
}

}  // namespace
