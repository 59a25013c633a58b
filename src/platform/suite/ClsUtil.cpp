#include "platform/suite/ClsUtil.h"

#include "platform/suite/Cp1252.h"
#include "platform/suite/RegistroErrores.h"
#include "platform/ui/Operador.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace vq {

namespace {

VbError Desbordamiento() { return VbError(6, QStringLiteral("Desbordamiento")); }

// Adds digits to an unsigned magnitude; false when it passes the limit.
bool Acumular(uint64_t& v, int digito, uint64_t limite) {
    if (v > (limite - static_cast<uint64_t>(digito)) / 10) return false;
    v = v * 10 + static_cast<uint64_t>(digito);
    return true;
}

struct Partes {
    bool negativo = false;
    QString digitos;     // mantissa digits, point removed
    long exponente = 0;  // power of ten applied to the digits as an integer
};

// Splits validated number text into sign, digits and exponent; false for a
// form this reader does not know.
bool Descomponer(const QString& t, Partes& p) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) p.negativo = t[i++] == QLatin1Char('-');
    long decimales = 0;
    bool punto = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            p.digitos += c;
            if (punto) ++decimales;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !punto) {
            punto = true;
        } else {
            break;
        }
    }
    long exp = 0;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        bool negExp = false;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) negExp = t[i++] == QLatin1Char('-');
        if (i == n) return false;
        for (; i < n && t[i].isDigit(); ++i) exp = std::min(exp * 10 + t[i].digitValue(), 100000L);
        if (negExp) exp = -exp;
    }
    if (i != n) return false;
    p.exponente = exp - decimales;
    while (p.digitos.startsWith(QLatin1Char('0'))) p.digitos.remove(0, 1);
    return true;
}

}  // namespace

LecturaNumero LeerFijo(const QString& texto, int decimales, int64_t& valor) {
    const QString t = texto.trimmed();
    double d = 0;
    if (!TextoANumero(t, d)) return LecturaNumero::NoNumero;
    Partes p;
    if (!Descomponer(t, p)) return LecturaNumero::NoNumero;
    const uint64_t limite = p.negativo ? static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1
                                       : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    const long desplazar = p.exponente + decimales;
    const qsizetype largo = p.digitos.size();
    uint64_t v = 0;
    if (desplazar >= 0) {
        if (largo && desplazar > 19) return LecturaNumero::Desborde;
        for (QChar c : p.digitos)
            if (!Acumular(v, c.digitValue(), limite)) return LecturaNumero::Desborde;
        for (long k = 0; largo && k < desplazar; ++k)
            if (!Acumular(v, 0, limite)) return LecturaNumero::Desborde;
    } else {
        const long conservar = static_cast<long>(largo) + desplazar;  // digits left of the cut
        if (conservar >= 0) {
            for (long k = 0; k < conservar; ++k)
                if (!Acumular(v, p.digitos[k].digitValue(), limite)) return LecturaNumero::Desborde;
            // Half away from zero: the first digit cut decides.
            if (conservar < largo && p.digitos[conservar].digitValue() >= 5) {
                if (v == limite) return LecturaNumero::Desborde;
                ++v;
            }
        }
    }
    valor = p.negativo ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
    return LecturaNumero::Numero;
}

int32_t ClsUtil::ALong(const QString& texto) const {
    int64_t v = 0;
    switch (LeerFijo(texto, 0, v)) {
    case LecturaNumero::NoNumero: return 0;
    case LecturaNumero::Desborde: throw Desbordamiento();
    case LecturaNumero::Numero: break;
    }
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) throw Desbordamiento();
    return static_cast<int32_t>(v);
}

int64_t ClsUtil::ANumero(const QString& texto) const {
    int64_t v = 0;
    switch (LeerFijo(texto, 4, v)) {
    case LecturaNumero::NoNumero: return 0;
    case LecturaNumero::Desborde: throw Desbordamiento();
    case LecturaNumero::Numero: break;
    }
    return v;
}

