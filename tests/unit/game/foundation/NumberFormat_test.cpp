/*
 * Pins down the exact text NumberFormat produces and which texts it reads back. Fixed and Whole
 * reduce a value to 15 significant digits before rounding, so they can lose precision, while
 * General gives short text; for doubles that text must read back to the same value. The parsers
 * return no value for text that is not one number in range. Several tests send formatted text
 * through ParseDouble, so they depend on both directions agreeing.
 */
#include "game/foundation/NumberFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};
// Names the case in test listings and failure messages.
void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.value << " to " << c.decimals << " decimals";
}

class NumberFormatFixed : public testing::TestWithParam<FixedCase> {};

TEST_P(NumberFormatFixed, RoundsTheDecimalDigitsHalfAwayFromZero) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(NumberFormat::Fixed(c.value, c.decimals), c.text) << "value " << c.value;
}

// 1.005 shows the two steps: the nearest double lies just below it, 15 digits make it
// 1.00500000000000, and the half then rounds away from zero to 1.01. A single rounding would give
// 1.00.
INSTANTIATE_TEST_SUITE_P(Cases, NumberFormatFixed,
                         testing::Values(
                             // Whole numbers, the save's "0" pattern.
                             FixedCase{7.6, 0, "8"}, FixedCase{7.4, 0, "7"}, FixedCase{6.5, 0, "7"},
                             FixedCase{2.5, 0, "3"}, FixedCase{0.5, 0, "1"}, FixedCase{0.4, 0, "0"},
                             FixedCase{0.0, 0, "0"}, FixedCase{999.5, 0, "1000"}, FixedCase{-7.6, 0, "-8"},
                             FixedCase{-6.5, 0, "-7"}, FixedCase{1e15, 0, "1000000000000000"},
                             FixedCase{123456789012345678.0, 0, "123456789012346000"},
                             // A result of zero never carries a sign.
                             FixedCase{-0.4, 0, "0"}, FixedCase{-0.0, 0, "0"}, FixedCase{-0.004, 2, "0.00"},
                             FixedCase{-1e-30, 1, "0.0"},
                             // The value is reduced to 15 significant digits before the decimal rounding, so
                             // values just below a half still round up.
                             FixedCase{0.49999999999999994, 0, "1"}, FixedCase{2.4999999999999996, 0, "3"},
                             // An exact tie at the sixteenth digit goes to the even fifteenth digit.
                             FixedCase{100000000000000.5, 0, "100000000000000"},
                             FixedCase{100000000000001.5, 0, "100000000000002"}, FixedCase{1.005, 2, "1.01"},
                             FixedCase{9.995, 2, "10.00"}, FixedCase{100.15, 1, "100.2"},
                             // Decimals are padded, and rounding can carry into a new leading digit.
                             FixedCase{1.5, 2, "1.50"}, FixedCase{2.0, 2, "2.00"}, FixedCase{0.05, 1, "0.1"},
                             FixedCase{0.04, 1, "0.0"}, FixedCase{0.004, 2, "0.00"},
                             FixedCase{0.005, 2, "0.01"}, FixedCase{-0.005, 2, "-0.01"},
                             FixedCase{99.996, 2, "100.00"}, FixedCase{123.456, 1, "123.5"},
                             FixedCase{0.000123, 5, "0.00012"}, FixedCase{1e-300, 2, "0.00"},
                             FixedCase{0.000001234, 9, "0.000001234"}, FixedCase{12.0, 0, "12"}));

// 1.234e150 has 151 digits before the point: 1234 and 147 zeros. The largest double has 309, of
// which 15 are kept after rounding and 294 are zeros.
TEST(NumberFormat, WholeWritesDigitsPastTheFifteenthAsZeros) {
    EXPECT_EQ(NumberFormat::Whole(1e300), "1" + std::string(300, '0'));
    EXPECT_EQ(NumberFormat::Whole(-1e300), "-1" + std::string(300, '0'));
    EXPECT_EQ(NumberFormat::Whole(std::numeric_limits<double>::max()),
              "179769313486232" + std::string(294, '0'));
    EXPECT_EQ(NumberFormat::Whole(1.234e150), "1234" + std::string(147, '0'));
}

// NaN turns into an ordinary zero, still padded to the decimals asked for, so it cannot be told
// apart when read back. The infinities survive because ParseDouble accepts the names Whole writes.
TEST(NumberFormat, NonFiniteValuesGiveZeroForNaNAndNamedInfinities) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(NumberFormat::Whole(std::nan("")), "0");
    EXPECT_EQ(NumberFormat::Fixed(std::nan(""), 2), "0.00");
    EXPECT_EQ(NumberFormat::Whole(inf), "Infinity");
    EXPECT_EQ(NumberFormat::Whole(-inf), "-Infinity");
    EXPECT_EQ(NumberFormat::ParseDouble(NumberFormat::Whole(inf)), inf);
    EXPECT_EQ(NumberFormat::ParseDouble(NumberFormat::Whole(-inf)), -inf);
}

