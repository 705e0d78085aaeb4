#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickTarget.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/Analytics.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Util.h"
#include "game/model/InterfaceHooks.h"
#include "game/model/ModelStartup.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefFloor.h"
#include "unit/game/model/DeclaredKeysStore.h"
#include "unit/game/model/ModelTestBed.h"
#include "unit/game/ui/WindowTestBed.h"

namespace ui_test {

// The real window templates, laid out every frame, over the economy on the shipped tables: an in-memory save,
// a clock that moves only with the frames (local time = UTC), a rule random source that plays back what a
// test queues, and the model started as the game starts it.
class ProgressWindowTest : public WindowTest {
protected:
    // 2026-12-25 10:00:00 UTC, a Friday morning.
    static constexpr double kStart = 1798192800.0;

    static void SetUpTestSuite() {
        if (!RefFloor::cacheMap.empty()) return;
        RefDataMgr::SetTextSource(nullptr);
        RefDataMgr::SetAssetRoot(AssetDir().string());
        engine::RoutineRunner runner;
        runner.Start(RefDataMgr::Instance().Init());
    }

    ProgressWindowTest() {
        // Layout every frame after the tweens, as in the game.
        engine::UiSystem::Install(scene);
        InterfaceHooks::Reset();
        LocalSave::SetStore(&declared);
        clock.SetSeconds(kStart);
        engine::Clock::Install(&clock);
        engine::Random::InstallRules(&random);
        Analytics::Install(&analytics);
    }
    ~ProgressWindowTest() override {
        ModelStartup::Clear();
        InterfaceHooks::Reset();
        Analytics::Install(nullptr);
        engine::Random::InstallRules(nullptr);
        engine::Clock::Install(nullptr);
        LocalSave::SetStore(nullptr);
    }

    void StartModel() { ModelStartup::Init(); }

    // Frames of 20 ms; the clock moves with them.
    void Play(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f) {
            clock.AdvanceSeconds(0.02);
            scene.Tick(0.02f);
        }
    }

    // Opens the window and lets its opening animation end.
    template <class T>
    T& Open() {
        Mgr().OpenWindow<T>();
        Play(0.5f);
        T* window = T::Instance();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // A tap at the control's centre, as a player's finger; fails the test when something is in the way.
    static void TapControl(engine::GameObject* control) {
        ASSERT_NE(control, nullptr);
        engine::UiLayout::Update();
        const engine::ClickCheck check = engine::FindClickTarget(*control);
        ASSERT_TRUE(check.reachable) << control->Path() << ": " << check.reason;
        Tap(check.screenPoint);
    }
    static void TapControl(engine::Component* control) {
        TapControl(control ? &control->gameObject() : nullptr);
    }
    // Whether a tap at the control's centre would reach it.
    static bool Reachable(engine::GameObject* control) {
        engine::UiLayout::Update();
        return control != nullptr && engine::FindClickTarget(*control).reachable;
    }
    static bool Reachable(engine::Component* control) {
        return Reachable(control ? &control->gameObject() : nullptr);
    }
    static std::string TextOf(const engine::Text* text) {
        return text ? text->text() : std::string("<none>");
    }

    // The tips the model asked for (no tip window is installed here).
    static int Tips(const std::string& text) {
        int n = 0;
        for (const InterfaceHooks::Call& call : InterfaceHooks::Recorded())
            n += call.kind == InterfaceHooks::Kind::Tip && call.text == text ? 1 : 0;
        return n;
    }

    engine::MemoryKeyValueStore store;
    // The game writes through this: a key without a declaration fails the test.
    DeclaredKeysStore declared{store};
    engine::FakeClock clock;
    engine::FakeRandom random;
    AnalyticsRecorder analytics;
};

}  // namespace ui_test
