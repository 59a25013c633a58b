// Saving an assigned line: the statements, the checks of the lists, and the
// save on the demo database through the program's batch runner (numbering
// and balances read again inside the transaction; all or nothing).
#include "EntornoExits.h"
#include "LineaPrueba.h"
#include "SondaBloqueo.h"
#include "common/Archivos.h"
#include "exits/GrabacionLinea.h"

#include <QDir>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kColumnas =
    "(FECHA,TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,IDUNIDADBASE,CANTIDAD,NROLOTE,IDDEPOSITO,IDPOSICION,USUARIO,ANULADO,"
    "idmotivostock) ";
const QString kArticulo = "'                    10061'";

LineaAGrabar Linea(const QString& posiciones, const QString& cantidades, const QString& transferir) {
    return LineaPrueba()
        .Comprobante("0001", "00000002", "X")
        .Articulo("                    10061", "L251215-01", "  UN")
        .Descripcion("Lentejas secas 400 g")
        .Reparto(posiciones, cantidades, transferir)
        .Fecha(QDate(2026, 3, 3));
}

QString Fila(const QString& cantidad, const QString& posicion, const QString& lote = "'L251215-01'") {
    return " INSERT INTO V_MV_STOCK_QUIRSEN " + kColumnas + "Values('2026-03-03','TRP','0001','00000002','X'," +
           kArticulo + ",'  UN'," + cantidad + "," + lote + ",'   1'," + posicion + ",'DEMO',0,'   6')";
}

TEST(GrabacionLinea, NewDocumentTakesEachPositionAndCancelsThePendingExit) {
    const DB_Dll db;
    const LineaPreparada p = PrepararLinea(Linea("|P1|P2|", "|3|2|", "5"));
    EXPECT_EQ(SentenciasLinea(db, p), (QStringList{Fila("-3", "'P1'"), Fila("-2", "'P2'"), Fila("5", "NULL")}));

    const LineaPreparada decimales = PrepararLinea(Linea("|E-02-1|", "|37,5|", "37.5"));
    EXPECT_EQ(SentenciasLinea(db, decimales).first(), Fila("-37.5", "'E-02-1'"));
}

TEST(GrabacionLinea, EmptyBatchAndApostrophes) {
    const DB_Dll db;
    LineaAGrabar l = Linea("|P1|", "|4|", "4");
    l.lote = "   ";
    l.usuario = "O'Brien";
    const QStringList s = SentenciasLinea(db, PrepararLinea(l));
    ASSERT_EQ(s.size(), 2);
    EXPECT_TRUE(s[0].contains(",-4,NULL,'   1','P1','O''Brien',0,")) << s[0].toStdString();
}

TEST(GrabacionLinea, ModificationReplacesTheLinesPositionRows) {
    const DB_Dll db;
    LineaAGrabar l = Linea("|P1|", "|4|", "4");
    l.modoAlta = false;
    l.modoModificacion = true;
    l.id = "17";
    l.lote = "";
    const QStringList s = SentenciasLinea(db, PrepararLinea(l));
    const QString conLote = Fila("-4", "'P1'", "NULL");
    EXPECT_EQ(s, (QStringList{
                     " DELETE FROM aux_V_MV_STOCK_QUIRSEN where id=17",
                     "INSERT INTO Aux_V_MV_STOCK_QUIRSEN (TC,SUCURSAL,NUMERO,LETRA,IDARTICULO,NROLOTE,DESCRIPCION,"
                     "IDUNIDADBASE,CANTIDAD,CantidadATransferir,CANTIDADES,POSICIONES)VALUES('TRP','0001','00000002',"
                     "'X'," + kArticulo + ",NULL,'Lentejas secas 400 g','  UN',4,4,'|4|','|P1|')",
                     " DELETE FROM V_MV_STOCK_QUIRSEN WHERE  TC='TRP' AND SUCURSAL ='0001' AND NUMERO='00000002' AND "
                     "LETRA='X' AND IDARTICULO=" + kArticulo + " AND IDUNIDADBASE='  UN' AND (NROLOTE IS NULL OR "
                     "LTRIM(RTRIM(NROLOTE))='') AND IDDEPOSITO='   1' AND NOT idposicion is NULL ",
                     conLote,  // stock leaves the position: negated as in a new document
                 }));
}

