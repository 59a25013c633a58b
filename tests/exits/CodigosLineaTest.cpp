// A code as the save writes it and the picker, the re-checks and the recall
// look it up: trailing blanks dropped, leading ones kept (codes are
// right-justified), a unit brought to its width, a blank batch none.
#include "EntornoExits.h"
#include "LineaPrueba.h"
#include "exits/CondicionesStock.h"
#include "exits/GrabacionLinea.h"

#include <gtest/gtest.h>

namespace {

TEST(CodigosLinea, TrailingBlanksGoLeadingOnesStay) {
    const DB_Dll db;
    struct Caso {
        const char* valor;
        int ancho;
        const char* condicion;
    };
    for (const Caso& c : {Caso{" L260101-14  ", 0, "NROLOTE=' L260101-14'"}, Caso{"lote-ñú ", 0, "NROLOTE='lote-ñú'"},
                          Caso{"O'Higgins", 0, "NROLOTE='O''Higgins'"}, Caso{"un ", 4, "NROLOTE='  un'"},
                          Caso{"   ", 0, "(NROLOTE IS NULL OR LTRIM(RTRIM(NROLOTE))='')"}}) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(CondicionCodigo(db, "NROLOTE", c.valor, c.ancho).toStdString(), c.condicion);
    }
}

TEST(CodigosLinea, TheSaveWritesTheBatchAsItsLineShowsItWithoutTrailingBlanks) {
    const DB_Dll db;
    const LineaAGrabar l = LineaPrueba()
                               .Comprobante("0001", "00000002", "X")
                               .Articulo("                    10061", " L260101-14  ", "  UN")
                               .Reparto("|P1|", "|4|", "4")
                               .Fecha(QDate(2026, 3, 3));
    for (const QString& s : SentenciasLinea(db, PrepararLinea(l)))
        EXPECT_TRUE(s.contains(",' L260101-14','   1',")) << s.toStdString();
}

}  // namespace
