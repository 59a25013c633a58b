#pragma once
// Rows of a result held in memory: the columns with their ADO type codes and
// every value, row after row. Shared (read-only) by the recordsets over it.
#include "platform/tipos/Variant.h"

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace vq {

// ADO field type codes the program tests.
namespace tipo {
constexpr int kInteger = 3;
constexpr int kDouble = 5;
constexpr int kCurrency = 6;
constexpr int kBoolean = 11;
constexpr int kNumeric = 131;
constexpr int kDate = 135;      // date and time
constexpr int kText = 202;      // variable-length text
constexpr int kBinary = 205;    // long binary data

// Text types (char, wide char, variable, long and BSTR).
constexpr bool EsTexto(int t) { return t == 8 || t == 129 || t == 130 || (t >= 200 && t <= 203); }
// Number types (integers of every width, floats, currency, decimal, numeric, bit).
constexpr bool EsNumero(int t) {
    return (t >= 2 && t <= 6) || t == 11 || t == 14 || (t >= 16 && t <= 21) || t == 131 || t == 139;
}
}  // namespace tipo

struct Columna {
    QString nombre;
    int tipo = tipo::kText;
    long tamano = 0;  // DefinedSize
    bool fechaEnTexto = false;  // values held as stored text, made dates when read
};

// Type code and DefinedSize from a declared column type ("VARCHAR(25)",
// "INTEGER", "DATETIME", ...); false when the declaration says nothing we know.
bool TipoDeclarado(const QString& declarado, int& tipoAdo, long& tamano);
// DefinedSize of a type code that has a fixed size (text: 0).
long TamanoFijo(int tipoAdo);

class Tabla {
public:
    Tabla() = default;
    Tabla(const Tabla&) = default;
    Tabla(Tabla&&) = default;
    Tabla& operator=(const Tabla&) = default;
    Tabla& operator=(Tabla&&) = default;
    ~Tabla();  // its whole blocks serve the thread's next results

    std::vector<Columna> columnas;
    long filas = 0;

    int ColumnaPorNombre(const QString& nombre) const;  // -1 when missing; case ignored
    // A text kept as the engine gave it becomes a QString only here.
    Variant Valor(long fila, int col) const {
        const size_t i = Indice(fila, col);
        const Bloque& b = bloques_[i / kBloque];
        if (const uint64_t t = b.textos[i % kBloque]) return Variant(Texto(t));
        return b.valores[i % kBloque];
    }
    // Valor(fila, col).LargoTexto() without making the text; for a text
    // only (-1 for any other value) with `soloTextos`.
    qsizetype LargoTexto(long fila, int col, bool soloTextos = false) const;
    // The next value, row after row (a row is complete when `filas` counts it).
    void Agregar(Variant v);
    // The next value, a text in UTF-8: kept as such, beside the others.
    void AgregarTexto(const char* utf8, size_t bytes);
    // The next value, that of an earlier cell again (a text stays one).
    void AgregarIgual(long fila, int col);
    void AgregarFila(std::vector<Variant> fila);  // for small built tables (schema rowsets)

private:
    // Row-major values in blocks of a fixed size: a result of unknown length
    // grows without moving what it holds, and never holds memory for twice
    // its values while it grows. A block another result left is taken whole,
    // and the values it still holds are freed only then (Tabla.cpp). A text
    // the engine gave is kept in `utf8_` (its place in `textos`, 0 for any
    // other value): a page's thousands of texts are one piece of memory,
    // made and freed at once, and only the ones read become QStrings.
    struct Bloque {
        std::vector<Variant> valores;
        std::vector<uint64_t> textos;  // (start + 1) << 32 | bytes << 16 | UTF-16 length
    };
    static constexpr size_t kBloque = 8192;
    static constexpr uint64_t kLargoMaximo = 0xFFFF;
    size_t Indice(long fila, int col) const {
        return static_cast<size_t>(fila) * columnas.size() + static_cast<size_t>(col);
    }
    QString Texto(uint64_t t) const {
        return QString::fromUtf8(utf8_.data() + (t >> 32) - 1, static_cast<qsizetype>(t >> 16 & kLargoMaximo));
    }
    static Bloque BloqueNuevo(bool primero);
    Bloque& Siguiente();  // the block the next value goes in, with room for it
    std::vector<Bloque> bloques_;
    std::string utf8_;
};

}  // namespace vq
