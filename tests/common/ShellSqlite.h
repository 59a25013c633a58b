#pragma once
// The stock sqlite3 shell as another program on the file: a process of its own.
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace prueba {

// Runs the text on the file (waiting up to five seconds for another
// program's lock) and returns what it printed, one line per row; a failure
// fails the test.
inline QStringList ShellSqlite(const QString& archivo, const QString& sql) {
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    EXPECT_FALSE(shell.isEmpty()) << "falta el intérprete sqlite3";
    QProcess p;
    p.start(shell, {QStringLiteral("-bail"), QStringLiteral("-cmd"), QStringLiteral(".timeout 5000"), archivo});
    p.write(sql.toUtf8());
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString() << sql.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace prueba

// Runs a text on the file (BEGIN EXCLUSIVE, a read) and keeps the file open,
// with what the text left held, until it is released or destroyed.
class ShellAbierto {
public:
    // False (and the shell's errors in `error`) when the text did not run.
    bool Abrir(const QString& archivo, const QByteArray& sql) {
        shell_.start(QStandardPaths::findExecutable(QStringLiteral("sqlite3")), {archivo});
        if (!shell_.waitForStarted()) return false;
        shell_.write(sql + "\nSELECT 'hecho';\n");
        QByteArray salida;
        while (!salida.contains("hecho") && shell_.waitForReadyRead(10000)) salida += shell_.readAllStandardOutput();
        error = QString::fromUtf8(shell_.readAllStandardError());
        return salida.contains("hecho");
    }
    void Soltar() {
        if (shell_.state() == QProcess::NotRunning) return;
        shell_.closeWriteChannel();
        shell_.waitForFinished();
    }
    ~ShellAbierto() { Soltar(); }

    QString error;

private:
    QProcess shell_;
};
