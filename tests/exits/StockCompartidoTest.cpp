// The stock that several workstations share: a line saved from a stale
// picture is refused inside the save's transaction (pending quantity,
// document, work row), a blank batch is no batch, a quantity never goes to
// or comes from a balance of another unit, a recalled document has one line
// per article, batch and unit, a deleted document takes no more lines, and a
// busy database is waited for and retried, and another program's routine
// import does not keep a save waiting past its time-out.
#include "EntornoExits.h"
#include "LineaPrueba.h"
#include "StockCompartido.h"
#include "exits/Cantidad.h"
#include "exits/Comprobante.h"
#include "exits/GrabacionLinea.h"
#include "exits/Recuperacion.h"
#include "exits/SelectorPosiciones.h"
#include "exits/cota/EscritoresStock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <iostream>
#include <sqlite3.h>

namespace {

using namespace stock_compartido;

class StockCompartido : public PruebaDemo {
protected:
    void SetUp() override {
        PruebaDemo::SetUp();
        base.Ejecutar(Script());
    }
    static LineaAGrabar Linea(const QString& lote, const QString& unidad, const QString& posiciones,
                              const QString& cantidades, const QString& transferir) {
        return LineaPrueba()
            .Articulo(kArticulo, lote, unidad)
            .Descripcion("Piña en almíbar O'Higgins")
            .Reparto(posiciones, cantidades, transferir);
    }
    // A further line of a document saved already.
    static LineaAGrabar En(LineaAGrabar l, const ResultadoGrabacion& documento) {
        l.sucursal = documento.sucursal;
        l.numero = documento.numero;
        l.letra = documento.letra;
        return l;
    }
    // The line as a recalled document shows it, for a save in modification.
    LineaAGrabar Recuperada(const ResultadoGrabacion& documento, const QString& unidad,
                            const QString& lote = kLote) const {
        const auto fila = base.Filas(
            QString("SELECT ID, NROLOTE, IDUNIDADBASE, CANTIDAD, CANTIDADES, POSICIONES FROM Aux_V_MV_STOCK_QUIRSEN "
                    "WHERE NUMERO='%1' AND trim(IDUNIDADBASE)='%2' AND IFNULL(NROLOTE,'')='%3'")
                .arg(documento.numero, unidad, lote));
        EXPECT_EQ(fila.size(), 1u);
        if (fila.empty()) return {};
        return LineaPrueba(Linea(fila[0][1], fila[0][2], fila[0][5], fila[0][4], fila[0][3]))
            .Comprobante(documento.sucursal, documento.numero, documento.letra)
            .Modificacion(fila[0][0], fila[0][4], fila[0][5]);
    }
    // A new document whose one line took 24 UN of L-Ñ1 from Z-01, recalled.
    ResultadoGrabacion DocumentoRecuperado() {
        GrabadorLinea g(db());
        const ResultadoGrabacion d = g.Grabar(Linea(kLote, "  UN", "|Z-01|", "|24|", "24"), true);
        EXPECT_TRUE(d.grabada);
        EXPECT_TRUE(RecuperarLineas(db(), {d.sucursal, d.numero, d.letra}));
        return d;
    }
    double Pendiente(const QString& lote, const QString& unidad) const {
        return base.Valor(SentenciaPendiente(lote, unidad)).toDouble();
    }
    double Saldo(const QString& posicion, const QString& lote, const QString& unidad) const {
        return base.Valor(SentenciaSaldo(posicion, lote, unidad)).toDouble();
    }
    int Movimientos() const { return base.Valor("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN").toInt(); }
};

TEST_F(StockCompartido, APendingLineIsPlacedOnceWhateverTheWorkstations) {
    // Three workstations loaded the line when 48 were pending.
    GrabadorLinea primera(db()), segunda(db()), tercera(db());
    EXPECT_TRUE(primera.Grabar(Linea(kLote, "  UN", "|Z-01|", "|24|", "24"), true).grabada);
    EXPECT_TRUE(segunda.Grabar(Linea(kLote, "  UN", "|Z-02|Z-01|", "|20|4|", "24"), true).grabada);
    const int antes = Movimientos();
    op->ResponderMsgBox(vq::mb::OK);
    EXPECT_FALSE(tercera.Grabar(Linea(kLote, "  UN", "|Z-01|", "|1|", "1"), true).grabada);
    EXPECT_EQ(op.Aviso(0).texto, QString("La línea ya no tiene esa cantidad pendiente de asignar (Pendiente= 0, a "
                                         "transferir= 1): otra estación pudo haberla asignado.\r\n"
                                         "La línea no se grabó."));
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::Critical);
    EXPECT_EQ(Movimientos(), antes);
    EXPECT_EQ(Pendiente(kLote, "UN"), 0.0);  // placed exactly, never over
    EXPECT_EQ(Saldo("Z-01", kLote, "UN"), 2.0);
}

