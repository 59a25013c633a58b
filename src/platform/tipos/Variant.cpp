#include "platform/tipos/Variant.h"

#include "platform/tipos/VbError.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace vq {

namespace {

VbError TypeMismatch() { return VbError(err::kTypeMismatch, QStringLiteral("Type mismatch")); }

int64_t RoundHalfAway(double d) {
    double r = std::round(d);  // std::round rounds half away from zero
    if (!(r >= -9.2e18 && r <= 9.2e18)) throw VbError(6, QStringLiteral("Overflow"));
    return static_cast<int64_t>(r);
}

}  // namespace

namespace {

// The shortest text that reads back as `d`, in fixed form, when it has at
// most 15 significant digits and `d` lies where 'g' with 15 digits writes no
// exponent: then it is that 'g' text, found without the exact conversion
// that rounds to 15 digits (a page holds thousands of amounts).
// Written into `buf` (64 bytes): its length, 0 when it is not that text.
int TextoCorto(double d, char* buf) {
    const double a = std::fabs(d);
    if (!(a >= 1e-4 && a < 1e15)) return 0;
    const auto r = std::to_chars(buf, buf + 64, d, std::chars_format::fixed);
    if (r.ec != std::errc()) return 0;
    int cifras = 0;
    bool significativa = false;
    for (const char* p = buf; p < r.ptr; ++p) {
        if (*p < '0' || *p > '9') continue;
        significativa = significativa || *p != '0';
        cifras += significativa ? 1 : 0;
    }
    return cifras > 15 ? 0 : static_cast<int>(r.ptr - buf);
}

// Whole numbers below 1e15 are written as their integer's digits.
bool EsEnteroCorto(double d) { return std::fabs(d) < 1e15 && d == std::trunc(d); }

qsizetype LargoEntero(int64_t n) {
    uint64_t a = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    qsizetype largo = n < 0 ? 2 : 1;
    for (; a >= 10; a /= 10) ++largo;
    return largo;
}

// The length of TextoCorto's text for an amount below a thousand million
// with up to six decimals, without writing it: its decimals are the fewest
// k whose rounding m / 10^k reads back as `d` (the division rounds to the
// nearest double as reading the text does); 0 for any other number.
qsizetype LargoCorto(double d) {
    const double a = std::fabs(d);
    if (!(a >= 1e-4 && a < 1e9)) return 0;
    static constexpr double kEscalas[] = {1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    for (qsizetype k = 1; k <= 6; ++k) {
        const double escala = kEscalas[k - 1];
        if (std::nearbyint(a * escala) / escala == a)
            return (d < 0 ? 1 : 0) + LargoEntero(static_cast<int64_t>(a)) + 1 + k;
    }
    return 0;
}

}  // namespace

namespace {

QString Digitos(int64_t n);

}  // namespace

QString EnteroATexto(int64_t n) {
    // The small numbers a page repeats in every row (groups, quantities, row
    // numbers) are made once per thread and shared: no allocation per cell.
    constexpr int64_t kCompartidos = 4096;
    if (n < 0 || n >= kCompartidos) return Digitos(n);
    thread_local std::vector<QString> compartidos(kCompartidos);
    QString& s = compartidos[static_cast<size_t>(n)];
    if (s.isNull()) s = Digitos(n);
    return s;
}

namespace {

QString Digitos(int64_t n) {
    // Digits written backwards into a buffer, one allocation for the text:
    // the general conversion goes through the locale's machinery, and a page
    // converts thousands of numbers.
    char16_t buf[24];
    char16_t* p = buf + 24;
    uint64_t a = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    do {
        *--p = static_cast<char16_t>(u'0' + a % 10);
        a /= 10;
    } while (a);
    if (n < 0) *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), buf + 24 - p);
}

}  // namespace

QString NumeroATexto(double d) {
    if (d == 0) return QStringLiteral("0");
    // Whole quantities are the common case in a page: below 1e15 their 'g'
    // text is the integer's digits, which cost far less than a double's.
    if (EsEnteroCorto(d)) return EnteroATexto(static_cast<int64_t>(d));
    char corto[64];
    if (const int n = TextoCorto(d, corto)) return QString::fromLatin1(corto, n);
    QString s = QString::number(d, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        // Spell out moderate exponents; keep scientific form for extremes.
        int exp10 = static_cast<int>(std::floor(std::log10(std::fabs(d))));
        if (exp10 > -16 && exp10 < 16) {
            int decimals = std::max(0, 14 - exp10);
            s = QString::number(d, 'f', decimals);
            if (s.contains(QLatin1Char('.'))) {
                while (s.endsWith(QLatin1Char('0'))) s.chop(1);
                if (s.endsWith(QLatin1Char('.'))) s.chop(1);
            }
        }
    }
    return s;
}