// A negative count acts as 0. The upper limit shows in the expected text: the 5 and 339 zeros make
// 340 decimals.
TEST(NumberFormat, FixedClampsTheNumberOfDecimals) {
    EXPECT_EQ(NumberFormat::Fixed(7.6, -3), "8");
    EXPECT_EQ(NumberFormat::Fixed(1.5, 1000), "1.5" + std::string(339, '0'));
}

TEST(NumberFormat, GeneralIsShortAndReadsBackToTheSameBits) {
    EXPECT_EQ(NumberFormat::General(0.1), "0.1");
    EXPECT_EQ(NumberFormat::General(100.0), "100");
    EXPECT_EQ(NumberFormat::General(-2.5), "-2.5");
    // Relies on the float being shortened as a float; widened to double first, it would show as
    // 0.10000000149011612.
    EXPECT_EQ(NumberFormat::General(0.1f), "0.1");
    for (double v :
         {0.1, 1.0 / 3.0, 1e300, 5e-324, -2.5, 123456789.125, 1e16, 0.0, 2.2250738585072014e-308}) {
        const auto back = NumberFormat::ParseDouble(NumberFormat::General(v));
        ASSERT_TRUE(back.has_value()) << NumberFormat::General(v);
        // Bits are compared because == would treat 0.0 and -0.0 as equal.
        EXPECT_EQ(std::bit_cast<uint64_t>(*back), std::bit_cast<uint64_t>(v)) << NumberFormat::General(v);
    }
}

TEST(NumberFormat, GeneralWritesWholeValuesInPlainDigitsUpToFifteenPlaces) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {100000.0, "100000"},
        {1e14, "100000000000000"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1e+15"},
        {-2.5e15, "-2.5e+15"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {1234.5, "1234.5"},
        {0.1 + 0.2, "0.30000000000000004"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::General(c.value), c.text) << c.text;
        EXPECT_EQ(NumberFormat::ParseDouble(NumberFormat::General(c.value)), c.value) << c.text;
    }
}

// Seven digits hide the noise of float arithmetic, so 0.1f * 3.0f * 100.0f shows as 30. The
// exponent comes earlier than for a double: 1234567 stays plain, but 1e7f has eight digits.
TEST(NumberFormat, GeneralShowsAFloatWithItsSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.05f * 3.0f * 100.0f, "15"},
        {0.1f * 3.0f * 100.0f, "30"},
        {-0.03f * 5.0f * 100.0f, "-15"},
        {0.5f, "0.5"},
        {1234567.0f, "1234567"},
        {1e7f, "1e+07"},
        {60.0f, "60"},
        {0.0f, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::General(c.value), c.text) << c.text;
    }
}

TEST(NumberFormat, ParseDoubleAcceptsSurroundingBlanksAndAPlusSign) {
    EXPECT_EQ(NumberFormat::ParseDouble("12.5"), 12.5);
    EXPECT_EQ(NumberFormat::ParseDouble("  12.5\t"), 12.5);
    EXPECT_EQ(NumberFormat::ParseDouble("+3"), 3.0);
    EXPECT_EQ(NumberFormat::ParseDouble("-3"), -3.0);
    EXPECT_EQ(NumberFormat::ParseDouble("1e3"), 1000.0);
    EXPECT_EQ(NumberFormat::ParseDouble("1E+3"), 1000.0);
    EXPECT_EQ(NumberFormat::ParseDouble(".5"), 0.5);
}

// A text is refused as a whole, so "12a" does not give 12. "1e400" is well formed but too large
// for a double, and gives no value rather than infinity.
TEST(NumberFormat, ParseDoubleRejectsAnythingButOneNumber) {
    for (const char* text :
         {"", "   ", "12a", "1,5", "1 2", "0x10", "--1", "+-1", "++1", "+", "e5", "1e400", "€5"}) {
        EXPECT_EQ(NumberFormat::ParseDouble(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(NumberFormat, ParseInt64ReadsTheWholeRangeAndNothingElse) {
    EXPECT_EQ(NumberFormat::ParseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(NumberFormat::ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(NumberFormat::ParseInt64(" +42 "), 42);
    EXPECT_EQ(NumberFormat::ParseInt64("-7"), -7);
    // 9223372036854775808 is one above the largest int64_t. "7.0" and "1e3" are whole in value but
    // are refused for not being plain digits.
    for (const char* text : {"", "9223372036854775808", "7.0", "1e3", "12x", "+", "- 1"}) {
        EXPECT_EQ(NumberFormat::ParseInt64(text), std::nullopt) << '"' << text << '"';
    }
}

// The rejected values lie one step beyond the limits and must not wrap: 2147483648 cut to 32 bits
// would become -2147483648.
TEST(NumberFormat, ParseInt32RejectsValuesOutsideInt) {
    EXPECT_EQ(NumberFormat::ParseInt32("2147483647"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(NumberFormat::ParseInt32("-2147483648"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(NumberFormat::ParseInt32("2147483648"), std::nullopt);
    EXPECT_EQ(NumberFormat::ParseInt32("-2147483649"), std::nullopt);
}

}  // namespace
