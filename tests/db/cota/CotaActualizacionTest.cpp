// Upgrading a file of an earlier schema on open costs about what grouping
// its movements plainly costs: both timed on the same copy in one run, the
// best of several alternations (db/CosteActualizacion.h), fewer when the
// ratio is clearly under its bound. The bounds hold
// on a loaded machine and fail if the upgrade's cost doubles.
#include "db/CosteActualizacion.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

TEST(CotaActualizacion, UpgradingCostsAboutWhatThePlainGroupingCosts) {
    // Measured here at 100,000 movements: 1.6-1.75 from version 3 and
    // 1.8-2.0 from version 0 (from either, three of the movement table's
    // four indexes built; the document index stays), 1.6-1.9 and 1.9-2.5
    // while other builds ran; twice the upgrade's cost fails both.
    struct Caso {
        int version;
        double cota;
    };
    for (const Caso& c : {Caso{3, 2.8}, Caso{0, 3.5}}) {
        QTemporaryDir dir;
        const QString original = dir.filePath(QStringLiteral("ORIGINAL.sqlite"));
        coste_actualizacion::CrearArchivo(original, 100000, c.version);
        // Seven rounds, or three when the ratio is by then under 0.7 of its bound.
        const auto m =
            coste_actualizacion::Medir(original, dir.filePath(QStringLiteral("COPIA.sqlite")), 7, 0.7 * c.cota);
        std::cout << "version " << c.version << ": agrupacion plana " << m.plano << " ms, actualizacion "
                  << m.actualizacion << " ms, razon " << m.Razon() << "\n";
        EXPECT_LE(m.Razon(), c.cota) << "version " << c.version;
    }
}

}  // namespace
