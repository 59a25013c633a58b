// The core's test programs run as a program without a screen does: a widget
// made anywhere in the code under test ends the program, so no test of the
// core passes with one.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <gtest/gtest.h>

TEST(NucleoSinPantalla, AWidgetEndsTheProgram) {
    EXPECT_EQ(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr);
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH({ QWidget ventana; }, "QApplication");
}
