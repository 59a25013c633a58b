#include "platform/ado/Tabla.h"

#include <algorithm>
#include <cstring>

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
template <class B>
struct Reserva {
    std::vector<B> bloques;
    ~Reserva() { reservaCerrada = true; }
};
thread_local Reserva<std::vector<Variant>> reservaValores;
thread_local Reserva<std::vector<uint64_t>> reservaTextos;
constexpr size_t kBloquesReservados = 8;

// The UTF-16 length of valid UTF-8 text: a unit for each character, two for
// one beyond the basic plane; -1 for bytes that are not valid UTF-8 (another
// program's Windows-1252, a sequence cut short): such a text is made a QString
// at once, so its length and width are those of the value read.
qsizetype LargoUtf16(const char* texto, size_t n) {
    const auto* p = reinterpret_cast<const unsigned char*>(texto);
    qsizetype largo = 0;
    size_t i = 0;
    while (i < n) {
        for (uint64_t ocho; i + 8 <= n; i += 8, largo += 8) {  // ASCII eight bytes at a time
            std::memcpy(&ocho, p + i, 8);
            if (ocho & 0x8080808080808080ull) break;
        }
        if (i == n) break;
        const unsigned b = p[i];
        if (b < 0x80) {
            ++i, ++largo;
            continue;
        }
        const size_t extra = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 0;
        if (extra == 0 || n - i <= extra) return -1;
        uint32_t c = b & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return -1;
            c = c << 6 | (p[i + k] & 0x3F);
        }
        const bool corta = (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);  // overlong
        if (corta || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return -1;
        largo += extra == 3 ? 2 : 1;
        i += extra + 1;
    }
    return largo;
}

// What a result dropped may leave in the reserve: its blocks, but no text
// still held by them (a long one, one that is not UTF-8), so the reserve holds
// a few blocks' bytes whatever the results were.
void SoltarTextos(std::vector<Variant>& valores) {
    for (Variant& v : valores)
        if (v.SiTexto()) v = Variant();
}

}  // namespace

Tabla::~Tabla() {
    for (Bloque& b : bloques_) {
        if (reservaCerrada || reservaValores.bloques.size() >= kBloquesReservados || b.valores.capacity() != kBloque ||
            b.textos.capacity() != kBloque)
            continue;
        SoltarTextos(b.valores);
        reservaValores.bloques.push_back(std::move(b.valores));
        reservaTextos.bloques.push_back(std::move(b.textos));
    }
}

Tabla::Bloque Tabla::BloqueNuevo(bool primero) {
    Bloque b;
    if (!reservaCerrada && !reservaValores.bloques.empty()) {
        b.valores = std::move(reservaValores.bloques.back());
        b.textos = std::move(reservaTextos.bloques.back());
        reservaValores.bloques.pop_back();
        reservaTextos.bloques.pop_back();
        b.valores.clear();
        b.textos.clear();
    } else {
        b.valores.reserve(primero ? 16 : kBloque);
        b.textos.reserve(primero ? 16 : kBloque);
    }
    return b;
}

Tabla::Bloque& Tabla::Siguiente() {
    if (bloques_.empty() || bloques_.back().valores.size() == kBloque) bloques_.push_back(BloqueNuevo(bloques_.empty()));
    Bloque& b = bloques_.back();
    // The first block grows as a result of a few rows needs (fourfold: a
    // page's values are moved a few times, not ten); the others come whole.
    if (b.valores.size() == b.valores.capacity()) {
        const size_t n = std::min(4 * b.valores.capacity(), kBloque);
        b.valores.reserve(n);
        b.textos.reserve(n);
    }
    return b;
}

void Tabla::Agregar(Variant v) {
    Bloque& b = Siguiente();
    b.valores.push_back(std::move(v));
    b.textos.push_back(0);
}

void Tabla::AgregarTexto(const char* utf8, size_t bytes) {
    const uint64_t inicio = utf8_.size();
    // Its length measured while its bytes are at hand: a page's widths read it.
    const qsizetype largo = bytes > kLargoMaximo ? -1 : LargoUtf16(utf8, bytes);
    if (largo < 0 || inicio >= 0xFFFFFFFFu)  // long or not UTF-8, or past what a place can say
        return Agregar(Variant(QString::fromUtf8(utf8, static_cast<qsizetype>(bytes))));
    utf8_.append(utf8, bytes);
    Bloque& b = Siguiente();
    b.valores.emplace_back();
    b.textos.push_back((inicio + 1) << 32 | static_cast<uint64_t>(bytes) << 16 | static_cast<uint64_t>(largo));
}

void Tabla::AgregarIgual(long fila, int col) {
    const size_t i = Indice(fila, col);
    const Bloque& origen = bloques_[i / kBloque];
    const Variant v = origen.valores[i % kBloque];
    const uint64_t t = origen.textos[i % kBloque];
    Bloque& b = Siguiente();  // may move the blocks: the value was copied first
    b.valores.push_back(v);
    b.textos.push_back(t);
}

qsizetype Tabla::LargoTexto(long fila, int col, bool soloTextos) const {
    const size_t i = Indice(fila, col);
    const Bloque& b = bloques_[i / kBloque];
    if (const uint64_t t = b.textos[i % kBloque]) return static_cast<qsizetype>(t & kLargoMaximo);
    const Variant& v = b.valores[i % kBloque];
    if (soloTextos && !v.SiTexto()) return -1;
    return v.LargoTexto();
}

void Tabla::AgregarFila(std::vector<Variant> fila) {
    fila.resize(columnas.size());
    for (auto& v : fila) Agregar(std::move(v));
    ++filas;
}

}  // namespace vq
