#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/IInputSource.h"

namespace engine {

// The player's pointer and keys as this frame sees them. The frame loop calls Update() once per frame before
// the scene's update; it polls the installed source. Each frame takes at most one press or release of the
// pointer and of each key: later events wait for the next frame, so a quick tap still shows a frame held
// down and a frame released. Pointer positions are screen pixels, origin bottom-left. Key names are
// compared without regard to case.
class Input {
public:
    // Not owned; nullptr installs the null source. Events held back from the old source are dropped.
    static void SetSource(IInputSource* source);
    static IInputSource& source();
    static void Update();

    static bool GetPointerDown();  // pressed in this frame
    static bool GetPointer();      // held down, including the frame it was pressed in
    static bool GetPointerUp();    // released in this frame
    static glm::vec2 pointerPosition();
    // Mouse wheel or trackpad lines turned in this frame, positive up; 0 without a turn.
    static float wheel();

    static bool GetKeyDown(std::string_view name);
    static bool GetKey(std::string_view name);
    static bool GetKeyUp(std::string_view name);

    // Whether several fingers count separately; the game turns it off. The touch backend reads it.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Events polled but waiting for a later frame.
    static bool HasPendingEvents();
    // Nothing held, nothing pending, the null source, multi-touch on.
    static void Reset();
};

}  // namespace engine