TEST_F(StockCompartido, ALineLoadedForOneDocumentTakesOnlyThatDocumentsPending) {
    LineaAGrabar l = Linea(kLote, "  UN", "|Z-01|", "|24|", "24");
    l.tcOrigen = "REM";
    l.comprobanteOrigen = kDocumento1;
    GrabadorLinea g(db());
    EXPECT_TRUE(g.Grabar(l, true).grabada);
    // The deposit still has 24 pending, but they belong to the other document.
    l.cantidades = "|1|";
    l.transferir = "1";
    op->ResponderMsgBox(vq::mb::OK);
    EXPECT_FALSE(g.Grabar(l, true).grabada);
    EXPECT_TRUE(op.Aviso(0).texto.startsWith("La línea ya no tiene esa cantidad pendiente de asignar (Pendiente= 0,"));
    l.comprobanteOrigen = kDocumento2;
    l.posiciones = "|Z-02|Z-01|";
    l.cantidades = "|20|4|";
    l.transferir = "24";
    EXPECT_TRUE(g.Grabar(l, true).grabada);
    EXPECT_EQ(Pendiente(kLote, "UN"), 0.0);
}

TEST_F(StockCompartido, ABlankBatchIsTheSameAsNoBatch) {
    // The pending exit was stored with a blank batch, the stock with a NULL
    // one (Z-02) and a blank one (Z-01); the grid shows no batch at all.
    GrabadorLinea g(db());
    EXPECT_TRUE(g.Grabar(Linea("", "  UN", "|Z-01|Z-02|", "|4|2|", "6"), true).grabada);
    EXPECT_EQ(Pendiente("", "UN"), 0.0);
    EXPECT_EQ(Saldo("Z-01", "", "UN"), 0.0);
    EXPECT_EQ(Saldo("Z-02", "", "UN"), 8.0);
    EXPECT_EQ(base.Valor(QString("SELECT COUNT(*) FROM Stk_Quirsen_Sin_Zudozed WHERE IdArticulo='%1' AND "
                                 "IFNULL(TRIM(NroLote),'')=''")
                             .arg(kArticulo))
                  .toInt(),
              0);
    op->ResponderMsgBox(vq::mb::OK);
    EXPECT_FALSE(g.Grabar(Linea("   ", "  UN", "|Z-02|", "|1|", "1"), true).grabada);
}

