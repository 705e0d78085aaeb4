/*
 * Lets one device at a time drive the pointer: a press claims it when it is free, and moves and
 * releases pass only from the owner. Each reported down is thus followed by its own up before
 * another down.
 */
#include "engine/platform/PointerFolder.h"

namespace engine {

void PointerFolder::MouseDown(glm::vec2 at, std::vector<InputEvent>& out) {
    if (m_owner != Owner::None) return;
    m_owner = Owner::Mouse;
    out.push_back(InputEvent::PointerDown(at));
}

void PointerFolder::MouseMove(glm::vec2 to, std::vector<InputEvent>& out) {
    if (m_owner == Owner::Mouse) out.push_back(InputEvent::PointerMove(to));
}

void PointerFolder::MouseUp(glm::vec2 at, std::vector<InputEvent>& out) {
    if (m_owner != Owner::Mouse) return;
    m_owner = Owner::None;
    out.push_back(InputEvent::PointerUp(at));
}

// The finger's id is kept because later moves and releases must match it.
void PointerFolder::FingerDown(int64_t finger, glm::vec2 at, std::vector<InputEvent>& out) {
    if (m_owner != Owner::None) return;
    m_owner = Owner::Finger;
    m_finger = finger;
    out.push_back(InputEvent::PointerDown(at));
}

void PointerFolder::FingerMove(int64_t finger, glm::vec2 to, std::vector<InputEvent>& out) {
    if (m_owner == Owner::Finger && m_finger == finger) out.push_back(InputEvent::PointerMove(to));
}

// A second finger still resting on the screen does not inherit the pointer; it has to press again.
void PointerFolder::FingerUp(int64_t finger, glm::vec2 at, std::vector<InputEvent>& out) {
    if (m_owner != Owner::Finger || m_finger != finger) return;
    m_owner = Owner::None;
    out.push_back(InputEvent::PointerUp(at));
}

}  // namespace engine
