#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace engine {

// One thing the player did, as an input source reports it. Positions are screen pixels, origin bottom-left.
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Wheel };

    Type type = Type::PointerMove;
    glm::vec2 position{0.0f};  // pointer events
    std::string key;           // key events: the key's name, "escape", "space", "a", ...
    float lines = 0.0f;  // wheel: lines turned, positive away from the player (up); trackpads give fractions

    static InputEvent PointerDown(glm::vec2 at) { return {Type::PointerDown, at, {}}; }
    static InputEvent PointerMove(glm::vec2 to) { return {Type::PointerMove, to, {}}; }
    static InputEvent PointerUp(glm::vec2 at) { return {Type::PointerUp, at, {}}; }
    static InputEvent KeyDown(std::string name) { return {Type::KeyDown, {}, std::move(name)}; }
    static InputEvent KeyUp(std::string name) { return {Type::KeyUp, {}, std::move(name)}; }
    static InputEvent Wheel(float lines) { return {Type::Wheel, {}, {}, lines}; }
};

}  // namespace engine
