#include "platform/ado/sqlite/LecturaFilas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <sqlite3.h>

namespace vq::sqlite {

namespace {

// A text value goes into the table as its UTF-8 bytes (dates are read when
// asked for). False for any other value.
bool LeerTexto(sqlite3_value* v, Lectura& l, Tabla& t, int c) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) return false;
    // A UTF-8 file's text as its bytes: read as text, a value not ended by a
    // zero in the page would be copied first.
    const void* bytes = l.utf8 ? sqlite3_value_blob(v) : sqlite3_value_text(v);
    const char* p = bytes ? static_cast<const char*>(bytes) : "";  // an empty text has no bytes
    const size_t n = static_cast<size_t>(sqlite3_value_bytes(v));
    // The last byte first: a column of different values (codes, names,
    // dates) mostly differs there, and needs no call to compare.
    if (l.fila >= 0 && l.ultimoTexto.size() == n && (n == 0 || l.ultimoTexto[n - 1] == p[n - 1]) &&
        std::memcmp(l.ultimoTexto.data(), p, n) == 0) {
        t.AgregarIgual(l.fila, c);
        return true;
    }
    l.ultimoTexto.assign(p, n);
    l.fila = t.filas;
    t.AgregarTexto(p, n);
    return true;
}

// One call into the statement per value; its own accessors take no lock.
// The value is used at once, on the connection's only thread.
Variant LeerValor(sqlite3_value* v, const Lectura& l) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return Variant::Null();
    case SQLITE_INTEGER: {
        const long long i = sqlite3_value_int64(v);
        switch (l.tipo) {
        case tipo::kBoolean: return Variant(i != 0);
        case tipo::kCurrency: return Variant::FromCurrency(i * 10000);
        case tipo::kDouble:
        case tipo::kNumeric: return Variant(static_cast<double>(i));
        default: return Variant(i);
        }
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        if (l.tipo == tipo::kCurrency) {
            // The limits of money are no doubles: the nearest ones lie past
            // them, where the conversion would wrap the sign round.
            const double x = d * 10000.0;
            if (x >= 9.2233720368547758e18) return Variant::FromCurrency(std::numeric_limits<int64_t>::max());
            if (x <= -9.2233720368547758e18) return Variant::FromCurrency(std::numeric_limits<int64_t>::min());
            return Variant::FromCurrency(std::llround(x));
        }
        if (l.tipo == tipo::kBoolean) return Variant(d != 0);
        return Variant(d);
    }
    default: {  // blob: kept byte for byte
        const char* p = static_cast<const char*>(sqlite3_value_blob(v));
        return Variant(QString::fromLatin1(p, sqlite3_value_bytes(v)));
    }
    }
}

int TipoDeValor(const Variant& v) {
    switch (v.Type()) {
    case VarType::Long: return tipo::kInteger;
    case VarType::Double: return tipo::kDouble;
    case VarType::Boolean: return tipo::kBoolean;
    case VarType::Currency: return tipo::kCurrency;
    case VarType::Date: return tipo::kDate;
    default: return tipo::kText;
    }
}

}  // namespace

void CompletarColumnas(Tabla& t, const std::vector<Lectura>& lecturas) {
    const size_t nc = t.columnas.size();
    for (size_t c = 0; c < nc; ++c) {
        Columna& col = t.columnas[c];
        if (lecturas[c].tipo == 0) {
            for (long f = 0; f < t.filas; ++f) {
                const Variant& v = t.Valor(f, static_cast<int>(c));
                if (!v.IsNull()) {
                    col.tipo = TipoDeValor(v);
                    break;
                }
            }
            col.tamano = TamanoFijo(col.tipo);
        }
        if (col.tipo == tipo::kText && col.tamano == 0) {
            long largo = 0;
            for (long f = 0; f < t.filas; ++f) largo = std::max<long>(largo, t.LargoTexto(f, static_cast<int>(c), true));
            col.tamano = largo;
        }
    }
}

std::vector<Lectura> LeerColumnas(sqlite3_stmt* st, Tabla& t, bool utf8) {
    const int nc = sqlite3_column_count(st);
    std::vector<Lectura> lecturas(static_cast<size_t>(nc));
    for (Lectura& l : lecturas) l.utf8 = utf8;
    for (int c = 0; c < nc; ++c) {
        Columna col;
        col.nombre = QString::fromUtf8(sqlite3_column_name(st, c));
        const char* decl = sqlite3_column_decltype(st, c);
        if (decl && TipoDeclarado(QString::fromUtf8(decl), col.tipo, col.tamano)) {
            lecturas[c].tipo = col.tipo;
            lecturas[c].tamano = col.tamano;
        }
        col.fechaEnTexto = col.tipo == tipo::kDate;
        t.columnas.push_back(std::move(col));
    }
    return lecturas;
}

void LeerFila(sqlite3_stmt* st, std::vector<Lectura>& lecturas, Tabla& t) {
    const int nc = static_cast<int>(lecturas.size());
    for (int c = 0; c < nc; ++c) {
        sqlite3_value* v = sqlite3_column_value(st, c);
        if (!LeerTexto(v, lecturas[c], t, c)) t.Agregar(LeerValor(v, lecturas[c]));
    }
}

}  // namespace vq::sqlite
