// Another program importing one exit document of many lines: a row of a
// 20,000-line document must cost, with the stock triggers, what a row of a
// 2,000-line one costs, as it does on a copy without them (each row's work
// is a few index look-ups, not a walk over the document's earlier lines).
// Triggers that walk the document grow some 6.7 times here; a row's constant
// work measures 1.0-1.2, and the bound leaves room for a busy machine.
#include "exits/cota/EscritoresStock.h"

#include <gtest/gtest.h>
#include <iostream>

namespace {

TEST(CotaEscritores, ARowOfALargeImportedDocumentCostsWhatARowOfASmallOneDoes) {
    const escritores::Par vacia{QString()};
    const double crecimiento = escritores::Crecimiento(vacia, 2000, 20000, 9);
    std::cout << "crecimiento por fila, 20.000 contra 2.000 lineas: " << crecimiento << "\n";
    EXPECT_LE(crecimiento, 1.5);
}

}  // namespace
