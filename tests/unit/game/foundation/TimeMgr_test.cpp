/*
 * Checks the time stamps and the local time text of TimeMgr, and the DateTime conversions between
 * seconds, calendar fields and en-US text. A FakeClock put in place for one scope fixes the
 * current time, so exact results can be expected.
 */
#include "game/foundation/TimeMgr.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "game/foundation/DateTime.h"

namespace {

TEST(TimeMgr, TimeStampsRoundToTheNearestWholeNumberWithHalvesToEven) {
    struct Case {
        int64_t nanos;
        // True asks for seconds, false for milliseconds: 2'500'000 ns is 2.5 ms and rounds to 2.
        bool seconds;
        int64_t expected;
    };
    // Exact halves go to the even neighbour, so 10.5 gives 10 but 11.5 gives 12; one nanosecond
    // below a half rounds down.
    const Case cases[] = {
        {10'500'000'000, true, 10},
        {11'500'000'000, true, 12},
        {10'600'000'000, true, 11},
        {10'499'999'999, true, 10},
        {1'766'446'814'000'000'000, true, 1'766'446'814},
        {2'500'000, false, 2},
        {3'500'000, false, 4},
        {3'400'001, false, 3},
    };
    for (const Case& c : cases) {
        engine::FakeClock clock(c.nanos);
        engine::ScopedClock use(clock);
        EXPECT_EQ(TimeMgr::Instance().GetTimeStamp(c.seconds), c.expected) << c.nanos;
    }
}

TEST(TimeMgr, TimeDescIsTheLocalTimeInTheEnUsForm) {
    // 2026-12-22 23:20:14 UTC, shown in a zone two hours ahead.
    engine::FakeClock clock(1'797'981'614LL * 1'000'000'000, 2 * 3600);
    engine::ScopedClock use(clock);
    // Two hours more carries 23:20:14 past midnight, so the date moves on as well.
    EXPECT_EQ(TimeMgr::Instance().GetTimeDesc(), "12/23/2026 1:20:14 AM");
}

TEST(DateTime, FormatsAndParsesTheEnUsForm) {
    struct Case {
        DateTime::Civil civil;
        const char* text;
    };
    // Midnight and noon are both written as 12, told apart by AM and PM.
    const Case cases[] = {
        {{2026, 12, 22, 23, 20, 14}, "12/22/2026 11:20:14 PM"},
        {{2024, 2, 29, 0, 0, 0}, "2/29/2024 12:00:00 AM"},
        {{1999, 7, 4, 12, 5, 9}, "7/4/1999 12:05:09 PM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::FormatEnUs(c.civil), c.text);
        auto back = DateTime::ParseEnUs(c.text);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(DateTime::SecondsFromCivil(*back), DateTime::SecondsFromCivil(c.civil));
    }
    // Each date or time breaks one rule: a day the month lacks, month 13, hour 0, no AM or PM, or
    // minute 60.
    for (const char* bad : {"", "2/30/2024 1:00:00 AM", "13/1/2024 1:00:00 AM", "1/1/2024 0:00:00 AM",
                            "1/1/2024 1:00:00", "1/1/2024 1:60:00 PM", "yesterday"}) {
        EXPECT_FALSE(DateTime::ParseEnUs(bad).has_value()) << bad;
    }
}

TEST(DateTime, CivilConversionRoundTripsAcrossEras) {
    for (int64_t s :
         {int64_t{0}, int64_t{-1}, int64_t{951782400}, int64_t{4102444799}, int64_t{-2208988800}}) {
        EXPECT_EQ(DateTime::SecondsFromCivil(DateTime::CivilFromSeconds(s)), s);
    }
    EXPECT_EQ(DateTime::DaysFromCivil(1970, 1, 1), 0);
    // One second before the epoch belongs to 1969, so negative seconds must round down to the
    // earlier day, not towards zero.
    EXPECT_EQ(DateTime::CivilFromSeconds(-1).year, 1969);
}

}  // namespace
