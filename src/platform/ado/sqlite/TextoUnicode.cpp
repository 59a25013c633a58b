#include "platform/ado/sqlite/TextoUnicode.h"

#include "platform/ado/sqlite/FuncionesSqlite.h"
#include "platform/ado/sqlite/FuncionesSqliteComun.h"
#include "platform/ado/sqlite/ReglaTexto.h"

#include <QChar>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace vq::sqlite {

namespace {

// UTF-8 to code points, case folded.
char32_t PlegarLetra(char32_t c) { return c < 0x80 ? (c >= 'A' && c <= 'Z' ? c + 32 : c) : QChar::toCaseFolded(c); }

void Plegar(const unsigned char* p, int n, std::u32string& r) { LeerUtf8(p, n, r, PlegarLetra); }

void Plegar(const QString& s, std::u32string& r) {
    const QByteArray b = s.toUtf8();
    Plegar(reinterpret_cast<const unsigned char*>(b.constData()), static_cast<int>(b.size()), r);
}

char32_t Igual(char32_t c) { return c; }

// A folded character's place in the server's order, which a class's range
// follows: signs before digits before letters, an accented letter right
// after its base letter (a < á < b, n < ñ < o), others of a kind by code point.
uint32_t Peso(char32_t c) {
    const uint32_t clase = QChar::isLetter(c) ? 2u << 24 : QChar::isDigit(c) ? 1u << 24 : 0;
    if (c < 0x80) return clase | c * 16;
    const QString d = QChar::decomposition(c);
    if (d.size() < 2 || QChar::decompositionTag(c) != QChar::Canonical || d[0].unicode() >= 0x80) return clase | c * 16;
    return clase | (d[0].unicode() * 16 + 1 + d[1].unicode() % 15);
}

// One element of a compiled pattern.
struct Elemento {
    enum Tipo { Letra, Cualquiera, Resto, Clase } tipo;
    char32_t c = 0;
    bool negada = false;
    std::vector<std::pair<char32_t, char32_t>> rangos;

    explicit Elemento(Tipo t, char32_t letra = 0) : tipo(t), c(letra) {}

    bool Acepta(char32_t x) const {
        if (tipo == Cualquiera) return true;
        if (tipo == Letra) return x == c;
        bool dentro = false;
        for (const auto& [a, b] : rangos) dentro |= a == b ? x == a : Peso(x) >= Peso(a) && Peso(x) <= Peso(b);
        return dentro != negada;
    }
};

// The pattern `p` as written (its letters in their case): the escape
// character is the one written, in its own case; what it and the pattern
// match is folded. False for a "[" never closed: the server's pattern then
// matches nothing.
bool Compilar(const std::u32string& p, char32_t escape, std::vector<Elemento>& r) {
    r.clear();
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = PlegarLetra(p[i]);
        if (escape && p[i] == escape && i + 1 < p.size()) {
            r.emplace_back(Elemento::Letra, PlegarLetra(p[++i]));
        } else if (c == U'%') {
            if (r.empty() || r.back().tipo != Elemento::Resto) r.emplace_back(Elemento::Resto);
        } else if (c == U'_') {
            r.emplace_back(Elemento::Cualquiera);
        } else if (c == U'[') {
            if (p.find(U']', i + 1) == std::u32string::npos) return false;
            Elemento e(Elemento::Clase);
            size_t j = i + 1;
            if (p[j] == U'^' && p[j + 1] != U']') e.negada = true, ++j;
            for (; p[j] != U']'; ++j) {
                if (p[j + 1] == U'-' && p[j + 2] != U']') {  // a range; the class's "]" is still ahead
                    e.rangos.push_back({PlegarLetra(p[j]), PlegarLetra(p[j + 2])});
                    j += 2;
                } else {
                    e.rangos.push_back({PlegarLetra(p[j]), PlegarLetra(p[j])});
                }
            }
            r.push_back(std::move(e));
            i = j;
        } else {
            r.emplace_back(Elemento::Letra, c);
        }
    }
    return true;
}

// Greedy match with one point of return: the last "%" seen; of the text's
// first n characters.
bool CoincideHasta(const std::vector<Elemento>& p, const std::u32string& t, size_t n) {
    size_t i = 0, j = 0, trasResto = std::string::npos, desde = 0;
    while (j < n) {
        if (i < p.size() && p[i].tipo == Elemento::Resto) {
            trasResto = ++i;
            desde = j;
        } else if (i < p.size() && p[i].Acepta(t[j])) {
            ++i, ++j;
        } else if (trasResto != std::string::npos) {
            i = trasResto;
            j = ++desde;
        } else {
            return false;
        }
    }
    while (i < p.size() && p[i].tipo == Elemento::Resto) ++i;
    return i == p.size();
}

