#include "app/GameSession.h"

#include <chrono>
#include <thread>

#include "app/DesktopMotion.h"
#include "app/TestClock.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/TemplateInstantiate.h"
#include "engine/input/Input.h"
#include "engine/loop/EngineSetup.h"
#include "engine/ui/UiEvents.h"
#include "game/ads/SDKBundle.h"
#include "game/boot/GameComponents.h"
#include "game/foundation/CoDelegator.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/SettingsMgr.h"
#include "game/foundation/TimeDelayCtrl.h"
#include "game/refdata/RefDataMgr.h"

namespace app {

GameSession::GameSession(engine::KeyValueStore& store, SessionOptions options)
    : m_store(store), m_options(std::move(options)) {
    m_scene.MakeActive();
    LocalSave::SetStore(&m_store);
    SettingsMgr::SetMotionDefault(DesktopAsksReducedMotion());
    engine::SetUpEngineResources(m_options.assetRoot);
    RefDataMgr::SetAssetRoot(m_options.assetRoot);
    VelkGames::Bundles::Internal::SDKBundle::SetTextSource(
        VelkGames::Bundles::Internal::SDKBundle::AssetFolderTextSource(m_options.assetRoot));
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
    engine::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    engine::Input::Reset();
    engine::Input::SetSource(&m_input);
    engine::UiEvents::Reset();
    m_loop = std::make_unique<engine::FrameLoop>(m_scene, m_options.renderer);
    TimeDelayCtrl::Instance();
    // The first scene's start-up object carries the routine runner; without one, the session makes it.
    if (m_options.firstScene.empty()) {
        CoDelegator::Instance();
        return;
    }
    m_started = engine::LoadSceneTemplate(m_options.firstScene);
    if (!m_started) engine::Log::Error("cannot start: the scene \"{}\" is missing", m_options.firstScene);
}

GameSession::~GameSession() {
    // Quit comes first, while the store, input and loop are still connected. The scene is a member
    // and is destroyed after this body, when LocalSave has no store any more, so nothing may put
    // off saving until its destruction.
    Quit();
    engine::Input::SetSource(nullptr);
    m_loop.reset();
    LocalSave::SetStore(nullptr);
}

void GameSession::Step(float dt, bool draw) {
    // A test clock moves with the frames, so a run's stamps follow its frames and nothing else.
    if (TestClock* clock = TestClock::Installed()) clock->Advance(dt);
    m_loop->Step(dt, draw);
}

void GameSession::RunHeadless(int64_t frames, float dt, const std::function<bool()>& shouldStop) {
    using Clock = std::chrono::steady_clock;
    const bool paced = frames < 0;
    const auto frameLength = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(dt));
    auto next = Clock::now();
    for (int64_t i = 0; frames < 0 || i < frames; ++i) {
        if (shouldStop && shouldStop()) break;
        Step(dt);
        if (paced) {
            // The deadline moves by a fixed step, not from the current time, so delays do not add
            // up. With dt 0.02 the deadlines are 20, 40 and 60 ms; if the second frame ends at 55
            // ms, the third starts at once and waits only until 60.
            next += frameLength;
            std::this_thread::sleep_until(next);
        }
    }
}

void GameSession::Focus(bool focused) {
    m_inFront = focused;
    m_scene.SendApplicationFocus(focused);
    if (!focused) m_store.RequestCheckpoint();
}

void GameSession::Quit() {
    if (m_quit) return;
    // Set before the message goes out, so a nested call or the destructor's later one does
    // nothing.
    m_quit = true;
    m_scene.SendApplicationQuit();
    // The quit save is committed: the checkpoint thread brings the main file up to date while the game
    // shuts down, and closing the store finishes it. The main thread never waits for a sync here.
    m_store.RequestCheckpoint();
}

}  // namespace app
