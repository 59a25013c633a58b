// The quick test that spares reading a statement for a word or the admin
// marker it does not hold never turns away a text where the case-insensitive
// comparison would find it: whatever it passes over, the full reading skips.
#include "data/Sinonimos.h"
#include "data/TokensSql.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using tokenssql::PuedeContener;

TEST(PrefiltroTexto, RejectsOnlyTextsThatCannotHoldTheWord) {
    struct Caso {
        const char16_t* texto;
        const char* palabra;
        bool puede;
    };
    const Caso casos[] = {
        {u"select * from t", "SELECT", true},
        {u"INSERT INTO t VALUES('create')", "CREATE", true},  // a literal too: the reading decides
        {u"INSERT INTO t VALUES('x')", "CREATE", false},
        {u"DRO", "DROP", false},
        {u"", "DROP", false},
        {u"ÑANDÚ\tdrop", "DROP", true},
        {u"\u017Felect", "SELECT", true},  // long s folds to s
        {u"de\u212Ate", "DEKTE", true},    // Kelvin sign folds to k
        {u"SELECT * FROM [t@aDMIN_]", "@Admin_", true},
        {u"SELECT * FROM t_admin", "@Admin_", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PuedeContener(QString::fromUtf16(c.texto), QLatin1StringView(c.palabra)), c.puede)
            << QString::fromUtf16(c.texto).toStdString() << " / " << c.palabra;
}

// Against the comparison it stands before, on texts of letters that fold
// into one another.
TEST(PrefiltroTexto, NeverMissesWhatTheComparisonFinds) {
    const QString letras = QStringLiteral("dDrRoOpP@aAdDmMiInN_ \u017F\u212A\u00F1\u0130\u0131sS");
    std::mt19937 azar(39);
    for (int i = 0; i < 4000; ++i) {
        QString texto;
        for (int n = std::uniform_int_distribution<int>(0, 12)(azar); n > 0; --n)
            texto += letras[std::uniform_int_distribution<int>(0, int(letras.size()) - 1)(azar)];
        for (const char* palabra : {"DROP", "@Admin_", "S", "K"})
            if (texto.contains(QLatin1StringView(palabra), Qt::CaseInsensitive)) {
                EXPECT_TRUE(PuedeContener(texto, QLatin1StringView(palabra))) << texto.toStdString() << " / " << palabra;
            }
    }
}

TEST(PrefiltroTexto, TheMarkerStillGoesAndATextWithoutItStays) {
    EXPECT_EQ(QuitarMarcaAdmin(QStringLiteral("SELECT * FROM [MA_CUENTAS@ADMIN_]")),
              QStringLiteral("SELECT * FROM [MA_CUENTAS]"));
    EXPECT_TRUE(TieneMarcaAdmin(QStringLiteral("SELECT * FROM ma_cuentas@admin_")));
    const QString sinCerrar = QStringLiteral("SELECT 'Peña");  // unreadable: comes back as written
    EXPECT_EQ(QuitarMarcaAdmin(sinCerrar), sinCerrar);
    EXPECT_FALSE(TieneMarcaAdmin(sinCerrar));
}

}  // namespace
