// The core's test programs run as a program without a screen does: a plain
// QCoreApplication, linked without QtGui or QtWidgets (the build refuses a
// core test program or library that reaches them, and links every core
// library whole with QtCore alone: vq_nucleo_entero).
#include <QCoreApplication>
#include <gtest/gtest.h>

TEST(NucleoSinPantalla, TheProgramHasNoScreen) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    EXPECT_FALSE(QCoreApplication::instance()->inherits("QGuiApplication"));
}
