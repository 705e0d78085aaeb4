/*
 * Checks how amounts become short text: plain below a limit, then a mantissa with either a unit
 * suffix or a power of ten. The suffixes come from a unit table installed globally through
 * UnitTable, which the manager consults when it formats. Each test therefore installs its table
 * first and removes it before the table goes out of scope. Parameterised cases cover the rounding
 * edges, and the single tests cover the limit, the notations, non-finite input and absent tables
 * or rows.
 */
#include "game/foundation/AcNumMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/UnitTable.h"

namespace {

// Four unit rows: K, M, B and T.
class AcNumMgrTest : public testing::Test {
protected:
    void SetUp() override { UnitTable::Install(&m_units); }
    // The table is installed by address, so it has to be removed before m_units dies with the
    // fixture.
    void TearDown() override { UnitTable::Install(nullptr); }

    AcNumMgr m_mgr;
    ListUnitTable m_units{{"K", "M", "B", "T"}};
};

// One amount and the text expected for it in the default notation.
struct AcNumCase {
    double num;
    const char* text;
};
// Names the case in test listings and failure messages.
void PrintTo(const AcNumCase& c, std::ostream* os) {
    *os << c.num << " as \"" << c.text << '"';
}

class AcNumMgrShortText : public AcNumMgrTest, public testing::WithParamInterface<AcNumCase> {};

// A unit count of 3 puts the limit at 1000. 1234 is divided once to 1.234 and written with two
// decimals as 1.23K; 1500 gives 1.50, whose trailing zero is dropped.
TEST_P(AcNumMgrShortText, ScalesByThousandsAndTrimsTheMantissa) {
    EXPECT_EQ(m_mgr.ACNum(GetParam().num, false, 3), GetParam().text) << "num " << GetParam().num;
}

// 2005 is the delicate one: the double nearest to 2.005 lies just below the half, so plain binary
// rounding would give 2K instead of 2.01K. Negative amounts are below the limit whatever their
// size and are not scaled, and -0.3 rounds to 0 without a minus sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcNumMgrShortText,
    testing::Values(AcNumCase{0, "0"}, AcNumCase{999, "999"}, AcNumCase{999.4, "999"},
                    // Below the limit the plain rounding may reach 1000 and still shows no suffix.
                    AcNumCase{999.5, "1000"}, AcNumCase{1000, "1K"}, AcNumCase{1234, "1.23K"},
                    AcNumCase{1500, "1.5K"}, AcNumCase{1999.9, "2K"}, AcNumCase{2005, "2.01K"},
                    AcNumCase{99999, "100K"},
                    // From 100 up the first decimal decides: 0 drops the decimals, otherwise one is kept.
                    AcNumCase{100040, "100K"}, AcNumCase{100150, "100.2K"}, AcNumCase{123456, "123.5K"},
                    AcNumCase{100960, "101K"},
                    // A mantissa that rounds up to 1000 keeps the first suffix.
                    AcNumCase{999960, "1000K"}, AcNumCase{1000000, "1M"}, AcNumCase{1234567, "1.23M"},
                    AcNumCase{1e9, "1B"}, AcNumCase{-5000, "-5000"}, AcNumCase{-0.3, "0"}));

TEST_F(AcNumMgrTest, AmountsBeyondTheUnitTableSwitchToScientific) {
    // Four rows cover three divisions: the suffix of u divisions needs u to be below the row count.
    EXPECT_EQ(m_mgr.ACNum(999.4e9), "999.4B");
    // 1.5e12 takes four divisions to reach 1.5, and 4 is not below the row count of 4, so the T
    // row is not used as a suffix.
    EXPECT_EQ(m_mgr.ACNum(1.5e12), "1.5e12");
    EXPECT_EQ(m_mgr.ACNum(1.234e150), "1.23e150");
    EXPECT_EQ(m_mgr.ACNumToRound(2e12), "2e12");
    EXPECT_EQ(m_mgr.ACNumToRound(999.4e9), "999B");
}

// One amount with its expected text in both power-of-ten notations.
struct NotationCase {
    double num;
    const char* scientific;
    const char* engineering;
};
// Has to stay in the namespace of NotationCase, where GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const NotationCase& c, std::ostream* os) {
    *os << c.num << " as \"" << c.scientific << "\" / \"" << c.engineering << '"';
}

class AcNumMgrNotation : public AcNumMgrTest, public testing::WithParamInterface<NotationCase> {};

