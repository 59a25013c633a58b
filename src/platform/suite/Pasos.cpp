#include "platform/suite/Pasos.h"

#include <stdexcept>
#include <string>

namespace vq {

Flujo Flujo::DeRespuesta(int respuesta) {
    switch (respuesta) {
    case 4: return Reintentar();
    case 5: return Seguir();
    default: return Salir();
    }
}

size_t PosicionDe(const std::vector<Paso>& pasos, Marca marca) {
    for (size_t i = 0; i < pasos.size(); ++i)
        if (pasos[i].marca() == marca) return i;
    throw std::logic_error("no step named " + std::string(marca.nombre));
}

bool Fallo::En(Marca marca) const { return rutina && paso == PosicionDe(*rutina, marca); }

bool Fallo::Antes(Marca marca) const { return rutina && paso < PosicionDe(*rutina, marca); }

namespace {

size_t Destino(const std::vector<Paso>& pasos, const Flujo& f) {
    return f.marca() == Marca{} ? f.paso() : PosicionDe(pasos, f.marca());
}

}  // namespace

FinRutina EjecutarPasosCon(const Manejador& manejar, const std::vector<Paso>& pasos) {
    size_t i = 0;
    int intentos = 0;  // failures in a row of step i
    while (i < pasos.size()) {
        Flujo f = Flujo::Seguir();
        try {
            f = pasos[i]();
            intentos = 0;
        } catch (const VbError& e) {
            f = manejar(Fallo{i, e, ++intentos, &pasos});
            if (f.tipo() == Flujo::Tipo::Salir) return FinRutina::Abandonada;
        }
        switch (f.tipo()) {
        case Flujo::Tipo::Seguir: ++i; intentos = 0; break;
        case Flujo::Tipo::Reintentar: break;
        case Flujo::Tipo::Salir: return FinRutina::Salida;
        case Flujo::Tipo::IrA: i = Destino(pasos, f); intentos = 0; break;
        }
    }
    return FinRutina::Completa;
}

}  // namespace vq
