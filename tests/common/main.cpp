// Shared test main: a QApplication on the offscreen platform, so widget tests
// run without a display, and the Qt operator port and the application's
// keys and texts, as the program has them; a scripted operator shows modal
// windows.
#include "platform/ui/Aplicacion.h"
#include "platform/ui/OperadorQt.h"
#include "platform/ui/VentanasGuionadas.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vq::PrepararAplicacion();
    vq::InstalarVentanasGuionadas();
    vq::InstalarOperador(std::make_unique<vq::OperadorQt>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
