// The game's frame (BattleCtrl::Update) and the model test bed's frame run the same step: on the same seeded
// state they leave the same save behind and send the same messages in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/boot/BattleCtrl.h"
#include "game/boot/BattleMgr.h"
#include "game/model/ModelFrame.h"
#include "unit/game/model/ModelTestBed.h"

namespace {

// Keeps every value written, as text, so two runs can be compared key by key.
class RecordingStore : public engine::MemoryKeyValueStore {
public:
    void SetInt(std::string_view key, int32_t value) override {
        written[std::string(key)] = "int " + std::to_string(value);
        MemoryKeyValueStore::SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        written[std::string(key)] = "float " + std::to_string(value);
        MemoryKeyValueStore::SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        written[std::string(key)] = "string " + std::string(value);
        MemoryKeyValueStore::SetString(key, value);
    }

    std::map<std::string, std::string> written;
};

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrames = 1000;

class OneFrameOrder : public ModelTest {
protected:
    struct Outcome {
        std::map<std::string, std::string> saved;
        std::vector<SendType> sent;  // the boost timers' and the floors' messages, in order
    };

    // A fresh economy on a fresh save: three floors of the first factory at work and a double boost that
    // ends halfway through the run.
    Outcome Play(const std::function<void()>& frame) {
        random = engine::FakeRandom{};
        SetUp();
        clock.SetSeconds(1'700'000'000.0);
        RecordingStore saved;
        LocalSave::SetStore(&saved);
        for (int floorID : {1, 2, 3})
            saved.SetInt(LevelKey(floorID), 10);
        StartModel();
        BoostMgr::Instance().AddTime(BoostType::Boost_x2, 8);
        MsgRecorder bus;
        bus.Listen<SendType::BoostTime, SendType::TotalBoostMulChange, SendType::FloorEarn,
                   SendType::ProductProgress>();
        for (int i = 0; i < kFrames; ++i)
            frame();
        ModelFrame::Save();
        Outcome outcome{saved.written, bus.Types()};
        TearDown();
        return outcome;
    }
};

TEST_F(OneFrameOrder, TheGameAndTheModelTestBedLeaveEqualSavesAndMessagesAfterAThousandFrames) {
    TearDown();  // each run sets the process up afresh
    const auto bed = Play([this] { Frame(kDt); });

    engine::Scene scene;
    scene.MakeActive();
    const auto game = Play([this] {
        BattleMgr::Instance().state = BattleState::Game;
        engine::Time::BeginFrame(kDt);
        clock.AdvanceSeconds(kDt);
        BattleCtrl::Instance().Update();
    });
    EXPECT_EQ(bed.saved, game.saved);
    EXPECT_EQ(bed.sent, game.sent) << "the boost timers run before the factories in both";
    EXPECT_NE(game.saved.at("Factory1_Coin"), "string 0") << "the floors produced";
    EXPECT_EQ(std::count(game.sent.begin(), game.sent.end(), SendType::TotalBoostMulChange), 1)
        << "the boost ended during the run";
    SetUp();
}

}  // namespace
