#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Scene.h"
#include "engine/data/KeyValueStore.h"

namespace app {

// One run of the game: the scene, the save, and the frame loop that drives them.
class GameSession {
public:
    explicit GameSession(engine::KeyValueStore& store);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Scene& scene() { return m_scene; }

    // Runs `frames` frames of `dt` seconds (frames < 0: until shouldStop says so).
    void RunHeadless(int64_t frames, float dt, const std::function<bool()>& shouldStop);
    void Focus(bool focused);
    // Forwards application quit to the components (once) and writes everything out.
    void Quit();

private:
    engine::KeyValueStore& m_store;
    engine::Scene m_scene;
    bool m_quit = false;
};

}  // namespace app
