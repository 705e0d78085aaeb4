/*
 * Exercises a history of per-minute income and gold samples that thins itself as they age and can
 * be written as text and read back. The tests feed Add in rising minutes, then judge the result
 * through Samples, Last, Encode and Decode. PlayMinutes supplies histories whose values follow
 * from the minute alone, so an expected sample can be worked out by hand.
 */
#include "game/model/StatsHistory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A week and a day of play, one sample a minute, income growing with time.
StatsHistory PlayMinutes(int64_t from, int64_t to) {
    StatsHistory history;
    // Both ends are included: PlayMinutes(10, 12) adds three samples, the last being {12, 24.0,
    // 1200.0}.
    for (int64_t m = from; m <= to; ++m)
        history.Add({m, static_cast<double>(m) * 2.0, static_cast<double>(m) * 100.0});
    return history;
}

TEST(StatsHistory, ThinsAgeingSamplesAndStaysBoundedOverAWeekOfPlay) {
    StatsHistory history;
    size_t most = 0;
    for (int64_t m = 7; m <= StatsHistory::kWeek + StatsHistory::kDay; ++m) {
        history.Add({m, 1.0, 1.0});
        // The peak is taken after each Add, because a history that overshot the cap and thinned
        // itself later would look fine at the end.
        most = std::max(most, history.Samples().size());
    }
    EXPECT_LE(most, StatsHistory::kMaxSamples);
    const std::vector<StatSample>& samples = history.Samples();
    const int64_t now = samples.back().minute;
    EXPECT_EQ(now, StatsHistory::kWeek + StatsHistory::kDay);
    EXPECT_GT(samples.front().minute, now - StatsHistory::kWeek) << "nothing older than a week";
    for (size_t i = 1; i < samples.size(); ++i) {
        // The age is that of the newer sample of the pair, so a pair across a tier border has to
        // meet the younger tier's limit.
        const int64_t age = now - samples[i].minute;
        const int64_t gap = samples[i].minute - samples[i - 1].minute;
        ASSERT_GT(gap, 0);
        // Each tier keeps one sample a span: gaps never exceed two spans of the older neighbour's tier.
        if (age < StatsHistory::kHour) {
            EXPECT_EQ(gap, 1) << "at minute " << samples[i].minute;
        } else if (age < StatsHistory::kDay) {
            EXPECT_LE(gap, 10) << "at minute " << samples[i].minute;
        } else {
            EXPECT_LE(gap, 2 * StatsHistory::kHour) << "at minute " << samples[i].minute;
        }
    }
    // Reaching back 59 minutes includes both ends, which makes 60 samples.
    EXPECT_EQ(history.Last(StatsHistory::kHour - 1).size(), 60u);
}

TEST(StatsHistory, ASampleKeptOnceStaysKeptAsItAges) {
    StatsHistory history = PlayMinutes(1, 3 * StatsHistory::kDay);
    const std::vector<StatSample> before = history.Samples();
    for (int64_t m = 3 * StatsHistory::kDay + 1; m <= 3 * StatsHistory::kDay + 600; ++m)
        history.Add({m, 0.0, 0.0});
    // Every sample now older than an hour that is still kept was kept before, unchanged.
    for (const StatSample& s : history.Samples()) {
        // Samples are ordered by minute, so the first one added after the copy ends the check.
        if (s.minute > 3 * StatsHistory::kDay) break;
        EXPECT_NE(std::find(before.begin(), before.end(), s), before.end()) << "minute " << s.minute;
    }
}

TEST(StatsHistory, AnOlderOrRepeatedMinuteIsDropped) {
    StatsHistory history = PlayMinutes(10, 12);
    history.Add({12, 99.0, 99.0});
    history.Add({3, 99.0, 99.0});
    ASSERT_EQ(history.Samples().size(), 3u);
    // The 99.0 values would show here if the repeated minute 12 had overwritten the first one.
    EXPECT_EQ(history.Samples().back(), (StatSample{12, 24.0, 1200.0}));
}

TEST(StatsHistory, EncodesToAShortTextThatReadsBack) {
    StatsHistory history;
    history.Add({1, 0.0, 0.0});
    history.Add({2, 12.5, 1234567.0});
    history.Add({3, 6.02e23, 1e300});
    const std::string text = history.Encode();
    // Samples are joined by semicolons, with minute, income and gold between colons. Four
    // significant digits turn 1234567 into 1.235e+06, while 12.5 needs no rounding.
    EXPECT_EQ(text, "1:0:0;2:12.5:1.235e+06;3:6.02e+23:1e+300");
    const std::optional<StatsHistory> back = StatsHistory::Decode(text);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Samples().size(), 3u);
    EXPECT_DOUBLE_EQ(back->Samples()[1].gold, 1.235e6) << "four significant digits";
    EXPECT_TRUE(StatsHistory::Decode(""));
    // A full week's history fits the save's limit for it.
    EXPECT_LT(PlayMinutes(1, StatsHistory::kWeek + 5).Encode().size(), 16000u);
    EXPECT_TRUE(StatsHistory::Decode(PlayMinutes(1, StatsHistory::kWeek + 5).Encode()));
}

TEST(StatsHistory, DecodeRefusesWhatEncodeCannotWrite) {
    // Well formed and in rising order, so only the count, one above the cap, can cause the
    // refusal.
    std::string tooMany;
    for (size_t i = 1; i <= StatsHistory::kMaxSamples + 1; ++i)
        tooMany += (i > 1 ? ";" : "") + std::to_string(i) + ":1:1";
    // Covers wrong field counts, a missing number, repeated or falling minutes, negative and
    // non-finite values, a fractional minute and a trailing separator.
    const char* cases[] = {"x",      "1:2",     "1:2:3:4", "1:2:",   ";",      "2:1:1;1:1:1", "1:1:1;1:1:1",
                           "-1:1:1", "1:nan:1", "1:inf:1", "1:-5:1", "1:5:-1", "1.5:1:1",     "1:1:1;"};
    for (const char* text : cases)
        EXPECT_FALSE(StatsHistory::Decode(text)) << text;
    EXPECT_FALSE(StatsHistory::Decode(tooMany));
}

}  // namespace