// The server ignores the text's trailing blanks ('ab   ' LIKE 'ab'): the
// text, or it without some of them, matches.
bool Coincide(const std::vector<Elemento>& p, bool valido, const std::u32string& t) {
    if (!valido) return false;
    size_t n = t.size();
    for (; !CoincideHasta(p, t, n); --n)
        if (n == 0 || t[n - 1] != U' ') return false;
    return true;
}

const unsigned char* Texto(sqlite3_value* v, int& n) {
    const unsigned char* p = sqlite3_value_text(v);
    n = sqlite3_value_bytes(v);
    return p;
}

// The value LIKE reads: a float in the server's text of it ('36', not '36.0').
void PlegarValor(sqlite3_value* v, std::u32string& r) {
    if (sqlite3_value_type(v) == SQLITE_FLOAT) return Plegar(TextoNumero(sqlite3_value_double(v)), r);
    int n = 0;
    const unsigned char* p = Texto(v, n);
    Plegar(p, n, r);
}

// The compiled pattern, kept by the engine while the pattern stays the same
// (a constant: once per statement instead of once per row).
struct Patron {
    std::vector<Elemento> elementos;
    bool valido = true;
};

// vq_parecido(texto, patron[, escape]).
void Like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    thread_local std::u32string texto, plegado;
    int n = 0;
    const unsigned char* p = nullptr;
    auto* patron = static_cast<Patron*>(sqlite3_get_auxdata(ctx, 1));
    if (!patron) {
        char32_t escape = 0;
        if (argc == 3) {
            p = Texto(argv[2], n);
            LeerUtf8(p, n, plegado, Igual);
            if (plegado.size() != 1) return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            escape = plegado[0];
        }
        p = Texto(argv[1], n);
        LeerUtf8(p, n, plegado, Igual);
        patron = new Patron;
        patron->valido = Compilar(plegado, escape, patron->elementos);
        sqlite3_set_auxdata(ctx, 1, patron, [](void* x) { delete static_cast<Patron*>(x); });
        patron = static_cast<Patron*>(sqlite3_get_auxdata(ctx, 1));  // the engine may have let it go already
        if (!patron) {
            Patron propio;
            propio.valido = Compilar(plegado, escape, propio.elementos);
            PlegarValor(argv[0], texto);
            return sqlite3_result_int(ctx, Coincide(propio.elementos, propio.valido, texto) ? 1 : 0);
        }
    }
    PlegarValor(argv[0], texto);
    sqlite3_result_int(ctx, Coincide(patron->elementos, patron->valido, texto) ? 1 : 0);
}

void Utf8(char32_t c, std::string& r) {
    if (c < 0x80) {
        r.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        r.push_back(static_cast<char>(0xC0 | (c >> 6)));
        r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        r.push_back(static_cast<char>(0xE0 | (c >> 12)));
        r.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        r.push_back(static_cast<char>(0xF0 | (c >> 18)));
        r.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        r.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Each letter mapped on its own (as the server does: no letter turns into two).
template <bool kMayusculas>
void Caso(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    int n = 0;
    const unsigned char* p = Texto(argv[0], n);
    thread_local std::string r;
    r.clear();
    for (int i = 0; i < n;) {
        char32_t c = p[i];
        if (c < 0x80) {
            if (kMayusculas && c >= 'a' && c <= 'z') c -= 32;
            if (!kMayusculas && c >= 'A' && c <= 'Z') c += 32;
            r.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        int largo = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (largo == 1 || i + largo > n) {  // a malformed byte stays as it is
            r.push_back(static_cast<char>(p[i++]));
            continue;
        }
        c &= 0x3F >> (largo - 1);
        for (int k = 1; k < largo; ++k) c = (c << 6) | (p[i + k] & 0x3F);
        i += largo;
        Utf8(kMayusculas ? QChar::toUpper(c) : QChar::toLower(c), r);
    }
    sqlite3_result_text(ctx, r.data(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}

}  // namespace

bool Parecido(const QString& texto, const QString& patron, char32_t escape) {
    std::u32string t, p;
    std::vector<Elemento> c;
    Plegar(texto, t);
    const QByteArray b = patron.toUtf8();
    LeerUtf8(reinterpret_cast<const unsigned char*>(b.constData()), static_cast<int>(b.size()), p, Igual);
    const bool valido = Compilar(p, escape, c);
    return Coincide(c, valido, t);
}

void RegistrarFuncionesTexto(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, kFuncionParecido, 2, flags, nullptr, Like, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, kFuncionParecido, 3, flags, nullptr, Like, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, kFuncionMayusculas, 1, flags, nullptr, Caso<true>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, kFuncionMinusculas, 1, flags, nullptr, Caso<false>, nullptr, nullptr, nullptr);
}

}  // namespace vq::sqlite
