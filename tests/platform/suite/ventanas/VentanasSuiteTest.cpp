// The suite's windows: the progress window, and fitting a window to the screen.
#include "common/OperadorPrueba.h"
#include "platform/suite/ClsAvance.h"
#include "platform/suite/ClsSistema.h"
#include "platform/ui/OperadorQt.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vq;

TEST(ClsAvance, ShowsTextsWithoutAskingAndCloses) {
    OperadorPrueba op;  // any prompt would fail the test
    ClsAvance avance;
    long h = avance.Iniciar(QStringLiteral("Conectando Base de Datos"));
    avance.Mostrar(h, QStringLiteral("Iniciando Aplicacion"), QStringLiteral("Varoviv_OZARIZU_DOVADI"),
                   QStringLiteral("Espere por favor"));
    EXPECT_TRUE(avance.Abierta());
    EXPECT_EQ(avance.Titulo(), QStringLiteral("Conectando Base de Datos"));
    EXPECT_EQ(avance.Detalle(), QStringLiteral("Varoviv_OZARIZU_DOVADI"));
    ASSERT_NE(avance.Ventana(), nullptr);
    EXPECT_TRUE(avance.Ventana()->isVisible());

    avance.Mostrar(0, QStringLiteral("Exportando a Excel"), QStringLiteral("Espere Por Favor"),
                   QStringLiteral("3 de 10"));
    EXPECT_EQ(avance.Pie(), QStringLiteral("3 de 10"));
    avance.Cerrar();
    EXPECT_FALSE(avance.Abierta());
    EXPECT_FALSE(avance.Ventana()->isVisible());
    avance.Cerrar();  // closing twice is harmless
}

// The splash must never hide what asks the operator something: it steps
// aside while a message box or a modal window of the operator port is shown,
// and comes back when it goes.
TEST(ClsAvance, StepsAsideForMessageBoxesAndModalWindows) {
    struct PuertoQt {  // real boxes and windows for this test only
        std::unique_ptr<Operador> anterior = InstalarOperador(std::make_unique<OperadorQt>());
        ~PuertoQt() { InstalarOperador(std::move(anterior)); }
    } puerto;
    ClsAvance avance;
    avance.Iniciar(QStringLiteral("Conectando Base de Datos"));
    QWidget* splash = avance.Ventana();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->windowFlags() & Qt::WindowStaysOnTopHint);

    // What the operator sees while the box or window is up; then it closes.
    QStringList ventanas;
    std::vector<bool> splashVisible;
    const auto mirarYCerrar = [&] {
        QTimer::singleShot(0, [&] {
            QWidget* arriba = QApplication::activeModalWidget();
            ventanas << (arriba ? arriba->windowTitle() : QString());
            splashVisible.push_back(splash->isVisible());
            if (arriba) arriba->close();
        });
    };
    mirarYCerrar();
    UI().MsgBox(QStringLiteral("Usuario o Clave incorrecta"), mb::Information, QStringLiteral("Atencion"));
    EXPECT_TRUE(splash->isVisible()) << "back once the box is gone";

    QWidget acceso;
    acceso.setWindowTitle(QStringLiteral("Control de Acceso"));
    mirarYCerrar();
    UI().MostrarModal(acceso);
    EXPECT_TRUE(splash->isVisible());

    EXPECT_EQ(ventanas, (QStringList{QStringLiteral("Atencion"), QStringLiteral("Control de Acceso")}));
    EXPECT_EQ(splashVisible, (std::vector<bool>{false, false}));
    avance.Cerrar();
}

TEST(ClsSistema, WindowIsBroughtWithinTheScreen) {
    QScreen* pantalla = QGuiApplication::primaryScreen();
    ASSERT_NE(pantalla, nullptr);
    const QRect libre = pantalla->availableGeometry();
    QWidget ventana;
    ventana.setGeometry(libre.right() + 500, libre.bottom() + 500, libre.width() * 2, libre.height() * 2);
    Sistema().AjustarVentana(ventana);
    EXPECT_TRUE(libre.contains(ventana.frameGeometry())) << ventana.frameGeometry().x();

    QWidget pequena;
    pequena.setGeometry(libre.left() + 10, libre.top() + 10, 100, 80);
    const QRect antes = pequena.geometry();
    Sistema().AjustarVentana(pequena);
    EXPECT_EQ(pequena.geometry(), antes);
}
