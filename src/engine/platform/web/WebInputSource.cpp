/*
 * Collects mouse, touch and key reports in m_pending as they arrive and hands them over in that
 * order at the next Poll. Pointer positions are mapped on arrival and pass through one shared
 * PointerFolder, which is given the queue to write to; keys are queued here directly.
 */
#include "engine/platform/web/WebInputSource.h"

#include "engine/platform/web/WebKeyNames.h"

namespace engine {

glm::vec2 WebInputSource::Map(double x, double y) const {
    return m_mapping.FromWindowPoint({static_cast<float>(x), static_cast<float>(y)});
}

void WebInputSource::MouseDown(int button, double x, double y) {
    if (button == 0) m_pointer.MouseDown(Map(x, y), m_pending);
}

void WebInputSource::MouseMove(double x, double y) {
    m_pointer.MouseMove(Map(x, y), m_pending);
}

void WebInputSource::MouseUp(int button, double x, double y) {
    if (button == 0) m_pointer.MouseUp(Map(x, y), m_pending);
}

void WebInputSource::Touch(int64_t finger, TouchPhase phase, double x, double y) {
    const glm::vec2 at = Map(x, y);
    switch (phase) {
        case TouchPhase::Start:
            m_pointer.FingerDown(finger, at, m_pending);
            break;
        case TouchPhase::Move:
            m_pointer.FingerMove(finger, at, m_pending);
            break;
        case TouchPhase::End:
            m_pointer.FingerUp(finger, at, m_pending);
            break;
    }
}

bool WebInputSource::Key(std::string_view code, std::string_view key, bool down, bool repeat) {
    std::string name = WebKeyName(code, key);
    // False leaves the key to the page. A repeat of a named key queues nothing but still returns
    // true, so the browser does not act on it while it is held.
    if (name.empty()) return false;
    // Held keys repeat; Input already knows the key is down.
    if (!repeat)
        m_pending.push_back(down ? InputEvent::KeyDown(std::move(name)) : InputEvent::KeyUp(std::move(name)));
    return true;
}

void WebInputSource::Back() {
    // Both halves are queued at once, since back navigation has no release of its own and the key
    // would otherwise stay down.
    m_pending.push_back(InputEvent::KeyDown("escape"));
    m_pending.push_back(InputEvent::KeyUp("escape"));
}

void WebInputSource::Poll(std::vector<InputEvent>& out) {
    // Appends, keeping what the caller already has in out; the clear then ensures that each event
    // is delivered once.
    out.insert(out.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
}

}  // namespace engine
