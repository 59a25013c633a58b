#pragma once
// The suite library's conversions and text helpers, and its error decision.
// Used through one shared instance: Util().
#include "platform/tipos/Variant.h"
#include "platform/tipos/VbError.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vq {

class ClsUtil {
public:
    // Number text reads as the program's number text: optional sign, "." or ","
    // as decimal point (one, no grouping), optional exponent, blanks around.
    // The whole text must be a number: "12abc" is not one and gives 0, so a
    // quantity typed with a stray letter never silently counts as 12.
    // Numbers out of the result's range raise error 6 ("Desbordamiento").

    // Whole number, rounded half away from zero; "" and non-numbers give 0.
    int32_t ALong(const QString& texto) const;
    // Fixed-point amount in ten-thousandths (4 decimals), rounded half away
    // from zero exactly (no binary rounding); "" and non-numbers give 0.
    int64_t ANumero(const QString& texto) const;
    // The double a text holds; 0 for "" and non-numbers.
    double ADouble(const QString& texto) const;
    // True when the whole text is a number (the texts ADouble reads).
    bool EsNumerico(const QString& texto) const;
    // A field's value as text; "" for Null and Empty.
    QString NullAString(const Variant& valor) const;

    // Codes are right-justified: the code, without surrounding blanks, padded
    // with blanks on the left to the width. A code longer than the width, and
    // any code when no width (or 0) is given, comes back unchanged.
    QString Rellenar(const QString& codigo, int ancho = 0) const;
    // The text without any occurrence of the given characters (or texts).
    QString QuitarCaracteres(const QString& texto, const QString& c1, const QString& c2 = {},
                             const QString& c3 = {}) const;
    // Every occurrence replaced, letter case respected; an empty search
    // changes nothing.
    QString Reemplazar(const QString& texto, const QString& buscar, const QString& reemplazo) const;
    QString ReemplazarVar(const QString& texto, const QString& buscar, const QString& reemplazo) const;
    // A folder with exactly one trailing separator: "\" when the path uses
    // the suite's separator (holds "\" and no "/"), else "/". "" stays "".
    QString NormalizarRuta(const QString& carpeta) const;
    // The first `cantidad` characters (all of a shorter text; "" for 0 or less).
    QString Recortar(const QString& texto, int cantidad) const;
    // Words are runs of characters between blanks (spaces, tabs, line breaks).
    int ContarPalabras(const QString& texto) const;

    // Stored passwords: the Windows-1252 bytes b[i] become
    // b[i] XOR ((0x5A + 7*i) & 0xFF), written as two upper-case hex digits
    // each. The result never holds ",", ";", CR or LF, so it can stand
    // unquoted in the suite's comma-separated files.
    QString Encriptar(const QString& texto) const;
    // The reverse; a text that is not such hex (blanks around are allowed)
    // comes back unchanged.
    QString Desencriptar(const QString& texto) const;

    // Shows the error (number, description, routine) in a box through the
    // operator port and returns the answer: 4 run the failing step again, 5
    // go on, other leave. The default box is Abort / Retry / Ignore with the
    // critical icon, titled with the program's title. Appends a line to
    // "VQERR.LOG" in the temporary folder; a log that cannot be written is
    // passed over. Error number 0 shows nothing and returns 0.
    int DecidirError(const VbError& error, std::optional<int> botones = std::nullopt,
                     const QString& rutina = {}) const;
    int DecidirError(const VbError& error, const QString& rutina) const {
        return DecidirError(error, std::nullopt, rutina);
    }
};

ClsUtil& Util();

enum class LecturaNumero { Numero, NoNumero, Desborde };
// Exact reading of number text into a whole number scaled by 10^decimales,
// rounded half away from zero (valor is set only for Numero).
LecturaNumero LeerFijo(const QString& texto, int decimales, int64_t& valor);

}  // namespace vq
