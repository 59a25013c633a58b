// Unit equivalences of an article on the demo database: both directions of a
// row, the kilogram path through the article's base unit, the source unit
// taken from the article, and conversions that leave the quantity alone.
// The article and units go in as the rows hold them (the grid's cells).
#include "EntornoExits.h"
#include "app/ModGlobal.h"
#include "exits/QEV_RTQuirsen.h"
#include "exits/Stock.h"

#include <gtest/gtest.h>

namespace {

class Equivalencias : public PruebaDemo {
protected:
    void SetUp() override {
        PruebaDemo::SetUp();
        gUnidadMedidaKG = QStringLiteral("KG");
        // Article 10001 (own unit UN): 1 CJ = 12 UN; 1 UN = 0.5 KG; and the
        // article 10040 with no unit at all.
        base.Ejecutar(QStringLiteral(
            "DELETE FROM S_TA_EQUIV WHERE IdArticulo = '                    10001';"
            "INSERT INTO S_TA_EQUIV VALUES ('                    10001', '  UN', '  CJ', 12);"
            "INSERT INTO S_TA_EQUIV VALUES ('                    10001', '  PQ', '  UN', 0.25);"
            "INSERT INTO S_TA_EQUIV VALUES ('                    10001', '  KG', '  UN', 0.5);"
            "INSERT INTO S_TA_EQUIV VALUES ('                    10001', '  BL', '  UN', 0);"
            "UPDATE V_MA_ARTICULOS SET IDUNIDAD = '  UN' WHERE IDARTICULO = '                    10001';"
            "UPDATE V_MA_ARTICULOS SET IDUNIDAD = NULL WHERE IDARTICULO = '                    10040';"));
    }
    double Convertir(const QString& origen, double q, const QString& destino) {
        QString o = origen;
        return ConvertirCantidad(db(), QStringLiteral("                    10001"), o, q, destino);
    }
};

TEST_F(Equivalencias, TheArticlesOwnUnit) {
    EXPECT_EQ(UnidadArticulo(db(), QStringLiteral("                    10001")), QStringLiteral("  UN"));
    EXPECT_EQ(UnidadArticulo(db(), QStringLiteral("                    10040")), QString());
    EXPECT_THROW(UnidadArticulo(db(), QStringLiteral("                    99999")), vq::VbError);
}

TEST_F(Equivalencias, ConversionsBothWaysAndThroughTheKilogram) {
    struct Caso {
        const char* origen;
        double cantidad;
        const char* destino;
        double esperado;
    };
    const Caso casos[] = {
        {"  UN", 24, "  CJ", 2},    // row UN->CJ: divided by 12
        {"  CJ", 2, "  UN", 24},    // the same row backwards: multiplied
        {"  cj", 2, "  un", 24},    // codes without regard to case
        {"  PQ", 3, "  UN", 12},    // PQ->UN divides by 0.25
        {"  UN", 3, "  KG", 1.5},   // row KG,UN backwards: times 0.5
        {"  PQ", 3, "  KG", 6},     // PQ -> UN (12) -> KG (6): the base unit path
        {"  UN", 7, "  PL", 7},     // no row: unchanged
        {"  UN", 0, "  CJ", 0},     // nothing to convert
        {"  KG", 5, "  kg", 5},     // same unit: unchanged
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(Convertir(c.origen, c.cantidad, c.destino), c.esperado)
            << c.origen << " " << c.cantidad << " -> " << c.destino;
}

TEST_F(Equivalencias, LookUpGivesOperatorCoefficientAndTheSourceUnit) {
    QString op, origen;
    double c = -1;
    bool sinUnidad = true;
    ASSERT_TRUE(IdArticuloTieneEquivalencias(db(), "                    10001", "  CJ", op, origen, c, sinUnidad));
    EXPECT_EQ(origen, QStringLiteral("  UN"));  // the article's own unit, written back
    EXPECT_EQ(op, QStringLiteral("/"));
    EXPECT_DOUBLE_EQ(c, 12);
    EXPECT_FALSE(sinUnidad);

    origen = "  CJ";
    ASSERT_TRUE(IdArticuloTieneEquivalencias(db(), "                    10001", "  UN", op, origen, c, sinUnidad));
    EXPECT_EQ(op, QStringLiteral("*"));

    origen = "  UN";
    EXPECT_FALSE(IdArticuloTieneEquivalencias(db(), "                    10001", "  PL", op, origen, c, sinUnidad));
    EXPECT_EQ(c, 0);
}

TEST_F(Equivalencias, NoSourceUnitLeavesTheQuantity) {
    QString op, origen;
    double c = 0;
    bool sinUnidad = false;
    EXPECT_FALSE(IdArticuloTieneEquivalencias(db(), "                    10040", "  CJ", op, origen, c, sinUnidad));
    EXPECT_TRUE(sinUnidad);
    QString vacio;
    EXPECT_DOUBLE_EQ(ConvertirCantidad(db(), "                    10040", vacio, 9, "  CJ"), 9);
}

TEST_F(Equivalencias, ApostropheInACodeIsQuoted) {
    QString op, origen = "  UN";
    double c = 0;
    bool sinUnidad = false;
    EXPECT_FALSE(IdArticuloTieneEquivalencias(db(), "10'01", "  CJ", op, origen, c, sinUnidad));
    EXPECT_TRUE(op.isEmpty());
}

TEST_F(Equivalencias, DividingByAZeroCoefficientIsAnArithmeticError) {
    try {
        Convertir("  BL", 4, "  UN");
        FAIL() << "no error";
    } catch (const vq::VbError& e) {
        EXPECT_EQ(e.Number(), 11);
    }
}

}  // namespace
