// Conversions of Variant where the program depends on them: Null and Empty,
// number text with either decimal mark, VB rounding, dates.
#include "platform/ado/Variant.h"
#include "platform/ado/VbError.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

TEST(Variant, ATexto) {
    const std::pair<Variant, const char*> casos[] = {
        {Variant(), ""},
        {Variant::Null(), ""},
        {Variant(true), "True"},
        {Variant(-12L), "-12"},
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
    };
    for (const auto& [v, texto] : casos) EXPECT_EQ(v.ToString(), QString::fromUtf8(texto));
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
