#pragma once
// The stock sqlite3 shell as another program holding a file: a process of its
// own that runs a text on the file (BEGIN EXCLUSIVE, a read) and keeps the file
// open, with what the text left held, until it is released or destroyed.
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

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
