/*
 * Maps layer names to numbers through one table shared by the process, in which an empty entry is
 * a free slot.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> initial;
        initial[0] = "Default";
        return initial;
    }();
    return names;
}

}  // namespace

int Layers::Find(std::string_view name) {
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        if (names[i] == name) return i;
    }
    return -1;
}

int Layers::NameToLayer(std::string_view name) {
    int found = Find(name);
    if (found >= 0 || name.empty()) return found;
    auto& names = Names();
    // Starts at 1, as slot 0 belongs to "Default", and takes the lowest free slot.
    for (int i = 1; i < kCount; ++i) {
        if (names[i].empty()) {
            names[i] = std::string(name);
            return i;
        }
    }
    Log::Error(fmt::format("no free layer for \"{}\"", name));
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

std::uint32_t Layers::Mask(std::string_view name) {
    int layer = Find(name);
    // Layer 3 gives 1u << 3 = 8. An unknown name gives no bits and, as Find is used, does not take
    // up a slot.
    return layer < 0 ? 0u : (1u << layer);
}

void Layers::ResetForTests() {
    auto& names = Names();
    for (auto& entry : names)
        entry.clear();
    names[0] = "Default";
}

}  // namespace engine
