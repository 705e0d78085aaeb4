/*
 * Checks how the two wallet balances, the grade's experience and the best score react to a change.
 * Most tests compare up to three traces of one step: the live value, the entry left in the save,
 * and the recorded messages with their order and arguments. Reading back is provoked either by
 * calling Init again on the same save or by dropping the singletons and starting the model anew.
 * The save and the singletons are shared by the rows of a table test, so each row sets its own
 * starting point first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "game/foundation/NumberFormat.h"
#include "game/model/GradeMgr.h"
#include "game/model/ScoreMgr.h"
#include "unit/game/model/ModelTestBed.h"

namespace {

class CurrencyMgrTest : public ModelTest {
protected:
    // The recorder subscribes after the base set-up, so messages sent while the model is being
    // prepared do not count against a test.
    void SetUp() override {
        ModelTest::SetUp();
        bus.Listen<SendType::GoldChange, SendType::DiamondChange, SendType::MissionValueAdd>();
    }
    MsgRecorder bus;
};

// Init on an empty save has to be a pure read: storing the default 0 would create the Gold key,
// and announcing it would put a message on the bus.
TEST_F(CurrencyMgrTest, AFreshInstallHasNoGoldAndNoDiamondsAndWritesNothing) {
    Wallet().Init();
    EXPECT_EQ(Wallet().Gold(), 0.0);
    EXPECT_EQ(Wallet().Diamond(), 0.0);
    EXPECT_FALSE(store.HasKey(SaveKeys::Gold.Key()));
    EXPECT_TRUE(bus.seen.empty());
}

// The sign of the amount picks the mission kind, while the mission amount itself is positive: 1000
// with -250 added sends GoldChange with -250 and 750, then Spend with 250. Adding 0 still
// announces the balance but counts as neither earning nor spending.
TEST_F(CurrencyMgrTest, AddCoinPersistsAnnouncesAndCountsEarnOrSpend) {
    struct Case {
        double start, add;
        std::vector<SendType> messages;
        MissionType mission;
        double missionAmount;
    };
    const Case cases[] = {
        {100, 50, {SendType::GoldChange, SendType::MissionValueAdd}, MissionType::Earn, 50},
        {1000, -250, {SendType::GoldChange, SendType::MissionValueAdd}, MissionType::Spend, 250},
        {100, 0, {SendType::GoldChange}, MissionType::Null, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.add);
        // The start balance is set before the recorder is emptied, so whatever that setter sends
        // stays out of the comparison.
        Wallet().SetGold(c.start);
        bus.seen.clear();
        Wallet().AddCoin(c.add);
        EXPECT_EQ(bus.Types(), c.messages);
        const SeenMsg* change = bus.Last(SendType::GoldChange);
        ASSERT_NE(change, nullptr);
        EXPECT_EQ(change->args.Get<double>(0), c.add);
        EXPECT_EQ(change->args.Get<double>(1), c.start + c.add);
        EXPECT_EQ(store.GetString(SaveKeys::Gold.Key(), ""), NumberFormat::Whole(c.start + c.add));
        // For the row that adds 0 there is no mission message and this block is skipped; the
        // comparison of the message types has already shown its absence.
        if (const SeenMsg* mission = bus.Last(SendType::MissionValueAdd)) {
            EXPECT_EQ(mission->args.Get<MissionType>(0), c.mission);
            EXPECT_EQ(mission->args.Get<double>(1), c.missionAmount);
            // Cash belongs to no factory, so the id argument is 0.
            EXPECT_EQ(mission->args.Get<int32_t>(2), 0);
        }
    }
}

TEST_F(CurrencyMgrTest, BalancesSurviveARestartAsWholeNumbersOfFifteenDigits) {
    struct Case {
        double gold;
        const char* text;
        double readBack;
    };
    // The text is rounded to a whole number and then to fifteen significant digits: 1234.6 becomes
    // 1235, and the eighteen digits of the last row keep 123456789012346 followed by three zeros.
    const Case cases[] = {
        {1234.6, "1235", 1235},
        {0.4, "0", 0},
        {123456789012345678.0, "123456789012346000", 123456789012346000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Wallet().SetGold(c.gold);
        EXPECT_EQ(Wallet().Gold(), c.gold);  // full precision while running
        EXPECT_EQ(store.GetString(SaveKeys::Gold.Key(), ""), c.text);
        // Init reads the save again, and only here does the running balance lose what the text
        // left out.
        Wallet().Init();
        EXPECT_EQ(Wallet().Gold(), c.readBack);
    }
}

// Spending more than is held is not refused or cut at 0: 3 with 5 taken off gives -2, live and
// stored. The recorder also listens for MissionValueAdd, so the single DiamondChange shows that
// diamonds feed no Spend mission.
TEST_F(CurrencyMgrTest, DiamondsMayGoNegativeAndSendNoMissionProgress) {
    Wallet().SetDiamond(3);
    bus.seen.clear();
    Wallet().AddDiamond(-5);
    EXPECT_EQ(Wallet().Diamond(), -2.0);
    EXPECT_EQ(store.GetString(SaveKeys::Diamond.Key(), ""), "-2");
    EXPECT_EQ(bus.Types(), std::vector<SendType>{SendType::DiamondChange});
}

TEST_F(CurrencyMgrTest, AStoredBalanceThatIsNotANumberReadsAsZeroWithAWarning) {
    store.SetString(SaveKeys::Gold.Key(), "lots");
    engine::LogCapture capture;
    Wallet().Init();
    EXPECT_EQ(Wallet().Gold(), 0.0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Gold"));
}

class GradeAndScore : public ModelTest {};

// The requirement is taken off the experience and the rest carries over: 250 against 200 gives
// grade 2 with 50 left, now against 300.
TEST_F(GradeAndScore, ExperiencePastTheRequirementRaisesOneGradeBeforeAnnouncingTheExperience) {
    MsgRecorder bus;
    bus.Listen<SendType::GradeChange, SendType::ExpChange>();
    GradeMgr& grade = GradeMgr::Instance();
    grade.Init();
    EXPECT_EQ(grade.CurGrade(), 1);
    EXPECT_EQ(grade.MaxExp(), 200);
    grade.SetCurExp(250);
    EXPECT_EQ(grade.CurGrade(), 2);
    EXPECT_EQ(grade.CurExp(), 50);
    EXPECT_EQ(grade.MaxExp(), 300);
    ASSERT_EQ(bus.Types(), (std::vector<SendType>{SendType::GradeChange, SendType::ExpChange}));
    EXPECT_EQ(bus.seen[0].args.Get<int32_t>(0), 1);
    EXPECT_EQ(bus.seen[0].args.Get<int32_t>(1), 2);
    // The first argument is the 250 handed in, before the 200 was taken off; the other two are the
    // remainder and the new requirement.
    EXPECT_EQ(bus.seen[1].args.Get<int32_t>(0), 250);
    EXPECT_EQ(bus.seen[1].args.Get<int32_t>(1), 50);
    EXPECT_EQ(bus.seen[1].args.Get<int32_t>(2), 300);
    EXPECT_EQ(store.GetInt(SaveKeys::Grade.Key(), 0), 2);
    // This path adds to the current experience instead of replacing it: 50 and 10 make 60, still
    // below 300, so the grade stays.
    grade.OnExpAdd(MsgArgs::Of(int32_t{10}));
    EXPECT_EQ(grade.CurExp(), 60);
}

// A score of 30 against a best of 40 sends ScoreChange alone. A score of 55 sends the task
// progress first and ScoreChange after it, which is why the middle one of the three messages is
// the task's.
TEST_F(GradeAndScore, ANewBestScoreIsStoredUnderTheTaskNameAndAnnouncedAsTaskProgress) {
    MsgRecorder bus;
    bus.Listen<SendType::ScoreChange, SendType::TaskValueChange>();
    store.SetInt("BestScore", 40);
    ScoreMgr& score = ScoreMgr::Instance();
    score.Init();
    score.SetScore(30);
    EXPECT_EQ(score.BestScore(), 40);
    score.SetScore(55);
    EXPECT_EQ(score.BestScore(), 55);
    EXPECT_EQ(store.GetInt("BestScore", 0), 55);
    EXPECT_EQ(bus.Types(), (std::vector<SendType>{SendType::ScoreChange, SendType::TaskValueChange,
                                                  SendType::ScoreChange}));
    EXPECT_EQ(bus.seen[1].args.Get<TaskType>(0), TaskType::BestScore);
}

// Amounts that grow past the largest double stop at the largest amount the save reads back, so that a
// restart keeps them instead of reading "Infinity" as damaged and starting from 0.
TEST_F(CurrencyMgrTest, AmountsSaturateAtTheLargestAndARestartKeepsThem) {
    // Static, so that the lambdas below can use it without capturing anything.
    static constexpr double huge = std::numeric_limits<double>::max();
    struct Case {
        const char* what;
        std::function<void()> grow;
        std::function<double()> amount;
        std::string key;
    };
    // Two additions of the largest double would overflow to infinity in plain arithmetic, so each
    // row needs both calls to reach the cap.
    const Case cases[] = {
        {"gold",
         [] {
             Wallet().AddCoin(huge);
             Wallet().AddCoin(huge);
         },
         [] { return Wallet().Gold(); }, std::string(SaveKeys::Gold.pattern)},
        {"diamonds",
         [] {
             Wallet().AddDiamond(huge);
             Wallet().AddDiamond(huge);
         },
         [] { return Wallet().Diamond(); }, std::string(SaveKeys::Diamond.pattern)},
        {"a factory's pool",
         [] {
             Factory(1).AddCoin(huge);
             Factory(1).AddCoin(huge);
             Factory(1).SetCoin(Factory(1).Coin());
         },
         [] { return Factory(1).Coin(); }, SaveKeys::FactoryCoin.Key(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The save is emptied before the model starts, so no amount of the previous row is loaded.
        store.DeleteAll();
        ModelStartup::Clear();
        SingletonRegistry::ResetAll();
        StartModel();
        c.grow();
        EXPECT_EQ(c.amount(), SaveLimits::kMaxAmount);
        EXPECT_NE(store.GetString(c.key, ""), "Infinity");
        EXPECT_FALSE(SaveKeys::CheckEntry({c.key, store.GetString(c.key, "")}));

        // This time the save is kept, and the capture opens before the start because loading is
        // what would warn about a damaged amount.
        engine::LogCapture log;
        ModelStartup::Clear();
        SingletonRegistry::ResetAll();
        StartModel();
        EXPECT_EQ(c.amount(), SaveLimits::kMaxAmount) << "kept over a restart";
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, c.key));
    }
}

}  // namespace
