#include "json/Coleccion.h"

#include "platform/tipos/VbError.h"

const Valor& Coleccion::Item(int indice) const {
    if (indice < 1 || indice > Count()) throw vq::VbError(9, QStringLiteral("Subscript out of range"));
    return items_[indice - 1];
}