TEST(GrabacionLinea, ListsThatCannotBeSavedAreRefused) {
    struct Caso {
        const char* nombre;
        const char* posiciones;
        const char* cantidades;
        const char* transferir;
        bool modificacion;
        const char* id;
        const char* motivo;
    };
    const std::vector<Caso> casos = {
        {"fewer quantities than positions", "|P1|P2|", "|5|", "5", false, "", "Faltan cantidades"},
        {"a quantity that is not a number", "|P1|", "|x|", "5", false, "", "La cantidad \"x\" de la posición P1"},
        {"a negative quantity", "|P1|P2|", "|7|-2|", "5", false, "", "La cantidad \"-2\" de la posición P2"},
        {"a zero quantity", "|P1|P2|", "|5|0|", "5", false, "", "La cantidad \"0\" de la posición P2"},
        {"an empty position", "||P1|", "|2|3|", "5", false, "", "posición vacía"},
        {"no positions for a quantity", "", "", "5", false, "", "suman 0 y la cantidad a transferir es 5"},
        {"positions that do not add up", "|P1|P2|", "|3|1|", "5", false, "", "suman 4 y la cantidad"},
        {"no transfer quantity", "|P1|", "|3|", "", false, "", "La cantidad a transferir"},
        {"modification without the line's id", "|P1|", "|3|", "3", true, " ", "no tiene identificador"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        LineaAGrabar l = Linea(c.posiciones, c.cantidades, c.transferir);
        l.modoAlta = !c.modificacion;
        l.modoModificacion = c.modificacion;
        l.id = c.id;
        try {
            PrepararLinea(l);
            ADD_FAILURE() << "accepted";
        } catch (const vq::VbError& e) {
            EXPECT_EQ(e.Number(), 5);
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.motivo))) << e.Description().toStdString();
        }
    }
}

// ---------------------------------------------------------------- on the demo database

class GrabacionDemo : public PruebaDemo {
protected:
    void SetUp() override {
        PruebaDemo::SetUp();
        filasAntes = Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN");
    }
    LineaAGrabar LineaDemo(bool numerada = false) {
        LineaAGrabar l = Linea("|A-06-2|A-03-1|B-04-4|", "|96|36|96|", "228");
        l.fecha = QDate::currentDate();
        if (!numerada) l.sucursal = l.numero = l.letra = QString();
        return l;
    }
    int Contar(const QString& sql) const { return base.Valor(sql).toInt(); }
    QString Saldo(const char* posicion) const {
        return base.Valor(QString("SELECT saldoarticulo FROM ac_saldoslayout WHERE iddeposito='   1' AND idposicion='%1' "
                                  "AND IDARTICULO=%2 AND NROLOTE='L251215-01'")
                              .arg(posicion, kArticulo));
    }
    int filasAntes = 0;
};

TEST_F(GrabacionDemo, FirstLineOfANewDocumentIsNumberedAndSaved) {
    GrabadorLinea g(db());
    const ResultadoGrabacion r = g.Grabar(LineaDemo(), true);
    ASSERT_TRUE(r.grabada);
    EXPECT_EQ(r.sucursal, QString("0001"));
    EXPECT_EQ(r.numero, QString("00000002"));
    EXPECT_EQ(r.letra, QString("X"));

    const auto filas = base.Filas(
        "SELECT IDPOSICION, CANTIDAD, FECHA, USUARIO, IDDEPOSITO, idmotivostock, ANULADO, ID FROM V_MV_STOCK_QUIRSEN "
        "WHERE TC='TRP' AND NUMERO='00000002' ORDER BY ID");
    ASSERT_EQ(filas.size(), 4u);
    const QStringList posiciones = {"A-06-2", "A-03-1", "B-04-4", QString()};
    const QStringList cantidades = {"-96.0", "-36.0", "-96.0", "228.0"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(filas[i][0], posiciones[i]);
        EXPECT_EQ(filas[i][1], cantidades[i]);
        EXPECT_EQ(filas[i][2], QDate::currentDate().toString(Qt::ISODate));
        EXPECT_EQ(filas[i][3], QString("DEMO"));
        EXPECT_EQ(filas[i][4], QString("   1"));
        EXPECT_EQ(filas[i][5], QString("   6"));
        EXPECT_EQ(filas[i][6], QString("0"));
    }
    EXPECT_EQ(r.id, filas[3][7]);  // the row without position, inserted last

    EXPECT_EQ(Saldo("A-06-2"), QString("0.0"));
    EXPECT_EQ(Saldo("B-04-4"), QString("12.0"));
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Stk_Quirsen_Sin_Zudozed WHERE iddeposito='   1' AND "
                     "IdArticulo='                    10061'"),
              0);

    // The next line of the same document keeps its number.
    LineaAGrabar otra = LineaDemo();
    otra.sucursal = r.sucursal;
    otra.numero = r.numero;
    otra.letra = r.letra;
    otra.articulo = "                    10012";  // as the grid shows it
    otra.lote = "L260128-11";
    otra.unidad = "  KG";
    otra.posiciones = "|E-05-2|E-02-1|";
    otra.cantidades = "|100|37.5|";
    otra.transferir = "137.5";
    ASSERT_TRUE(g.Grabar(otra, false).grabada);
    EXPECT_EQ(Contar("SELECT COUNT(DISTINCT NUMERO) FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' AND ID > 594"), 1);
    EXPECT_EQ(base.Valor("SELECT CANTIDAD FROM V_MV_STOCK_QUIRSEN WHERE IDPOSICION='E-02-1' AND TC='TRP'"),
              QString("-37.5"));
    EXPECT_TRUE(op.Avisos().empty());
}

