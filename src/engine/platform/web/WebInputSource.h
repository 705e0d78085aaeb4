#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/IInputSource.h"
#include "engine/platform/PointerFolder.h"
#include "engine/platform/PointerMapping.h"

namespace engine {

// The player's mouse, fingers and keys as the page's event handlers report them, kept until the next poll
// (once per frame, by Input). Positions are CSS pixels from the canvas's top-left corner, mapped to design
// pixels through the mapping; the mouse's main button and the first finger are the one pointer
// (`PointerFolder`). Keys are named by `WebKeyName`, repeats dropped; the browser's back navigation is the
// back key, `escape`. Knows nothing of the browser itself, so it runs anywhere.
class WebInputSource : public IInputSource {
public:
    void SetMapping(const PointerMapping& mapping) { m_mapping = mapping; }
    const PointerMapping& mapping() const { return m_mapping; }

    // button: the DOM's MouseEvent.button (0 is the main button).
    void MouseDown(int button, double x, double y);
    void MouseMove(double x, double y);
    void MouseUp(int button, double x, double y);
    enum class TouchPhase { Start, Move, End };
    void Touch(int64_t finger, TouchPhase phase, double x, double y);
    // KeyboardEvent's code and key. True when the game took the key (the page should not act on it too).
    bool Key(std::string_view code, std::string_view key, bool down, bool repeat);
    // The browser's back navigation: a press and release of the back key.
    void Back();

    void Poll(std::vector<InputEvent>& out) override;

private:
    glm::vec2 Map(double x, double y) const;

    PointerMapping m_mapping;
    PointerFolder m_pointer;
    std::vector<InputEvent> m_pending;
};

}  // namespace engine
