#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/foundation/EnumNames.h"

// The layer canvas that hosts a window (a field of UIRootTwoD each).
enum class WindowType : int32_t {
    Normal = 0,
    Modal = 1,
    Tips = 2,
    System = 3,
};

// How a window comes in and goes away; the same values serve for opening and closing.
enum class OpenAnimType : int32_t {
    None = 0,
    Position = 1,
    Scale = 2,
    Alpha = 3,
    ScaleAndAlpha = 4,
    Custom = 5,
};

// Whether a pooled dimming mask is free or lent to an open window.
enum class UIMaskState : int32_t {
    None = 0,
    Use = 1,
};

template <>
struct EnumNames<WindowType> {
    static constexpr std::array<std::pair<WindowType, std::string_view>, 4> entries{{
        {WindowType::Normal, "Normal"},
        {WindowType::Modal, "Modal"},
        {WindowType::Tips, "Tips"},
        {WindowType::System, "System"},
    }};
};

template <>
struct EnumNames<OpenAnimType> {
    static constexpr std::array<std::pair<OpenAnimType, std::string_view>, 6> entries{{
        {OpenAnimType::None, "None"},
        {OpenAnimType::Position, "Position"},
        {OpenAnimType::Scale, "Scale"},
        {OpenAnimType::Alpha, "Alpha"},
        {OpenAnimType::ScaleAndAlpha, "ScaleAndAlpha"},
        {OpenAnimType::Custom, "Custom"},
    }};
};

template <>
struct EnumNames<UIMaskState> {
    static constexpr std::array<std::pair<UIMaskState, std::string_view>, 2> entries{{
        {UIMaskState::None, "None"},
        {UIMaskState::Use, "Use"},
    }};
};
