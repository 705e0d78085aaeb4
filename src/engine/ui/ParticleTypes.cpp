/*
 * Draws per-particle start values from fixed or random settings, and maps shape and
 * simulation-space names to their enum values.
 */
#include "engine/ui/ParticleTypes.h"

#include "engine/core/Random.h"
#include "engine/ui/NameMatch.h"

namespace engine {

// Constant mode returns max without touching the source, so it uses up no random draw.
float MinMaxFloat::Sample(Random& source) const {
    return random ? source.Range(min, max) : max;
}

// One t serves all four channels, so the result lies on the straight blend between the colours:
// black to white at t = 0.25 gives 0.25 in red, green and blue.
Color MinMaxColor::Sample(Random& source) const {
    if (!random) return max;
    const float t = source.Value01();
    return {min.r + (max.r - min.r) * t, min.g + (max.g - min.g) * t, min.b + (max.b - min.b) * t,
            min.a + (max.a - min.a) * t};
}

std::optional<ParticleShapeType> ParticleShapeFromName(std::string_view name) {
    return ui_names::Lookup<ParticleShapeType>(name, {{"point", ParticleShapeType::Point},
                                                      {"sphere", ParticleShapeType::Sphere},
                                                      {"cone", ParticleShapeType::Cone},
                                                      {"box", ParticleShapeType::Box}});
}

std::optional<SimulationSpace> SimulationSpaceFromName(std::string_view name) {
    return ui_names::Lookup<SimulationSpace>(
        name, {{"local", SimulationSpace::Local}, {"world", SimulationSpace::World}});
}

}  // namespace engine
