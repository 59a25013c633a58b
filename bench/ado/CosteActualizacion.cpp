// Upgrading a file of an earlier schema when the program opens it, side by
// side with the plain grouping of the same movements (tests/db/
// CosteActualizacion.h): for schema versions 3 and 0, each round copies the
// file, steps the plain groupings on the copy, then upgrades it; the best of
// the rounds and their ratio are printed.
//
//   bench_actualizacion [filas=1000000] [rondas=3] [historia=0]
//
// historia: movements to a stock group on average (0: each movement a group
// of its own, the costliest case; a warehouse's long histories: 20 or more).
#include "db/CosteActualizacion.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int filas = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int rondas = argc > 2 ? std::atoi(argv[2]) : 3;
    const int historia = argc > 3 ? std::atoi(argv[3]) : 0;
    QTemporaryDir dir;
    for (int version : {3, 0}) {
        const QString original = dir.filePath(QStringLiteral("ORIGINAL.sqlite"));
        coste_actualizacion::CrearArchivo(original, filas, version, historia);
        const auto m = coste_actualizacion::Medir(original, dir.filePath(QStringLiteral("COPIA.sqlite")), rondas);
        std::printf("version %d, %d movimientos (historia %d): agrupacion plana %.0f ms, actualizacion %.0f ms, razon %.2f\n",
                    version, filas, historia, m.plano, m.actualizacion, m.Razon());
    }
    return 0;
}
