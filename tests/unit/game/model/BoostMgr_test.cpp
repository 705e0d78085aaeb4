/*
 * Checks how timed boosts are bought, stocked, run, summed and kept across restarts. AddBoost puts
 * an item into the stock and, when told to, uses it at once, which moves the end stamp of its
 * kind. The kinds still running make up totalMul, and QuitGame stamps the moment from which
 * GetUseTimeDic counts the time left. Stamps are stored as decimal text and time comes from the
 * test bed's clock, so a test writes stamps or moves the clock and then restarts. Saved values
 * must be in place before the model starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/foundation/TimeMgr.h"
#include "game/refdata/RefBoost.h"
#include "unit/game/model/ModelTestBed.h"

namespace {

using UseTimes = BoostMgr::UseTimeList;

// Boost rows of the shipped table used below: 1 = x2 for 14400 s, 3 = x5 for 3600 s, 9 = x1000 for 120 s.
class BoostMgrTest : public ModelTest {
protected:
    static BoostMgr& Boosts() { return BoostMgr::Instance(); }
    // A reference taken before Restart belongs to the run that ended, so timers are looked up
    // again afterwards.
    static BoostTimer& Timer(BoostType type) { return *Boosts().GetTimer(type); }
    static int64_t Now() { return TimeMgr::Instance().GetTimeStamp(true); }
    // The keys are spelled out here apart from the model, so a change to their format, which would
    // orphan existing saves, fails these tests.
    static std::string TotalKey(BoostType type) { return "BoostTotalTime_" + EnumName(type); }
    static std::string LastKey(BoostType type) { return "BoostLastTime_" + EnumName(type); }

    // A new run of the game on the same save.
    void Restart() {
        // The model is taken down before the singletons are reset, and the store is left alone, so
        // the new run finds what the last one saved.
        ModelStartup::Clear();
        SingletonRegistry::ResetAll();
        StartModel();
    }
    // A new run on an empty save.
    void FreshStart() {
        // Emptied before the restart, because the new run loads its state from this store.
        store.DeleteAll();
        Restart();
    }
};

TEST_F(BoostMgrTest, BuyingABoostRunsItsKindAndBuyingItAgainExtendsItFromTheOldEnd) {
    StartModel();
    MsgRecorder bus;
    bus.Listen<SendType::BoostBackpackChange, SendType::TotalBoostMulChange>();
    const int64_t t0 = Now();
    Boosts().AddBoost(1, true, true);
    // Two stock messages for one purchase: the item arrives (0 to 1) and is used (1 to 0). The
    // change of the total follows once the timer runs.
    EXPECT_EQ(bus.Types(),
              (std::vector<SendType>{SendType::BoostBackpackChange, SendType::BoostBackpackChange,
                                     SendType::TotalBoostMulChange}));
    EXPECT_EQ(Boosts().GetInfo(1)->BoostBackpack(), 0);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store.GetInt("BoostBackpack_1", -1), 0);
    BoostTimer& x2 = Timer(BoostType::Boost_x2);
    EXPECT_EQ(x2.TotalTime(), t0 + 14400);
    EXPECT_EQ(x2.LastTime(), t0);
    EXPECT_EQ(store.GetString(TotalKey(BoostType::Boost_x2), ""), std::to_string(t0 + 14400));
    EXPECT_EQ(store.GetString(LastKey(BoostType::Boost_x2), ""), std::to_string(t0));
    EXPECT_EQ(Boosts().totalMul, 2.0f);

    clock.AdvanceSeconds(100);
    bus.seen.clear();
    Boosts().AddBoost(1, true, true);
    // The second purchase adds 14400 s to the old end, giving t0 + 28800. Counting from the
    // present would give t0 + 14500 and lose the time still left.
    EXPECT_EQ(x2.TotalTime(), t0 + 2 * 14400);
    // Extending a running boost does not move its last stamp, even though 100 s have passed.
    EXPECT_EQ(x2.LastTime(), t0);
    EXPECT_EQ(bus.Count(SendType::TotalBoostMulChange), 0);  // still x2
    EXPECT_EQ(Boosts().totalMul, 2.0f);
}

TEST_F(BoostMgrTest, TheMultiplesOfRunningKindsAddUp) {
    struct Case {
        std::vector<int> rows;
        float total;
    };
    // Multiples are added, not multiplied: x2 with x5 gives 7, and x1000 on top gives 1007. With
    // nothing running the total is 1, not 0, so pay is unchanged. The same row twice lengthens the
    // time and stays at 2.
    const Case cases[] = {
        {{}, 1.0f}, {{1}, 2.0f}, {{1, 3}, 7.0f}, {{3, 1}, 7.0f}, {{1, 3, 9}, 1007.0f}, {{1, 1}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rows));
        FreshStart();
        for (int row : c.rows)
            Boosts().AddBoost(row, true, true);
        EXPECT_EQ(Boosts().totalMul, c.total);
        // The stored field and the getter have to agree.
        EXPECT_EQ(Boosts().GetTotalMul(), c.total);
    }
}

TEST_F(BoostMgrTest, StoredEndsDecideWhichKindsRunFromTheStart) {
    struct Stored {
        BoostType type;
        int64_t endFromNow;
    };
    struct Case {
        const char* name;
        std::vector<Stored> ends;
        float total;
    };
    // The end itself is already outside the boost: an end equal to the present does not run, one
    // second later does. An expired kind must not lower or raise the total of the others.
    const Case cases[] = {
        {"ended a second ago", {{BoostType::Boost_x2, -1}}, 1.0f},
        {"ends right now", {{BoostType::Boost_x2, 0}}, 1.0f},
        {"one second left", {{BoostType::Boost_x2, 1}}, 2.0f},
        {"one still running, one over", {{BoostType::Boost_x2, 500}, {BoostType::Boost_x5, -500}}, 2.0f},
        {"two running", {{BoostType::Boost_x2, 500}, {BoostType::Boost_x5, 20}}, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        // Only the end stamp is written. It is enough to decide whether a kind runs, without a
        // last stamp.
        for (const Stored& s : c.ends)
            store.SetString(TotalKey(s.type), std::to_string(Now() + s.endFromNow));
        Restart();
        EXPECT_EQ(Boosts().totalMul, c.total);
        for (const Stored& s : c.ends)
            EXPECT_EQ(Timer(s.type).inUse, s.endFromNow > 0) << EnumName(s.type);
    }
}

TEST_F(BoostMgrTest, AStoredStampThatIsNotANumberCountsAsNeverSet) {
    store.SetString(TotalKey(BoostType::Boost_x5), "tomorrow");
    store.SetString(TotalKey(BoostType::Boost_x2), std::to_string(Now() + 300));
    store.SetString(LastKey(BoostType::Boost_x2), "12:00");
    // Opened before the start, so that warnings given while the stamps are loaded are caught.
    engine::LogCapture capture;
    StartModel();
    // A broken stamp affects just its own value: x5 has no end and does not run, while x2 keeps
    // its end and loses only its last stamp.
    EXPECT_EQ(Timer(BoostType::Boost_x5).TotalTime(), 0);
    EXPECT_EQ(Boosts().totalMul, 2.0f);  // x2 runs: its end is fine
    EXPECT_EQ(Timer(BoostType::Boost_x2).LastTime(), 0);
    EXPECT_TRUE(Boosts().GetUseTimeDic().empty());  // but nothing is known about the last save
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, TotalKey(BoostType::Boost_x5)));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, LastKey(BoostType::Boost_x2)));
}

TEST_F(BoostMgrTest, TheTimeLeftAtTheLastSaveIsListedFewestSecondsFirst) {
    struct Case {
        const char* name;
        std::vector<std::pair<BoostType, int64_t>> leftAtSave;
        UseTimes expected;
    };
    // Rows are sorted by seconds left, and ties follow the order of the kinds, not of purchase: in
    // the last case x5 is added before x2, yet x2 comes first at 100 s.
    const Case cases[] = {
        {"nothing bought", {}, {}},
        {"one kind", {{BoostType::Boost_x2, 250}}, {{2.0f, 250}}},
        {"fewest seconds first",
         {{BoostType::Boost_x2, 100}, {BoostType::Boost_x5, 300}},
         {{2.0f, 100}, {5.0f, 300}}},
        {"shorter later kind first",
         {{BoostType::Boost_x2, 300}, {BoostType::Boost_x5, 100}},
         {{5.0f, 100}, {2.0f, 300}}},
        {"equal seconds keep kind order",
         {{BoostType::Boost_x5, 100}, {BoostType::Boost_x4, 50}, {BoostType::Boost_x2, 100}},
         {{4.0f, 50}, {2.0f, 100}, {5.0f, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshStart();
        // Bought 100 s before the save: the list counts from the save, not from the purchase.
        for (const auto& [type, left] : c.leftAtSave)
            Boosts().AddTime(type, left + 100);
        // An entry meant to have 250 s left was given 350, so 100 s must pass before QuitGame
        // stamps the save.
        clock.AdvanceSeconds(100);
        Boosts().QuitGame();
        EXPECT_EQ(Boosts().GetUseTimeDic(), c.expected);
        EXPECT_TRUE(store.HasKey(LastKey(BoostType::Boost_x1000)));  // every kind is stamped, even unused
    }
}

TEST_F(BoostMgrTest, TwoKindsWithTheSameMultipleAreListedOnceTheFirstKindWinning) {
    StartModel();
    // Has to follow StartModel, which gives the timers their multiples.
    Timer(BoostType::Boost_x4).multiple = 2.0f;  // as a table giving two kinds one multiple would
    Boosts().AddTime(BoostType::Boost_x2, 100);
    Boosts().AddTime(BoostType::Boost_x4, 50);
    Boosts().QuitGame();
    // The multiple acts as the key of the list. The x2 entry stays with its 100 s although x4 has
    // fewer, so duplicates are settled by the order of the kinds and not by the seconds.
    EXPECT_EQ(Boosts().GetUseTimeDic(), (UseTimes{{2.0f, 100}}));
}

TEST_F(BoostMgrTest, AClockSetBackNeitherShortensABoostNorListsNegativeTime) {
    StartModel();
    const int64_t t0 = Now();
    Boosts().AddBoost(1, true, true);
    // A day back is far more than the 14400 s bought, so any sum based on the present would put
    // the end before t0.
    clock.AdvanceSeconds(-86400);
    Boosts().AddBoost(1, true, true);
    BoostTimer& x2 = Timer(BoostType::Boost_x2);
    EXPECT_EQ(x2.TotalTime(), t0 + 2 * 14400);  // not a day earlier
    EXPECT_EQ(x2.LastTime(), t0);
    EXPECT_EQ(store.GetString(TotalKey(BoostType::Boost_x2), ""), std::to_string(t0 + 2 * 14400));

    // A save stamped after the end (the clock ran ahead, then came back): nothing was left then.
    store.DeleteAll();
    store.SetString(TotalKey(BoostType::Boost_x5), std::to_string(Now() + 50));
    // The end lies 350 s before this save stamp. The difference of -350 must count as 0, and the
    // kind must stay off the list.
    store.SetString(LastKey(BoostType::Boost_x5), std::to_string(Now() + 400));
    Restart();
    EXPECT_EQ(Timer(BoostType::Boost_x5).GetChange(), 0);
    EXPECT_TRUE(Boosts().GetUseTimeDic().empty());
}

TEST_F(BoostMgrTest, ABoostThatEndsDuringPlayLeavesTheTotalWithinASecond) {
    StartModel();
    Boosts().AddBoost(1, true, true);
    Boosts().AddBoost(9, true, true);  // x1000 for 120 s
    ASSERT_EQ(Boosts().totalMul, 1002.0f);
    MsgRecorder bus;
    bus.Listen<SendType::TotalBoostMulChange, SendType::BoostTime>();
    // Collects the seconds left that were reported for x1000. The message carries the kind, the
    // seconds and the multiple, in that order.
    const auto x1000Reports = [&bus] {
        std::vector<int64_t> left;
        for (const SeenMsg& msg : bus.seen) {
            if (msg.type == SendType::BoostTime && msg.args.Get<BoostType>(0) == BoostType::Boost_x1000) {
                left.push_back(msg.args.Get<int64_t>(1));
                EXPECT_EQ(msg.args.Get<float>(2), 1000.0f);
            }
        }
        return left;
    };

    // One second short of the 120 s, so x1000 still counts in full: 2 + 1000.
    Run(119.0);
    EXPECT_EQ(Boosts().totalMul, 1002.0f);
    EXPECT_EQ(bus.Count(SendType::TotalBoostMulChange), 0);
    // Stops the test here when nothing was reported, since back() on an empty list is undefined.
    ASSERT_FALSE(x1000Reports().empty());
    EXPECT_GT(x1000Reports().back(), 0);

    // Reaches 121 s, one second past the end. The total falls from 1002 to 2 with a single
    // message, while x2 runs on.
    Run(2.0);
    EXPECT_EQ(Boosts().totalMul, 2.0f);
    EXPECT_EQ(bus.Count(SendType::TotalBoostMulChange), 1);
    EXPECT_FALSE(Timer(BoostType::Boost_x1000).inUse);
    EXPECT_EQ(x1000Reports().back(), 0);  // seconds left never go below zero

    const size_t reports = x1000Reports().size();
    Run(5.0);  // an ended kind is no longer evaluated
    EXPECT_EQ(x1000Reports().size(), reports);
    EXPECT_EQ(bus.Count(SendType::TotalBoostMulChange), 1);
}

TEST_F(BoostMgrTest, UsingMoreItemsThanInStockOrAnUnknownRowChangesNothing) {
    StartModel();
    MsgRecorder bus;
    bus.Listen<SendType::BoostBackpackChange, SendType::TotalBoostMulChange>();
    engine::LogCapture capture;
    Boosts().AddBoost(3, false, true);  // into the stock only
    BoostInfo& x5 = *Boosts().GetInfo(3);
    EXPECT_EQ(x5.BoostBackpack(), 1);
    EXPECT_EQ(Boosts().totalMul, 1.0f);
    // Forgets the message of the valid purchase, so that the emptiness check below covers the
    // refused calls alone.
    bus.seen.clear();

    // Use is all or nothing: asking for two with one in stock logs an error and does not use up
    // the one.
    x5.Use(2);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Not much boost_3"));
    // Zero and negative counts are refused as well. Subtracting -1 would otherwise add an item to
    // the stock.
    for (int count : {0, -1})
        x5.Use(count);
    Boosts().AddBoost(99, true, true);
    EXPECT_TRUE(bus.seen.empty());
    EXPECT_EQ(x5.BoostBackpack(), 1);
    EXPECT_EQ(Timer(BoostType::Boost_x5).TotalTime(), 0);
    EXPECT_EQ(Boosts().totalMul, 1.0f);
    // An unknown row must not leave a stock entry in the save either.
    EXPECT_FALSE(store.HasKey("BoostBackpack_99"));

    Boosts().AddBoost(3, false, true);
    x5.Use(2);  // both at once: twice the time
    EXPECT_EQ(x5.BoostBackpack(), 0);
    EXPECT_EQ(Timer(BoostType::Boost_x5).TotalTime(), Now() + 2 * 3600);
    EXPECT_EQ(Boosts().totalMul, 5.0f);
}

TEST_F(BoostMgrTest, StockAndRunningTimesSurviveARestart) {
    StartModel();
    ASSERT_EQ(Boosts().infoList.size(), RefBoost::cacheMap.size());
    ASSERT_EQ(Boosts().timerList.size(), 9u);
    EXPECT_EQ(Timer(BoostType::Boost_x1000).multiple, 1000.0f);
    EXPECT_EQ(Timer(BoostType::Boost_x1000).iconStr, "boost_x1000");
    Boosts().AddBoost(3, false, true);
    Boosts().AddBoost(3, false, true);
    // This item is used at once, so of three added two stay in stock.
    Boosts().AddBoost(3, true, true);
    const int64_t end = Timer(BoostType::Boost_x5).TotalTime();

    clock.AdvanceSeconds(600);
    // Only 600 of the 3600 s have passed. The end is stored as a point in time and not as a
    // remaining length, so the restart neither moves it nor stops the boost.
    Restart();
    EXPECT_EQ(Boosts().GetInfo(3)->BoostBackpack(), 2);
    EXPECT_EQ(store.GetInt("BoostBackpack_3", 0), 2);
    EXPECT_EQ(Timer(BoostType::Boost_x5).TotalTime(), end);
    EXPECT_TRUE(Timer(BoostType::Boost_x5).inUse);
    EXPECT_EQ(Boosts().totalMul, 5.0f);
}

}  // namespace
