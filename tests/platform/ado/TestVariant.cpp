// Conversions of Variant where the program depends on them: Null and Empty,
// number text with either decimal mark, VB rounding, dates.
#include "platform/ado/Fechas.h"
#include "platform/tipos/Variant.h"
#include "platform/tipos/VbError.h"

#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>

using namespace vq;

namespace {

TEST(Variant, ATexto) {
    const std::pair<Variant, const char*> casos[] = {
        {Variant(), ""},
        {Variant::Null(), ""},
        {Variant(true), "True"},
        {Variant(-12L), "-12"},
        {Variant(0L), "0"},
        {Variant(static_cast<long long>(INT64_MAX)), "9223372036854775807"},
        {Variant(static_cast<long long>(INT64_MIN)), "-9223372036854775808"},
        {Variant(100.0), "100"},
        {Variant(-900000000000001.0), "-900000000000001"},
        {Variant(0.1 + 0.2), "0.3"},
        {Variant(1234567.125), "1234567.125"},
        {Variant(1e20), "1e+20"},
        {Variant(-5.0), "-5"},
        {Variant(999999999999999.0), "999999999999999"},
        {Variant(1e15), "1000000000000000"},
        {Variant(-123456.5), "-123456.5"},
        {Variant::FromCurrency(125000), "12.5"},
        {Variant::FromCurrency(-5), "-0.0005"},
        {Variant(QDateTime(QDate(2024, 1, 15), QTime(0, 0))), "2024-01-15"},
        {Variant(QDateTime(QDate(2024, 1, 15), QTime(8, 5, 3))), "2024-01-15 08:05:03"},
        {Variant(QStringLiteral("  Ñandú ")), "  Ñandú "},
    };
    for (const auto& [v, texto] : casos) {
        EXPECT_EQ(v.ToString(), QString::fromUtf8(texto));
        EXPECT_EQ(v.LargoTexto(), v.ToString().size()) << texto;  // a page's widths, without the texts
    }
}

// The shortest text of an amount is its 15-digit text whenever it has at
// most 15 digits: over a sweep of amounts, whatever their size, the text is
// the exact 15-digit rounding with its trailing zeros dropped.
TEST(Variant, LosImportesSeEscribenConQuinceCifrasComoMucho) {
    const std::pair<double, const char*> casos[] = {
        {0.0001, "0.0001"}, {0.00001, "0.00001"}, {1.0 / 3, "0.333333333333333"}, {2.675, "2.675"},
        {123456789012.345, "123456789012.345"}, {-0.1 - 0.7, "-0.8"}, {99999999999999.95, "100000000000000"},
    };
    for (const auto& [d, texto] : casos) EXPECT_EQ(Variant(d).ToString(), QString::fromUtf8(texto)) << d;
    const auto quinceCifras = [](double d) {
        QString s = QString::number(d, 'f', std::max(0, 14 - static_cast<int>(std::floor(std::log10(std::fabs(d))))));
        if (s.contains('.')) {
            while (s.endsWith('0')) s.chop(1);
            if (s.endsWith('.')) s.chop(1);
        }
        return s;
    };
    uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        const double escala = std::pow(10.0, static_cast<int>(x % 19) - 4);
        const double d = (static_cast<double>(x >> 11) / 9007199254740992.0) * escala * (x & 1 ? 1 : -1);
        const double redondeado = static_cast<double>(static_cast<long long>(x % 100000)) / 100;  // cents
        for (const double v : {d, redondeado * (escala > 1 ? escala : 1)}) {
            if (v == 0 || std::fabs(v) < 1e-4 || std::fabs(v) >= 1e15 || v == std::trunc(v)) continue;
            ASSERT_EQ(Variant(v).ToString(), quinceCifras(v)) << std::setprecision(17) << v;
            ASSERT_EQ(Variant(v).LargoTexto(), quinceCifras(v).size()) << std::setprecision(17) << v;
        }
    }
}

