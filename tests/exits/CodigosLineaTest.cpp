// A code read from the rows goes into the save's statements, the picker's,
// the re-checks' and the recall's as read: its trailing blanks, a tab or a
// no-break space after it and its leading blanks stay (the rule compares it);
// a batch of blanks only, or none, is no batch; a tab alone is one.
#include "EntornoExits.h"
#include "LineaPrueba.h"
#include "exits/CondicionesStock.h"
#include "exits/GrabacionLinea.h"

#include <gtest/gtest.h>

namespace {

TEST(CodigosLinea, ACodeTravelsAsReadAndOnlyBlanksAreNone) {
    const DB_Dll db;
    struct Caso {
        const char* valor;
        const char* condicion;
    };
    for (const Caso& c : {Caso{" L260101-14  ", "NROLOTE=' L260101-14  '"}, Caso{"lote-ñú ", "NROLOTE='lote-ñú '"},
                          Caso{"O'Higgins", "NROLOTE='O''Higgins'"}, Caso{"UN", "NROLOTE='UN'"},
                          Caso{"LT1\t", "NROLOTE='LT1\t'"}, Caso{"LT1\u00a0", "NROLOTE='LT1\u00a0'"},
                          Caso{"\t", "NROLOTE='\t'"}, Caso{"   ", "(NROLOTE IS NULL OR LTRIM(RTRIM(NROLOTE))='')"},
                          Caso{"", "(NROLOTE IS NULL OR LTRIM(RTRIM(NROLOTE))='')"}}) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(CondicionCodigo(db, "NROLOTE", QString::fromUtf8(c.valor)), QString::fromUtf8(c.condicion));
    }
}

TEST(CodigosLinea, TwoSpellingsAreOneCodeOnlyByTheRule) {
    struct Caso {
        const char* a;
        const char* b;
        bool mismo;
    };
    for (const Caso& c : {Caso{"ñ-02-1", "Ñ-02-1 ", true}, Caso{"ç-01", "Ç-01", false}, Caso{"LT1", "lt1  ", true},
                          Caso{"LT1", "LT1\t", false}, Caso{"LT1", "LT1\u00a0", false}, Caso{"  UN", "UN", false},
                          Caso{"", "   ", true}, Caso{"\t", "", false}}) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(MismoCodigo(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.mismo);
    }
}

TEST(CodigosLinea, TheSaveWritesTheBatchAsItsLineShowsIt) {
    const DB_Dll db;
    const LineaAGrabar l = LineaPrueba()
                               .Comprobante("0001", "00000002", "X")
                               .Articulo("                    10061", " L260101-14  ", "  UN")
                               .Reparto("|P1|", "|4|", "4")
                               .Fecha(QDate(2026, 3, 3));
    for (const QString& s : SentenciasLinea(db, PrepararLinea(l)))
        EXPECT_TRUE(s.contains(",' L260101-14  ','   1',")) << s.toStdString();
}

}  // namespace
