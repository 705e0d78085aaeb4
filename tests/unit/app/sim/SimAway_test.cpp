// Time away in the simulator goes through the game's own return path: focus loss saves and stamps the
// departure, the return (focus regained, or a new start after a long absence) pays the pools their share
// and opens the offline offer, all within the limits of the CEOs' away skills.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/sim/SimGame.h"
#include "app/sim/SimPlayer.h"
#include "app/sim/SimReport.h"
#include "app/sim/SimRun.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "game/model/FactoryMgr.h"
#include "unit/app/sim/SimFixture.h"

namespace {

// A save with the two away CEOs at level 5 and the first floors producing.
void AwaySave(engine::MemoryKeyValueStore& store) {
    store.SetInt("CEOLv_4", 5);  // Milo Crate: away time and away profit
    store.SetInt("CEOLv_9", 5);  // Clara Churn: away time
    store.SetInt("HireCEOCount", 2);
    store.SetInt("1_Floor_1", 10);
    store.SetInt("1_Floor_2", 5);
}

// The shipped CEO skills with every away skill's addition multiplied.
std::string AwaySkillsTimes(double factor) {
    return sim_test::FixtureAssets::EditedTable("ceoskill", [factor](const std::string& line) {
        if (line.find("Away") == std::string::npos) return line;
        const size_t tab = line.rfind('\t');
        std::ostringstream out;
        out << line.substr(0, tab + 1) << std::stod(line.substr(tab + 1)) * factor;
        return out.str();
    });
}

app::SimResult Casual(const sim_test::FixtureAssets& assets, double days) {
    engine::MemoryKeyValueStore store;
    AwaySave(store);
    app::SimRunOptions options;
    options.setup.assetRoot = assets.root();
    options.policy = "casual";
    options.seconds = days * 86400.0;
    options.sampleEvery = 600.0;
    app::SimResult result = app::RunSimulation(options, store);
    EXPECT_TRUE(result.ok) << result.error;
    return result;
}

std::string Csv(const app::SimResult& result) {
    std::ostringstream out;
    app::WriteCsv(result, out);
    return out.str();
}

TEST(SimAway, RaisingTheAwaySkillsPaysMoreForTheSameAbsences) {
    auto tables = sim_test::SmallWorld();
    sim_test::FixtureAssets shipped(tables);
    tables["ceoskill"] = AwaySkillsTimes(100.0);
    sim_test::FixtureAssets raised(tables);

    const app::SimResult before = Casual(shipped, 3.0);
    const app::SimResult after = Casual(raised, 3.0);
    EXPECT_NE(Csv(before), Csv(after));
    ASSERT_EQ(before.milestones.returns.size(), after.milestones.returns.size()) << "the same sessions";
    ASSERT_FALSE(before.milestones.returns.empty());
    for (size_t i = 0; i < before.milestones.returns.size(); ++i) {
        const app::SimReturn& b = before.milestones.returns[i];
        const app::SimReturn& a = after.milestones.returns[i];
        if (b.away < 120.0) continue;  // a session that began as the one before ended
        // The cap: 300 s plus a minute per unit of away time (5 × 5 + 5 × 10 = 75 shipped).
        EXPECT_GT(a.offered, b.offered) << "return " << i;
        EXPECT_GT(a.pools / a.income, b.pools / b.income) << "return " << i;
    }
    EXPECT_GT(after.milestones.awayIncome, 2.0 * before.milestones.awayIncome);
}

// Short absences come back by focus; a long one ends the process, and the new start reckons the time away
// from the save the focus loss wrote.
TEST(SimAway, AShortAbsenceReturnsByFocusAndALongOneByANewStart) {
    sim_test::FixtureAssets assets(sim_test::SmallWorld());
    engine::MemoryKeyValueStore store;
    AwaySave(store);
    app::SimSetup setup;
    setup.assetRoot = assets.root();
    app::SimGame game(setup, store);
    ASSERT_TRUE(game.started());
    for (int i = 0; i < 20; ++i)
        game.Step(0.05f);
    app::SimPlayer player(game, 1);
    player.CollectAll();
    const double income = FactoryMgr::Instance().secondIncome;
    ASSERT_GT(income, 0.0);

    struct Case {
        double away;
        int coldStarts;
    };
    for (const Case& c : {Case{600.0, 0}, Case{2 * 3600.0, 1}}) {
        SCOPED_TRACE(c.away);
        player.CollectAll();
        game.Away(c.away);
        ASSERT_TRUE(game.started());
        EXPECT_EQ(game.coldStarts(), c.coldStarts);
        // Counted up to the cap of 300 s + 75 min: the pools get a tenth (plus the away profit of 50 %) of
        // that time's income, and the window offers all of it.
        const double counted = std::min(c.away, 300.0 + 75 * 60.0);
        EXPECT_NEAR(player.PoolTotal(), income * counted * 0.1 * 1.5, income * 2.0);
        const std::optional<int64_t> offer = game.TakeOfflineOffer();
        ASSERT_TRUE(offer);
        EXPECT_EQ(*offer, static_cast<int64_t>(counted));
    }
}

}  // namespace
