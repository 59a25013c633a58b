#include "json/Valor.h"

#include "platform/tipos/VbError.h"

QString Valor::TextoEscalar() const {
    switch (Tipo()) {
    case TipoValor::Empty: return {};
    case TipoValor::Null: return QStringLiteral("null");
    case TipoValor::Boolean: return Booleano() ? QStringLiteral("true") : QStringLiteral("false");
    case TipoValor::Decimal: return Numero().Texto();
    case TipoValor::Texto: return Texto();
    default: throw vq::VbError(vq::err::kTypeMismatch, QStringLiteral("Type mismatch"));
    }
}