// Scientific keeps one digit before the point; engineering holds the exponent to multiples of
// three and lets up to three digits stand there. 16300 is thus 1.63e4 in one and 16.3e3 in the
// other.
TEST_P(AcNumMgrNotation, WritesThreeSignificantDigitsAndAPowerOfTen) {
    const NotationCase& c = GetParam();
    m_mgr.SetNotation(NumberNotation::Scientific);
    EXPECT_EQ(m_mgr.ACNum(c.num), c.scientific);
    m_mgr.SetNotation(NumberNotation::Engineering);
    EXPECT_EQ(m_mgr.ACNum(c.num), c.engineering);
}

// 999.6e12 shows the difference from the letter suffixes: three digits round it to 1000e12, which
// becomes 1e15, while 999960 in letters stays 1000K.
INSTANTIATE_TEST_SUITE_P(Cases, AcNumMgrNotation,
                         testing::Values(
                             // Below the limit every notation writes the plain number.
                             NotationCase{999, "999", "999"}, NotationCase{999.5, "1000", "1000"},
                             NotationCase{1000, "1e3", "1e3"}, NotationCase{1234, "1.23e3", "1.23e3"},
                             NotationCase{16300, "1.63e4", "16.3e3"}, NotationCase{163000, "1.63e5", "163e3"},
                             NotationCase{1.63e12, "1.63e12", "1.63e12"},
                             NotationCase{1.63e13, "1.63e13", "16.3e12"},
                             NotationCase{1.63e14, "1.63e14", "163e12"},
                             NotationCase{1.63e15, "1.63e15", "1.63e15"},
                             NotationCase{1.5e6, "1.5e6", "1.5e6"},
                             // A mantissa that rounds up to the next power moves the exponent on.
                             NotationCase{9.996e12, "1e13", "10e12"}, NotationCase{999.6e12, "1e15", "1e15"},
                             NotationCase{1e300, "1e300", "1e300"}, NotationCase{-5000, "-5000", "-5000"}));

TEST_F(AcNumMgrTest, RoundTextFollowsTheNotation) {
    m_mgr.SetNotation(NumberNotation::Scientific);
    EXPECT_EQ(m_mgr.ACNumToRound(999), "999");
    EXPECT_EQ(m_mgr.ACNumToRound(1500), "1.5e3");
    m_mgr.SetNotation(NumberNotation::Engineering);
    EXPECT_EQ(m_mgr.ACNumToRound(15e6), "15e6");
    EXPECT_EQ(m_mgr.ACNum(std::numeric_limits<double>::infinity()), "Infinity");
    m_mgr.SetNotation(NumberNotation::Letters);
    EXPECT_EQ(m_mgr.ACNumToRound(1500), "2K");
}

// The limit is compared with the amount before rounding, so 999.96 still counts as small and is
// written 1000.0. From the limit up the flag has no effect.
TEST_F(AcNumMgrTest, GetFloatOnlyChangesTheTextBelowTheLimit) {
    EXPECT_EQ(m_mgr.ACNum(5, true), "5.0");
    EXPECT_EQ(m_mgr.ACNum(999.94, true), "999.9");
    EXPECT_EQ(m_mgr.ACNum(999.96, true), "1000.0");
    EXPECT_EQ(m_mgr.ACNum(1234, true), "1.23K");
}

// A count of 5 lets five whole digits stand before a division. 12345678 stops after one, at
// 12345.678, and shows 12345.7K; 123456789 is still too large at 123456.789 and is divided again
// to 123.5M.
TEST_F(AcNumMgrTest, UnitCountSetsTheLimit) {
    EXPECT_EQ(m_mgr.ACNum(12345, false, 5), "12345");
    EXPECT_EQ(m_mgr.ACNum(123456, false, 5), "123.5K");
    EXPECT_EQ(m_mgr.ACNum(12345678, false, 5), "12345.7K");
    EXPECT_EQ(m_mgr.ACNum(123456789, false, 5), "123.5M");
    EXPECT_EQ(m_mgr.ACNumToRound(123456, 5), "123K");
}

