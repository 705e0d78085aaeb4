/*
 * Simulates particles on the CPU: each system spawns, ages, moves and removes its own, and adds
 * itself to a shared list while enabled. Update feeds a time step to Simulate, which advances the
 * living particles before it emits new ones through EmitSpan, Emit and EmitOne. Play arms the
 * cycle that Simulate walks through. Emission can end before playing does, because a system goes
 * on playing until its last particle has died. The enabled list and the switch that holds bursts
 * are shared by all systems.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kGravity = 9.81f;

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Uniform over the unit sphere, since slices of equal height in z have equal surface area. The max
// keeps a rounding error from reaching the square root as a negative number.
glm::vec3 RandomDirection(Random& random) {
    const float z = random.Range(-1.0f, 1.0f);
    const float phi = random.Range(0.0f, 2.0f * kPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// A start position and flight direction in the system's local space.
void SampleShape(const ParticleShape& shape, Random& random, glm::vec3& position, glm::vec3& direction) {
    switch (shape.type) {
        case ParticleShapeType::Point:
            position = glm::vec3(0.0f);
            direction = {0.0f, 0.0f, 1.0f};
            return;
        case ParticleShapeType::Sphere:
            direction = RandomDirection(random);
            // The cube root spreads starts evenly through the volume: half the radius encloses an
            // eighth of it, so a draw of 0.125 lands at 0.5 of the radius.
            position = direction * (shape.radius * std::cbrt(random.Value01()));
            return;
        case ParticleShapeType::Cone: {
            const float along = std::sqrt(random.Value01());  // uniform over the base disc
            const float phi = random.Range(0.0f, 2.0f * kPi);
            const glm::vec2 ring{std::cos(phi), std::sin(phi)};
            position = glm::vec3(ring * (shape.radius * along), 0.0f);
            // The tilt grows with the distance from the centre: at an angle of 25, a start halfway
            // out leans 12.5 degrees and one on the rim the full 25.
            const float tilt = shape.angle * (kPi / 180.0f) * along;
            direction = {ring.x * std::sin(tilt), ring.y * std::sin(tilt), std::cos(tilt)};
            return;
        }
        case ParticleShapeType::Box:
            position = {random.Range(-0.5f, 0.5f) * shape.boxSize.x,
                        random.Range(-0.5f, 0.5f) * shape.boxSize.y,
                        random.Range(-0.5f, 0.5f) * shape.boxSize.z};
            direction = {0.0f, 0.0f, 1.0f};
            return;
    }
}

std::vector<ParticleSystem*>& EnabledSystems() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

// Does nothing for a system that is not listed, so the destructor can call it after OnDisable
// already has. Erasing keeps the others in the order they were enabled.
void Unlist(ParticleSystem* system) {
    std::vector<ParticleSystem*>& systems = EnabledSystems();
    const auto it = std::find(systems.begin(), systems.end(), system);
    if (it != systems.end()) systems.erase(it);
}

}  // namespace

ParticleSystem::~ParticleSystem() {
    if (m_uiRect) m_uiRect->DetachParticles(*this);
    Unlist(this);
}

const std::vector<ParticleSystem*>& ParticleSystem::Enabled() {
    return EnabledSystems();
}

void ParticleSystem::ForEach(bool withChildren, void (*action)(ParticleSystem&)) {
    if (!withChildren) {
        action(*this);
        return;
    }
    // The systems are collected first and acted on afterwards. The action is a plain function
    // pointer, so the lambdas passed in cannot capture anything.
    std::vector<ParticleSystem*> systems;
    gameObject().GetComponentsInChildren<ParticleSystem>(systems, true);
    for (ParticleSystem* system : systems)
        action(*system);
}

namespace {
bool& BurstsHeld() {
    static bool held = false;
    return held;
}
}  // namespace

void ParticleSystem::SetBurstsHeld(bool held) {
    BurstsHeld() = held;
}

bool ParticleSystem::burstsHeld() {
    return BurstsHeld();
}

void ParticleSystem::Play(bool withChildren) {
    // A Play refused here is not remembered; releasing the hold does not start the system later.
    if (BurstsHeld()) return;
    ForEach(withChildren, [](ParticleSystem& s) {
        // A system that has stopped emitting but still has live particles counts as playing, so it
        // is not restarted. After Stop it can be, even with old particles still in flight.
        if (s.m_playing) return;
        s.m_playing = true;
        s.m_emitting = true;
        s.m_time = 0.0f;
        s.m_delayLeft = s.startDelay;
        s.m_emitDebt = 0.0f;
    });
}

void ParticleSystem::Stop(bool clear, bool withChildren) {
    if (clear) {
        ForEach(withChildren, [](ParticleSystem& s) {
            s.m_playing = s.m_emitting = false;
            s.m_particles.clear();
        });
    } else {
        // The particles left alive keep moving and ageing in Simulate until their lifetime runs
        // out.
        ForEach(withChildren, [](ParticleSystem& s) { s.m_playing = s.m_emitting = false; });
    }
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.m_particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // Emitting is already true during the start delay, so a system that is still waiting counts as
    // alive.
    if (m_emitting || !m_particles.empty()) return true;
    if (!withChildren) return false;
    std::vector<ParticleSystem*> systems;
    gameObject().GetComponentsInChildren<ParticleSystem>(systems, true);
    return std::any_of(systems.begin(), systems.end(),
                       [](const ParticleSystem* s) { return s->m_emitting || !s->m_particles.empty(); });
}

void ParticleSystem::Emit(int count) {
    // Particles beyond the maximum are dropped, not postponed.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    Random& random = Random::Cosmetic();
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    SampleShape(shape, random, position, direction);
    Particle p;
    // The lower bound keeps the age / lifetime division in Simulate away from zero.
    p.lifetime = std::max(0.0001f, startLifetime.Sample(random));
    const float speed = startSpeed.Sample(random);
    p.startSize = p.size = startSize.Sample(random);
    p.startColor = p.color = startColor.Sample(random);
    // Simulate ages particles before emitting, so a new one must get its age-zero size and colour
    // here.
    if (sizeOverLifetime.enabled) p.size = p.startSize * sizeOverLifetime.start;
    if (colorOverLifetime.enabled) p.color = Multiply(p.startColor, colorOverLifetime.start);
    if (simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(position);
        p.velocity = t.TransformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    m_particles.push_back(p);
}

void ParticleSystem::EmitSpan(float from, float to, float seconds) {
    // Carries fractions of a particle between steps: at 10 per second and steps of 0.016 s the
    // debt grows by 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
    m_emitDebt += rateOverTime * seconds;
    const int due = static_cast<int>(m_emitDebt);
    m_emitDebt -= static_cast<float>(due);
    Emit(due);
    for (const ParticleBurst& burst : bursts) {
        for (int cycle = 0; cycle < std::max(1, burst.cycles); ++cycle) {
            const float at = burst.time + burst.interval * static_cast<float>(cycle);
            // The half-open span makes a burst on the border of two spans fire once. With time 1,
            // interval 0.5, 3 cycles and a duration of 2, bursts come at 1 and 1.5; the one at 2
            // is cut off.
            if (at >= from && at < to && at < duration) Emit(burst.count);
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    // Particles first, so those emitted in this step start at age zero.
    const glm::vec3 gravity{0.0f, -kGravity * gravityModifier, 0.0f};
    // Gravity points down in world space; a local simulation turns it into the system's space.
    const glm::vec3 pull = simulationSpace == SimulationSpace::World
                               ? gravity
                               : glm::conjugate(transform().rotation()) * gravity;
    for (Particle& p : m_particles) {
        p.age += seconds;
        p.velocity += pull * seconds;
        p.position += p.velocity * seconds;
        // Age can pass the lifetime in this step before the particle is removed below, hence the
        // clamp.
        const float life = std::min(1.0f, p.age / p.lifetime);
        if (sizeOverLifetime.enabled)
            p.size = p.startSize *
                     (sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * life);
        if (colorOverLifetime.enabled)
            p.color = Multiply(p.startColor, Lerp(colorOverLifetime.start, colorOverLifetime.end, life));
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (m_emitting) {
        float left = seconds;
        // Only the part of the step beyond the delay emits: 0.3 s of delay in a 0.5 s step leaves
        // 0.2 s.
        if (m_delayLeft > 0.0f) {
            const float wait = std::min(m_delayLeft, left);
            m_delayLeft -= wait;
            left -= wait;
        }
        // A positive cycle length lets the loop below advance even when the duration is zero.
        const float cycle = std::max(0.0001f, duration);
        // Splits the step at cycle ends: at time 4.9 of 5, a 0.3 s step covers the last 0.1 s,
        // then, when looping, the first 0.2 s of the next cycle, including bursts at time 0.
        while (left > 0.0f && m_emitting) {
            const float span = std::min(left, cycle - m_time);
            EmitSpan(m_time, m_time + span, span);
            m_time += span;
            left -= span;
            if (m_time >= cycle) {
                if (looping) {
                    m_time = 0.0f;
                } else {
                    m_time = cycle;
                    m_emitting = false;
                }
            }
        }
    }
    if (m_playing && !m_emitting && m_particles.empty()) m_playing = false;
}

void ParticleSystem::Awake() {
    if (RectTransform* rt = RectTransform::Of(gameObject())) rt->AttachParticles(*this);
}

void ParticleSystem::OnEnable() {
    EnabledSystems().push_back(this);
    // Starts this system alone; those on child objects follow their own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Unlist(this);
    // Clearing the playing flag also lets the Play in the next OnEnable take effect.
    Stop(true, false);
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
