#include "platform/ado/Recordset.h"

#include "platform/ado/Connection.h"
#include "platform/tipos/VbError.h"

namespace vq {

namespace {

const QString kFuente = QStringLiteral("vq.Recordset");

VbError SinRegistroActual() {
    return VbError(err::kBofEof,
                   QStringLiteral("BOF o EOF es True, o el registro actual se eliminó. La operación solicitada "
                                  "requiere un registro actual."),
                   kFuente);
}

}  // namespace

Recordset Recordset::Sobre(std::shared_ptr<const Tabla> tabla) {
    Recordset rs;
    rs.tabla_ = std::move(tabla);
    rs.abierto_ = true;
    rs.pos_ = rs.Filas() > 0 ? 0 : -1;
    return rs;
}

void Recordset::Open(const QString& source, Connection& connection, long cursorType, long lockType,
                     long options) {
    if (abierto_)
        throw VbError(err::kOpenObject,
                      QStringLiteral("No se permite realizar esta operación si el objeto está abierto."), kFuente);
    (void)options;
    Recordset r = connection.Consultar(source);
    if (r.abierto_) {
        tabla_ = std::move(r.tabla_);
        pos_ = r.pos_;
        abierto_ = true;
    }
    if (cursorType >= 0) cursorType_ = cursorType;
    if (lockType >= 0) lockType_ = lockType;
}

void Recordset::ExigirAbierto() const {
    if (!abierto_)
        throw VbError(err::kClosedObject,
                      QStringLiteral("No se permite realizar esta operación si el objeto está cerrado."), kFuente);
}

void Recordset::Close() {
    ExigirAbierto();
    abierto_ = false;
    tabla_.reset();
    pos_ = 0;
}

bool Recordset::Eof() const {
    ExigirAbierto();
    return Filas() == 0 || pos_ >= Filas();
}

bool Recordset::Bof() const {
    ExigirAbierto();
    return Filas() == 0 || pos_ < 0;
}

void Recordset::MoveFirst() {
    ExigirAbierto();
    if (Filas() == 0) throw SinRegistroActual();
    pos_ = 0;
}

void Recordset::MoveLast() {
    ExigirAbierto();
    if (Filas() == 0) throw SinRegistroActual();
    pos_ = Filas() - 1;
}

void Recordset::MoveNext() {
    if (Eof()) throw SinRegistroActual();
    ++pos_;
}

void Recordset::MovePrevious() {
    if (Bof()) throw SinRegistroActual();
    --pos_;
}

long Recordset::RecordCount() const {
    ExigirAbierto();
    return Filas();
}

long Recordset::AbsolutePosition() const {
    ExigirAbierto();
    if (Filas() == 0) return -1;
    if (pos_ < 0) return -2;
    if (pos_ >= Filas()) return -3;
    return pos_ + 1;
}

vq::Fields Recordset::Fields() const {
    ExigirAbierto();
    return vq::Fields(this);
}

const Tabla& Recordset::TablaAbierta() const {
    ExigirAbierto();
    return *tabla_;
}

std::shared_ptr<const Tabla> Recordset::TablaCompartida() const {
    ExigirAbierto();
    return tabla_;
}

long Recordset::FilaActual() const {
    if (Eof() || Bof()) throw SinRegistroActual();
    return pos_;
}

}  // namespace vq