TEST_F(StockCompartido, AQuantityIsNeverTakenFromAnotherUnit) {
    GrabadorLinea g(db());
    EXPECT_TRUE(g.Grabar(Linea(kLote, "  CJ", "|Z-01|", "|2|", "2"), true).grabada);
    EXPECT_EQ(Saldo("Z-01", kLote, "CJ"), 3.0);
    EXPECT_EQ(Saldo("Z-01", kLote, "UN"), 30.0);
    // Z-01 holds 30 UN and 3 CJ: not 33 of anything.
    op->ResponderMsgBox(vq::mb::OK);
    EXPECT_FALSE(g.Grabar(Linea(kLote, "  UN", "|Z-01|", "|31|", "31"), true).grabada);
    EXPECT_TRUE(op.Aviso(0).texto.startsWith("La Posicion Z-01 ya no tiene saldo suficiente del articulo (Saldo= 30, "
                                             "a sacar= 31)"))
        << op.Aviso(0).texto.toStdString();

    // The picker offers each line the balances of its own unit.
    struct Caso {
        const char* unidad;
        QStringList posiciones;
        QStringList saldos;
    };
    for (const Caso& c : {Caso{"  UN", {"Z-01", "Z-02"}, {"30", "20"}}, Caso{"  CJ", {"Z-01"}, {"3"}}}) {
        SCOPED_TRACE(c.unidad);
        SelectorPosiciones s;
        s.eIdDeposito = "1";
        s.eIdArticulo = kArticulo;
        s.eNroLote = kLote;
        s.eUnidadArticulo = c.unidad;
        s.eCantidadPedida = 10000;
        s.Cargar(db());
        QStringList posiciones, saldos;
        for (const FilaPosicion& f : s.Filas()) {
            posiciones << f.posicion;
            saldos << TextoCantidad(f.saldo.value_or(-1));
        }
        EXPECT_EQ(posiciones, c.posiciones);
        EXPECT_EQ(saldos, c.saldos);
        EXPECT_FALSE(s.AvisoUnidad(db()));
    }
    // A unit the deposit holds nothing of says so.
    SelectorPosiciones s;
    s.eIdDeposito = "1";
    s.eIdArticulo = kArticulo;
    s.eNroLote = kLote;
    s.eUnidadArticulo = "  BL";
    s.Cargar(db());
    EXPECT_TRUE(s.Filas().empty());
    const auto aviso = s.AvisoUnidad(db());
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->texto, QString("El artículo no tiene saldo en la unidad BL en ninguna posición del depósito.\r\n"
                                    "Tiene saldo en: CJ, UN. Una cantidad nunca se toma de otra unidad."));
}

TEST_F(StockCompartido, ARecalledDocumentHasOneLinePerUnitAndConfirmingItUnchangedTakesNothingMore) {
    GrabadorLinea g(db());
    const ResultadoGrabacion d = g.Grabar(Linea(kLote, "  UN", "|Z-01|", "|24|", "24"), true);
    ASSERT_TRUE(d.grabada);
    ASSERT_TRUE(g.Grabar(En(Linea(kLote, "  CJ", "|Z-01|", "|2|", "2"), d), false).grabada);
    ASSERT_TRUE(g.Grabar(En(Linea("", "  UN", "|Z-01|Z-02|", "|4|2|", "6"), d), false).grabada);
    // An older program stored one of the rows with a blank batch.
    base.Ejecutar("UPDATE V_MV_STOCK_QUIRSEN SET NROLOTE='' WHERE TC='TRP' AND IDPOSICION='Z-02' AND NROLOTE IS NULL");

    ASSERT_TRUE(RecuperarLineas(db(), {d.sucursal, d.numero, d.letra}));
    EXPECT_EQ(base.Filas(QString("SELECT NROLOTE, IDUNIDADBASE, CANTIDAD, CANTIDADES, POSICIONES FROM "
                                 "Aux_V_MV_STOCK_QUIRSEN WHERE NUMERO='%1' ORDER BY ID")
                             .arg(d.numero)),
              (std::vector<QStringList>{{kLote, "  UN", "24.0", "|24|", "|Z-01|"},
                                        {kLote, "  CJ", "2.0", "|2|", "|Z-01|"},
                                        {"", "  UN", "6.0", "|4|2|", "|Z-01|Z-02|"}}));
    for (const auto& [unidad, lote] : {std::pair{"UN", kLote}, std::pair{"CJ", kLote}, std::pair{"UN", QString()}}) {
        SCOPED_TRACE((unidad + lote).toStdString());
        EXPECT_TRUE(g.Grabar(Recuperada(d, unidad, lote), false).grabada);
    }
    EXPECT_EQ(Saldo("Z-01", "", "UN"), 0.0);
    EXPECT_EQ(Saldo("Z-02", "", "UN"), 8.0);
    EXPECT_EQ(Saldo("Z-01", kLote, "UN"), 6.0);
    EXPECT_EQ(Saldo("Z-01", kLote, "CJ"), 3.0);
    EXPECT_EQ(Pendiente(kLote, "UN"), 24.0);
    EXPECT_EQ(Pendiente(kLote, "CJ"), 0.0);
    EXPECT_TRUE(op.Avisos().empty());
}