TEST_F(GrabacionDemo, APositionEmptiedSinceTheProposalRefusesTheWholeLine) {
    // Another workstation takes 10 from A-03-1 (36) after the picker proposed it.
    base.Ejecutar("INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, "
                  "CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) VALUES ('2026-03-04', 'TRP', '0001', "
                  "'00000002', 'X', '                    10061', '  UN', -10, 'L251215-01', '   1', 'A-03-1', 'OTRO', 0)");
    ++filasAntes;
    op->ResponderMsgBox(vq::mb::OK);
    GrabadorLinea g(db());
    const ResultadoGrabacion r = g.Grabar(LineaDemo(), true);
    EXPECT_FALSE(r.grabada);
    EXPECT_TRUE(r.id.isEmpty());
    EXPECT_EQ(op.Aviso(0).texto,
              QString("La Posicion A-03-1 ya no tiene saldo suficiente del articulo (Saldo= 26, a sacar= 36).\r\n"
                      "La línea no se grabó."));
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::Critical);
    EXPECT_EQ(op.Aviso(0).titulo, QString("Aviso al operador..."));
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN"), filasAntes);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM AUX_ERR"), 0);  // nothing was sent

    // The connection is free again: the next save works.
    LineaAGrabar menos = LineaDemo();
    menos.posiciones = "|A-06-2|A-03-1|";
    menos.cantidades = "|96|26|";
    menos.transferir = "122";
    EXPECT_TRUE(g.Grabar(menos, true).grabada);
}

TEST_F(GrabacionDemo, AStatementTheDatabaseRefusesLeavesNothing) {
    base.Ejecutar("CREATE TRIGGER rechazo BEFORE INSERT ON V_MV_STOCK_QUIRSEN WHEN NEW.IDPOSICION IS NULL "
                  "BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END");
    op->ResponderMsgBox(vq::mb::OK);
    GrabadorLinea g(db());
    const ResultadoGrabacion r = g.Grabar(LineaDemo(), true);
    EXPECT_FALSE(r.grabada);
    EXPECT_TRUE(r.id.isEmpty());
    // Only the batch runner's message.
    ASSERT_EQ(op.Avisos().size(), 1u);
    EXPECT_EQ(op.Aviso(0).titulo, QString("Aviso al Operador!"));
    EXPECT_TRUE(op.Aviso(0).texto.contains("fila rechazada"));
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN"), filasAntes);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM AUX_ERR"), 1);
}

TEST_F(GrabacionDemo, WithoutANumberNothingIsSaved) {
    base.Ejecutar("ALTER TABLE V_MV_STOCK_QUIRSEN RENAME TO MOVIMIENTOS");
    op->ResponderMsgBox(vq::mb::OK);
    GrabadorLinea g(db());
    EXPECT_FALSE(g.Grabar(LineaDemo(), true).grabada);
    EXPECT_TRUE(op.Aviso(0).texto.startsWith("No se pudo leer el número del comprobante: la línea no se grabó.\r\n"));
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM MOVIMIENTOS"), filasAntes);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM AUX_ERR"), 0);
}

