#pragma once
// A value read from JSON text: Empty, Null, Boolean, an exact decimal number,
// text, or a reference to a keyed dictionary (object) or an ordered
// collection (array). Containers are shared like object references.
#include "json/Decimal28.h"

#include <QString>
#include <memory>
#include <variant>

class Diccionario;
class Coleccion;

enum class TipoValor { Empty, Null, Boolean, Decimal, Texto, Diccionario, Coleccion };

class Valor {
public:
    Valor() = default;  // Empty
    Valor(bool b) : v_(b) {}
    Valor(int) = delete;  // numbers are Decimal28, never a silent Boolean
    Valor(const Decimal28& d) : v_(d) {}
    Valor(const QString& s) : v_(s) {}
    Valor(const char* s) : v_(QString::fromUtf8(s)) {}
    Valor(std::shared_ptr<Diccionario> d) : v_(std::move(d)) {}
    Valor(std::shared_ptr<Coleccion> c) : v_(std::move(c)) {}
    static Valor Null() { Valor v; v.v_ = NullTag{}; return v; }

    TipoValor Tipo() const { return static_cast<TipoValor>(v_.index()); }
    bool EsObjeto() const { return Tipo() == TipoValor::Diccionario || Tipo() == TipoValor::Coleccion; }

    // Accessors for the held alternative; callers check Tipo() first.
    bool Booleano() const { return std::get<bool>(v_); }
    const Decimal28& Numero() const { return std::get<Decimal28>(v_); }
    const QString& Texto() const { return std::get<QString>(v_); }
    const std::shared_ptr<Diccionario>& ComoDiccionario() const { return std::get<5>(v_); }
    const std::shared_ptr<Coleccion>& ComoColeccion() const { return std::get<6>(v_); }

    // Text of a scalar as a script shows it: "" for Empty, "null", "true" or
    // "false", the number with "." as decimal point, the text itself.
    // Raises error 13 for a dictionary or collection.
    QString TextoEscalar() const;

    // Same alternative and same content; containers compare by reference.
    bool operator==(const Valor& o) const { return v_ == o.v_; }

private:
    struct NullTag { bool operator==(const NullTag&) const = default; };
    std::variant<std::monostate, NullTag, bool, Decimal28, QString,
                 std::shared_ptr<Diccionario>, std::shared_ptr<Coleccion>> v_;
};
