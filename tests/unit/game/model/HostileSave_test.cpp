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

class HostileSaveTest : public ModelTest {
protected:
    void Restart() {
        ModelStartup::Clear();
        SingletonRegistry::ResetAll();
        LocalSave::SetStore(&declared);  // a new run: each key is worth its warning again
        StartModel();
    }
};

TEST_F(HostileSaveTest, EveryHostileValueIsLoggedWithItsKeyAndReplacedBySoundOne) {
    struct Case {
        const char* key;
        std::function<void(engine::KeyValueStore&)> seed;
        std::function<void()> expect;
    };
    const Case cases[] = {
        {"Gold", [](engine::KeyValueStore& s) { s.SetString("Gold", "-1e308"); },
         [] { EXPECT_EQ(Wallet().Gold(), 0.0); }},
        {"Gold", [](engine::KeyValueStore& s) { s.SetString("Gold", "nan"); },
         [] { EXPECT_EQ(Wallet().Gold(), 0.0); }},
        {"Diamond", [](engine::KeyValueStore& s) { s.SetString("Diamond", "inf"); },
         [] { EXPECT_EQ(Wallet().Diamond(), 0.0); }},
        {"Factory1_Coin", [](engine::KeyValueStore& s) { s.SetString("Factory1_Coin", "-50"); },
         [] { EXPECT_EQ(Factory(1).Coin(), 0.0); }},
        {"1_Floor_1", [](engine::KeyValueStore& s) { s.SetInt("1_Floor_1", -7); },
         [] { EXPECT_EQ(Floor(1).Lv(), 0); }},
        {"CEOLv_1", [](engine::KeyValueStore& s) { s.SetInt("CEOLv_1", 99); },
         [] { EXPECT_EQ(CEOMgr::Instance().GetInfo(1)->Lv(), 5); }},
        {"HireCEOCount", [](engine::KeyValueStore& s) { s.SetInt("HireCEOCount", -3); },
         [] { EXPECT_EQ(CEOMgr::Instance().HireCount(), 0); }},
        {"BoostBackpack_1", [](engine::KeyValueStore& s) { s.SetInt("BoostBackpack_1", -5); },
         [] { EXPECT_EQ(BoostMgr::Instance().GetInfo(1)->BoostBackpack(), 0); }},
        {"CurWorldID", [](engine::KeyValueStore& s) { s.SetInt("CurWorldID", 999); },
         [] { ASSERT_NE(Factories().refWorld, nullptr); }},
        {"CurFactoryID", [](engine::KeyValueStore& s) { s.SetInt("CurFactoryID", 999); },
         [] { EXPECT_NE(Factories().GetInfo(Factories().CurFactoryID()), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store.DeleteAll();
        c.seed(store);
        engine::LogCapture log;
        Restart();
        c.expect();
        int mentions = 0;
        for (const engine::LogRecord& record : log.Records())
            mentions += record.level == engine::LogLevel::Warning &&
                        record.text.find(std::string(c.key) + " ") != std::string::npos;
        EXPECT_EQ(mentions, 1) << "logged once, naming the key";
    }
}

}  // namespace
