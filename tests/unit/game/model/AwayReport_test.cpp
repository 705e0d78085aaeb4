/*
 * Checks the report built when the player returns: how long they were away, how much of it
 * counted, what each factory's pool gained, and which boosts and builds ended meanwhile. A test
 * sets up incomes or timers, then goes away and comes back through OfflineMgr, which pays the
 * pools and leaves the report to be read. The reported shares are compared with the real change in
 * the pools, so report and payment cannot drift apart.
 */
#include "game/model/AwayReport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/foundation/TimeMgr.h"
#include "game/model/OfflineMgr.h"
#include "unit/game/model/ModelTestBed.h"

namespace {

// Floor 4 of the shipped table is the first with a build timer (one minute); CEO 4 adds AwayTime 5 a level.
class AwayReportTest : public ModelTest {
protected:
    static OfflineMgr& Offline() { return OfflineMgr::Instance(); }
    static int64_t Now() { return TimeMgr::Instance().GetTimeStamp(true); }
    static const AwayReport& Report() { return Offline().LastReport(); }
    // The pause stores the stamp and the resume measures from it, so the clock must move between
    // the two calls.
    void Away(int64_t seconds) {
        Offline().OnPause(true);
        clock.AdvanceSeconds(static_cast<double>(seconds));
        Offline().OnPause(false);
    }
};

TEST_F(AwayReportTest, TheSharesAreWhatEachPoolReceivedAndAddUpToTheTotal) {
    struct Case {
        const char* name;
        std::map<int, int> ceoLevels;
        int64_t away;
        // The counted time is the smaller of the absence and the cap, and the cap already includes
        // the seconds from CEOs. With CEO 4 at level 2 that is 2 * 5 minutes = 600 s on top of the
        // basic 300 s, so 900 of 7200 s count.
        int64_t counted, cap, ceo;
    };
    const Case cases[] = {
        {"a short absence counts whole", {}, 200, 200, 300, 0},
        {"a long one stops at the cap", {}, 7200, 300, 300, 0},
        {"CEOs raise the cap", {{4, 2}}, 7200, 900, 900, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        // CEO levels are read from the save, so they must be stored before the model starts.
        for (const auto& [ceo, lv] : c.ceoLevels)
            store.SetInt("CEOLv_" + std::to_string(ceo), lv);
        ModelStartup::Clear();
        SingletonRegistry::ResetAll();
        StartModel();
        // Three producing factories whose pools already hold coins: the report counts only the gains.
        const std::map<int, double> incomes = {{1, 10.0}, {2, 250.0}, {3, 4e6}};
        std::map<int, double> before;
        for (const auto& [id, income] : incomes) {
            // Set by hand after the start, so the expected gains do not depend on floor levels or
            // on the table's prices.
            Factory(id).secondIncome = income;
            Factory(id).SetCoin(1000.0 * id);
            // Pools start at 1000, 2000 and 3000; a report that gave the balance instead of the
            // gain would miss by these amounts.
            before[id] = Factory(id).Coin();
        }
        Away(c.away);
        const AwayReport& report = Report();
        EXPECT_EQ(report.awaySeconds, c.away);
        EXPECT_EQ(report.countedSeconds, c.counted);
        EXPECT_EQ(report.capSeconds, c.cap);
        EXPECT_EQ(report.ceoSeconds, c.ceo);
        // Three shares are expected, one for each factory given an income.
        ASSERT_EQ(report.shares.size(), incomes.size()) << "factories without income are left out";
        double received = 0.0;
        for (const AwayReport::Share& share : report.shares) {
            const double gain = Factory(share.factoryID).Coin() - before[share.factoryID];
            EXPECT_DOUBLE_EQ(share.amount, gain) << "factory " << share.factoryID;
            EXPECT_GT(share.amount, 0.0);
            received += gain;
        }
        EXPECT_DOUBLE_EQ(report.Total(), received);
    }
}

TEST_F(AwayReportTest, ListsTheBoostsThatRanOutAndTheBuildsThatFinishedWhileAway) {
    StartModel();
    Wallet().SetGold(1e12);
    for (int floor = 1; floor <= 3; ++floor)
        Floor(floor).Upgrade(false, false);
    // The first three floors open at once and clear the way; this one only begins its timer, so it
    // can finish during the absence.
    Floor(4).Upgrade(false, false);  // starts its one-minute build
    ASSERT_GT(Floor(4).StartUnlockTime(), 0);
    const int64_t now = Now();
    BoostMgr& boosts = BoostMgr::Instance();
    // The three timers sit on either side of the window from now to now + 3600: 600 falls inside
    // it, -5 before it and 9000 after it, so x2 alone is listed.
    boosts.GetTimer(BoostType::Boost_x2)->SetTotalTime(now + 600);   // ends while away
    boosts.GetTimer(BoostType::Boost_x4)->SetTotalTime(now - 5);     // ended before
    boosts.GetTimer(BoostType::Boost_x5)->SetTotalTime(now + 9000);  // still running
    Away(3600);
    const AwayReport& report = Report();
    EXPECT_EQ(report.boostsEnded, std::vector<BoostType>{BoostType::Boost_x2});
    ASSERT_EQ(report.buildsFinished.size(), 1u);
    EXPECT_EQ(report.buildsFinished[0].factoryID, 1);
    EXPECT_EQ(report.buildsFinished[0].position, Floor(4).Position());

    // A second, short absence finds nothing new to tell.
    Away(30);
    EXPECT_EQ(Report().awaySeconds, 30);
    // The x2 boost ended in the first absence, and x5 still has 9000 - 3600 - 30 = 5370 s to run,
    // so this window holds no ending.
    EXPECT_TRUE(Report().boostsEnded.empty());
    EXPECT_TRUE(Report().buildsFinished.empty()) << "the build ended before this absence";
}

// A resume without an earlier pause, as on a first start, has no stamp to measure from. It counts
// as zero seconds, so even a factory with income gets no share.
TEST_F(AwayReportTest, NoStampMeansNoTimeAwayAndNothingToReport) {
    StartModel();
    Factory(1).secondIncome = 10.0;
    Offline().OnPause(false);
    EXPECT_EQ(Report().awaySeconds, 0);
    EXPECT_EQ(Report().countedSeconds, 0);
    EXPECT_TRUE(Report().shares.empty());
}

}  // namespace
