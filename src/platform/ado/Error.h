#pragma once
// The connection's error list: what the provider reported for the last
// operation, in the order it reported it. Cleared at each Open/Execute.
#include "platform/tipos/VbError.h"

#include <QString>
#include <exception>
#include <vector>

namespace vq {

class Error {
public:
    Error(long number, QString description, QString sqlState, long nativeError, QString source)
        : number_(number), description_(std::move(description)), sqlState_(std::move(sqlState)),
          nativeError_(nativeError), source_(std::move(source)) {}

    long Number() const { return number_; }             // OLE DB result (HRESULT)
    const QString& Description() const { return description_; }
    const QString& SQLState() const { return sqlState_; }
    long NativeError() const { return nativeError_; }   // the server's own error number
    const QString& Source() const { return source_; }

private:
    long number_;
    QString description_;
    QString sqlState_;
    long nativeError_;
    QString source_;
};

class Errors {
public:
    long Count() const { return static_cast<long>(items_.size()); }
    const Error& Item(long index) const;  // out of range raises 3265
    const Error& operator[](long index) const { return Item(index); }
    void Clear() { items_.clear(); }
    void Add(Error e) { items_.push_back(std::move(e)); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Error> items_;
};

// A failure reported by a backend: the errors for the list and the number
// raised to the caller. Backends (and fakes in tests) throw this; the
// connection files the errors and raises a VbError.
class FalloProveedor : public std::exception {
public:
    FalloProveedor(long number, std::vector<Error> errors) : number_(number), errors_(std::move(errors)) {}
    // One error whose Number is the raised number.
    static FalloProveedor Simple(long number, long nativeError, const QString& sqlState, const QString& description,
                                 const QString& source = QStringLiteral("vq.Proveedor"));
    // The link to the server is gone (general network error).
    static FalloProveedor EnlacePerdido(const QString& source = QStringLiteral("vq.Proveedor"));

    long Number() const { return number_; }
    const std::vector<Error>& Errores() const { return errors_; }
    bool EsEnlacePerdido() const;
    const char* what() const noexcept override;

private:
    long number_;
    std::vector<Error> errors_;
    mutable std::string what_;
};

}  // namespace vq