TEST_F(StockCompartido, ALineAnotherWindowSavedSinceItWasShownIsRefused) {
    GrabadorLinea g(db());
    const ResultadoGrabacion d = DocumentoRecuperado();
    const ClaveComprobante clave{d.sucursal, d.numero, d.letra};
    const LineaAGrabar mostrada = Recuperada(d, "UN");  // both windows show the line
    // Recalling an unchanged document again keeps its lines' ids.
    ASSERT_TRUE(RecuperarLineas(db(), clave));
    EXPECT_EQ(Recuperada(d, "UN").id, mostrada.id);

    LineaAGrabar primera = mostrada;
    primera.posiciones = "|Z-02|Z-01|";
    primera.cantidades = "|20|4|";
    EXPECT_TRUE(g.Grabar(primera, false).grabada);

    LineaAGrabar segunda = mostrada;
    segunda.posiciones = "|Z-01|";
    segunda.cantidades = "|24|";
    op->ResponderMsgBox(vq::mb::OK);
    EXPECT_FALSE(g.Grabar(segunda, false).grabada);
    EXPECT_EQ(op.Aviso(0).texto, QString("La línea fue modificada desde otra estación después de mostrarse.\r\n"
                                         "La línea no se grabó: revise la grilla y confírmela otra vez."));
    EXPECT_EQ(base.Valor(QString("SELECT COUNT(*) FROM Aux_V_MV_STOCK_QUIRSEN WHERE NUMERO='%1'").arg(d.numero)),
              QString("1"));
    EXPECT_EQ(Saldo("Z-02", kLote, "UN"), 0.0);
    EXPECT_EQ(Saldo("Z-01", kLote, "UN"), 26.0);
}

TEST_F(StockCompartido, ADeletedDocumentTakesNoMoreLines) {
    GrabadorLinea g(db());
    const ResultadoGrabacion d = DocumentoRecuperado();
    const ClaveComprobante clave{d.sucursal, d.numero, d.letra};
    const LineaAGrabar mostrada = Recuperada(d, "UN");
    BorrarComprobante(db(), clave);
    EXPECT_EQ(Pendiente(kLote, "UN"), 48.0);
    EXPECT_EQ(Saldo("Z-01", kLote, "UN"), 30.0);

    const int antes = Movimientos();
    struct Caso {
        const char* que;
        LineaAGrabar linea;
    };
    for (const Caso& c : {Caso{"the next line of the new document", En(Linea(kLote, "  CJ", "|Z-01|", "|2|", "2"), d)},
                          Caso{"the recalled line", mostrada}}) {
        SCOPED_TRACE(c.que);
        op->ResponderMsgBox(vq::mb::OK);
        const ResultadoGrabacion r = g.Grabar(c.linea, false);
        EXPECT_FALSE(r.grabada);
        EXPECT_TRUE(r.anulado);
        EXPECT_EQ(op->Ultimo().texto, QString("El comprobante TRP %1-%2-%3 fue borrado desde otra estación.\r\n"
                                             "La línea no se grabó.")
                                         .arg(d.sucursal, d.numero, d.letra));
    }
    EXPECT_EQ(Movimientos(), antes);
    // Its number is never handed out again.
    EXPECT_EQ(ProponerNumero(db()), NumeroSiguiente(d.numero.toLongLong()));
}

TEST_F(StockCompartido, AMotiveOrDepositThatDoesNotExistSavesNothing) {
    struct Caso {
        const char* motivo;
        const char* deposito;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"99", "1", "El motivo de Stock Informado es Inexistente"},
        {"  ", "1", "Debe Informar el Motivo de Stock"},
        {"6", "9", "El Deposito Informado es Inexistente"},
        {"6", "'", "El Deposito Informado es Inexistente"},
    };
    GrabadorLinea g(db());
    const int antes = Movimientos();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        LineaAGrabar l = Linea(kLote, "  UN", "|Z-01|", "|1|", "1");
        l.motivo = c.motivo;
        l.deposito = c.deposito;
        op->ResponderMsgBox(vq::mb::OK);
        EXPECT_FALSE(g.Grabar(l, true).grabada);
        EXPECT_EQ(op->Ultimo().texto, QString(c.mensaje) + "\r\nLa línea no se grabó.");
    }
    EXPECT_EQ(Movimientos(), antes);
}

