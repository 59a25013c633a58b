// The grid-wide helpers of the automatic proposal: finding another line of
// an article, and the positions and quantities other lines take, converted.
#include "Impresion.h"
#include "exits/Pendientes.h"
#include "exits/ProposicionAutomatica.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Rows 1..n of a grid: article, unit, quantities list, positions list.
struct Grilla {
    // Each row holds, in order, the article, unit, quantities list and positions list; grid row f
    // is filas[f - 1].
    std::vector<std::array<QString, 4>> filas;
    // This counts one more than the lines held, because row 0 holds no line: Celda returns an
    // empty text for it. For example, five lines give 6.
    int Filas() const { return static_cast<int>(filas.size()) + 1; }
    CeldaGrilla Celda() const {
        // The function captures this, so the Grilla must outlive every use of the returned cell
        // reader.
        return [this](int f, int c) -> QString {
            if (f < 1 || f > static_cast<int>(filas.size())) return {};
            const auto& r = filas[f - 1];
            if (c == col::IdArticulo) return r[0];
            if (c == col::Unidad) return r[1];
            if (c == col::Cantidades) return r[2];
            if (c == col::Posiciones) return r[3];
            return {};
        };
    }
};

// Boxes of 12 into units; anything else unchanged.
double Convertir(const QString&, const QString& unidad, double q, const QString& destino) {
    // For example, 1.5 CJ asked in UN gives 18, as the line D cases below expect.
    return unidad.trimmed() == "CJ" && destino == "UN" ? q * 12 : q;
}

TEST(ProposicionAutomatica, AnotherLineOfTheArticle) {
    const Grilla g{{{"A", "", "", ""}, {"10001  ", "", "", ""}, {"B", "", "", ""}, {"C", "", "", ""},
                    {"10001", "", "", ""}}};
    // Trailing blanks are ignored, so row 2's "10001  " matches. With row 2 excluded the next
    // match is row 5, and with row 0 excluded row 2 is found first.
    EXPECT_EQ(ExisteArticuloEnFilas(g.Filas(), g.Celda(), "10001", 2), 5);
    EXPECT_EQ(ExisteArticuloEnFilas(g.Filas(), g.Celda(), "10001", 0), 2);
    // "c" finds row 4's "C", so case is ignored; -1 excludes no row.
    EXPECT_EQ(ExisteArticuloEnFilas(g.Filas(), g.Celda(), "c", -1), 4);
    EXPECT_FALSE(ExisteArticuloEnFilas(g.Filas(), g.Celda(), "Z", -1));
    // The only B is the excluded row, so no other line of the article exists.
    EXPECT_FALSE(ExisteArticuloEnFilas(g.Filas(), g.Celda(), "B", 3));
    // A count of 1 leaves no line rows to search at all.
    EXPECT_FALSE(ExisteArticuloEnFilas(1, g.Celda(), "A", -1));
}

TEST(ProposicionAutomatica, ListsOfTheOtherLines) {
    const Grilla g{{{"A", "UN", "|5|3|", "|P1|P2|"},
                    {"B", "UN", "", "|P9|"},  // no quantities: nothing, not even its positions
                    {"C", "UN", "|4|", "|P3|"},
                    {"D", "CJ", "|1.5|", "|P4|"}}};
    struct Caso {
        long excluir;
        const char* posiciones;
        const char* cantidades;
    };
    // Excluding row 4 drops D's P4 and 18, and excluding row 1 drops both of A's entries. Row B
    // never contributes, whichever row is excluded.
    const Caso casos[] = {
        {-1, "|P1|P2|P3|P4|", "|5|3|4|18|"},
        {4, "|P1|P2|P3|", "|5|3|4|"},
        {1, "|P3|P4|", "|4|18|"},
    };
    for (const Caso& c : casos) {
        // Both lists start as "x" so the check shows they are replaced, not appended to.
        QString p = "x", q = "x";
        ArmarListasGrilla(g.Filas(), g.Celda(), p, q, "UN", c.excluir, Convertir);
        EXPECT_EQ(p, QString(c.posiciones)) << c.excluir;
        EXPECT_EQ(q, QString(c.cantidades)) << c.excluir;
    }
    // A quantities cell of a single blank also counts as none, so its positions are left out and
    // both lists come back empty.
    const Grilla vacia{{{"B", "UN", " ", "|P9|"}}};
    QString p = "x", q = "x";
    ArmarListasGrilla(vacia.Filas(), vacia.Celda(), p, q, "UN", -1, Convertir);
    EXPECT_TRUE(p.isEmpty());
    EXPECT_TRUE(q.isEmpty());
}

}  // namespace
