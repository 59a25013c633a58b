#pragma once
// Workstations as processes of their own on one embedded database: the test
// program runs itself again as a child on one of its tests (--gtest_filter),
// with the data folder, a temporary folder and the test's own variables in
// its environment. The child test skips itself when its variable is missing,
// so it does nothing when CTest runs it on its own. Every wait is bounded.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>
#include <memory>
#include <utility>
#include <vector>

namespace estaciones {

using Variables = std::vector<std::pair<QString, QString>>;

// Starts the child. Its output goes to the file `salida` when one is given
// (a long run would otherwise fill the pipe and stop the child), else it is
// kept for readAll().
inline std::unique_ptr<QProcess> Iniciar(const QString& carpetaDatos, const QString& temporal, const QString& filtro,
                                         const Variables& variables, const QString& salida = {}) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VI000VE_DATA", carpetaDatos);
    env.insert("TEMP", temporal);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const auto& [nombre, valor] : variables) env.insert(nombre, valor);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    if (!salida.isEmpty()) p->setStandardOutputFile(salida, QIODevice::Append);
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
    return p;
}

// Waits up to `ms` for a file another process creates.
inline bool EsperarArchivo(const QString& archivo, int ms) {
    QElapsedTimer reloj;
    reloj.start();
    while (!QFile::exists(archivo) && reloj.elapsed() < ms) QThread::msleep(10);
    return QFile::exists(archivo);
}

// Waits up to `ms` for the child to end by itself; one still running then is
// killed, so no child outlives the test. True when it ended with code 0.
inline bool Terminar(QProcess& p, int ms) {
    if (p.state() != QProcess::NotRunning && !p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished(5000);
        return false;
    }
    return p.error() != QProcess::FailedToStart && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace estaciones
