#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Named object layers (0..31). Layer 0 is "Default"; names are given numbers on first use, so templates,
// physics ray casts and canvases can all speak of layers by name.
class Layers {
public:
    static constexpr int kCount = 32;

    // The layer of that name, created when new; -1 when all 32 are taken or the name is empty.
    static int NameToLayer(std::string_view name);
    // The layer of that name without creating it; -1 when unknown.
    static int Find(std::string_view name);
    static std::string LayerToName(int layer);
    static std::uint32_t Mask(std::string_view name);  // 0 when the name is unknown
    static void ResetForTests();
};

}  // namespace engine
