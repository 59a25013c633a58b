#include "platform/suite/Pasos.h"

namespace vq {

Flujo Flujo::DeRespuesta(int respuesta) {
    switch (respuesta) {
    case 4: return Reintentar();
    case 5: return Seguir();
    default: return Salir();
    }
}

FinRutina EjecutarPasosCon(const Manejador& manejar, const std::vector<Paso>& pasos) {
    size_t i = 0;
    int intentos = 0;  // failures in a row of step i
    while (i < pasos.size()) {
        Flujo f = Flujo::Seguir();
        try {
            f = pasos[i]();
            intentos = 0;
        } catch (const VbError& e) {
            f = manejar(Fallo{i, e, ++intentos});
            if (f.tipo() == Flujo::Tipo::Salir) return FinRutina::Abandonada;
        }
        switch (f.tipo()) {
        case Flujo::Tipo::Seguir: ++i; intentos = 0; break;
        case Flujo::Tipo::Reintentar: break;
        case Flujo::Tipo::Salir: return FinRutina::Salida;
        case Flujo::Tipo::IrA: i = f.paso(); intentos = 0; break;
        }
    }
    return FinRutina::Completa;
}

}  // namespace vq
