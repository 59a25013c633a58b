// Side by side, in one process, alternating, best of several repetitions,
// each row of the grid's speed table as a ratio of the program to a raw
// SQLite reference measured in the same run:
//
//  1. A plain view of 100,000 rows, page 1 loaded again, against a raw
//     "LIMIT 4000" read of the same rows that fetches every cell's text.
//  2. The reload of the pending grid after a saved line (CargarPaginas with
//     the count kept, as the main window does), page 1 and the last page,
//     against a plain "SELECT * ... LIMIT 4000 OFFSET n" read of a table
//     holding the same lines; also right after another connection wrote a
//     line (both sides then read with a cold page cache).
//  3. The grid over a plain view of 1,000,000 rows: the jump to its middle
//     page (the first one alone, right after the load and after half a
//     second on page 1, then the best of the later ones), the page
//     after it (next from a shown page) and its last page against its first.
//  4. The first load (discovery, count and page 1) against a raw COUNT and a
//     page read.
//  5. A search on all pages (one column, and all columns) at 100,000 and at
//     1,000,000 rows against one raw filtered read returning the same rows.
//  6. The reload of the pending grid's last page against the reload of page 1.
//  7. A view of 100,000 rows with an index on its date, sorted on it either
//     way: the reload of pages 13, 25 and 9 after another connection wrote
//     against the reload of page 1 after the same write.
//
//   bench_grilla_lado [repeticiones] [millon|ordenada]   ("millon": pending lines at 1,000,000 too;
//   "ordenada": row 7 alone)
#include "LecturaPlana.h"
#include "TablaPrueba.h"
#include "common/BaseDemo.h"
#include "data/ModGlobalDatos.h"
#include "grid/DiRaRiruUDB.h"
#include "grid/Orden.h"
#include "grid/SentenciasGrilla.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/OperadorQt.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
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

// a and b alternate, each giving the milliseconds it measured; each keeps its best.
Par AlternarMedidos(int veces, const std::function<double()>& a, const std::function<double()>& b) {
    Par p;
    for (int i = 0; i < veces; ++i) {
        p.programa = std::min(p.programa, a());
        p.plano = std::min(p.plano, b());
    }
    return p;
}

Par Alternar(int veces, const std::function<void()>& a, const std::function<void()>& b) {
    return AlternarMedidos(veces, [&] { return Ms(a); }, [&] { return Ms(b); });
}

// A pending line of another deposit, written by another connection.
void Escribir(sqlite3* otra) {
    sqlite3_exec(otra,
                 "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, "
                 "CANTIDAD, NROLOTE, IDDEPOSITO, ANULADO) VALUES ('2026-01-16', 'REM', '0002', '00000001', 'R', "
                 "'                    90001', '  UN', -1, 'L-OTRA', '   2', 0)",
                 nullptr, nullptr, nullptr);
}

std::unique_ptr<DiRaRiruUDB> Grilla(const QString& sql) {
    auto g = std::make_unique<DiRaRiruUDB>();
    g->resize(900, 600);
    g->pConnString = kCadenaDemo;
    g->SetSql(sql);
    g->LoadDiRARiru();
    return g;
}

void Razon(const char* que, const Par& p) {
    std::printf("%-58s programa %7.1f ms  referencia %6.1f ms  razon %5.2f\n", que, p.programa, p.plano,
                p.programa / p.plano);
}

