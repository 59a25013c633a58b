// Another program writing the movement table, with the stock triggers
// against the same statements on the same file without them.
// * An imported exit document of many lines: a row of a 20,000-line document
//   must cost what a row of a 2,000-line one costs, as it does on a copy
//   without them (each row's work is a few index look-ups, not a walk over
//   the document's earlier lines). Triggers that walk the document grow some
//   6.7 times here; a row's constant work measures 1.0-1.15 alone, up to
//   1.27 with other builds beside it (hence the bound). The four sides, each
//   the transaction alone in this thread's processor time, alternate in 21
//   rounds: the plain statements' side is short and uneven (a third more in
//   one run than the next), and nine rounds read 1.43-1.49 with a build of
//   eight jobs beside the test.
// * An import of 10,000 mixed rows into a file with history, in each shape
//   a writer has. SQLite compiles every trigger a statement can reach into
//   each statement it prepares, so one literal INSERT a row (a script fed to
//   the sqlite3 shell) pays the triggers' compilation a row: 12 times the
//   statements without them when the section compiled 4.2 million
//   instructions a statement, 4.8-5.3 now (1.6 million). A prepared INSERT
//   run a row also writes, with any trigger, the statement journal of every
//   page it changes, to a file once one statement's passes 64 KB (a trigger
//   that only adds to one small table costs 3 times the plain INSERT on an
//   empty file): 2.8-4.4 here, 5.0 before. One INSERT ... SELECT: 2.1-2.6,
//   2.8 before. Those are wall-clock figures; in this thread's processor
//   time, with other builds beside the test, 5.1-5.6, 4.7-4.75 and 2.2-2.4
//   (on the wall clock the literal INSERT read 7.7 with a build of eight
//   jobs beside it). The bounds leave room for other builds beside the test.
#include "exits/cota/EscritoresStock.h"

#include <gtest/gtest.h>
#include <iostream>

namespace {

TEST(CotaEscritores, ARowOfALargeImportedDocumentCostsWhatARowOfASmallOneDoes) {
    const escritores::Par vacia{QString()};
    const double crecimiento = escritores::Crecimiento(vacia, 2000, 20000, 21);
    std::cout << "crecimiento por fila, 20.000 contra 2.000 lineas: " << crecimiento << "\n";
    EXPECT_LE(crecimiento, 1.4);
}

TEST(CotaEscritores, EachShapeOfAnImportCostsAFewTimesTheSameStatementsWithoutTheTriggers) {
    const escritores::Par historia(escritores::Historia());
    const escritores::Formas f = escritores::MedirFormas(historia, 10000, 5);
    std::cout << "10.000 filas contra las mismas sin disparadores: un INSERT literal por fila "
              << f.literal.Razon() << ", uno preparado por fila " << f.preparada.Razon() << ", un INSERT ... SELECT "
              << f.conjunto.Razon() << "\n";
    EXPECT_LE(f.literal.Razon(), 6.5);
    EXPECT_LE(f.preparada.Razon(), 5.5);
    EXPECT_LE(f.conjunto.Razon(), 3.5);
}

}  // namespace
