// Upgrading a file of an earlier schema on open costs about what grouping
// its movements plainly costs: both timed on the same copy in one run, the
// best of five alternations, in the processor time of every thread of the
// process (db/CosteActualizacion.h): the upgrade's threads that wait for a
// core while other builds run count only for the work they do. The bounds
// hold on a loaded machine and fail if the upgrade's cost doubles.
#include "db/CosteActualizacion.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

TEST(CotaActualizacion, UpgradingCostsAboutWhatThePlainGroupingCosts) {
    // Measured here at 100,000 movements in processor time: 2.15-2.45 from
    // version 3 and 2.05-2.3 from version 0 (from either, three of the
    // movement table's four indexes built; the document index stays), with
    // other builds beside the test; on the wall clock, 1.6-1.75 and 1.8-2.0
    // on an idle machine, but 2.9 from version 3 with a build of eight jobs
    // beside it (the engine's sorting threads got no core). Twice the
    // upgrade's cost fails both.
    struct Caso {
        int version;
        double cota;
    };
    for (const Caso& c : {Caso{3, 2.8}, Caso{0, 3.5}}) {
        QTemporaryDir dir;
        const QString original = dir.filePath(QStringLiteral("ORIGINAL.sqlite"));
        coste_actualizacion::CrearArchivo(original, 100000, c.version);
        const auto m = coste_actualizacion::Medir(original, dir.filePath(QStringLiteral("COPIA.sqlite")), 5);
        std::cout << "version " << c.version << ": agrupacion plana " << m.plano << " ms, actualizacion "
                  << m.actualizacion << " ms, razon " << m.Razon() << "\n";
        EXPECT_LE(m.Razon(), c.cota) << "version " << c.version;
    }
}

}  // namespace
