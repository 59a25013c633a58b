// The start-up (connection, checks of the file, sign-in, configuration,
// access record) on a company file of a million movements costs about what
// it costs on the demo: the check of every page runs beside it, not before
// it (measured here on WAL files, as every file is once opened: 27 to 40
// times the demo's when the check ran first, 0.9 to 1.2 times beside it). Both timed in the same run, alternating, each start-up on a fresh
// copy of its file (a new file to the program: its pages are checked anew),
// the best against the best.
#include "app/EntornoApp.h"
#include "app/ModInicio.h"
#include "common/BasesGuardadas.h"
#include "data/DialogoConexion.h"
#include "exits/MovimientosPrueba.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/suite/ClsAvance.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <iostream>

namespace {

constexpr int kRondas = 7;

// One start-up on a copy of the base's files, in milliseconds; fails the
// test when it does not sign in.
double Arranque(const BaseDemo& base) {
    QTemporaryDir carpeta;
    for (const QString& archivo : {base.Archivo(), base.ArchivoEstadisticas()})
        EXPECT_TRUE(QFile::copy(archivo, carpeta.filePath(QFileInfo(archivo).fileName())));
    const VariableEntorno datos("VI000VE_DATA", carpeta.path());
    ReiniciarGlobales();
    InstalarDialogoConexion(nullptr);
    gLib_ClsCons3.Liberar();
    gSesion.NombreEjecutable = "Varoviv_OZARIZU_DOVADI";
    QString cadena;
    QElapsedTimer reloj;
    reloj.start();
    IniciarAplicacion(false, "@server=(sqlite); @dbname=DEMO; @usuario=DEMO; @Password=demo;", cadena, 3);
    const double ms = reloj.nsecsElapsed() / 1e6;
    EXPECT_TRUE(gDBPrincipal->gOpenFlag);
    vq::Avance().Cerrar();
    ReiniciarGlobales();
    return ms;
}

TEST(CotaArranque, StartingOnAMillionMovementsCostsAboutWhatTheDemoCosts) {
    QTemporaryDir temporal;
    const VariableEntorno temp("TEMP", temporal.path());
    const VariableEntorno sinIni("VI000VE_INI", QString());
    OperadorPrueba op;
    const BaseDemo demo;
    BaseDemo grande(BaseDemo::Contenido::SoloEsquema);
    CargarGuardada(grande, BaseDemo::Script("demo.sql") +
                               movimientos_prueba::CargaMasiva(movimientos_prueba::Script(1000000)));
    ASSERT_GT(QFileInfo(grande.Archivo()).size(), 100LL * 1000 * 1000) << "the large file is large";
    // As every file is after the program first opened it.
    for (const BaseDemo* base : {&demo, static_cast<const BaseDemo*>(&grande)})
        for (const QString& archivo : {base->Archivo(), base->ArchivoEstadisticas()})
            BaseDemo::Consultar(archivo, "PRAGMA journal_mode=WAL");
    std::vector<double> conDemo, conGrande;
    for (int i = 0; i < kRondas; ++i) {
        conDemo.push_back(Arranque(demo));
        conGrande.push_back(Arranque(grande));
    }
    const double a = *std::min_element(conDemo.begin(), conDemo.end());
    const double b = *std::min_element(conGrande.begin(), conGrande.end());
    std::cout << "arranque: demo " << a << " ms, un millón de movimientos " << b << " ms, razón " << b / a << "\n";
    RecordProperty("ms_demo", QString::number(a).toStdString());
    RecordProperty("ms_millon", QString::number(b).toStdString());
    EXPECT_TRUE(op.Avisos().empty());
    EXPECT_LE(b, 1.5 * a) << "demo " << a << " ms; a million movements " << b << " ms";
}

}  // namespace
