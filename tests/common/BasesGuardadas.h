#pragma once
// The large databases of the cost bounds, built once and kept beside the test
// program (folder "bases"), each named by a digest of all that makes it: the
// schema, the script and the engine's version. Every bound runs in a process
// of its own, and building a million movements takes far longer than the
// bound's measurements; a test works on a copy of its own, never on the kept
// file, and a change of the schema or the script builds a new one.
#include "common/BaseDemo.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

// Fills a database made with only the schema (BaseDemo::Contenido::SoloEsquema)
// as running `script` on it does.
inline void CargarGuardada(BaseDemo& base, const QString& script) {
    const QByteArray clave =
        QCryptographicHash::hash((BaseDemo::Script("schema.sql") + script + sqlite3_libversion()).toUtf8(),
                                 QCryptographicHash::Sha1)
            .toHex();
    const QString carpeta = QCoreApplication::applicationDirPath() + "/bases";
    const QString guardada = carpeta + "/" + QString::fromLatin1(clave) + ".sqlite";
    if (QFile::exists(guardada)) {
        QFile::remove(base.Archivo());
        if (!QFile::copy(guardada, base.Archivo()))
            throw std::runtime_error("no se copia " + guardada.toStdString());
        return;
    }
    base.Ejecutar(script);
    // Kept whole or not at all: a copy cut short is never found under its name.
    const QString parcial = guardada + ".parcial";
    QDir().mkpath(carpeta);
    QFile::remove(parcial);
    if (!QFile::copy(base.Archivo(), parcial) || !QFile::rename(parcial, guardada)) QFile::remove(parcial);
}
