#include "platform/ado/sqlite/ReglaTexto.h"

#include <QChar>
#include <QStringList>
#include <sqlite3.h>

#include <array>
#include <string>

namespace vq::sqlite {

namespace {

// The letters beyond A-Z the rule folds: small letter, capital.
constexpr std::pair<char16_t, char16_t> kLetras[] = {{u'ñ', u'Ñ'}, {u'á', u'Á'}, {u'é', u'É'}, {u'í', u'Í'},
                                                     {u'ó', u'Ó'}, {u'ú', u'Ú'}, {u'ü', u'Ü'}};

char32_t Capital(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    for (const auto& [minuscula, mayuscula] : kLetras)
        if (c == minuscula) return mayuscula;
    return c;
}

// The largest spelling of a folded character under BINARY and NOCASE.
QChar Mayor(QChar c, bool mayusculas) {
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) return mayusculas ? c : QChar(c.unicode() + 32);
    for (const auto& [minuscula, mayuscula] : kLetras)
        if (c == QChar(mayuscula)) return QChar(minuscula);
    return c;
}

bool LetraEspanola(QChar c) {
    for (const auto& l : kLetras)
        if (c == QChar(l.second)) return true;
    return false;
}

QString Capitales(const QString& texto) {
    QString r = texto;
    for (QChar& c : r) c = QChar(static_cast<char16_t>(Capital(c.unicode())));
    return r;
}

// ---------------------------------------------------------------- order

struct Peso {
    uint32_t primario = 0, secundario = 0;
};

// A folded character's weights: its letter without the accent (ñ its own
// letter between n and o), then the accent.
Peso Pesar(char32_t c) {
    if (c < 0x80) return {(c >= 'A' && c <= 'Z' ? c + 32 : c) * 16, 0};
    if (c == U'Ñ' || c == U'ñ') return {'n' * 16 + 8, c};
    if (c < 0x250) {  // Latin letters: a table, built once
        static const std::array<Peso, 0x250> tabla = [] {
            std::array<Peso, 0x250> t{};
            for (char32_t x = 0x80; x < 0x250; ++x) {
                const QString d = QChar::decomposition(x);
                const bool base = QChar::decompositionTag(x) == QChar::Canonical && d.size() == 2 &&
                                  d[0].unicode() < 0x80 && d[0].isLetter();
                t[x] = base ? Peso{static_cast<uint32_t>(d[0].toLower().unicode()) * 16, d[1].unicode()} : Peso{x * 16, 0};
            }
            return t;
        }();
        return tabla[c];
    }
    return {c * 16, 0};
}

std::string_view SinBlancosFinales(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool Ascii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Two texts of A-Z and other ASCII: the letters' case aside, byte by byte.
int CompararAscii(std::string_view a, std::string_view b) {
    auto baja = [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : static_cast<int>(c); };
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (const int x = baja(a[i]), y = baja(b[i]); x != y) return x < y ? -1 : 1;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int Comparar(void*, int n1, const void* p1, int n2, const void* p2) {
    return CompararTextos({static_cast<const char*>(p1), static_cast<size_t>(n1)},
                          {static_cast<const char*>(p2), static_cast<size_t>(n2)});
}

}  // namespace

void LeerUtf8(const unsigned char* p, int n, std::u32string& r, char32_t (*plegar)(char32_t)) {
    r.clear();
    for (int i = 0; i < n;) {
        char32_t c = p[i];
        int largo = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + largo > n) largo = 1;
        if (largo > 1) {
            c &= 0x3F >> (largo - 1);
            for (int k = 1; k < largo; ++k) c = (c << 6) | (p[i + k] & 0x3F);
        }
        i += largo;
        r.push_back(plegar(c));
    }
}

uint64_t HashPliegue(const QString& texto) {
    qsizetype fin = texto.size();
    while (fin > 0 && texto[fin - 1] == QLatin1Char(' ')) --fin;
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the folded UTF-16 units
    for (qsizetype i = 0; i < fin; ++i) {
        h ^= Capital(texto[i].unicode());
        h *= 1099511628211ull;
    }
    return h;
}

QString Plegar(const QString& texto) {
    QString r = Capitales(texto);
    while (r.endsWith(QLatin1Char(' '))) r.chop(1);
    return r;
}

// A text of ASCII characters only (as many characters as bytes) skips the
// seven replace() calls: the stock triggers fold five codes of every row
// written, and the replaces cost them nine tenths of the fold.
QString PliegueSql(const QString& expresion) {
    QString r = QStringLiteral("upper(%1)").arg(expresion);
    for (const auto& [minuscula, mayuscula] : kLetras)
        r = QStringLiteral("replace(%1, '%2', '%3')").arg(r, QChar(minuscula), QChar(mayuscula));
    return QStringLiteral("CASE WHEN length(%1) = length(CAST(%1 AS BLOB)) THEN rtrim(upper(%1)) ELSE rtrim(%2) END")
        .arg(expresion, r);
}

int CompararTextos(std::string_view a, std::string_view b) {
    a = SinBlancosFinales(a);
    b = SinBlancosFinales(b);
    if (Ascii(a) && Ascii(b)) return CompararAscii(a, b);
    thread_local std::u32string x, y;
    LeerUtf8(reinterpret_cast<const unsigned char*>(a.data()), static_cast<int>(a.size()), x, Capital);
    LeerUtf8(reinterpret_cast<const unsigned char*>(b.data()), static_cast<int>(b.size()), y, Capital);
    if (x == y) return 0;  // one fold: the residual check of an equality, most often
    const size_t n = std::min(x.size(), y.size());
    for (size_t i = 0; i < n; ++i)
        if (const uint32_t p = Pesar(x[i]).primario, q = Pesar(y[i]).primario; p != q) return p < q ? -1 : 1;
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    for (size_t i = 0; i < n; ++i)
        if (const uint32_t p = Pesar(x[i]).secundario, q = Pesar(y[i]).secundario; p != q) return p < q ? -1 : 1;
    return x.compare(y) < 0 ? -1 : x == y ? 0 : 1;
}

void RegistrarColacionTexto(sqlite3* db) {
    sqlite3_create_collation_v2(db, kColacionTexto, SQLITE_UTF8, nullptr, Comparar, nullptr);
    // The engine's Bloom filter on an automatic index of a join hashes the
    // key's bytes, whatever its collation: with this one it drops rows the
    // collation takes as equal ('Ñandú' and 'ÑANDÚ '). Off on this connection.
    constexpr int kFiltroBloom = 0x00080000;  // SQLITE_BloomFilter
    sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, db, kFiltroBloom);
}

