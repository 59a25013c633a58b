#pragma once
// A column of a recordset and its value on the recordset's current row.
// Field and Fields are views: they read the recordset they came from, so
// they must not outlive it.
#include "platform/tipos/Variant.h"

#include <QString>

namespace vq {

class Recordset;

class Field {
public:
    Field(const Recordset* rs, int index) : rs_(rs), index_(index) {}
    const QString& Name() const;
    int Type() const;          // ADO type code (202 text, 135 date, 3 integer, ...)
    long DefinedSize() const;
    Variant Value() const;     // Null-aware; no current row raises 3021

private:
    const Recordset* rs_;
    int index_;
};

class Fields {
public:
    explicit Fields(const Recordset* rs) : rs_(rs) {}
    long Count() const;
    Field Item(int index) const;            // out of range raises 3265
    Field Item(const QString& name) const;  // case ignored; unknown raises 3265
    Field Item(const char* name) const { return Item(QString::fromUtf8(name)); }
    Field operator[](int index) const { return Item(index); }
    Field operator[](const QString& name) const { return Item(name); }
    Field operator[](const char* name) const { return Item(name); }

private:
    const Recordset* rs_;
};

}  // namespace vq
