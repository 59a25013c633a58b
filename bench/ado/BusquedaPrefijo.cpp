// The look-up lists' prefix search, "CODIGO LIKE '01234%'" on an indexed
// code of a 200,000-row table, side by side with the same statement on a
// plain connection to the same file (the engine's own LIKE and index):
//   programa  Connection::Execute of the T-SQL text, rows materialised;
//   crudo     the same text prepared once on the plain connection, reset and
//             stepped again for each search, every value read as text.
// Each round runs the searches alternately on both paths; every round's
// medians are printed, then the best of each and their ratio.
//
//   bench_prefijo [filas=200000] [rondas=5] [busquedas=40]
#include "platform/ado/Connection.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

const char* const kBusqueda = "SELECT CODIGO, DESCRIPCION FROM ARTICULOS WHERE CODIGO LIKE '01234%' ORDER BY CODIGO";

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Crear(const QString& archivo, long filas) {
    sqlite3* db = nullptr;
    sqlite3_open(archivo.toUtf8().constData(), &db);
    const QByteArray sql = QStringLiteral(
        "CREATE TABLE ARTICULOS (CODIGO VARCHAR(25) COLLATE NOCASE PRIMARY KEY, DESCRIPCION VARCHAR(50));"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO ARTICULOS SELECT printf('%06d', i), 'Artículo Ñandú ' || i FROM n;")
                               .arg(filas)
                               .toUtf8();
    char* error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) std::fprintf(stderr, "%s\n", error);
    sqlite3_close(db);
}

long Crudo(sqlite3_stmt* st) {
    long n = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < 2; ++c) n += sqlite3_column_bytes(st, c) > 0 && sqlite3_column_text(st, c);
    sqlite3_reset(st);
    return n / 2;
}

template <class F>
double Milisegundos(F&& f) {
    const auto t0 = Reloj::now();
    f();
    return std::chrono::duration<double, std::milli>(Reloj::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long filas = argc > 1 ? std::atol(argv[1]) : 200000;
    const int rondas = argc > 2 ? std::atoi(argv[2]) : 5;
    const int busquedas = argc > 3 ? std::atoi(argv[3]) : 40;
    QTemporaryDir dir;
    qputenv("VI000VE_DATA", dir.path().toUtf8());
    const QString archivo = dir.filePath(QStringLiteral("PREFIJO.sqlite"));
    Crear(archivo, filas);

    vq::Connection cn;
    cn.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=(sqlite);Database =PREFIJO;UId=sa;Pwd=x;"));
    sqlite3* crudo = nullptr;
    sqlite3_open_v2(archivo.toUtf8().constData(), &crudo, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* busqueda = nullptr;
    sqlite3_prepare_v2(crudo, kBusqueda, -1, &busqueda, nullptr);
    double mejorPrograma = 1e300, mejorCrudo = 1e300;
    long filasPrograma = 0, filasCrudo = 0;
    for (int r = 0; r < rondas; ++r) {
        std::vector<double> programa, referencia;
        for (int i = 0; i < busquedas; ++i) {
            programa.push_back(Milisegundos([&] { filasPrograma = cn.Execute(kBusqueda).RecordCount(); }));
            referencia.push_back(Milisegundos([&] { filasCrudo = Crudo(busqueda); }));
        }
        mejorPrograma = std::min(mejorPrograma, Mediana(programa));
        mejorCrudo = std::min(mejorCrudo, Mediana(referencia));
        std::printf("ronda %d: programa %.3f ms, crudo %.3f ms\n", r + 1, Mediana(programa), Mediana(referencia));
    }
    sqlite3_finalize(busqueda);
    sqlite3_close_v2(crudo);
    std::printf("%ld filas, %ld halladas (crudo %ld): programa %.3f ms, crudo %.3f ms, razón %.2f\n", filas,
                filasPrograma, filasCrudo, mejorPrograma, mejorCrudo, mejorPrograma / mejorCrudo);
    return filasPrograma == filasCrudo ? 0 : 1;
}
