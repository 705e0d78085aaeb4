#pragma once

#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// Where Input gets its events: the window backend, a script, or nothing.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Appends the events that happened since the last poll, oldest first.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

// Headless runs without a script: nobody touches anything.
class NullInputSource : public IInputSource {
public:
    void Poll(std::vector<InputEvent>&) override {}
};

}  // namespace engine