// A damaged file is closed (the transaction with it) before its one message
// is shown, so no workstation stays locked out while the operator reads it.
TEST_F(GrabacionDemo, TheDamageMessageIsShownWithTheFileClosedAndNothingWritten) {
    // A table of another program that every new movement row reads, written
    // out to the file itself and then damaged where the program never read.
    base.Ejecutar("CREATE TABLE OTRO_PROGRAMA (texto TEXT);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                  "INSERT INTO OTRO_PROGRAMA SELECT printf('%0200d', i) FROM n;"
                  "CREATE TRIGGER otro_programa AFTER INSERT ON V_MV_STOCK_QUIRSEN "
                  "BEGIN SELECT SUM(length(texto)) FROM OTRO_PROGRAMA; END;"
                  "PRAGMA wal_checkpoint(TRUNCATE);");
    DanarPagina(base.Archivo(), PaginaDe(base.Archivo(), "OTRO_PROGRAMA"));
    SondaBloqueo sonda(base.Archivo(), true);
    op->ResponderMsgBox(vq::mb::OK);
    int fin = -1;
    try {
        GrabadorLinea(db()).Grabar(LineaDemo(), true);
    } catch (const vq::FinPrograma& f) {
        fin = f.Codigo();
    }
    EXPECT_EQ(fin, kFinPorError);
    ASSERT_EQ(op.Avisos().size(), 1u);
    EXPECT_EQ(op.Aviso(0).titulo, "Base de datos dañada") << op.Aviso(0).texto.toStdString();
    sonda.EsperarLibreEnCadaAviso();
    EXPECT_EQ(db().gCnn.State(), 0);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN"), filasAntes);
}

// The file open deleted, or another moved over it, before a save or while it
// runs (after the number is read): nothing is reported saved, one box names
// the file and what became of it, the program ends, and what is at the path
// stays as the other program left it. The window's look when it is active
// again ends the same way.
TEST_F(GrabacionDemo, AFileDeletedOrReplacedUnderTheProgramEndsItWithNothingReportedSaved) {
    const QString copia = base.Carpeta() + "/copia de Peña.sqlite";
    ASSERT_TRUE(QFile::copy(base.Archivo(), copia));
    const std::function<void()> borrar = [&] { ASSERT_TRUE(QFile::remove(base.Archivo())); };
    const std::function<void()> reemplazar = [&] {
        ASSERT_TRUE(QFile::copy(copia, base.Archivo() + ".nuevo"));
        ASSERT_TRUE(::rename((base.Archivo() + ".nuevo").toUtf8().constData(), base.Archivo().toUtf8().constData()) == 0);
    };
    enum Cuando { Antes, Durante, AlVolver };
    struct Caso {
        const char* nombre;
        const std::function<void()>& hacer;
        Cuando cuando;
        const char* texto;
    };
    const Caso casos[] = {
        {"deleted before the save", borrar, Antes, "fue borrado o movido"},
        {"replaced before the save", reemplazar, Antes, "fue reemplazado por otro archivo"},
        {"deleted while the save runs", borrar, Durante, "fue borrado o movido"},
        {"replaced while the save runs", reemplazar, Durante, "fue reemplazado por otro archivo"},
        {"deleted, then the window is active again", borrar, AlVolver, "fue borrado o movido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (!QFileInfo::exists(base.Archivo())) {
            ASSERT_TRUE(QFile::copy(copia, base.Archivo()));
        }
        ReiniciarSesion();
        gUsuarioLogeado = "DEMO";
        AbrirDemo(db());
        const size_t previos = op.Avisos().size();
        QStringList carpeta;
        QByteArray enSuLugar;
        const auto hacer = [&] {
            c.hacer();
            carpeta = QDir(base.Carpeta()).entryList({"*.sqlite*"}, QDir::Files | QDir::Hidden, QDir::Name);
            enSuLugar = Bytes(base.Archivo());
        };
        if (c.cuando != Durante) hacer();
        op->ResponderMsgBox(vq::mb::OK);
        int fin = -1;
        try {
            if (c.cuando == AlVolver) {
                db().RevisarArchivoAbierto();
            } else {
                GrabadorLinea g(db());
                if (c.cuando == Durante) g.trasNumerar = hacer;
                EXPECT_FALSE(g.Grabar(LineaDemo(), true).grabada);
            }
        } catch (const vq::FinPrograma& f) {
            fin = f.Codigo();
        }
        EXPECT_EQ(fin, kFinPorError);
        ASSERT_EQ(op.Avisos().size(), previos + 1);
        const vq::Aviso& a = op.Aviso(previos);
        EXPECT_EQ(a.titulo, "Archivo de la base de datos perdido");
        EXPECT_TRUE(a.texto.contains(c.texto)) << a.texto.toStdString();
        EXPECT_TRUE(a.texto.contains(base.Archivo())) << a.texto.toStdString();
        EXPECT_EQ(db().gCnn.State(), 0);
        EXPECT_EQ(QDir(base.Carpeta()).entryList({"*.sqlite*"}, QDir::Files | QDir::Hidden, QDir::Name), carpeta);
        EXPECT_TRUE(Bytes(base.Carpeta() + "/VQERR.LOG").contains("Archivo de la base de datos perdido"));
        EXPECT_EQ(Bytes(base.Archivo()), enSuLugar) << "what is at the path is the other program's";
    }
}

