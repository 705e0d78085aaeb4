/*
 * Checks the arithmetic behind a chart without drawing one: how a set of values becomes an axis of
 * whole powers of ten with its ticks, where a value lies along that axis, and how long a span is
 * shown for a history of a given age. The tests share no state.
 */
#include "game/ui/views/StatsChart.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct AxisCase {
    const char* name;
    std::vector<double> values;
    // Exponents, not values: 2.5 and 4e9 give 0 and 10, because 4e9 lies between 1e9 and 1e10.
    int lo, hi;
    std::vector<int> ticks;
};

TEST(LogAxis, SpansWholePowersOfTheValuesWithAFewReadableTicks) {
    const AxisCase cases[] = {
        {"nothing positive", {0.0, -3.0}, 0, 1, {0, 1}},
        {"one value", {50.0}, 1, 2, {1, 2}},
        {"an exact power", {1000.0}, 3, 4, {3, 4}},
        {"income and gold together", {2.5, 4e9}, 0, 10, {0, 3, 6, 9}},
        {"below one", {0.2, 30.0}, -1, 2, {-1, 0, 1, 2}},
        {"six powers", {1.0, 1e5}, 0, 5, {0, 1, 2, 3, 4, 5}},
        {"seven powers go in thousands", {1.0, 1e6}, 0, 6, {0, 3, 6}},
        {"a huge range", {1.0, 1e300}, 0, 300, {0, 96, 192, 288}},
        {"zeros are left out", {0.0, 5.0, 500.0}, 0, 3, {0, 1, 2, 3}},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LogAxis axis = LogAxis::Of(c.values);
        EXPECT_EQ(axis.lo, c.lo);
        EXPECT_EQ(axis.hi, c.hi);
        EXPECT_EQ(axis.Ticks(), c.ticks);
        // Ticks one power apart would need seven for 0 to 6, so that case steps by three.
        EXPECT_LE(axis.Ticks().size(), 6u);
    }
}

TEST(LogAxis, PlacesValuesByTheirPowerAndClampsTheRest) {
    const LogAxis axis{0, 4};
    EXPECT_FLOAT_EQ(axis.Position(1.0), 0.0f);
    // 100 is ten to the 2nd, halfway between 0 and 4.
    EXPECT_FLOAT_EQ(axis.Position(100.0), 0.5f);
    EXPECT_FLOAT_EQ(axis.Position(1e4), 1.0f);
    EXPECT_FLOAT_EQ(axis.Position(0.0), 0.0f) << "nothing sits on the floor";
    EXPECT_FLOAT_EQ(axis.Position(1e9), 1.0f);
}

TEST(StatsChart, AYoungHistoryGetsAShorterRoundSpan) {
    EXPECT_EQ(StatsChart::ShownSpan(5, StatsHistory::kDay), 60);
    EXPECT_EQ(StatsChart::ShownSpan(60, StatsHistory::kDay), 60);
    // One past 60 already moves to the next step.
    EXPECT_EQ(StatsChart::ShownSpan(61, StatsHistory::kDay), 240);
    EXPECT_EQ(StatsChart::ShownSpan(900, StatsHistory::kDay), StatsHistory::kDay);
    EXPECT_EQ(StatsChart::ShownSpan(5000, StatsHistory::kDay), StatsHistory::kDay)
        << "never beyond the asked span";
    EXPECT_EQ(StatsChart::ShownSpan(2000, StatsHistory::kWeek), 2 * StatsHistory::kDay);
    EXPECT_EQ(StatsChart::ShownSpan(9000, StatsHistory::kWeek), StatsHistory::kWeek);
}

}  // namespace
