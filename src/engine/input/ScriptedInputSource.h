#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/IInputSource.h"

namespace engine {

// Events queued by tests and by the game's script driver, handed to Input at its next poll. Input itself
// spreads a press and release queued together over two frames, as a real tap would be.
class ScriptedInputSource : public IInputSource {
public:
    void PressAt(glm::vec2 position) { m_queue.push_back(InputEvent::PointerDown(position)); }
    void MoveTo(glm::vec2 position) { m_queue.push_back(InputEvent::PointerMove(position)); }
    void ReleaseAt(glm::vec2 position) { m_queue.push_back(InputEvent::PointerUp(position)); }
    // Press and release at one spot.
    void TapAt(glm::vec2 position) {
        PressAt(position);
        ReleaseAt(position);
    }
    void KeyDown(std::string name) { m_queue.push_back(InputEvent::KeyDown(std::move(name))); }
    void KeyUp(std::string name) { m_queue.push_back(InputEvent::KeyUp(std::move(name))); }
    // The pointer moved to `position`, then the wheel turned `lines` there.
    void WheelAt(glm::vec2 position, float lines) {
        MoveTo(position);
        m_queue.push_back(InputEvent::Wheel(lines));
    }
    // Down and up of one key.
    void PressKey(const std::string& name) {
        KeyDown(name);
        KeyUp(name);
    }

    bool empty() const { return m_queue.empty(); }
    void Poll(std::vector<InputEvent>& out) override;

private:
    std::vector<InputEvent> m_queue;
};

}  // namespace engine
