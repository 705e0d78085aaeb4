// A save edited by hand or damaged on disk: every value the model reads back is checked for its kind and
// range, logged once with its key and replaced by a sound one, never played with.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "unit/game/model/ModelTestBed.h"

namespace {

// Holds the restart that makes the model load a seeded save from scratch, the moment at which
// stored values are checked.
class HostileSaveTest : public ModelTest {
protected:
    void Restart() {
        ModelStartup::Clear();
        SingletonRegistry::ResetAll();
        // The Gold key occurs in two rows. Without a new run the second row would find its warning
        // already spent and count 0. It comes before StartModel, which does the reading.
        LocalSave::SetStore(&declared);  // a new run: each key is worth its warning again
        StartModel();
    }
};

// Each row damages one entry of an otherwise empty save, so the warning and the replacement can
// only come from that entry.
TEST_F(HostileSaveTest, EveryHostileValueIsLoggedWithItsKeyAndReplacedBySoundOne) {
    struct Case {
        std::string key;
        std::function<void(engine::KeyValueStore&)> seed;
        std::function<void()> expect;
    };
    // The replacement depends on the value: negative amounts, counts and levels and the texts nan
    // and inf become 0, a CEO level of 99 comes down to 5, and a world or factory id of 999 gives
    // way to one that can be looked up.
    const Case cases[] = {
        {SaveKeys::Gold.Key(), [](engine::KeyValueStore& s) { s.SetString(SaveKeys::Gold.Key(), "-1e308"); },
         [] { EXPECT_EQ(Wallet().Gold(), 0.0); }},
        {SaveKeys::Gold.Key(), [](engine::KeyValueStore& s) { s.SetString(SaveKeys::Gold.Key(), "nan"); },
         [] { EXPECT_EQ(Wallet().Gold(), 0.0); }},
        {SaveKeys::Diamond.Key(),
         [](engine::KeyValueStore& s) { s.SetString(SaveKeys::Diamond.Key(), "inf"); },
         [] { EXPECT_EQ(Wallet().Diamond(), 0.0); }},
        {SaveKeys::FactoryCoin.Key(1),
         [](engine::KeyValueStore& s) { s.SetString(SaveKeys::FactoryCoin.Key(1), "-50"); },
         [] { EXPECT_EQ(Factory(1).Coin(), 0.0); }},
        {SaveKeys::FloorLevel.Key(1, 1),
         [](engine::KeyValueStore& s) { s.SetInt(SaveKeys::FloorLevel.Key(1, 1), -7); },
         [] { EXPECT_EQ(Floor(1).Lv(), 0); }},
        {SaveKeys::CEOLevel.Key(1), [](engine::KeyValueStore& s) { s.SetInt(SaveKeys::CEOLevel.Key(1), 99); },
         [] { EXPECT_EQ(CEOMgr::Instance().GetInfo(1)->Lv(), 5); }},
        {SaveKeys::HireCEOCount.Key(),
         [](engine::KeyValueStore& s) { s.SetInt(SaveKeys::HireCEOCount.Key(), -3); },
         [] { EXPECT_EQ(CEOMgr::Instance().HireCount(), 0); }},
        {SaveKeys::BoostBackpack.Key(1),
         [](engine::KeyValueStore& s) { s.SetInt(SaveKeys::BoostBackpack.Key(1), -5); },
         [] { EXPECT_EQ(BoostMgr::Instance().GetInfo(1)->BoostBackpack(), 0); }},
        {SaveKeys::CurWorldID.Key(),
         [](engine::KeyValueStore& s) { s.SetInt(SaveKeys::CurWorldID.Key(), 999); },
         [] { ASSERT_NE(Factories().refWorld, nullptr); }},
        {SaveKeys::CurFactoryID.Key(),
         [](engine::KeyValueStore& s) { s.SetInt(SaveKeys::CurFactoryID.Key(), 999); },
         [] { EXPECT_NE(Factories().GetInfo(Factories().CurFactoryID()), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store.DeleteAll();
        // Seeds go straight to the inner store, since the declared store in front of it is the one
        // the game writes through.
        c.seed(store);
        engine::LogCapture log;
        Restart();
        c.expect();
        // Each matching warning adds 1. The space after the key keeps a longer key that merely
        // begins with this one from being counted. The total must be exactly 1, so both silence
        // and a repeated warning fail.
        int mentions = 0;
        for (const engine::LogRecord& record : log.Records())
            mentions += record.level == engine::LogLevel::Warning &&
                        record.text.find(c.key + " ") != std::string::npos;
        EXPECT_EQ(mentions, 1) << "logged once, naming the key";
    }
}

}  // namespace
