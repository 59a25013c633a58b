#include "json/Decimal28.h"

#include "platform/tipos/VbError.h"

#include <algorithm>
#include <string>

namespace {

// 2^96 - 1: the largest mantissa.
const std::string kMaximo = "79228162514264337593543950335";
constexpr int kEscalaMaxima = 28;
constexpr long kTopeExponente = 100000;  // far beyond any value that fits

vq::VbError NoEsNumero() { return vq::VbError(vq::err::kTypeMismatch, QStringLiteral("Type mismatch")); }
vq::VbError Desborde() { return vq::VbError(6, QStringLiteral("Overflow")); }

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

void QuitarCerosIzquierda(std::string& d) {
    size_t i = d.find_first_not_of('0');
    d.erase(0, i == std::string::npos ? d.size() : i);
}

bool Excede(const std::string& d) {
    return d.size() > kMaximo.size() || (d.size() == kMaximo.size() && d > kMaximo);
}

// Drops the last n digits, rounding half to even. d has no leading zeros.
void Redondear(std::string& d, size_t n) {
    if (n == 0) return;
    if (n > d.size()) { d.clear(); return; }
    const std::string quitados = d.substr(d.size() - n);
    d.erase(d.size() - n);
    const char primero = quitados[0];
    const bool restoCero = quitados.find_first_not_of('0', 1) == std::string::npos;
    const bool ultimoImpar = !d.empty() && ((d.back() - '0') % 2 == 1);
    const bool subir = primero > '5' || (primero == '5' && (!restoCero || ultimoImpar));
    if (!subir) { QuitarCerosIzquierda(d); return; }
    int i = static_cast<int>(d.size()) - 1;
    while (i >= 0 && d[i] == '9') d[i--] = '0';
    if (i < 0) d.insert(d.begin(), '1'); else ++d[i];
    QuitarCerosIzquierda(d);
}

struct Partes {
    bool negativo = false;
    std::string digitos;  // integer and fraction digits together
    long exponente = 0;   // value = digitos x 10^exponente
};

// Splits "[+-]digits[.digits][(e|E)[+-]digits]"; false for anything else.
bool Separar(const std::string& s, Partes& p) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) p.negativo = s[i++] == '-';
    size_t cifras = 0;
    while (i < s.size() && EsDigito(s[i])) { p.digitos += s[i++]; ++cifras; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && EsDigito(s[i])) { p.digitos += s[i++]; ++cifras; --p.exponente; }
    }
    if (cifras == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegativo = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegativo = s[i++] == '-';
        if (i >= s.size() || !EsDigito(s[i])) return false;
        long e = 0;
        while (i < s.size() && EsDigito(s[i])) {
            e = std::min(kTopeExponente, e * 10 + (s[i++] - '0'));
        }
        p.exponente += expNegativo ? -e : e;
    }
    return i == s.size();
}

}  // namespace

Decimal28 Decimal28::DesdeTexto(const QString& texto) {
    Partes p;
    if (!Separar(texto.toStdString(), p)) throw NoEsNumero();
    std::string d = p.digitos;
    long e = p.exponente;
    QuitarCerosIzquierda(d);
    while (!d.empty() && d.back() == '0') { d.pop_back(); ++e; }
    if (d.empty()) return Decimal28();

    long escala = 0;
    if (e >= 0) {
        if (static_cast<long>(d.size()) + e > static_cast<long>(kMaximo.size())) throw Desborde();
        d.append(static_cast<size_t>(e), '0');
    } else {
        // Every try rounds the digits as read: rounding a rounded value again
        // can move the last digit kept by one.
        escala = -e;
        long quitar = std::min<long>(std::max<long>(escala - kEscalaMaxima, 0), kTopeExponente);
        std::string r = d;
        Redondear(r, static_cast<size_t>(quitar));
        while (Excede(r) && quitar < escala) {
            r = d;
            Redondear(r, static_cast<size_t>(++quitar));
        }
        d = std::move(r);
        escala -= quitar;
    }
    if (Excede(d)) throw Desborde();
    // Rounding may leave zeros at the end of the fraction, or nothing at all.
    while (escala > 0 && !d.empty() && d.back() == '0') { d.pop_back(); --escala; }
    if (d.empty()) return Decimal28();

    if (static_cast<long>(d.size()) <= escala) d.insert(0, static_cast<size_t>(escala - d.size() + 1), '0');
    if (escala > 0) d.insert(d.size() - static_cast<size_t>(escala), ".");
    if (p.negativo) d.insert(0, "-");
    return Decimal28(QString::fromLatin1(d.c_str()));
}