TEST(FormatoEstilo, CadaEstiloDeFechaDelServidor) {
    const QDate f(2024, 1, 5);
    const QTime h(8, 7, 9);
    const std::pair<int, const char*> casos[] = {
        {1, "01/05/24"},   {101, "01/05/2024"}, {2, "24.01.05"},   {102, "2024.01.05"}, {3, "05/01/24"},
        {103, "05/01/2024"}, {4, "05.01.24"},   {104, "05.01.2024"}, {5, "05-01-24"},   {105, "05-01-2024"},
        {11, "24/01/05"},  {111, "2024/01/05"}, {12, "240105"},     {112, "20240105"},   {23, "2024-01-05"},
        {120, "2024-01-05 08:07:09"},           {108, "08:07:09"},  {999, ""}};
    for (const auto& [estilo, texto] : casos) EXPECT_EQ(FormatoEstilo(f, h, estilo), QString(texto)) << estilo;
    EXPECT_EQ(FormatoEstilo(QDate(987, 12, 31), h, 103), "31/12/0987");
    EXPECT_EQ(FormatoEstilo(QDate(2009, 10, 20), h, 3), "20/10/09");
}

TEST(Variant, ANumeroConRedondeoDelSistema) {
    const std::tuple<Variant, int64_t, double, int64_t> casos[] = {
        // value, ToLong (half to even), ToDouble, ToCurrency (half away from zero)
        {Variant("2.5"), 2, 2.5, 25000},
        {Variant("3,5"), 4, 3.5, 35000},
        {Variant(" -1.5 "), -2, -1.5, -15000},
        {Variant(0.00005), 0, 0.00005, 1},
        {Variant(-0.00005), 0, -0.00005, -1},
        {Variant(true), -1, -1, -10000},
        {Variant::Null(), 0, 0, 0},
        {Variant(), 0, 0, 0},
        {Variant::FromCurrency(25000), 2, 2.5, 25000},
    };
    for (const auto& [v, l, d, c] : casos) {
        SCOPED_TRACE(v.ToString().toStdString());
        EXPECT_EQ(v.ToLong(), l);
        EXPECT_DOUBLE_EQ(v.ToDouble(), d);
        EXPECT_EQ(v.ToCurrency(), c);
    }
}

TEST(Variant, TextoQueNoEsNumeroEsErrorDeTipos) {
    for (const char* t : {"abc", "1.2.3", "1,5.2", ""}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(Variant(t).IsNumeric());
        try {
            Variant(t).ToDouble();
            ADD_FAILURE();
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), err::kTypeMismatch);
        }
    }
    try {
        Variant(static_cast<long long>(1) << 60).ToCurrency();
        ADD_FAILURE();
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), 6);
    }
}

TEST(Variant, ABooleanoYAFecha) {
    EXPECT_TRUE(Variant("true").ToBool());
    EXPECT_FALSE(Variant("0").ToBool());
    EXPECT_TRUE(Variant(-1L).ToBool());
    EXPECT_FALSE(Variant::Null().ToBool());
    const std::pair<const char*, QDateTime> fechas[] = {
        {"2024-01-15", QDateTime(QDate(2024, 1, 15), QTime(0, 0))},
        {"20240115", QDateTime(QDate(2024, 1, 15), QTime(0, 0))},
        {"15/01/2024 10:30", QDateTime(QDate(2024, 1, 15), QTime(10, 30))},
        {"15/01/29", QDateTime(QDate(2029, 1, 15), QTime(0, 0))},
        {"15/01/30", QDateTime(QDate(1930, 1, 15), QTime(0, 0))},
    };
    for (const auto& [t, f] : fechas) EXPECT_EQ(Variant(t).ToDate(), f) << t;
    EXPECT_EQ(Variant(45306.5).ToDate(), QDateTime(QDate(2024, 1, 15), QTime(12, 0)));
    EXPECT_THROW(Variant("31/02/2024").ToDate(), VbError);
}

}  // namespace
