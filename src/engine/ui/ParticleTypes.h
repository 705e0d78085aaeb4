#pragma once

#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace engine {

class Random;

// A value that is either a constant or drawn uniformly between two values for each particle. `constant()`
// is the upper value, which is the constant itself in constant mode.
struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;
    bool random = false;

    static MinMaxFloat Constant(float v) { return {v, v, false}; }
    static MinMaxFloat Between(float a, float b) { return {a, b, true}; }
    float constant() const { return max; }
    float Sample(Random& random) const;
};

// A colour that is either constant or, per particle, a blend at a random point between two colours.
struct MinMaxColor {
    Color min{1.0f, 1.0f, 1.0f, 1.0f};
    Color max{1.0f, 1.0f, 1.0f, 1.0f};
    bool random = false;

    static MinMaxColor Constant(const Color& c) { return {c, c, false}; }
    static MinMaxColor Between(const Color& a, const Color& b) { return {a, b, true}; }
    Color Sample(Random& random) const;
};

// `count` particles at `time` seconds into each cycle of the system, repeated `cycles` times `interval`
// seconds apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

enum class ParticleShapeType { Point, Sphere, Cone, Box };
std::optional<ParticleShapeType> ParticleShapeFromName(std::string_view name);  // "point", "sphere", ...

// Where particles start and which way they fly, in the system's local space: a point flying along +Z; a
// sphere's volume flying outward; a cone's base disc (radius) flying out at up to `angle` degrees from +Z,
// wider towards the rim; a box's volume flying along +Z.
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;
    glm::vec3 boxSize{1.0f};
};

enum class SimulationSpace { Local, World };
std::optional<SimulationSpace> SimulationSpaceFromName(std::string_view name);  // "local", "world"

// A multiplier running linearly from `start` to `end` over a particle's life, when enabled.
struct FloatOverLifetime {
    bool enabled = false;
    float start = 1.0f;
    float end = 0.0f;
};

// A colour multiplier running linearly from `start` to `end` over a particle's life, when enabled.
struct ColorOverLifetime {
    bool enabled = false;
    Color start{1.0f, 1.0f, 1.0f, 1.0f};
    Color end{1.0f, 1.0f, 1.0f, 0.0f};
};

// One live particle. Positions are in the system's local space or in world space by the simulation space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float lifetime = 1.0f;
    float age = 0.0f;
    float startSize = 1.0f;
    float size = 1.0f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
