#include "app/GameSession.h"

#include <chrono>
#include <thread>

#include "game/foundation/CoDelegator.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/TimeDelayCtrl.h"

namespace app {

GameSession::GameSession(engine::KeyValueStore& store) : m_store(store) {
    m_scene.MakeActive();
    LocalSave::SetStore(&m_store);
    CoDelegator::Instance();
    TimeDelayCtrl::Instance();
}

GameSession::~GameSession() {
    Quit();
    LocalSave::SetStore(nullptr);
}

void GameSession::RunHeadless(int64_t frames, float dt, const std::function<bool()>& shouldStop) {
    using Clock = std::chrono::steady_clock;
    const bool paced = frames < 0;
    const auto frameLength = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(dt));
    auto next = Clock::now();
    for (int64_t i = 0; frames < 0 || i < frames; ++i) {
        if (shouldStop && shouldStop()) break;
        m_scene.Tick(dt);
        if (paced) {
            next += frameLength;
            std::this_thread::sleep_until(next);
        }
    }
}

void GameSession::Focus(bool focused) {
    m_scene.SendApplicationFocus(focused);
    if (!focused) m_store.Checkpoint();
}

void GameSession::Quit() {
    if (m_quit) return;
    m_quit = true;
    m_scene.SendApplicationQuit();
    m_store.Checkpoint();
}

}  // namespace app
