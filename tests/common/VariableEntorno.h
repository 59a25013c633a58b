#pragma once
// Sets (or, with a null value, removes) an environment variable while it
// lives, and puts back what was there before.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

class VariableEntorno {
public:
    VariableEntorno(const char* nombre, const QString& valor)
        : nombre_(nombre), habia_(qEnvironmentVariableIsSet(nombre)), antes_(qgetenv(nombre)) {
        if (valor.isNull()) qunsetenv(nombre);
        else qputenv(nombre, QFile::encodeName(valor));
    }
    ~VariableEntorno() {
        if (habia_) qputenv(nombre_, antes_);
        else qunsetenv(nombre_);
    }
    VariableEntorno(const VariableEntorno&) = delete;
    VariableEntorno& operator=(const VariableEntorno&) = delete;

private:
    const char* nombre_;
    bool habia_;
    QByteArray antes_;
};
