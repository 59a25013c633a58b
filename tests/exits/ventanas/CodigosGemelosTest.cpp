// Another program wrote one line's batch, position and unit in two
// spellings (the Spanish letters in the other case, or trailing blanks): the
// document's grid shows one line with the sum, and two operators who loaded
// it save it through the picker with F2. The stock goes down once; the
// second save is refused because the line was placed, and says so.
#include "exits/frmPosicionZeduvov.h"
#include "exits/ventanas/VentanaPrincipal.h"

namespace {

const QString kGemelo = "                    10009";  // no movements in the demo

struct Gemelos {
    const char* nombre;
    const char* lotes[2];       // the two spellings of the batch
    const char* posiciones[2];  // and of the position holding it
    const char* unidades[2];
    const char* loteMostrado;  // the first spelling, without its trailing blanks
};

const Gemelos kCasos[] = {
    {"ñ/Ñ and accents in the other case", {"LOTE-ÑÚ", "lote-ñú"}, {"A-06-2", "a-06-2"}, {"  UN", "  un"}, "LOTE-ÑÚ"},
    {"trailing blanks", {"L260101-14 ", "L260101-14"}, {"A-06-2 ", "A-06-2"}, {"  UN ", "  UN"}, "L260101-14"},
};

class CodigosGemelos : public VentanaPrincipal {
protected:
    // Stock of 30 in each spelling (enough for both pickers' proposals), and a document's exit of 12 in each: one
    // line of 24.
    void EscribirGemelos(const Gemelos& c) {
        QString sql = "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, "
                      "CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) VALUES ";
        QStringList filas;
        for (int i = 0; i < 2; ++i) {
            filas << QString("('2026-03-05', 'ING', '0001', '0000300%1', 'R', '%2', '%3', 30, '%4', '   1', '%5', "
                             "'IMPORT', 0)")
                         .arg(i)
                         .arg(kGemelo, c.unidades[i], c.lotes[i], c.posiciones[i]);
            filas << QString("('2026-03-06', 'REM', '0001', '00003100', 'R', '%1', '%2', -12, '%3', '   1', NULL, "
                             "'VENTAS', 0)")
                         .arg(kGemelo, c.unidades[i], c.lotes[i]);
        }
        base.Ejecutar(sql + filas.join(','));
    }
    // The article's stock in A-06-2, read from the movements in any spelling.
    QString Stock() const {
        return base.Valor(QString("SELECT TOTAL(CANTIDAD) FROM V_MV_STOCK_QUIRSEN WHERE IDARTICULO = '%1' AND "
                                  "IDPOSICION IS NOT NULL AND ANULADO = 0")
                              .arg(kGemelo));
    }
    // The picker accepts its proposal with F2; the line's 24 is confirmed,
    // and `aviso`, when given, answered.
    void Guardar(frmVaroviv_OZARIZU_DOVADI& w, const Gemelos& c, const char* aviso = nullptr) {
        vq::FlexGrid& g = *w.DiRaRiru1->MsFlexGrid;
        int fila = -1;
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 1).trimmed() == "10009") fila = r;
        ASSERT_GT(fila, 0);
        EXPECT_EQ(g.TextMatrix(fila, 3), c.loteMostrado);
        EXPECT_EQ(g.TextMatrix(fila, 7), QString("24"));
        op->ManejarModalDe<frmPosicionZeduvov>([](frmPosicionZeduvov& p) { Tecla(p.MSFlexGrid1, Qt::Key_F2); });
        if (aviso) op->ResponderMsgBox(vq::mb::OK, aviso);
        QApplication::setActiveWindow(&w);
        g.SetRow(fila);
        g.SetCol(8);
        Escribir(&g, "2");
        Escribir(w.DiRaRiru1->txtEdit, "4");
        Enter(w.DiRaRiru1->txtEdit);
    }
};

TEST_F(CodigosGemelos, TwoOperatorsSaveALineOfTwinCodesOnceAndTheSecondIsToldItWasPlaced) {
    for (const Gemelos& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        base.Ejecutar(QString("DELETE FROM V_MV_STOCK_QUIRSEN WHERE IDARTICULO = '%1'").arg(kGemelo));
        EscribirGemelos(c);
        ASSERT_EQ(Stock(), "60.0");
        const QString documento = "@TC=REM;@IDCOMPROBANTE=000100003100R;@DEPOSITO=1;";
        Iniciar(documento);
        auto otra = std::make_unique<frmVaroviv_OZARIZU_DOVADI>(kSesion + documento);
        otra->Form_Load();
        otra->show();

        Guardar(*v, c);
        EXPECT_EQ(Stock(), "36.0");
        Guardar(*otra, c,
                "La línea ya no tiene esa cantidad pendiente de asignar (Pendiente= 0, a transferir= 24): otra "
                "estación pudo haberla asignado.\r\nLa línea no se grabó.");
        EXPECT_EQ(Stock(), "36.0");
        EXPECT_EQ(base.Valor(QString("SELECT COUNT(*) FROM Stk_Quirsen_Sin_Zudozed WHERE IdArticulo = '%1'").arg(kGemelo)),
                  "0");
        otra->Form_Unload();
        v->Form_Unload();
        v.reset();
    }
    for (const vq::Aviso& a : op.Avisos())
        if (a.tipo == vq::TipoAviso::MsgBox && !a.texto.contains(QString::fromUtf8("otra estación pudo haberla asignado")))
            ADD_FAILURE() << a.texto.toStdString();
}

}  // namespace
