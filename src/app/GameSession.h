#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/data/KeyValueStore.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/loop/FrameLoop.h"

namespace engine {
class IRenderer;
}

namespace app {

struct SessionOptions {
    std::filesystem::path assetRoot = STACKWORKS_ASSET_DIR;
    // The scene template that starts the game ("Scene/Main"); empty starts an empty scene (tests).
    std::string firstScene;
    engine::IRenderer* renderer = nullptr;  // not owned; nullptr draws nothing
};

// One run of the game: the scene, the save, and the frame loop that drives them.
class GameSession {
public:
    // The length of a frame while the game is in the background (its window unfocused or minimised): few
    // frames, so that it keeps playing and earning at little cost.
    static constexpr float kBackgroundFrameSeconds = 0.25f;

    explicit GameSession(engine::KeyValueStore& store, SessionOptions options = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Scene& scene() { return m_scene; }
    engine::FrameLoop& loop() { return *m_loop; }
    engine::IRenderer* renderer() { return m_options.renderer; }
    // Where scripts queue pointer and key events; installed as the input source.
    engine::ScriptedInputSource& input() { return m_input; }
    bool started() const { return m_started; }

    // One frame of `dt` seconds; `draw` false plays it without drawing (a window off screen).
    void Step(float dt, bool draw = true);
    // Runs `frames` frames of `dt` seconds as fast as it can. With frames < 0 it runs until shouldStop says
    // so, one frame per `dt` of real time, so that game time keeps pace with the wall clock.
    void RunHeadless(int64_t frames, float dt, const std::function<bool()>& shouldStop);
    // The window gained or lost focus: the components hear of it (losing it saves) and the session
    // remembers it, so that its drivers run background frames meanwhile.
    void Focus(bool focused);
    bool inFront() const { return m_inFront; }
    // Forwards application quit to the components (once) and writes everything out.
    void Quit();

private:
    engine::KeyValueStore& m_store;
    SessionOptions m_options;
    engine::Scene m_scene;
    engine::ScriptedInputSource m_input;
    std::unique_ptr<engine::FrameLoop> m_loop;
    bool m_started = false;
    bool m_quit = false;
    bool m_inFront = true;
};

}  // namespace app
