// Machine facts, window fitting and program start.
#include "platform/suite/ClsSistema.h"

#include "platform/ado/VbError.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vq;

TEST(ClsSistema, CommandLinesSplitWithWindowsQuoting) {
    const struct {
        const char* linea;
        QStringList partes;
    } casos[] = {
        {"", {}},
        {"   ", {}},
        {"prog", {"prog"}},
        {"  prog  a   b ", {"prog", "a", "b"}},
        {"\"/opt/mi prog/x\" \"dos palabras\" tres", {"/opt/mi prog/x", "dos palabras", "tres"}},
        {"C:\\VQ\\ODBC.exe Server=srv;DB=base;", {"C:\\VQ\\ODBC.exe", "Server=srv;DB=base;"}},
        {"p a\\\\b \"c\\\\\" d", {"p", "a\\\\b", "c\\", "d"}},     // 2n backslashes before a quote: n
        {"p \"a\\\"b\"", {"p", "a\"b"}},                              // 2n+1: n and a literal quote
        {"p \"a\"\"b\"", {"p", "a\"b"}},                              // doubled quote inside quotes
        {"p a\"b c\"d", {"p", "ab cd"}},
        {"p \"\"", {"p", ""}},
        {"prog ; @server=S; @dbname=B;", {"prog", ";", "@server=S;", "@dbname=B;"}},
    };
    for (const auto& c : casos) EXPECT_EQ(DividirLineaComandos(QString::fromUtf8(c.linea)), c.partes) << c.linea;
}

TEST(ClsSistema, MachineUserAndSystemFolder) {
    EXPECT_FALSE(Sistema().NombreMaquina().isEmpty());
    EXPECT_FALSE(Sistema().UsuarioWindows().isEmpty());
    EXPECT_FALSE(Sistema().CarpetaSistema().isEmpty());
}

TEST(ClsSistema, StartsAProgramWithoutWaiting) {
    QTemporaryDir dir;
    const QString marca = dir.filePath(QStringLiteral("con blanco.txt"));
    ASSERT_TRUE(Sistema().EjecutarLinea(0, {}, QStringLiteral("touch \"") + marca + QLatin1Char('"'), {}, {}, 6));
    QDeadlineTimer limite(5000);
    while (!QFile::exists(marca) && !limite.hasExpired()) QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marca));

    EXPECT_FALSE(Sistema().EjecutarLinea(0, {}, QStringLiteral("/no/existe/programa"), {}, {}, 1));
    EXPECT_FALSE(Sistema().EjecutarLinea(0, {}, QStringLiteral("  "), {}, {}, 1));
}

TEST(ClsSistema, ProgramStartGivesAProcessIdOrError53) {
    EXPECT_GT(Sistema().IniciarProceso(QStringLiteral("true")), 0);
    try {
        Sistema().IniciarProceso(QStringLiteral("/no/existe/programa ; @server=x;"));
        ADD_FAILURE();
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), 53);
    }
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
