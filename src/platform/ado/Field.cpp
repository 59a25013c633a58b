#include "platform/ado/Field.h"

#include "platform/ado/Fechas.h"
#include "platform/ado/Recordset.h"
#include "platform/tipos/VbError.h"

namespace vq {

namespace {

VbError NoEncontrado(const QString& que) {
    return VbError(err::kItemNotFound,
                   QStringLiteral("No se encontró el elemento en la colección correspondiente al nombre o al "
                                  "ordinal solicitado (%1).").arg(que),
                   QStringLiteral("vq.Fields"));
}

}  // namespace

const QString& Field::Name() const { return rs_->TablaAbierta().columnas[static_cast<size_t>(index_)].nombre; }
int Field::Type() const { return rs_->TablaAbierta().columnas[static_cast<size_t>(index_)].tipo; }
long Field::DefinedSize() const { return rs_->TablaAbierta().columnas[static_cast<size_t>(index_)].tamano; }

Variant Field::Value() const {
    const Tabla& t = rs_->TablaAbierta();
    const Variant& v = t.Valor(rs_->FilaActual(), index_);
    return t.columnas[static_cast<size_t>(index_)].fechaEnTexto ? ValorFecha(v) : v;
}

long Fields::Count() const { return static_cast<long>(rs_->TablaAbierta().columnas.size()); }

Field Fields::Item(int index) const {
    if (index < 0 || index >= Count()) throw NoEncontrado(QString::number(index));
    return Field(rs_, index);
}

Field Fields::Item(const QString& name) const {
    int i = rs_->TablaAbierta().ColumnaPorNombre(name.trimmed());
    if (i < 0) throw NoEncontrado(QStringLiteral("campo '%1'").arg(name));
    return Field(rs_, i);
}

}  // namespace vq
