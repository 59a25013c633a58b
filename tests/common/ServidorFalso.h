#pragma once
// A fake server backend that records the statements it gets, answers with
// chosen rows, loses its link and refuses to reopen on demand.
#include "platform/ado/Proveedores.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// A result table built by hand.
inline vq::ResultadoEjecucion Filas(const QStringList& columnas, const std::vector<std::vector<vq::Variant>>& filas) {
    vq::ResultadoEjecucion r;
    r.filas = std::make_shared<vq::Tabla>();
    for (const QString& c : columnas) r.filas->columnas.push_back({c, vq::tipo::kText, 50});
    for (const auto& f : filas) r.filas->AgregarFila(f);
    return r;
}

// What the fake server does and what it saw.
struct ServidorFalso {
    int aperturas = 0;            // backends asked for, opened or not
    int fallarAperturas = 0;      // the next n opens fail as an unreachable server; -1: every one
    int enlacesPerdidos = 0;      // the next n statements find the link gone
    std::vector<QString> sentencias;
    std::vector<vq::DestinoConexion> destinos;
    std::vector<vq::TablaEsquema> tablas;
    std::function<vq::ResultadoEjecucion(const QString&)> responder;  // default: no rows
};

class BackendFalso : public vq::Backend {
public:
    explicit BackendFalso(ServidorFalso& s) : s_(s) {}
    vq::ResultadoEjecucion Ejecutar(const QString& texto) override {
        s_.sentencias.push_back(texto);
        if (s_.enlacesPerdidos > 0) {
            --s_.enlacesPerdidos;
            throw vq::FalloProveedor::EnlacePerdido();
        }
        return s_.responder ? s_.responder(texto) : Filas({"X"}, {});
    }
    long IniciarTransaccion() override { s_.sentencias.push_back("<BEGIN>"); return 1; }
    void ConfirmarTransaccion() override { s_.sentencias.push_back("<COMMIT>"); }
    void DeshacerTransaccion() override { s_.sentencias.push_back("<ROLLBACK>"); }
    std::vector<vq::TablaEsquema> Tablas() override { return s_.tablas; }

private:
    ServidorFalso& s_;
};

// Installs the fake for a server engine while it lives.
class RegistroFalso {
public:
    RegistroFalso(ServidorFalso& s, vq::Motor motor = vq::Motor::SqlServer) : motor_(motor) {
        vq::RegistrarFabrica(motor, [&s](const vq::DestinoConexion& d) -> std::unique_ptr<vq::Backend> {
            ++s.aperturas;
            s.destinos.push_back(d);
            if (s.fallarAperturas != 0) {
                if (s.fallarAperturas > 0) --s.fallarAperturas;
                throw vq::FalloProveedor::Simple(vq::err::kEFail, 17, "08001",
                                                 "[DBNETLIB]El servidor no existe o se ha denegado el acceso.");
            }
            return std::make_unique<BackendFalso>(s);
        });
    }
    ~RegistroFalso() { vq::RegistrarFabrica(motor_, {}); }
    RegistroFalso(const RegistroFalso&) = delete;
    RegistroFalso& operator=(const RegistroFalso&) = delete;

private:
    vq::Motor motor_;
};