QString MonedaATexto(int64_t v) {
    bool neg = v < 0;
    uint64_t a = neg ? static_cast<uint64_t>(-(v + 1)) + 1 : static_cast<uint64_t>(v);
    QString s = QString::number(a / 10000);
    uint64_t frac = a % 10000;
    if (frac) {
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0'))) f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return neg ? QLatin1Char('-') + s : s;
}

bool TextoANumero(const QString& text, double& out) {
    QString t = text.trimmed();
    if (t.isEmpty()) return false;
    if (t.count(QLatin1Char('.')) + t.count(QLatin1Char(',')) > 1) return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double d = t.toDouble(&ok);  // QString::toDouble is locale-independent ("C")
    if (!ok || !std::isfinite(d)) return false;
    out = d;
    return true;
}

bool Variant::IsNumeric() const {
    switch (Type()) {
    case VarType::Boolean:
    case VarType::Long:
    case VarType::Double:
    case VarType::Currency:
        return true;
    case VarType::String: {
        double d;
        return TextoANumero(std::get<QString>(v_), d);
    }
    default:
        return false;
    }
}

QString Variant::ToString() const {
    switch (Type()) {
    case VarType::Empty:
    case VarType::Null:
        return {};
    case VarType::Boolean:
        return std::get<bool>(v_) ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Long:
        return EnteroATexto(std::get<int64_t>(v_));
    case VarType::Double:
        return NumeroATexto(std::get<double>(v_));
    case VarType::Currency:
        return MonedaATexto(std::get<Cur>(v_).v);
    case VarType::String:
        return std::get<QString>(v_);
    case VarType::Date: {
        const QDateTime& d = std::get<QDateTime>(v_);
        if (d.time() == QTime(0, 0)) return d.date().toString(QStringLiteral("yyyy-MM-dd"));
        return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    }
    return {};
}

qsizetype Variant::LargoTexto() const {
    if (const QString* s = SiTexto()) return s->size();
    if (Type() == VarType::Long) return LargoEntero(std::get<int64_t>(v_));
    if (Type() == VarType::Double) {
        const double d = std::get<double>(v_);
        if (d == 0) return 1;
        if (EsEnteroCorto(d)) return LargoEntero(static_cast<int64_t>(d));
        if (const qsizetype n = LargoCorto(d)) return n;
        char corto[64];
        if (const int n = TextoCorto(d, corto)) return n;
    }
    return ToString().size();
}

double Variant::ToDouble() const {
    switch (Type()) {
    case VarType::Empty:
    case VarType::Null:
        return 0;
    case VarType::Boolean:
        return std::get<bool>(v_) ? -1 : 0;
    case VarType::Long:
        return static_cast<double>(std::get<int64_t>(v_));
    case VarType::Double:
        return std::get<double>(v_);
    case VarType::Currency:
        return static_cast<double>(std::get<Cur>(v_).v) / 10000.0;
    case VarType::String: {
        double d;
        if (!TextoANumero(std::get<QString>(v_), d)) throw TypeMismatch();
        return d;
    }
    case VarType::Date: {
        // Days since 1899-12-30, the suite's date serial.
        const QDateTime& d = std::get<QDateTime>(v_);
        QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
        return static_cast<double>(base.msecsTo(d)) / 86400000.0;
    }
    }
    return 0;
}

int64_t Variant::ToLong() const {
    switch (Type()) {
    case VarType::Long:
        return std::get<int64_t>(v_);
    case VarType::Currency: {
        int64_t c = std::get<Cur>(v_).v;
        double d = static_cast<double>(c) / 10000.0;
        return static_cast<int64_t>(std::nearbyint(d));
    }
    default: {
        double d = ToDouble();
        double r = std::nearbyint(d);  // default rounding mode: half to even
        if (!(r >= -9.2e18 && r <= 9.2e18)) throw VbError(6, QStringLiteral("Overflow"));
        return static_cast<int64_t>(r);
    }
    }
}

int64_t Variant::ToCurrency() const {
    switch (Type()) {
    case VarType::Currency:
        return std::get<Cur>(v_).v;
    case VarType::Long: {
        const int64_t n = std::get<int64_t>(v_);
        if (n > 922337203685477 || n < -922337203685477) throw VbError(6, QStringLiteral("Overflow"));
        return n * 10000;
    }
    default:
        return RoundHalfAway(ToDouble() * 10000.0);
    }
}

bool Variant::ToBool() const {
    switch (Type()) {
    case VarType::Empty:
    case VarType::Null:
        return false;
    case VarType::Boolean:
        return std::get<bool>(v_);
    case VarType::String: {
        const QString& s = std::get<QString>(v_);
        QString t = s.trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
        double d;
        if (!TextoANumero(t, d)) throw TypeMismatch();
        return d != 0;
    }
    default:
        return ToDouble() != 0;
    }
}

QDateTime Variant::ToDate() const {
    switch (Type()) {
    case VarType::Date:
        return std::get<QDateTime>(v_);
    case VarType::Empty:
    case VarType::Null:
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    case VarType::String: {
        const QString t = std::get<QString>(v_).trimmed();
        static const char* const forms[] = {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                                            "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "yyyyMMdd", "dd/MM/yyyy HH:mm:ss",
                                            "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "dd/MM/yy"};
        for (const char* f : forms) {
            QDateTime d = QDateTime::fromString(t, QLatin1String(f));
            if (d.isValid()) {
                if (QLatin1String(f) == QLatin1String("dd/MM/yy") && d.date().year() < 1930)
                    d = d.addYears(100);
                return d;
            }
        }
        throw TypeMismatch();
    }
    default: {
        double serial = ToDouble();
        QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
        return base.addMSecs(static_cast<int64_t>(std::llround(serial * 86400000.0)));
    }
    }
}

}  // namespace vq
