#pragma once
// Sets (or, with a null value, removes) an environment variable for the
// length of a test.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

class VariableEntorno {
public:
    VariableEntorno(const char* nombre, const QString& valor)
        : nombre_(nombre), habia_(qEnvironmentVariableIsSet(nombre)), antes_(qgetenv(nombre)) {
        if (valor.isNull()) qunsetenv(nombre);
        else qputenv(nombre, valor.toLocal8Bit());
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