// The reference reads with the program's page cache: a count walks more
// pages than the default one holds.
sqlite3* Abrir(const BaseDemo& base) {
    sqlite3* db = nullptr;
    sqlite3_open(base.Archivo().toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA cache_size=-8192", nullptr, nullptr, nullptr);
    return db;
}

// A search on all pages of the test view, timed up to its first page shown;
// the refresh after it is not. The reference reads the same rows raw.
struct BusquedaPrueba {
    const char* campo;
    const char* texto;
    const char* condicionPlana;
};
const BusquedaPrueba kBusquedas[] = {
    {"DESCRIPCION", "o'brien", "DESCRIPCION LIKE '%o''brien%'"},
    // No number's text holds it: the reference reads the two text columns.
    {"Todos", "o'brien", "CODIGO LIKE '%o''brien%' OR DESCRIPCION LIKE '%o''brien%'"},
};

void Busquedas(int veces, DiRaRiruUDB& g, sqlite3* db, int filas) {
    for (const BusquedaPrueba& b : kBusquedas) {
        const QByteArray plano = QByteArray("SELECT * FROM PRUEBA_GRILLA WHERE ") + b.condicionPlana + " ORDER BY ID LIMIT 4000";
        const Par p = AlternarMedidos(
            veces,
            [&] {
                g.CboFiltroCampo()->setCurrentText(b.campo);
                g.TxtBuscar()->SetText(b.texto);
                const double ms = Ms([&] { g.Toolbar1_ButtonClick("BUSCAR"); });
                g.Toolbar1_ButtonClick("ACTUALIZAR");
                return ms;
            },
            [&] { return Ms([&] { LeerPlano(db, plano.constData()); }); });
        const QByteArray que = QStringLiteral("busqueda '%1' en %2, %3 filas").arg(b.texto, b.campo).arg(filas).toUtf8();
        Razon(que.constData(), p);
    }
}

// Row 1 and row 4 on a plain view of 100,000 rows.
void VistaCienMil(int veces) {
    constexpr int kFilas = 100000;
    BaseDemo base(BaseDemo::Contenido::SoloEsquema);
    base.UsarComoCarpetaDatos();
    base.Ejecutar(TablaPrueba(kFilas));
    sqlite3* db = Abrir(base);
    {
        auto g = Grilla("SELECT * FROM V_PRUEBA_GRILLA");
        const char* pagina = "SELECT * FROM PRUEBA_GRILLA ORDER BY ID LIMIT 4000";
        Razon("vista 100000 filas, pagina 1 otra vez", Alternar(veces, [&] { g->CargarGrid(); },
                                                                [&] { LeerPlano(db, pagina); }));
        Razon("vista 100000 filas, primera carga (campos, cuenta, pagina 1)",
              Alternar(veces, [&] { g->LoadDiRARiru(); }, [&] {
                  LeerPlano(db, "SELECT COUNT(*) FROM PRUEBA_GRILLA");
                  LeerPlano(db, pagina);
              }));
        Busquedas(veces, *g, db, kFilas);
    }
    sqlite3_close(db);
    gDBPrincipal.Liberar();
}

void Pendientes(int veces, int kFilas) {
    BaseDemo base(BaseDemo::Contenido::SoloEsquema);
    base.UsarComoCarpetaDatos();
    base.Ejecutar(PendientesPrueba(kFilas));
    // The same lines in a table keyed by id, as a table kept by triggers holds them.
    base.Ejecutar("CREATE TABLE PLANO (IdArticulo, Descripcion, NroLote, idDeposito, idPosicion, idUnidadARTICULO, "
                  "Cantidad, Cantidadneg, CantidadATransferir, Cantidades, Posiciones, id INTEGER PRIMARY KEY);"
                  "INSERT INTO PLANO SELECT * FROM Stk_Quirsen_Sin_Zudozed WHERE iddeposito='   1'");
    sqlite3* db = Abrir(base);
    sqlite3* otra = Abrir(base);
    // The grid over the pending-lines view, and over the table holding its lines.
    const QString sobrePlano = QString(kSentenciaPendientes).replace("Stk_Quirsen_Sin_Zudozed", "PLANO");
    for (const QString& sql : {kSentenciaPendientes, sobrePlano}) {
        auto g = Grilla(sql);
        const int ultima = g->UltimaPagina();
        const auto recarga = [&](int pagina) {
            g->CargarPagina(pagina);
            return Ms([&] { g->CargarPaginas(); });
        };
        const QByteArray lejana =
            QStringLiteral("recarga %1 %2 lineas, pagina %3 contra la 1").arg(TablaConsulta(sql)).arg(kFilas).arg(ultima).toUtf8();
        Razon(lejana.constData(), AlternarMedidos(veces, [&] { return recarga(ultima); }, [&] { return recarga(1); }));
        for (int pagina : {1, ultima}) {
            g->CargarPagina(pagina);
            const QByteArray plano =
                QStringLiteral("SELECT * FROM PLANO LIMIT 4000 OFFSET %1").arg((pagina - 1) * 4000).toUtf8();
            const Par p = Alternar(veces, [&] { g->CargarPaginas(); }, [&] { LeerPlano(db, plano.constData()); });
            const QByteArray que = QStringLiteral("recarga %1 %2 lineas, pagina %3 de %4")
                                       .arg(TablaConsulta(sql)).arg(kFilas).arg(pagina).arg(ultima).toUtf8();
            Razon(que.constData(), p);
            if (pagina != 1 || sql != kSentenciaPendientes) continue;
            // Another workstation saves a line in between: both sides read
            // after the other connection's write.
            const Par frio = Alternar(veces, [&] { Escribir(otra); g->CargarPaginas(); },
                                      [&] { Escribir(otra); LeerPlano(db, plano.constData()); });
            Razon((que + " tras otra conexion").constData(), frio);
        }
    }
    sqlite3_close(otra);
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
        const int medio = ultima / 2;
        const auto pagina = [&](int p) {
            g->CargarPagina(p);
            return Ms([&] { g->CargarGrid(); });
        };
        // The page the grid is on is loaded again by CargarGrid; next goes on from the middle.
        const auto siguiente = [&] {
            g->CargarPagina(medio);
            return Ms([&] { g->cmdSiguiente_Click(); });
        };
        // The jump itself, from page 1.
        const auto saltar = [&](int p) {
            g->CargarPagina(1);
            return Ms([&] { g->CargarPagina(p); });
        };
        // The first jump after a count on page 1, which learns the keys of
        // the pages before the middle; and the same after the operator has
        // looked at page 1 for a tenth of a second (idle time places the pages).
        const auto primerSalto = [&](int esperaMs) {
            g->CargarPagina(1);
            g->Toolbar1_ButtonClick("ACTUALIZAR");
            QElapsedTimer espera;
            espera.start();
            while (espera.elapsed() < esperaMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            return Ms([&] { g->CargarPagina(medio); });
        };
        double primerSaltoMs = 1e12, saltoTrasEspera = 1e12;
        for (int i = 0; i < veces; ++i) {
            primerSaltoMs = std::min(primerSaltoMs, primerSalto(0));
            saltoTrasEspera = std::min(saltoTrasEspera, primerSalto(100));
        }
        Par medioPar, siguientePar, ultimaPar, plano;
        for (int i = 0; i < veces; ++i) {
            const double primera = pagina(1);
            medioPar = {std::min(medioPar.programa, saltar(medio)), std::min(medioPar.plano, primera)};
            siguientePar = {std::min(siguientePar.programa, siguiente()), medioPar.plano};
            ultimaPar = {std::min(ultimaPar.programa, pagina(ultima)), medioPar.plano};
            plano = {std::min(plano.programa, Ms([&] { LeerPlano(db, ultimaPlano.constData()); })),
                     std::min(plano.plano, Ms([&] { LeerPlano(db, primeraPlano.constData()); }))};
        }
        const QByteArray medioQue = QStringLiteral("vista %1 filas, salto a la pagina %2 contra la primera").arg(kFilas).arg(medio).toUtf8();
        Razon("  primer salto a la del medio (aprende sus claves) contra la primera", {primerSaltoMs, medioPar.plano});
        Razon("  primer salto a la del medio tras una decima de segundo en la primera", {saltoTrasEspera, medioPar.plano});
        Razon(medioQue.constData(), medioPar);
        Razon("  siguiente desde la del medio contra la primera", siguientePar);
        Razon("  ultima contra la primera", ultimaPar);
        Razon("  (plano: ultima contra primera)", plano);
        Busquedas(veces, *g, db, kFilas);
    }
    sqlite3_close(db);
    gDBPrincipal.Liberar();
}

}  // namespace

