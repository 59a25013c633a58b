#pragma once
// The order clause of the paged grid: the whole query is sorted and paged in
// it, not just the rows on the screen.
#include <QString>
#include <functional>
#include <optional>

namespace orden {
constexpr int kNatural = 0, kAscendente = 1, kDescendente = 2, kMantener = 3;  // OrdenSent
constexpr int kIndividual = 1;                                                   // Order (else multiple)
}  // namespace orden

// The new OrderBy. OrdenSent 3 keeps `orderBy`; 0 takes the base statement's
// own " Order by ..." tail (empty when it has none); 1 and 2 sort by `campo`
// (the column's select-list expression): in single mode it replaces the
// order, in multiple mode it moves to the end of the order with its new
// direction.
QString ArmarOrden(int ordenSent, int order, const QString& orderBy, const QString& sql, const QString& campo);

// The order as the status bar shows it: each item by the caption `titulo`
// gives its expression (the expression itself when none), then its
// direction in words; " Orden: " alone when there is no order.
QString OrdenVisible(const QString& orderBy, const std::function<std::optional<QString>(const QString&)>& titulo);
