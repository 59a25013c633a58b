#include "data/DialogoConexion.h"

namespace {

std::unique_ptr<DialogoConexion>& Instalado() {
    static std::unique_ptr<DialogoConexion> dialogo;
    return dialogo;
}

}  // namespace

DialogoConexion* DialogoConexionInstalado() { return Instalado().get(); }

std::unique_ptr<DialogoConexion> InstalarDialogoConexion(std::unique_ptr<DialogoConexion> nuevo) {
    auto anterior = std::move(Instalado());
    Instalado() = std::move(nuevo);
    return anterior;
}