// Infinity divided by 1000 stays infinite, so a loop that divides until the amount is small would
// not end. NaN is written as 0.
TEST_F(AcNumMgrTest, NonFiniteAmountsDoNotHang) {
    EXPECT_EQ(m_mgr.ACNum(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(m_mgr.ACNum(std::nan("")), "0");
    EXPECT_EQ(m_mgr.ACNumToRound(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(m_mgr.GetNumToUnit(std::numeric_limits<double>::infinity()), "");
}

// Halves go up, so 1500 becomes 2K, and a mantissa that rounds to 1000 does not move on to the
// next suffix.
TEST_F(AcNumMgrTest, RoundTextUsesAWholeMantissa) {
    EXPECT_EQ(m_mgr.ACNumToRound(999), "999");
    EXPECT_EQ(m_mgr.ACNumToRound(999.5), "1000");
    EXPECT_EQ(m_mgr.ACNumToRound(1500), "2K");
    EXPECT_EQ(m_mgr.ACNumToRound(1234567), "1M");
    EXPECT_EQ(m_mgr.ACNumToRound(999600), "1000K");
}

// Units count from 1 while table rows count from 0: unit 1 is row 0. Unit 4 is refused although
// row 3 exists, which is the same bound that sends ACNum to scientific.
TEST_F(AcNumMgrTest, GetUnitIsEmptyOutsideOneToBelowTheRowCount) {
    EXPECT_EQ(m_mgr.GetUnit(-1), "");
    EXPECT_EQ(m_mgr.GetUnit(0), "");
    EXPECT_EQ(m_mgr.GetUnit(1), "K");
    EXPECT_EQ(m_mgr.GetUnit(3), "B");
    EXPECT_EQ(m_mgr.GetUnit(4), "");
    EXPECT_EQ(m_mgr.GetUnit(5), "");
}

// The comparison is strict, unlike the one in ACNum. Exactly 1e6 is divided once to 1000 and stops
// at K, where ACNum writes 1M; 1000001 leaves 1000.001 and goes on to M.
TEST_F(AcNumMgrTest, NumToUnitCountsDivisionsWhileAboveAThousand) {
    EXPECT_EQ(m_mgr.GetNumToUnit(500), "");
    EXPECT_EQ(m_mgr.GetNumToUnit(1000), "");
    EXPECT_EQ(m_mgr.GetNumToUnit(1000.5), "K");
    EXPECT_EQ(m_mgr.GetNumToUnit(1e6), "K");
    EXPECT_EQ(m_mgr.GetNumToUnit(1000001), "M");
}

// Claims three rows but has none for id 1.
class GappedUnits final : public IUnitTable {
public:
    int Count() const override { return 3; }
    // Hands out the address of a member, so the pointer is good only while this table lives.
    const std::string* Part(int unitsId) const override { return unitsId == 0 ? &m_k : nullptr; }

private:
    std::string m_k = "K";
};

TEST(AcNumMgr, MissingUnitRowIsLoggedAndGivesNoSuffix) {
    GappedUnits units;
    UnitTable::Install(&units);
    engine::LogCapture capture;
    AcNumMgr mgr;
    EXPECT_EQ(mgr.GetUnit(1), "K");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    // Two divisions ask for unit 2, which is row 1. The count of 3 admits that unit, so the text
    // does not turn scientific; the absent row costs the suffix and logs an error.
    EXPECT_EQ(mgr.ACNum(2.5e6), "2.5");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "error RefUnits key:1"));
    UnitTable::Install(nullptr);
}

// Having no table is a supported state, not an error: nothing is logged, and small amounts stay
// plain.
TEST(AcNumMgr, WithoutAUnitTableAmountsAreScientific) {
    UnitTable::Install(nullptr);
    engine::LogCapture capture;
    AcNumMgr mgr;
    EXPECT_EQ(mgr.ACNum(1234), "1.23e3");
    EXPECT_EQ(mgr.ACNumToRound(999), "999");
    EXPECT_EQ(mgr.GetUnit(1), "");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

TEST(AcNumMgr, HundredRowTableReachesTheFiftiethSuffix) {
    std::vector<std::string> parts;
    for (int i = 0; i < 100; ++i)
        parts.push_back(std::string("u").append(std::to_string(i)));
    ListUnitTable units(std::move(parts));
    UnitTable::Install(&units);
    // 1.234e150 takes fifty divisions, and unit 50 is row 49. With only four rows the same amount
    // is written 1.23e150.
    EXPECT_EQ(AcNumMgr::Instance().ACNum(1.234e150), "1.23u49");
    // The local table is about to be destroyed, so the global pointer must be cleared first.
    UnitTable::Install(nullptr);
}

}  // namespace
