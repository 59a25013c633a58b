// The delimited list that carries positions and quantities between the
// picker, the grid's hidden columns and the line save.
#include "Impresion.h"
#include "exits/ListaBarras.h"

#include <gtest/gtest.h>

namespace {

struct CasoLectura {
    const char* texto;
    QStringList elementos;
};

TEST(ListaBarras, ReadsTheElementsBetweenTheBars) {
    const std::vector<CasoLectura> casos = {
        {"|P1|P3|", {"P1", "P3"}},
        {"|A-06-2|", {"A-06-2"}},
        {"|P1||P3|", {"P1", "", "P3"}},  // an empty element between two bars is kept
        {"||", {}},
        {"", {}},
        {"   ", {}},
        {"  |3|2.5|  ", {"3", "2.5"}},  // blanks around the list are ignored
        {"|", {}},                      // too short to hold an element: none, no failure
        {"|a||", {"a"}},                // a bar at the very end adds no element
    };
    for (const CasoLectura& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(LeerListaBarras(QString::fromUtf8(c.texto)), c.elementos);
    }
}

TEST(ListaBarras, WritesABarBeforeEveryElementAndAfterTheLast) {
    EXPECT_EQ(ArmarListaBarras({}), QString());
    EXPECT_EQ(ArmarListaBarras({"P1"}), QString("|P1|"));
    EXPECT_EQ(ArmarListaBarras({"P1", "P3"}), QString("|P1|P3|"));
    for (const QStringList& l : {QStringList{"A-06-2", "A-03-1", "B-04-4"}, QStringList{"96", "36", "37.5"}})
        EXPECT_EQ(LeerListaBarras(ArmarListaBarras(l)), l);
}

}  // namespace