void VistaOrdenada(int veces) {
    constexpr int kFilas = 100000;
    BaseDemo base(BaseDemo::Contenido::SoloEsquema);
    base.UsarComoCarpetaDatos();
    base.Ejecutar(TablaPrueba(kFilas) + "\nCREATE INDEX IX_PRUEBA_GRILLA_ALTA ON PRUEBA_GRILLA (ALTA);");
    sqlite3* otra = Abrir(base);
    for (const char* orden : {" Order by [ALTA] Asc ", " Order by [ALTA] Desc "}) {
        auto g = Grilla("SELECT * FROM V_PRUEBA_GRILLA");
        g->SetOrdenSent(orden::kMantener);
        g->SetOrderBy(orden);
        g->LoadDiRARiru();
        const auto recarga = [&](int pagina) {
            g->CargarPagina(pagina);
            sqlite3_exec(otra, "UPDATE PRUEBA_GRILLA SET IMPORTE = IMPORTE + 1 WHERE ID = 7", nullptr, nullptr, nullptr);
            return Ms([&] { g->CargarPaginas(); });
        };
        for (const int pagina : {13, 25, 9}) {
            const QByteArray que =
                QStringLiteral("vista %1 filas%2recarga %3 contra la 1").arg(kFilas).arg(orden).arg(pagina).toUtf8();
            Razon(que.constData(), AlternarMedidos(veces, [&] { return recarga(pagina); }, [&] { return recarga(1); }));
        }
    }
    sqlite3_close(otra);
    gDBPrincipal.Liberar();
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vq::InstalarOperador(std::make_unique<vq::OperadorQt>());
    gUsuarioLogeado = "DEMO";
    const int veces = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    if (argc > 2 && std::strcmp(argv[2], "perfil") == 0) return VistaCienMil(veces), 0;
    if (argc > 2 && std::strcmp(argv[2], "ordenada") == 0) return VistaOrdenada(veces), 0;
    VistaCienMil(veces);
    Pendientes(veces, 100000);
    if (argc > 2 && std::strcmp(argv[2], "millon") == 0) Pendientes(veces, 1000000);
    VistaSimple(veces);
    VistaOrdenada(veces);
    return 0;
}
