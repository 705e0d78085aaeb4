#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"

namespace engine {

// Folds the mouse and the fingers into the one pointer Input knows. Whoever presses first owns the pointer
// until it lets go: the mouse, or the first finger down. Other fingers, and the mouse while a finger holds
// the pointer (and the other way round), are ignored. Moves are reported only while the pointer is held.
class PointerFolder {
public:
    void MouseDown(glm::vec2 at, std::vector<InputEvent>& out);
    void MouseMove(glm::vec2 to, std::vector<InputEvent>& out);
    void MouseUp(glm::vec2 at, std::vector<InputEvent>& out);

    void FingerDown(int64_t finger, glm::vec2 at, std::vector<InputEvent>& out);
    void FingerMove(int64_t finger, glm::vec2 to, std::vector<InputEvent>& out);
    void FingerUp(int64_t finger, glm::vec2 at, std::vector<InputEvent>& out);

    bool held() const { return m_owner != Owner::None; }

private:
    enum class Owner { None, Mouse, Finger };

    Owner m_owner = Owner::None;
    int64_t m_finger = 0;
};

}  // namespace engine
