// The factory tower in a real window: unlocking the first floor from a fresh save, production on screen,
// and a tower of ten floors scrolled to its top. The pictures stay in e2e-artifacts/ for a person to see.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/E2eTest.h"
#include "e2e/Picture.h"
#include "engine/data/SqliteKeyValueStore.h"
#include "engine/platform/SdlWindow.h"
#include "support/RunBinary.h"
#include "support/SignIn.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace e2e {
namespace {

// Where the first floor's room stands at the camera's rest position, and the tower below it.
constexpr Region kFirstRoom{0.15f, 0.2f, 0.7f, 0.36f};
constexpr Region kTowerBase{0.1f, 0.4f, 0.7f, 0.75f};

class FactorySceneTest : public E2eTest {
protected:
    test_support::RunResult RunScript(const std::string& script) {
        return E2eTest::RunScript(script, "--size 720x1280 --dt 0.05");
    }
};

TEST_F(FactorySceneTest, AFreshSaveUnlocksTheFirstFloorFromTheOverlayAndTheTowerComesToLife) {
    const test_support::RunResult r = RunScript(
        "wait 4\n"
        "screenshot " +
        Artifact("locked.png") + "\n" +
        "click FactoryUI/Lock/btnUpgrade\n"
        "wait 15\n"
        "dump " +
        Temp("early.json") + "\n" +
        "wait 15\n"
        "dump " +
        Temp("late.json") + "\n" + "screenshot " + Artifact("built.png") + "\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json early = Dump("early.json");
    const nlohmann::json late = Dump("late.json");
    ASSERT_TRUE(late.is_object()) << r.output;
    const nlohmann::json& scene = late["scene"];
    ASSERT_EQ(scene["floors"].size(), 1u) << scene.dump(1);
    const nlohmann::json& floor = scene["floors"][0];
    EXPECT_EQ(floor["level"], 1);
    EXPECT_EQ(floor["overlay"]["level"], "Lv1");
    EXPECT_TRUE(floor["worker"]["visible"].get<bool>());
    EXPECT_NE(floor["worker"]["state"], "");
    EXPECT_GE(floor["products"].get<int>() + scene["finished"].get<int>(), 1) << "products travel";
    EXPECT_GT(scene["pile"].get<int>(), early["scene"]["pile"].get<int>()) << "the pile grows";
    EXPECT_EQ(scene["factoryUI"]["state"], "Lock");
    EXPECT_EQ(scene["factoryUI"]["floor"], 2);
    bool listed = false;
    for (const auto& button : late["buttons"])
        listed = listed || button["path"].get<std::string>().ends_with("FactoryUI/Lock/btnUpgrade");
    EXPECT_TRUE(listed) << "world buttons are in the dump's list";

    const Picture locked(Artifact("locked.png"));
    const Picture built(Artifact("built.png"));
    ASSERT_TRUE(locked.loaded() && built.loaded());
    EXPECT_LT(built.Share(kTowerBase, IsSky), 0.35) << "the tower stands where the sky was";
    EXPECT_LT(built.Share(kFirstRoom, IsSky), 0.2) << "the built room";
    EXPECT_GT(Distance(built.Mean(kFirstRoom), locked.Mean(kFirstRoom)), 25)
        << "a built floor is no locked one";
    EXPECT_GT(built.Colours(), 200u);
}

TEST_F(FactorySceneTest, TenBuiltFloorsScrollUpToTheirClampUnderTheRoof) {
    {
        auto opened = engine::SqliteKeyValueStore::Open(save);
        ASSERT_TRUE(opened.store) << opened.error;
        for (int id = 1; id <= 10; ++id)
            opened.store->SetInt("1_Floor_" + std::to_string(id), 6);
        // Today's sign-in has already greeted this player, so no window covers the drags.
        test_support::MarkTodaysSignInShown(*opened.store);
    }
    const test_support::RunResult r = RunScript(
        "wait 5\n"
        "screenshot " +
        Artifact("rest.png") + "\n" +
        "drag 360 1150 360 250 0.4\n"
        "drag 360 1150 360 250 0.4\n"
        "drag 360 1150 360 250 0.4\n"
        "wait 1.5\n"
        "screenshot " +
        Artifact("top.png") + "\n" + "dump " + Temp("top.json") + "\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json top = Dump("top.json");
    ASSERT_TRUE(top.is_object()) << r.output;
    const nlohmann::json& scene = top["scene"];
    EXPECT_EQ(scene["floors"].size(), 10u);
    EXPECT_EQ(scene["floors"][9]["position"], 10);
    const nlohmann::json& camera = scene["camera"];
    EXPECT_FLOAT_EQ(camera["targetY"].get<float>(), camera["highest"].get<float>());
    EXPECT_NEAR(camera["y"].get<float>(), camera["highest"].get<float>(), 0.1f);
    EXPECT_NEAR(camera["highest"].get<float>() - camera["defaultY"].get<float>(), 37.0f, 1e-3f);

    const Picture rest(Artifact("rest.png"));
    const Picture up(Artifact("top.png"));
    ASSERT_TRUE(rest.loaded() && up.loaded());
    // At the top the sky shows above the roof; at rest the ground and the first floors fill the screen.
    constexpr Region kUpper{0.1f, 0.1f, 0.7f, 0.18f};
    EXPECT_GT(up.Share(kUpper, IsSky), rest.Share(kUpper, IsSky) + 0.2);
    EXPECT_LT(up.Share(kFirstRoom, IsSky), 0.3);
}

}  // namespace
}  // namespace e2e
