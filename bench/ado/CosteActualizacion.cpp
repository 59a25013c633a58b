// Upgrading a file of an earlier schema when the program opens it, side by
// side with the plain grouping of the same movements (tests/db/
// CosteActualizacion.h): for schema versions 3 and 0, each round copies the
// file, steps the plain groupings on the copy, then upgrades it; the best of
// the rounds (the process's processor time) and their ratio are printed. Then, on the upgraded copy, the
// indexes the upgrade added (what the writers' look-ups, the numbering and
// the grids need) are dropped and built again alone: a part of the upgrade's
// cost that any way of filling the tables pays.
//
//   bench_actualizacion [filas=1000000] [rondas=3] [historia=0]
//
// historia: movements to a stock group on average (0: each movement a group
// of its own, the costliest case; a warehouse's long histories: 20 or more).
#include "db/CosteActualizacion.h"

#include <QCoreApplication>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

namespace ca = coste_actualizacion;

// Every index of a file, as name and statement.
QSet<QString> Indices(const QString& archivo) {
    QSet<QString> indices;
    for (const QStringList& f : BaseDemo::Consultar(
             archivo, "SELECT name || ' ' || sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"))
        indices.insert(f[0]);
    return indices;
}

// Milliseconds building again, in one transaction, the indexes the upgrade
// built on `actualizada`: those of the stock tables (dropped and filled
// again) and those the movement table did not hold as they are now.
double IndicesMs(const QString& original, const QString& actualizada) {
    const QSet<QString> antes = Indices(original);
    QString quitar, crear;
    for (const QStringList& f : BaseDemo::Consultar(
             actualizada, "SELECT name, sql, tbl_name LIKE 'STK\\_%' ESCAPE '\\' FROM sqlite_master "
                          "WHERE type = 'index' AND sql IS NOT NULL"))
        if (f[2] == "1" || !antes.contains(f[0] + ' ' + f[1])) {
            quitar += "DROP INDEX " + f[0] + ";";
            crear += f[1] + ";";
        }
    const ca::Conexion cn(actualizada);
    cn.Ejecutar("BEGIN;" + quitar + "COMMIT;");
    return ca::Milisegundos([&] { cn.Ejecutar("BEGIN;" + crear + "COMMIT;"); });
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int filas = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int rondas = argc > 2 ? std::atoi(argv[2]) : 3;
    const int historia = argc > 3 ? std::atoi(argv[3]) : 0;
    QTemporaryDir dir;
    for (int version : {3, 0}) {
        const QString original = dir.filePath(QStringLiteral("ORIGINAL.sqlite"));
        const QString copia = dir.filePath(QStringLiteral("COPIA.sqlite"));
        ca::CrearArchivo(original, filas, version, historia);
        const auto m = ca::Medir(original, copia, rondas);
        std::printf("version %d, %d movimientos (historia %d): agrupacion plana %.0f ms, actualizacion %.0f ms, razon %.2f\n",
                    version, filas, historia, m.plano, m.actualizacion, m.Razon());
        const double indices = IndicesMs(original, copia);
        std::printf("  sus indices nuevos, solos: %.0f ms (%.2f de la agrupacion plana)\n", indices, indices / m.plano);
    }
    return 0;
}
