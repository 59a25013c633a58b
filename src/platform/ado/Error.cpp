#include "platform/ado/Error.h"

namespace vq {

const Error& Errors::Item(long index) const {
    if (index < 0 || index >= Count())
        throw VbError(err::kItemNotFound,
                      QStringLiteral("No se encontró el elemento en la colección correspondiente al nombre o al "
                                     "ordinal solicitado."),
                      QStringLiteral("vq.Errors"));
    return items_[static_cast<size_t>(index)];
}

FalloProveedor FalloProveedor::Simple(long number, long nativeError, const QString& sqlState,
                                      const QString& description, const QString& source) {
    return FalloProveedor(number, {Error(number, description, sqlState, nativeError, source)});
}

FalloProveedor FalloProveedor::EnlacePerdido(const QString& source) {
    return Simple(err::kEFail, err::kLinkLost, QStringLiteral("08S01"),
                  QStringLiteral("Error general de red: se perdió la comunicación con el servidor de base de datos."),
                  source);
}

bool FalloProveedor::EsEnlacePerdido() const {
    return !errors_.empty() && errors_.front().NativeError() == err::kLinkLost;
}

const char* FalloProveedor::what() const noexcept {
    if (what_.empty()) what_ = errors_.empty() ? std::string("error del proveedor")
                                                : errors_.front().Description().toStdString();
    return what_.c_str();
}

}  // namespace vq
