#pragma once

#include <vector>

#include "engine/input/IInputSource.h"

namespace engine {

// Several sources as one, polled in the order given: a windowed run driven by a script takes the script's
// events and the player's alike. The sources are not owned.
class InputSourceChain : public IInputSource {
public:
    explicit InputSourceChain(std::vector<IInputSource*> sources) : m_sources(std::move(sources)) {}

    void Poll(std::vector<InputEvent>& out) override {
        for (IInputSource* source : m_sources) {
            if (source != nullptr) source->Poll(out);
        }
    }

private:
    std::vector<IInputSource*> m_sources;
};

}  // namespace engine
