#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Scene.h"
#include "engine/render/UiDraw.h"

namespace engine {

class IRenderer;
class PhysicsWorld;

// One frame of the game, the same with a window or without: poll input and hand the pointer to the
// interface, tick the scene (updates, routines, late updates, then the frame systems: tweens, physics,
// interface layout), then draw: the interface's records are collected from the widgets and handed to the
// renderer. The loop owns the scene's frame systems and the records, kept from frame to frame.
class FrameLoop {
public:
    // Installs the tween runner, the physics world and the interface step on `scene`. `renderer` may be null
    // (nothing is drawn) and is not owned.
    FrameLoop(Scene& scene, IRenderer* renderer);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // `draw` false skips the drawing (a window that is not on screen): the game still plays its frame.
    void Step(float deltaTime, bool draw = true);

    Scene& scene() { return m_scene; }
    IRenderer* renderer() { return m_renderer; }
    PhysicsWorld* physics() { return m_physics.get(); }

private:
    void ForwardPointer();

    Scene& m_scene;
    IRenderer* m_renderer;
    std::unique_ptr<PhysicsWorld> m_physics;
    glm::vec2 m_lastPointer{0.0f};
    UiDrawRecords m_interface;
};

}  // namespace engine
