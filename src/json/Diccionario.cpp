#include "json/Diccionario.h"

#include "platform/tipos/VbError.h"

void Diccionario::Add(const QString& clave, const Valor& item) {
    if (Exists(clave))
        throw vq::VbError(457, QStringLiteral("This key is already associated with an element of this collection"));
    indice_.insert(clave, Count());
    claves_.append(clave);
    items_.append(item);
}

Valor Diccionario::Item(const QString& clave) const {
    auto it = indice_.constFind(clave);
    return it == indice_.constEnd() ? Valor() : items_[*it];
}

void Diccionario::FijarItem(const QString& clave, const Valor& item) {
    auto it = indice_.constFind(clave);
    if (it == indice_.constEnd()) Add(clave, item);
    else items_[*it] = item;
}
