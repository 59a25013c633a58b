// Side by side, in one process, alternating, best of several repetitions:
//
//  1. Reload of the pending grid after a saved line (CargarPaginas with the
//     count kept, as the main window does) with 100,000 pending lines, against
//     a plain "SELECT * ... LIMIT 4000 OFFSET n" read of a table holding the
//     same lines, first and last page: the grid over the pending-lines view,
//     and the grid over that table (its own work and its page statement).
//  2. The grid over a plain view of 1,000,000 rows: its last page against its
//     first, and the same for a plain LIMIT/OFFSET read of the table.
//
//   bench_grilla_lado [repeticiones]
#include "LecturaPlana.h"
#include "TablaPrueba.h"
#include "common/BaseDemo.h"
#include "data/ModGlobalDatos.h"
#include "grid/DiRaRiruUDB.h"
#include "grid/SentenciasGrilla.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/OperadorQt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace {

double Ms(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

struct Par {
    double programa = 1e12, plano = 1e12;
};

// a and b alternate; each keeps its best time.
Par Alternar(int veces, const std::function<void()>& a, const std::function<void()>& b) {
    Par p;
    for (int i = 0; i < veces; ++i) {
        p.programa = std::min(p.programa, Ms(a));
        p.plano = std::min(p.plano, Ms(b));
    }
    return p;
}

std::unique_ptr<DiRaRiruUDB> Grilla(const QString& sql) {
    auto g = std::make_unique<DiRaRiruUDB>();
    g->resize(900, 600);
    g->pConnString = kCadenaDemo;
    g->SetSql(sql);
    g->LoadDiRARiru();
    return g;
}

void Pendientes(int veces) {
    constexpr int kFilas = 100000;
    BaseDemo base(BaseDemo::Contenido::SoloEsquema);
    base.UsarComoCarpetaDatos();
    base.Ejecutar(PendientesPrueba(kFilas));
    // The same lines in a table keyed by id, as a table kept by triggers holds them.
    base.Ejecutar("CREATE TABLE PLANO (IdArticulo, Descripcion, NroLote, idDeposito, idPosicion, idUnidadARTICULO, "
                  "Cantidad, Cantidadneg, CantidadATransferir, Cantidades, Posiciones, id INTEGER PRIMARY KEY);"
                  "INSERT INTO PLANO SELECT * FROM Stk_Quirsen_Sin_Zudozed WHERE iddeposito='   1'");
    sqlite3* db = nullptr;
    sqlite3_open(base.Archivo().toUtf8().constData(), &db);
    // The grid over the pending-lines view, and over the table holding its lines.
    const QString sobrePlano = QString(kSentenciaPendientes).replace("Stk_Quirsen_Sin_Zudozed", "PLANO");
    for (const QString& sql : {kSentenciaPendientes, sobrePlano}) {
        auto g = Grilla(sql);
        const int ultima = g->UltimaPagina();
        for (int pagina : {1, ultima}) {
            g->CargarPagina(pagina);
            const QByteArray plano =
                QStringLiteral("SELECT * FROM PLANO LIMIT 4000 OFFSET %1").arg((pagina - 1) * 4000).toUtf8();
            const Par p = Alternar(veces, [&] { g->CargarPaginas(); }, [&] { LeerPlano(db, plano.constData()); });
            std::printf("recarga %-23s %d lineas, pagina %2d de %d: grilla %7.1f ms  plano %6.1f ms  razon %5.2f\n",
                        qPrintable(TablaConsulta(sql)), kFilas, pagina, ultima, p.programa, p.plano,
                        p.programa / p.plano);
        }
    }
    sqlite3_close(db);
    gDBPrincipal.Liberar();
}

void VistaSimple(int veces) {
    constexpr int kFilas = 1000000;
    BaseDemo base(BaseDemo::Contenido::SoloEsquema);
    base.UsarComoCarpetaDatos();
    base.Ejecutar(TablaPrueba(kFilas));
    sqlite3* db = nullptr;
    sqlite3_open(base.Archivo().toUtf8().constData(), &db);
    {
        auto g = Grilla("SELECT * FROM V_PRUEBA_GRILLA");
        const int ultima = g->UltimaPagina();
        const QByteArray primeraPlano = "SELECT * FROM PRUEBA_GRILLA ORDER BY ID LIMIT 4000 OFFSET 0";
        const QByteArray ultimaPlano =
            QStringLiteral("SELECT * FROM PRUEBA_GRILLA ORDER BY ID LIMIT 4000 OFFSET %1").arg((ultima - 1) * 4000).toUtf8();
        Par grilla, plano;
        for (int i = 0; i < veces; ++i) {
            g->CargarPagina(1);
            grilla.programa = std::min(grilla.programa, Ms([&] { g->CargarGrid(); }));
            plano.programa = std::min(plano.programa, Ms([&] { LeerPlano(db, primeraPlano.constData()); }));
            g->CargarPagina(ultima);
            grilla.plano = std::min(grilla.plano, Ms([&] { g->CargarGrid(); }));
            plano.plano = std::min(plano.plano, Ms([&] { LeerPlano(db, ultimaPlano.constData()); }));
        }
        std::printf("vista simple %d filas, grilla: primera %7.1f ms  ultima %7.1f ms  razon %5.2f\n", kFilas,
                    grilla.programa, grilla.plano, grilla.plano / grilla.programa);
        std::printf("vista simple %d filas, plano:  primera %7.1f ms  ultima %7.1f ms  razon %5.2f\n", kFilas,
                    plano.programa, plano.plano, plano.plano / plano.programa);
    }
    sqlite3_close(db);
    gDBPrincipal.Liberar();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vq::InstalarOperador(std::make_unique<vq::OperadorQt>());
    gUsuarioLogeado = "DEMO";
    const int veces = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    Pendientes(veces);
    VistaSimple(veces);
    return 0;
}
