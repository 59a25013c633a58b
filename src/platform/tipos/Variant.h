#pragma once
// The value type of fields, parameters and loose values: Empty, Null, Boolean,
// whole numbers, doubles, currency (64-bit ten-thousandths), text and dates.
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <variant>

namespace vq {

enum class VarType { Empty, Null, Boolean, Long, Double, Currency, String, Date };

class Variant {
public:
    Variant() = default;                       // Empty
    Variant(bool b) : v_(b) {}
    Variant(int n) : v_(static_cast<int64_t>(n)) {}
    Variant(long n) : v_(static_cast<int64_t>(n)) {}
    Variant(long long n) : v_(static_cast<int64_t>(n)) {}
    Variant(double d) : v_(d) {}
    Variant(const QString& s) : v_(s) {}
    Variant(QString&& s) : v_(std::move(s)) {}
    Variant(const char* s) : v_(QString::fromUtf8(s)) {}
    Variant(const QDateTime& d) : v_(d) {}

    static Variant Null() { Variant v; v.v_ = NullTag{}; return v; }
    static Variant FromCurrency(int64_t tenThousandths) { Variant v; v.v_ = Cur{tenThousandths}; return v; }

    VarType Type() const { return static_cast<VarType>(v_.index()); }
    bool IsEmpty() const { return Type() == VarType::Empty; }
    bool IsNull() const { return Type() == VarType::Null; }
    bool IsNumeric() const;
    const QString* SiTexto() const { return std::get_if<QString>(&v_); }  // null unless text   // holds a number, or text that reads as one

    // Conversions in the manner of the suite: Empty and Null read as "" / 0 /
    // False; text that is not a number raises error 13 (type mismatch).
    QString ToString() const;
    // ToString().size(), without writing the text of a text or a number.
    qsizetype LargoTexto() const;
    int64_t ToLong() const;        // rounds half to even, like CLng
    double ToDouble() const;
    int64_t ToCurrency() const;    // ten-thousandths, rounding half away from zero
    bool ToBool() const;
    QDateTime ToDate() const;

    bool operator==(const Variant& o) const { return v_ == o.v_; }

private:
    struct NullTag { bool operator==(const NullTag&) const = default; };
    struct Cur { int64_t v; bool operator==(const Cur&) const = default; };
    std::variant<std::monostate, NullTag, bool, int64_t, double, Cur, QString, QDateTime> v_;
};

// A whole number's decimal text ("-" before a negative one).
QString EnteroATexto(int64_t n);
// Number text as the program writes it: "." as decimal point, no grouping,
// up to 15 significant digits, no trailing zeros.
QString NumeroATexto(double d);
// Currency (ten-thousandths) as number text in the same form.
QString MonedaATexto(int64_t tenThousandths);
// Reads number text with "." or "," as decimal point (one of them, no
// grouping), optional sign and exponent; false when the text is not a number.
bool TextoANumero(const QString& text, double& out);

}  // namespace vq