namespace {

struct Rango {
    QString desde, hasta;
};

std::vector<Rango> RangosDe(const QString& texto, bool prefijo, bool mayusculas) {
    const QString menor = prefijo ? Capitales(texto) : Plegar(texto);
    QString mayor = menor;
    for (QChar& c : mayor) c = Mayor(c, mayusculas);
    const QString cola = prefijo ? QString::fromUcs4(U"\U0010FFFF", 1) : QStringLiteral("!");
    qsizetype i = 0;
    while (i < menor.size() && !LetraEspanola(menor[i])) ++i;
    if (i == menor.size()) return {{menor, mayor + cola}};
    QString mayorCapital = mayor, menorMinuscula = menor;
    mayorCapital[i] = menor[i];
    menorMinuscula[i] = mayor[i];
    return {{menor, mayorCapital + cola}, {menorMinuscula, mayor + cola}};
}

}  // namespace

QString ValorLiteral(const QString& literal) {
    return literal.mid(1, literal.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
}

QString LiteralSql(QString valor) {
    if (valor.contains(QLatin1Char('\''))) valor.replace(QLatin1Char('\''), QLatin1String("''"));  // most hold none
    return QLatin1Char('\'') + valor + QLatin1Char('\'');
}

QString AcotarSql(const QString& expresion, const QString& valor, bool prefijo, bool mayusculas) {
    QStringList r;
    for (const Rango& g : RangosDe(valor, prefijo, mayusculas))
        r << QStringLiteral("%1 >= %2 AND %1 < %3").arg(expresion, LiteralSql(g.desde), LiteralSql(g.hasta));
    return QLatin1Char('(') + r.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

}  // namespace vq::sqlite