// Another workstation holds the write lock longer than the time-out.
class BaseOcupada {
public:
    explicit BaseOcupada(const QString& archivo) {
        sqlite3_open(archivo.toUtf8().constData(), &db_);
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~BaseOcupada() { Liberar(); }
    void Liberar() {
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(StockCompartido, ABusyDatabaseIsWaitedForAndRetryRunsTheSaveAgain) {
    db().gCnn.SetCommandTimeout(1);
    for (int respuesta : {vq::mb::Retry, vq::mb::Abort, vq::mb::Ignore}) {
        SCOPED_TRACE(respuesta);
        BaseOcupada otra(base.Archivo());
        GrabadorLinea g(db());
        std::vector<bool> espera;
        g.esperando = [&](bool e) { espera.push_back(e); };
        op->ResponderMsgBox(respuesta);
        const int antes = Movimientos();
        const ResultadoGrabacion r = [&] {
            // The other workstation ends its work while the operator reads the message.
            g.esperando = [&](bool e) {
                espera.push_back(e);
                if (!e) otra.Liberar();
            };
            return g.Grabar(Linea(kLote, "  UN", "|Z-01|", "|1|", "1"), true);
        }();
        EXPECT_TRUE(op->Ultimo().texto.contains("ocupada")) << op->Ultimo().texto.toStdString();
        EXPECT_EQ(r.grabada, respuesta == vq::mb::Retry);
        EXPECT_EQ(Movimientos(), antes + (r.grabada ? 2 : 0));
        const std::vector<bool> esperado =
            respuesta == vq::mb::Retry ? std::vector<bool>{true, false, true, false} : std::vector<bool>{true, false};
        EXPECT_EQ(espera, esperado);
    }
}

// Another program imports 10,000 movements through the stock sqlite3 shell,
// one literal INSERT a row in one transaction (each statement prepared with
// the stock triggers), while the operator saves a line: the save waits for
// the import's commit and is saved, within a time-out of 15 s. The import
// holds the lock some 3 s here (up to 9 s with the other tests beside it);
// when each statement compiled every stock trigger, 7 to 12 s alone.
TEST_F(StockCompartido, AScriptImportingTenThousandRowsDoesNotMakeASaveTimeOut) {
    namespace es = escritores;
    const QString script = "BEGIN;\n" + es::InsertarLiterales(es::Filas(10000, es::kMezcla)) + "COMMIT;\n";
    const int antes = Movimientos();
    const double pendiente = Pendiente(kLote, "UN");
    QFile archivo(base.Carpeta() + "/importacion.sql");
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(script.toUtf8());
    archivo.close();
    QProcess shell;
    shell.start(QStandardPaths::findExecutable(QStringLiteral("sqlite3")),
                {QStringLiteral("-bail"), base.Archivo(), ".read " + archivo.fileName()});
    ASSERT_TRUE(shell.waitForStarted());
    // The save starts once the import holds the write lock.
    const es::Conexion sonda = es::Abrir(base.Archivo());
    QElapsedTimer espera;
    espera.start();
    while (sqlite3_exec(sonda.get(), "BEGIN IMMEDIATE; ROLLBACK;", nullptr, nullptr, nullptr) == SQLITE_OK &&
           espera.elapsed() < 10000)
        QThread::msleep(5);
    ASSERT_NE(shell.state(), QProcess::NotRunning) << "the import ended before the save started";

    db().gCnn.SetCommandTimeout(15);
    QElapsedTimer t;
    t.start();
    const ResultadoGrabacion r = GrabadorLinea(db()).Grabar(Linea(kLote, "  UN", "|Z-01|", "|1|", "1"), true);
    std::cout << "la grabacion espero la importacion " << t.elapsed() << " ms\n";
    EXPECT_TRUE(r.grabada) << op->Ultimo().texto.toStdString();
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    EXPECT_EQ(Movimientos(), antes + 10000 + 2);
    EXPECT_EQ(Pendiente(kLote, "UN"), pendiente - 1);
}

}  // namespace
