#include "exits/Cantidad.h"

#include "platform/tipos/Variant.h"
#include "platform/suite/ClsUtil.h"

std::optional<int64_t> LeerCantidad(const QString& texto) {
    int64_t v = 0;
    if (vq::LeerFijo(texto.trimmed(), 4, v) != vq::LecturaNumero::Numero) return std::nullopt;
    return v;
}

QString TextoCantidad(int64_t cantidad) { return vq::MonedaATexto(cantidad); }
