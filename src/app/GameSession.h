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

    // Runs `frames` frames of `dt` seconds as fast as it can. With frames < 0 it runs until shouldStop says
    // so, one frame per `dt` of real time, so that game time keeps pace with the wall clock.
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
