// Test main of the core's programs: a QCoreApplication, as a program without
// a screen has, so a widget that creeps into the core ends the test program
// (Qt refuses a widget without a QApplication). The port in force is the
// scripted one: a box no test expects fails the test instead of waiting.
#include "platform/ui/OperadorGuionado.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    auto guion = std::make_unique<vq::OperadorGuionado>();
    guion->FijarFallo([](const QString& m) { ADD_FAILURE() << "aviso inesperado: " << m.toStdString(); });
    vq::InstalarOperador(std::move(guion));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
