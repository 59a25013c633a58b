#include "platform/ado/Tabla.h"

#include <algorithm>

namespace vq {

namespace {

long LongitudDeclarada(const QString& d) {
    int a = d.indexOf(QLatin1Char('('));
    if (a < 0) return 0;
    int b = d.indexOf(QLatin1Char(')'), a);
    QString n = d.mid(a + 1, (b < 0 ? d.size() : b) - a - 1).section(QLatin1Char(','), 0, 0).trimmed();
    bool ok = false;
    long v = n.toLong(&ok);
    return ok && v > 0 ? v : 0;
}

}  // namespace

long TamanoFijo(int t) {
    switch (t) {
    case tipo::kInteger: return 4;
    case tipo::kDouble:
    case tipo::kCurrency: return 8;
    case tipo::kBoolean: return 2;
    case tipo::kNumeric: return 19;
    case tipo::kDate: return 16;
    default: return 0;
    }
}

bool TipoDeclarado(const QString& declarado, int& t, long& tamano) {
    const QString d = declarado.toUpper();
    if (d.trimmed().isEmpty()) return false;
    auto tiene = [&](const char* s) { return d.contains(QLatin1String(s)); };
    if (tiene("CHAR") || tiene("TEXT") || tiene("CLOB") || tiene("STRING")) {
        t = tipo::kText;
        tamano = LongitudDeclarada(d);
        return true;
    }
    if (tiene("BIT") || tiene("BOOL")) t = tipo::kBoolean;
    else if (tiene("MONEY") || tiene("CURRENCY")) t = tipo::kCurrency;
    else if (tiene("INT")) t = tipo::kInteger;
    else if (tiene("DATE") || tiene("TIME")) t = tipo::kDate;
    else if (tiene("REAL") || tiene("FLOA") || tiene("DOUB")) t = tipo::kDouble;
    else if (tiene("NUMERIC") || tiene("DECIMAL")) t = tipo::kNumeric;
    else if (tiene("BLOB") || tiene("BINARY") || tiene("IMAGE")) t = tipo::kBinary;
    else return false;
    tamano = TamanoFijo(t);
    return true;
}

int Tabla::ColumnaPorNombre(const QString& nombre) const {
    for (size_t i = 0; i < columnas.size(); ++i)
        if (columnas[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

namespace {

// Whole blocks of the results this thread ended, up to a few pages', their
// values still in them: they are destroyed when the next result takes the
// block, so the texts freed there are at once the memory of the texts it
// makes, instead of lying freed until an allocator's merge of every one.
thread_local bool reservaCerrada = false;  // trivially destroyed: readable while the thread ends
struct Reserva {
    std::vector<std::vector<Variant>> bloques;
    ~Reserva() { reservaCerrada = true; }
};
thread_local Reserva reserva;
constexpr size_t kBloquesReservados = 8;

}  // namespace

Tabla::~Tabla() {
    for (std::vector<Variant>& b : bloques_)
        if (!reservaCerrada && reserva.bloques.size() < kBloquesReservados && b.capacity() == kBloque)
            reserva.bloques.push_back(std::move(b));
}

std::vector<Variant> Tabla::BloqueNuevo(bool primero) {
    std::vector<Variant> b;
    if (!reservaCerrada && !reserva.bloques.empty()) {
        b = std::move(reserva.bloques.back());
        reserva.bloques.pop_back();
        b.clear();
    } else {
        b.reserve(primero ? 16 : kBloque);
    }
    return b;
}

void Tabla::Agregar(Variant v) {
    if (bloques_.empty() || bloques_.back().size() == kBloque) bloques_.push_back(BloqueNuevo(bloques_.empty()));
    std::vector<Variant>& b = bloques_.back();
    // The first block grows as a result of a few rows needs (fourfold: a
    // page's values are moved a few times, not ten); the others come whole.
    if (b.size() == b.capacity()) b.reserve(std::min(4 * b.capacity(), kBloque));
    b.push_back(std::move(v));
}

void Tabla::AgregarFila(std::vector<Variant> fila) {
    fila.resize(columnas.size());
    for (auto& v : fila) Agregar(std::move(v));
    ++filas;
}

}  // namespace vq
