#pragma once
// Quantities of the exits windows are fixed point: 64-bit ten-thousandths,
// so totals and comparisons are exact (0.1 + 0.2 is 0.3).
#include <QString>
#include <cstdint>
#include <optional>

// The quantity a number text holds ("." or "," as decimal point, rounded to
// four decimals); nullopt for a text that is not a number or out of range.
std::optional<int64_t> LeerCantidad(const QString& texto);
// The quantity as the program writes number text: "." decimals, no grouping,
// no trailing zeros.
QString TextoCantidad(int64_t cantidad);
