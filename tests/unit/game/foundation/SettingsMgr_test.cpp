/*
 * Checks how the player's settings are read from and written to the key-value store behind
 * LocalSave. The fixture puts an in-memory store there, so a test can call a setter and inspect
 * the stored number, or plant a number and see how the getter reads it.
 */
#include "game/foundation/SettingsMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/data/MemoryKeyValueStore.h"
#include "game/foundation/LocalSave.h"

namespace {

class SettingsMgrTest : public ::testing::Test {
protected:
    void SetUp() override { LocalSave::SetStore(&store); }
    // The store is a member of the fixture and dies with it, so LocalSave must let go of it first.
    void TearDown() override { LocalSave::SetStore(nullptr); }

    engine::MemoryKeyValueStore store;
};

// Pairs a stored key with its getter and setter as member pointers, so one loop can run the same
// checks on all three switches.
struct Switch {
    const char* key;
    bool (SettingsMgr::*get)() const;
    void (SettingsMgr::*set)(bool);
};

const Switch kSwitches[] = {
    {"OpenMusic", &SettingsMgr::OpenMusic, &SettingsMgr::SetOpenMusic},
    {"OpenVirate", &SettingsMgr::OpenVirate, &SettingsMgr::SetOpenVirate},
    {"OpenSound", &SettingsMgr::OpenSound, &SettingsMgr::SetOpenSound},
};

TEST_F(SettingsMgrTest, SwitchesAreOnUntilSetAndStoreOneOrZeroUnderTheirKeys) {
    SettingsMgr& settings = SettingsMgr::Instance();
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.key);
        // Empties the store so that the getter shows its default, and so that the size check below
        // counts this switch's key alone.
        store.DeleteAll();
        EXPECT_TRUE((settings.*s.get)());

        (settings.*s.set)(false);
        // The fallback of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(store.GetInt(s.key, -1), 0);
        EXPECT_FALSE((settings.*s.get)());

        (settings.*s.set)(true);
        EXPECT_EQ(store.GetInt(s.key, -1), 1);
        EXPECT_TRUE((settings.*s.get)());
        EXPECT_EQ(store.Size(), 1u) << "one switch never writes the other's key";
    }
}

TEST_F(SettingsMgrTest, TheFrameRateIsSixtyUnlessThirtyOrTheBatterySaverIsStored) {
    using Rate = SettingsMgr::FrameRate;
    const SettingsMgr& settings = SettingsMgr::Instance();
    EXPECT_EQ(settings.GetFrameRate(), Rate::Full);
    // 30 and 20 select a slower rate; other numbers, including 45, zero and negatives, fall back
    // to Full.
    const std::pair<int, Rate> stored[] = {{30, Rate::Half}, {20, Rate::BatterySaver}, {60, Rate::Full},
                                           {45, Rate::Full}, {0, Rate::Full},          {-30, Rate::Full}};
    for (const auto& [value, rate] : stored) {
        store.SetInt("FrameRate", value);
        EXPECT_EQ(settings.GetFrameRate(), rate) << value;
    }
    store.SetString("FrameRate", "30");  // not a number the game wrote
    EXPECT_EQ(settings.GetFrameRate(), Rate::Full);
}

// On is stored as exactly 1, so 2 and -1 read as off although both are non-zero.
TEST_F(SettingsMgrTest, AStoredValueOtherThanOneReadsAsOff) {
    store.SetInt("OpenMusic", 2);
    store.SetInt("OpenVirate", -1);
    EXPECT_FALSE(SettingsMgr::Instance().OpenMusic());
    EXPECT_FALSE(SettingsMgr::Instance().OpenVirate());
}

}  // namespace
