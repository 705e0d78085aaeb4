#include "engine/loop/FrameLoop.h"

#include "engine/input/Input.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/PointerEnterArea.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSystem.h"

namespace engine {

FrameLoop::FrameLoop(Scene& scene, IRenderer* renderer) : m_scene(scene), m_renderer(renderer) {
    Tweens::Install(scene);
    m_physics = PhysicsWorld::Install(scene);
    UiSystem::Install(scene);
}

FrameLoop::~FrameLoop() {
    // The world unhooks itself from the scene; it must go before the scene does.
    m_physics.reset();
}

void FrameLoop::ForwardPointer() {
    const glm::vec2 position = Input::pointerPosition();
    if (Input::GetPointerDown()) {
        UiEvents::PointerDown(position);
    } else if (Input::GetPointer() && position != m_lastPointer) {
        UiEvents::PointerMove(position);
    }
    // Held or not: a mouse that moves over something enters it as a sliding finger does.
    if (Input::GetPointerDown() || position != m_lastPointer) PointerEnterArea::PointerAt(position);
    if (Input::GetPointerUp()) UiEvents::PointerUp(position);
    if (Input::wheel() != 0.0f) UiEvents::Wheel(position, Input::wheel());
    m_lastPointer = position;
}

void FrameLoop::Step(float deltaTime, bool draw) {
    Input::Update();
    ForwardPointer();
    m_scene.Tick(deltaTime);
    if (m_renderer != nullptr && draw) {
        UiDrawList::Collect(m_scene, m_interface);
        m_renderer->BeginFrame();
        m_renderer->DrawScene(m_scene, m_interface);
        m_renderer->DrawInterface(m_interface);
        m_renderer->EndFrame();
    }
}

}  // namespace engine
