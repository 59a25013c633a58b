#pragma once
// Exact decimal number of up to 28-29 significant digits (a 96-bit mantissa
// with a scale of 0 to 28), the number type of JSON values. Kept as its
// normalised text so no digit is lost, and read and written with "." as the
// decimal point whatever the locale.
#include <QString>

class Decimal28 {
public:
    Decimal28() = default;  // 0

    // Reads sign, digits, an optional "." fraction and an optional exponent
    // ("1.5e-3"). Raises error 13 (type mismatch) for any other text and
    // error 6 (overflow) when the value is beyond the 96-bit range; digits
    // past scale 28 are rounded half to even.
    static Decimal28 DesdeTexto(const QString& texto);

    // "-12.5", "0", "100000": no exponent, no trailing zeros.
    const QString& Texto() const { return texto_; }

    bool operator==(const Decimal28& o) const { return texto_ == o.texto_; }

private:
    explicit Decimal28(QString t) : texto_(std::move(t)) {}
    QString texto_ = QStringLiteral("0");
};
