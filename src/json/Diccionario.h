#pragma once
// Keyed dictionary of JSON objects and script variables: text keys compared
// exactly (case-sensitive), items kept in the order their keys were added.
#include "json/Valor.h"

#include <QHash>
#include <QList>
#include <QString>

class Diccionario {
public:
    // Raises error 457 when the key is already there; nothing changes then.
    void Add(const QString& clave, const Valor& item);
    bool Exists(const QString& clave) const { return indice_.contains(clave); }
    int Count() const { return static_cast<int>(claves_.size()); }
    // The item of the key; Empty when the key is not there.
    Valor Item(const QString& clave) const;
    // Replaces the item of the key, or adds the key.
    void FijarItem(const QString& clave, const Valor& item);
    const QList<QString>& Keys() const { return claves_; }
    const QList<Valor>& Items() const { return items_; }

private:
    QList<QString> claves_;
    QList<Valor> items_;
    QHash<QString, int> indice_;
};
