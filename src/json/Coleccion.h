#pragma once
// Ordered collection of JSON arrays: items in the order added, numbered from 1.
#include "json/Valor.h"

#include <QList>

class Coleccion {
public:
    void Add(const Valor& item) { items_.append(item); }
    int Count() const { return static_cast<int>(items_.size()); }
    // Raises error 9 when the index is not between 1 and Count.
    const Valor& Item(int indice) const;
    QList<Valor>::const_iterator begin() const { return items_.cbegin(); }
    QList<Valor>::const_iterator end() const { return items_.cend(); }

private:
    QList<Valor> items_;
};
