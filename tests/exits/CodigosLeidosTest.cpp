// Codes as another program spelled them, read from the pending lines as the
// grid shows them, through the picker and the save: a batch ending in a tab
// or a no-break space, a tab alone as batch, a unit or an article without its
// leading blanks, a position whose balance another program opened in the
// other case of a Spanish letter, a position ending in a tab or starting with
// a blank. Each line is its own code by the text rule: the picker offers its
// own stock, the save takes it and credits the chosen line and only it, by
// one operator or by two who loaded the same picture.
#include "EntornoExits.h"
#include "LineaPrueba.h"
#include "common/ShellSqlite.h"
#include "exits/Cantidad.h"
#include "exits/GrabacionLinea.h"
#include "exits/Recuperacion.h"
#include "exits/SelectorPosiciones.h"

#include <gtest/gtest.h>

namespace {

const QString kArticulo = QStringLiteral("                    77001");

// An entry of stock (a position) or a pending exit (no position) of deposit 1
// by another program: the values are SQL expressions, written as given.
QString Fila(const QString& articulo, const QString& lote, const QString& unidad, const QString& posicion,
             int cantidad, int numero) {
    return QStringLiteral("INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, "
                          "IDUNIDADBASE, CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) VALUES "
                          "('2026-01-%1', '%2', '0001', '%3', 'R', %4, %5, %6, %7, '   1', %8, 'OTRO', 0);\n")
        .arg(10 + numero % 10)
        .arg(posicion == QLatin1String("NULL") ? QStringLiteral("REM") : QStringLiteral("ING"))
        .arg(numero, 8, 10, QLatin1Char('0'))
        .arg(articulo, unidad)
        .arg(cantidad)
        .arg(lote, posicion);
}

struct Caso {
    const char* nombre;
    QString escribir;  // what the other program writes: masters, entries, pending exits
    QString linea;     // the operator's line among the pending ones (a condition of the stock shell)
    QStringList ofrecidas;  // the picker's positions with balance, as it shows them
    QStringList saldos;     // and their balances
    // With two workstations on one picture, the second save is refused, naming
    // the position both proposals emptied; a new picture saves it.
    const char* rechazoSegundo = nullptr;
};

std::vector<Caso> Casos() {
    const QString a = QStringLiteral("'") + kArticulo + QStringLiteral("'");
    const QString un = QStringLiteral("'  UN'");
    const QString maestros = QStringLiteral(
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('%1', 'Ñoquis de papa', '  UN'), "
        "('77001', 'Ñoquis sin relleno', '  UN');"
        "INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, DESCRIPCION, ORDENINGRESO, IDUNIDAD) VALUES "
        "('   1', 'P1', 'Pasillo 1', 1, '  PL'), ('   1', 'P2', 'Pasillo 2', 2, '  PL'), "
        "('   1', 'Ñ-02-1', 'Ñandú', 3, '  PL'), ('   1', 'P3' || char(9), 'Tab', 4, '  PL'), "
        "('   1', ' P4', 'Blanco', 5, '  PL');\n")
                                 .arg(kArticulo);
    // A batch spelled two ways that the rule keeps apart: its stock and its pending line each.
    const auto dosLotes = [&](const QString& lote, const QString& otro) {
        return maestros + Fila(a, otro, un, "'P1'", 30, 1) + Fila(a, lote, un, "'P2'", 30, 2) +
               Fila(a, otro, un, "NULL", -24, 3) + Fila(a, lote, un, "NULL", -24, 4);
    };
    return {
        {"lote con tabulador al final", dosLotes("'LT1' || char(9)", "'LT1'"), "NROLOTE = 'LT1' || char(9)", {"P2"}, {"30"}},
        {"lote con espacio duro al final", dosLotes("'LT1' || char(160)", "'LT1'"), "NROLOTE = 'LT1' || char(160)",
         {"P2"}, {"30"}},
        {"lote de un tabulador", dosLotes("char(9)", "NULL"), "NROLOTE = char(9)", {"P2"}, {"30"}},
        {"sin lote, junto a un lote de un tabulador", dosLotes("char(9)", "NULL"), "NROLOTE IS NULL", {"P1"}, {"30"}},
        {"unidad sin blancos delante",
         maestros + Fila(a, "'L1'", un, "'P1'", 30, 1) + Fila(a, "'L1'", "'UN'", "'P2'", 30, 2) +
             Fila(a, "'L1'", un, "NULL", -24, 3) + Fila(a, "'L1'", "'UN'", "NULL", -24, 4),
         "IDUNIDADARTICULO = 'UN'", {"P2"}, {"30"}},
        {"artículo sin blancos delante",
         maestros + Fila(a, "'L1'", un, "'P1'", 30, 1) + Fila("'77001'", "'L1'", un, "'P2'", 30, 2) +
             Fila(a, "'L1'", un, "NULL", -24, 3) + Fila("'77001'", "'L1'", un, "NULL", -24, 4),
         "IDARTICULO = '77001'", {"P2"}, {"30"}},
        {"posición abierta en minúscula por otro programa",
         maestros + Fila(a, "'L1'", un, "'ñ-02-1'", 30, 1) + Fila(a, "'L1'", un, "'Ñ-02-1'", 10, 2) +
             Fila(a, "'L1'", un, "NULL", -24, 3),
         "1 = 1", {"Ñ-02-1"}, {"40"}},
        {"posición con las dos grafías en el maestro",
         maestros + "INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, DESCRIPCION, ORDENINGRESO) VALUES "
                    "('   1', 'ñ-02-1', 'ñandú', 3);\n" +
             Fila(a, "'L1'", un, "'ñ-02-1'", 30, 1) + Fila(a, "'L1'", un, "'Ñ-02-1'", 10, 2) +
             Fila(a, "'L1'", un, "NULL", -24, 3),
         "1 = 1", {"Ñ-02-1"}, {"40"}},
        {"posición con tabulador al final y con blanco delante",
         maestros + Fila(a, "'L1'", un, "'P3' || char(9)", 12, 1) + Fila(a, "'L1'", un, "' P4'", 30, 2) +
             Fila(a, "'L1'", un, "'P4'", 30, 3) + Fila(a, "'L1'", un, "NULL", -24, 4),
         "1 = 1", {"P3\t", " P4"}, {"12", "30"}, "La Posicion P3\t ya no tiene saldo suficiente del articulo (Saldo= 0, a sacar= 12)"},
    };
}

// What one case leaves, gone before the next: the stock tables follow the movements.
const QString kLimpiar = QStringLiteral(
    "DELETE FROM V_MV_STOCK_QUIRSEN WHERE IDARTICULO LIKE '%77001'; DELETE FROM Aux_V_MV_STOCK_QUIRSEN; "
    "DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE '%77001'; "
    "DELETE FROM MA_POSICIONES WHERE DESCRIPCION IN ('Pasillo 1', 'Pasillo 2', 'Ñandú', 'ñandú', 'Tab', 'Blanco');\n");

class CodigosLeidos : public PruebaDemo {
protected:
    // The pending lines of the article(s) as another program counts them: one
    // per exact spelling of article, batch and unit, with what is pending.
    QStringList Pendientes() {
        return prueba::ShellSqlite(base.Archivo(),
                                   "SELECT hex(IDARTICULO), hex(IFNULL(NROLOTE, '')), hex(IDUNIDADBASE), "
                                   "-SUM(CANTIDAD) FROM V_MV_STOCK_QUIRSEN WHERE IDPOSICION IS NULL AND ANULADO = 0 "
                                   "AND IDARTICULO LIKE '%77001' GROUP BY 1, 2, 3 HAVING SUM(CANTIDAD) <> 0 ORDER BY 1, 2, 3;");
    }
    // The operator's line as the grid shows it.
    LineaAGrabar Linea(const QString& condicion) {
        const auto filas = base.Filas(QStringLiteral("SELECT IdArticulo, IFNULL(NroLote, ''), IFNULL(idUnidadARTICULO, ''), "
                                                     "printf('%g', Cantidadneg) FROM Stk_Quirsen_Sin_Zudozed WHERE iddeposito = '   1' "
                                                     "AND IdArticulo LIKE '%77001' AND ") +
                                      condicion);
        EXPECT_EQ(filas.size(), 1u) << condicion.toStdString();
        if (filas.size() != 1) return {};
        return LineaPrueba().Articulo(filas[0][0], filas[0][1], filas[0][2]).Reparto({}, {}, filas[0][3]);
    }
    // The picker of the line with its proposal for `pedida`.
    SelectorPosiciones Selector(const LineaAGrabar& l, const QString& pedida) {
        SelectorPosiciones s;
        s.eIdDeposito = "1";
        s.eIdArticulo = l.articulo;
        s.eNroLote = l.lote;
        s.eUnidadArticulo = l.unidad;
        s.eCantidadPedida = LeerCantidad(pedida).value();
        s.Cargar(db());
        s.Terminar(s.eCantidadPedida);
        return s;
    }
    static LineaAGrabar Elegida(LineaAGrabar l, const SelectorPosiciones& s, const QString& transferir) {
        l.posiciones = s.Posiciones;
        l.cantidades = s.Cantidades;
        l.transferir = transferir;
        return l;
    }
};

TEST_F(CodigosLeidos, CadaGrafiaEsSuPropiaLineaYTomaSuPropioStock) {
    for (const Caso& c : Casos()) {
        for (const int operadores : {1, 2}) {
            SCOPED_TRACE(std::string(c.nombre) + (operadores == 2 ? ", dos operadores" : ", un operador"));
            prueba::ShellSqlite(base.Archivo(), kLimpiar + c.escribir);
            const size_t avisos = op.Avisos().size();
            const QStringList antes = Pendientes();
            const LineaAGrabar linea = Linea(c.linea);
            ASSERT_EQ(linea.transferir, "24");

            SelectorPosiciones s = Selector(linea, "24");
            QStringList ofrecidas, saldos;
            for (const FilaPosicion& f : s.Filas()) {
                if (!f.saldo || *f.saldo <= 0) continue;
                ofrecidas << f.posicion;
                saldos << TextoCantidad(*f.saldo);
            }
            EXPECT_EQ(ofrecidas, c.ofrecidas);
            EXPECT_EQ(saldos, c.saldos);

            if (operadores == 1) {
                GrabadorLinea g(db());
                EXPECT_TRUE(g.Grabar(Elegida(linea, s, "24"), true).grabada);
            } else {
                // Two workstations loaded the same picture; each places 12 of the line.
                const SelectorPosiciones s1 = Selector(linea, "12"), s2 = Selector(linea, "12");
                GrabadorLinea g1(db()), g2(db());
                EXPECT_TRUE(g1.Grabar(Elegida(linea, s1, "12"), true).grabada);
                if (c.rechazoSegundo) {
                    op->ResponderMsgBox(vq::mb::OK);
                    EXPECT_FALSE(g2.Grabar(Elegida(linea, s2, "12"), true).grabada);
                    ASSERT_EQ(op.Avisos().size(), avisos + 1);
                    EXPECT_TRUE(op.Aviso(avisos).texto.startsWith(QString::fromUtf8(c.rechazoSegundo)))
                        << op.Aviso(avisos).texto.toStdString();
                    EXPECT_TRUE(g2.Grabar(Elegida(linea, Selector(linea, "12"), "12"), true).grabada);
                } else {
                    EXPECT_TRUE(g2.Grabar(Elegida(linea, s2, "12"), true).grabada);
                }
            }
            EXPECT_EQ(op.Avisos().size(), avisos + (operadores == 2 && c.rechazoSegundo ? 1 : 0));

            // Only the chosen line lost its 24; every other spelling kept what it had.
            const QStringList despues = Pendientes();
            ASSERT_EQ(despues.size() + 1, antes.size()) << despues.join(" / ").toStdString();
            for (const QString& p : despues) EXPECT_TRUE(antes.contains(p)) << p.toStdString();
            // The positions the picker offered gave the 24, in the line's own group.
            EXPECT_EQ(base.Valor(QStringLiteral("SELECT -SUM(CANTIDAD) FROM V_MV_STOCK_QUIRSEN WHERE TC = 'TRP' AND "
                                                "IDPOSICION IS NOT NULL AND IDARTICULO LIKE '%77001'")),
                      "24.0");
            EXPECT_EQ(base.Valor(QStringLiteral("SELECT COUNT(*) FROM ac_saldoslayout WHERE saldoarticulo < 0")), "0");
        }
    }
}

// A line that took from 'ç-01' (ç is no letter of the rule: 'Ç-01' is another
// position) is shown and saved again on 'ç-01'.
TEST_F(CodigosLeidos, UnaLineaRecuperadaSigueEnSuPosicionYNoEnOtraParecida) {
    const QString a = QStringLiteral("'") + kArticulo + QStringLiteral("'");
    prueba::ShellSqlite(base.Archivo(),
                        QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('%1', "
                                       "'Ñoquis', '  UN');"
                                       "INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, DESCRIPCION, ORDENINGRESO) "
                                       "VALUES ('   1', 'Ç-01', 'Ç mayúscula', 1), ('   1', 'ç-01', 'ç minúscula', 2);\n")
                                .arg(kArticulo) +
                            Fila(a, "'L1'", "'  UN'", "'Ç-01'", 30, 1) + Fila(a, "'L1'", "'  UN'", "'ç-01'", 30, 2) +
                            Fila(a, "'L1'", "'  UN'", "NULL", -24, 3));
    LineaAGrabar linea = Linea("1 = 1");
    linea.posiciones = "|ç-01|";
    linea.cantidades = "|24|";
    GrabadorLinea g(db());
    const ResultadoGrabacion d = g.Grabar(linea, true);
    ASSERT_TRUE(d.grabada);
    ASSERT_TRUE(RecuperarLineas(db(), {d.sucursal, d.numero, d.letra}));
    const auto aux = base.Filas("SELECT ID, IDARTICULO, NROLOTE, IDUNIDADBASE, CANTIDADES, POSICIONES FROM "
                                "Aux_V_MV_STOCK_QUIRSEN");
    ASSERT_EQ(aux.size(), 1u);
    EXPECT_EQ(aux[0][5], "|ç-01|");

    SelectorPosiciones s;
    s.eIdDeposito = "1";
    s.eIdArticulo = aux[0][1];
    s.eNroLote = aux[0][2];
    s.eUnidadArticulo = aux[0][3];
    s.eLineaGrabada = true;
    s.Posiciones = aux[0][5];
    s.Cantidades = aux[0][4];
    s.eCantidadPedida = LeerCantidad("24").value();
    s.Cargar(db());
    for (const FilaPosicion& f : s.Filas())
        EXPECT_EQ(f.cantidad.value_or(0) != 0, f.posicion == "ç-01") << f.posicion.toStdString();
    s.Terminar(s.eCantidadPedida);
    EXPECT_EQ(s.Posiciones, "|ç-01|");

    LineaAGrabar otraVez = LineaPrueba(linea).Comprobante(d.sucursal, d.numero, d.letra).Modificacion(aux[0][0], aux[0][4], aux[0][5]);
    otraVez.posiciones = s.Posiciones;
    otraVez.cantidades = s.Cantidades;
    EXPECT_TRUE(g.Grabar(otraVez, false).grabada);
    EXPECT_EQ(base.Valor("SELECT SUM(CANTIDAD) FROM V_MV_STOCK_QUIRSEN WHERE IDPOSICION = 'ç-01'"), "6.0");
    EXPECT_EQ(base.Valor("SELECT SUM(CANTIDAD) FROM V_MV_STOCK_QUIRSEN WHERE IDPOSICION = 'Ç-01'"), "30.0");
}

}  // namespace
