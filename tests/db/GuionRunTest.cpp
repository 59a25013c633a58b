// The ./run script preparing the demo databases in a data folder it cannot
// write: one Spanish line saying what failed and where, status 1, and
// nothing left behind. The script runs from a copy of the tree whose build
// step does nothing and which has no program built.
#include "common/Montaje.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct Salida {
    int codigo = -1;
    QString salida, errores;
};

class GuionRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/run"), raiz.filePath("run")));
        ASSERT_TRUE(QFile::link(QStringLiteral(VQ_SOURCE_DIR "/db"), raiz.filePath("db")));
        ASSERT_TRUE(QDir(raiz.path()).mkpath("tools"));
        QFile preparar(raiz.filePath("tools/preparar.sh"));
        ASSERT_TRUE(preparar.open(QIODevice::WriteOnly));
        preparar.write("#!/bin/sh\nexit 0\n");
        preparar.setPermissions(preparar.permissions() | QFile::ExeOwner);
    }

    Salida Correr(const QString& datos) const {
        QProcess p;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("VI000VE_DATA", datos);
        p.setProcessEnvironment(entorno);
        p.start("bash", {raiz.filePath("run")});
        p.waitForFinished(60000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    // The script fails: status 1, one line on the error output that starts
    // with motivo and names the data folder, and the folder left empty.
    void FallaEnUnaLinea(const QString& datos, const char* motivo, const QString& carpeta) const {
        const Salida s = Correr(datos);
        EXPECT_EQ(s.codigo, 1);
        EXPECT_EQ(s.salida, "");
        EXPECT_EQ(s.errores.count('\n'), 1) << s.errores.toStdString();
        EXPECT_TRUE(s.errores.startsWith(motivo)) << s.errores.toStdString();
        EXPECT_TRUE(s.errores.contains(datos)) << "says where";
        const QStringList quedan = QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        EXPECT_TRUE(quedan.isEmpty()) << quedan.join(", ").toStdString();
    }

    QTemporaryDir raiz;
};

TEST_F(GuionRun, AFolderThatCannotBeWrittenGivesOneSpanishLineAndLeavesNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    struct Caso {
        const char* nombre;
        const char* opciones;
        const char* punto;       // the mounted folder
        const char* subcarpeta;  // the data folder inside the mount
        const char* motivo;
    };
    const Caso casos[] = {
        {"a full disk", "size=64k", "montaje", "", "No se pudo crear la base de datos DEMO.sqlite: el disco de la carpeta "},
        {"a read-only folder", "ro,size=1m", "montaje", "", "No se pudo crear la base de datos DEMO.sqlite: la carpeta "},
        {"a folder that cannot be made", "ro,size=1m", "montaje", "/datos", "No se pudo crear la carpeta de datos "},
        // The engine's words decide, not a word of the path in its message.
        {"a read-only folder named full", "ro,size=1m", "disk-full", "",
         "No se pudo crear la base de datos DEMO.sqlite: la carpeta "},
        {"a full disk in a folder named readonly", "size=64k", "readonly", "",
         "No se pudo crear la base de datos DEMO.sqlite: el disco de la carpeta "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString punto = raiz.filePath(c.punto);
        const Montaje montaje(punto, c.opciones);
        if (!montaje.Montado()) GTEST_SKIP() << "no small file system can be mounted here";
        const QString datos = punto + c.subcarpeta;
        FallaEnUnaLinea(datos, c.motivo, punto);
    }
}

// Where no file system can be mounted: a folder its owner may not write to.
TEST_F(GuionRun, AFolderWithoutWritePermissionGivesOneSpanishLine) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    const QString datos = raiz.filePath("datos");
    ASSERT_TRUE(QDir().mkpath(datos));
    QFile::setPermissions(datos, QFile::ReadOwner | QFile::ExeOwner);
    FallaEnUnaLinea(datos, "No se pudo crear la base de datos DEMO.sqlite: la carpeta ", datos);
    QFile::setPermissions(datos, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(GuionRun, AWritableFolderGetsBothDatabasesWhole) {
    const QString datos = raiz.filePath("datos");
    const Salida s = Correr(datos);
    EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
    EXPECT_EQ(s.errores, "");
    EXPECT_EQ(QDir(datos).entryList(QDir::Files), QStringList({"DEMO.sqlite", "KT_RESUMENDIARI.sqlite"}));
    EXPECT_EQ(Correr(datos).salida.count("Base de datos creada"), 0) << "made once";
}

}  // namespace