TEST_F(GrabacionDemo, ALineThatCannotBeBuiltIsAbandonedWhateverTheAnswer) {
    for (int respuesta : {vq::mb::Retry, vq::mb::Ignore, vq::mb::Abort}) {
        SCOPED_TRACE(respuesta);
        op->ResponderMsgBox(respuesta);
        LineaAGrabar l = LineaDemo();
        l.cantidades = "|96|36|";
        GrabadorLinea g(db());
        EXPECT_FALSE(g.Grabar(l, true).grabada);
    }
    EXPECT_TRUE(op.Aviso(0).texto.contains("Faltan cantidades para las posiciones de la línea."));
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN"), filasAntes);
}

TEST_F(GrabacionDemo, NeitherModeSavesNothing) {
    LineaAGrabar l = LineaDemo();
    l.modoAlta = false;
    GrabadorLinea g(db());
    const ResultadoGrabacion r = g.Grabar(l, true);
    EXPECT_FALSE(r.grabada);
    EXPECT_TRUE(r.id.isEmpty());
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN"), filasAntes);
}

TEST_F(GrabacionDemo, ModificationGivesBackTheLinesOwnQuantities) {
    // The saved document TRP 0001-00000001-X took 48 of article 10001 from
    // C-08-3, which now holds nothing; its recalled line moves them to C-05-2.
    base.Ejecutar("INSERT INTO Aux_V_MV_STOCK_QUIRSEN (TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, NROLOTE, DESCRIPCION, "
                  "IDUNIDADBASE, CANTIDAD, CantidadATransferir, CANTIDADES, POSICIONES) VALUES ('TRP', '0001', "
                  "'00000001', 'X', '                    10001', 'L251215-21', 'Arroz', '  UN', 48, 48, '|48|', "
                  "'|C-08-3|')");
    const QString idAux = base.Valor("SELECT MAX(ID) FROM Aux_V_MV_STOCK_QUIRSEN");
    LineaAGrabar l;
    l.modoModificacion = true;
    l.sucursal = "0001";
    l.numero = "00000001";
    l.letra = "X";
    l.deposito = "   1";
    l.motivo = "   6";
    l.articulo = "                    10001";
    l.descripcion = "Arroz";
    l.lote = "L251215-21";
    l.unidad = "  UN";
    l.transferir = "48";
    l.id = idAux;
    l.cantidadesLeidas = "|48|";
    l.posicionesLeidas = "|C-08-3|";
    l.usuario = "DEMO";
    l.fecha = QDate::currentDate();

    GrabadorLinea g(db());
    l.posiciones = "|C-08-3|C-05-2|";  // the same 48 again, split
    l.cantidades = "|40|8|";
    const ResultadoGrabacion r = g.Grabar(l, false);
    ASSERT_TRUE(r.grabada);
    EXPECT_EQ(r.numero, QString("00000001"));
    const QString nuevoAux = base.Valor("SELECT MAX(ID) FROM Aux_V_MV_STOCK_QUIRSEN");
    EXPECT_EQ(r.id, nuevoAux);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Aux_V_MV_STOCK_QUIRSEN"), 1);
    EXPECT_EQ(base.Filas("SELECT IDPOSICION, CANTIDAD FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' AND NUMERO='00000001' "
                         "AND IDARTICULO='                    10001' ORDER BY ID"),
              (std::vector<QStringList>{{QString(), "48.0"}, {"C-08-3", "-40.0"}, {"C-05-2", "-8.0"}}));
    EXPECT_EQ(base.Valor("SELECT saldoarticulo FROM ac_saldoslayout WHERE idposicion='C-08-3' AND "
                         "IDARTICULO='                    10001' AND NROLOTE='L251215-21'"),
              QString("8.0"));

    // Another document takes 1 from C-08-3: with the line's own 40 given back
    // it holds 47.
    base.Ejecutar("INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, "
                  "CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) VALUES ('2026-03-04', 'TRP', '0001', "
                  "'00000009', 'X', '                    10001', '  UN', -1, 'L251215-21', '   1', 'C-08-3', 'OTRO', 0)");
    l.id = nuevoAux;
    l.cantidadesLeidas = l.cantidades;
    l.posicionesLeidas = l.posiciones;
    l.posiciones = "|C-08-3|";
    l.cantidades = "|48|";
    op->ResponderMsgBox(vq::mb::OK);
    EXPECT_FALSE(g.Grabar(l, false).grabada);
    EXPECT_TRUE(op.Aviso(0).texto.startsWith("La Posicion C-08-3 ya no tiene saldo suficiente del articulo (Saldo= 47, a sacar= 48)"))
        << op.Aviso(0).texto.toStdString();
}

}  // namespace
