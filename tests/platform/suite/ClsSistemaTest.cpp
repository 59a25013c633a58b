// Machine facts and program start.
#include "platform/suite/ClsSistema.h"

#include "common/OperadorPrueba.h"
#include "platform/tipos/VbError.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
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

// A web address or a document is handed to the operator port, which opens
// it with the desktop's program; a program file is started, not opened.
TEST(ClsSistema, AddressesAndDocumentsAreOpenedThroughTheOperatorPort) {
    QTemporaryDir dir;
    const QString documento = dir.filePath(QStringLiteral("Remito de Peñaflor (O'Higgins).pdf"));
    const QString programa = dir.filePath(QStringLiteral("marcar año.sh"));
    const QString marca = dir.filePath(QStringLiteral("marca"));
    QFile d(documento), p(programa);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly) && p.open(QIODevice::WriteOnly));
    d.write("%PDF-1.4\n");
    p.write("#!/bin/sh\ntouch \"$1\"\n");
    p.setPermissions(p.permissions() | QFileDevice::ExeOwner);
    d.close();
    p.close();

    OperadorPrueba op;
    const struct {
        QString linea;
        QString abierto;
    } casos[] = {
        {QStringLiteral("https://intranet.deposito.com.ar/ayuda?tema=lotes"),
         QStringLiteral("https://intranet.deposito.com.ar/ayuda?tema=lotes")},
        {QStringLiteral("www.deposito.com.ar"), QStringLiteral("http://www.deposito.com.ar")},
        {QStringLiteral("mailto:compras@deposito.com.ar"), QStringLiteral("mailto:compras@deposito.com.ar")},
        {QLatin1Char('"') + documento + QLatin1Char('"'), QUrl::fromLocalFile(documento).toString()},
    };
    for (const auto& c : casos) {
        EXPECT_TRUE(Sistema().EjecutarLinea(0, {}, c.linea, {}, {}, 1)) << c.linea.toStdString();
        ASSERT_FALSE(op->Documentos().empty());
        EXPECT_EQ(op->Documentos().back().toString(), c.abierto);
    }
    ASSERT_TRUE(Sistema().EjecutarLinea(0, {}, QLatin1Char('"') + programa + QLatin1Char('"'),
                                        QLatin1Char('"') + marca + QLatin1Char('"'), {}, 1));
    QDeadlineTimer limite(5000);
    while (!QFile::exists(marca) && !limite.hasExpired()) QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marca));
    EXPECT_EQ(op->Documentos().size(), std::size(casos));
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
