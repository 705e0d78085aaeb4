#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ParticleTypes.h"

namespace engine {

class RectTransform;

// Particles simulated on the CPU, in the scene or in the interface (under a canvas, drawn in interface order
// when its object has a RectTransform). Randomness comes from the cosmetic source. Settings are plain fields,
// as the renderer and templates read them.
//
// A cycle lasts `duration` seconds (after `startDelay`), emitting `rateOverTime` particles per second plus
// the bursts; a looping system starts the next cycle, another stops emitting and stops playing once its last
// particle died. Time is the game's scaled time unless `useUnscaledTime`. With playOnAwake the system plays
// whenever its object becomes active; deactivating it stops it and clears its particles. Play, Stop and
// Clear act on the systems of child objects too unless told otherwise.
class ParticleSystem : public Component {
public:
    ~ParticleSystem() override;

    float duration = 5.0f;
    bool looping = true;
    float startDelay = 0.0f;
    MinMaxFloat startLifetime = MinMaxFloat::Constant(5.0f);
    MinMaxFloat startSpeed = MinMaxFloat::Constant(5.0f);
    MinMaxFloat startSize = MinMaxFloat::Constant(1.0f);
    MinMaxColor startColor;
    float gravityModifier = 0.0f;  // times 9.81 units/s^2 downwards (-y in world space)
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    int maxParticles = 1000;

    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;
    FloatOverLifetime sizeOverLifetime;
    ColorOverLifetime colorOverLifetime;
    std::string
        sprite;  // what the renderer draws each particle with (a sprite's logical name); "" a soft dot

    // Starts emitting; nothing while bursts are held.
    void Play(bool withChildren = true);
    // While held, Play starts nothing (for players who want less motion); what already plays goes on.
    static void SetBurstsHeld(bool held);
    static bool burstsHeld();
    // Stops emitting; `clear` also removes the live particles at once.
    void Stop(bool clear = false, bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emitting, or any particle still alive.
    bool IsAlive(bool withChildren = true) const;
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_emitting; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return m_time; }
    const std::vector<Particle>& particles() const { return m_particles; }

    // The systems active and enabled now, in the order they became so (for drawing the scene's).
    static const std::vector<ParticleSystem*>& Enabled();

    // Emits particles at once, playing or not.
    void Emit(int count);
    // Advances by `seconds`: ages, moves and removes particles, then emits what the time span calls for.
    void Simulate(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class RectTransform;
    void ForEach(bool withChildren, void (*action)(ParticleSystem&));
    void EmitOne();
    // Emission for the cycle span [from, to).
    void EmitSpan(float from, float to, float seconds);

    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_emitting = false;
    float m_time = 0.0f;
    float m_delayLeft = 0.0f;
    float m_emitDebt = 0.0f;
    RectTransform* m_uiRect = nullptr;
};

}  // namespace engine
