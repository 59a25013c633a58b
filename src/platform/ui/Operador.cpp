/*
 * Keeps the installed operator port and the program title in function-local statics, so each is
 * created on first use. UI() throws std::logic_error until InstalarOperador has put a port in
 * place.
 */
#include "platform/ui/Operador.h"

#include "platform/tipos/VbError.h"

#include <QCoreApplication>
#include <stdexcept>

namespace vq {

namespace {

std::unique_ptr<Operador>& Instalado() {
    static std::unique_ptr<Operador> operador;
    return operador;
}

QString& Titulo() {
    static QString titulo;
    return titulo;
}

}  // namespace

Operador& UI() {
    auto& op = Instalado();
    if (!op) throw std::logic_error("no operator port installed: main() installs one before any window");
    return *op;
}

std::unique_ptr<Operador> InstalarOperador(std::unique_ptr<Operador> nuevo) {
    // Moving the old port out first hands it back to the caller, who may install it again later.
    auto anterior = std::move(Instalado());
    Instalado() = std::move(nuevo);
    return anterior;
}

const QString& TituloPrograma() {
    // Until the program sets one, the application's name stands in (as App.Title
    // defaults to the project name).
    if (Titulo().isEmpty()) {
        // The application name is copied into this static on every call, so the returned reference
        // stays valid after the call returns.
        static QString nombre;
        nombre = QCoreApplication::applicationName();
        return nombre;
    }
    return Titulo();
}

void FijarTituloPrograma(const QString& titulo) { Titulo() = titulo; }

void TerminarPrograma(int codigo) { throw FinPrograma(codigo); }

}  // namespace vq