double ClsUtil::ADouble(const QString& texto) const {
    double d = 0;
    return TextoANumero(texto, d) ? d : 0.0;
}

bool ClsUtil::EsNumerico(const QString& texto) const {
    double d = 0;
    return TextoANumero(texto, d);
}

QString ClsUtil::NullAString(const Variant& valor) const { return valor.ToString(); }

QString ClsUtil::Rellenar(const QString& codigo, int ancho) const {
    if (ancho <= 0) return codigo;
    const QString c = codigo.trimmed();
    if (c.size() > ancho) return codigo;
    return c.rightJustified(ancho, QLatin1Char(' '));
}

QString ClsUtil::QuitarCaracteres(const QString& texto, const QString& c1, const QString& c2,
                                  const QString& c3) const {
    QString r = texto;
    for (const QString* c : {&c1, &c2, &c3})
        if (!c->isEmpty()) r.remove(*c);
    return r;
}

QString ClsUtil::Reemplazar(const QString& texto, const QString& buscar, const QString& reemplazo) const {
    if (buscar.isEmpty()) return texto;
    QString r = texto;
    return r.replace(buscar, reemplazo);
}

QString ClsUtil::ReemplazarVar(const QString& texto, const QString& buscar, const QString& reemplazo) const {
    return Reemplazar(texto, buscar, reemplazo);
}

QString ClsUtil::NormalizarRuta(const QString& carpeta) const {
    if (carpeta.isEmpty()) return carpeta;
    const bool suite = carpeta.contains(QLatin1Char('\\')) && !carpeta.contains(QLatin1Char('/'));
    QString r = carpeta;
    while (r.endsWith(QLatin1Char('/')) || r.endsWith(QLatin1Char('\\'))) r.chop(1);
    return r + (suite ? QLatin1Char('\\') : QLatin1Char('/'));
}

QString ClsUtil::Recortar(const QString& texto, int cantidad) const {
    return cantidad <= 0 ? QString() : texto.left(cantidad);
}

int ClsUtil::ContarPalabras(const QString& texto) const {
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    return static_cast<int>(texto.split(blancos, Qt::SkipEmptyParts).size());
}

namespace {

unsigned char Clave(qsizetype i) { return static_cast<unsigned char>((0x5A + 7 * i) & 0xFF); }

}  // namespace

QString ClsUtil::Encriptar(const QString& texto) const {
    QByteArray b = ACp1252(texto);
    for (qsizetype i = 0; i < b.size(); ++i) b[i] = static_cast<char>(static_cast<unsigned char>(b[i]) ^ Clave(i));
    return QString::fromLatin1(b.toHex().toUpper());
}

QString ClsUtil::Desencriptar(const QString& texto) const {
    static const QRegularExpression hex(QStringLiteral("^(?:[0-9A-F]{2})*$"));
    const QString t = texto.trimmed();
    if (!hex.match(t).hasMatch()) return texto;
    QByteArray b = QByteArray::fromHex(t.toLatin1());
    for (qsizetype i = 0; i < b.size(); ++i) b[i] = static_cast<char>(static_cast<unsigned char>(b[i]) ^ Clave(i));
    return DeCp1252(b);
}

int ClsUtil::DecidirError(const VbError& error, std::optional<int> botones, const QString& rutina) const {
    if (error.Number() == 0) return 0;
    const QString mensaje = MensajeError(error.Number(), error.Description());
    QString texto = mensaje;
    if (!rutina.isEmpty()) texto += QStringLiteral("\r\nRutina: ") + rutina;
    return PreguntarYRegistrar(texto, botones.value_or(mb::AbortRetryIgnore + mb::Critical), TituloPrograma(),
                               RutaRegistroTemporal(), rutina, mensaje);
}

ClsUtil& Util() {
    static ClsUtil util;
    return util;
}

}  // namespace vq
