/*
 * Fills a ParticleSystem straight from template fields, writing its members without setters. Reads
 * that accept several JSON forms look at the raw value through Find first, then choose how to read
 * it. Nested objects get a FieldReader of their own, whose location text is extended with the key
 * so that errors point at the inner field. A missing key leaves the member as it was.
 */
#include <nlohmann/json.hpp>

#include "engine/ui/ParticleSystem.h"
#include "engine/ui/UiFieldLoaders.h"

namespace engine {
namespace {

// A number, or [min, max] for a random value between the two.
void GetMinMax(const FieldReader& f, std::string_view key, MinMaxFloat& out) {
    const nlohmann::json* value = f.Find(key);
    if (!value) return;
    if (value->is_array()) {
        // Used only after a successful Get, so it needs no starting value.
        glm::vec2 range;
        if (f.Get(key, range)) out = MinMaxFloat::Between(range.x, range.y);
        return;
    }
    float constant = out.constant();
    if (f.Get(key, constant)) out = MinMaxFloat::Constant(constant);
}

// A colour, or {"min": colour, "max": colour} for a random blend of the two.
void GetMinMax(const FieldReader& f, std::string_view key, MinMaxColor& out) {
    const nlohmann::json* value = f.Find(key);
    if (!value) return;
    if (value->is_object()) {
        const FieldReader range(*value, f.where() + ": " + std::string(key));
        // Each end starts from its present value, so an object with only "max" changes the upper
        // colour and keeps the lower one.
        Color lo = out.min;
        Color hi = out.max;
        range.Get("min", lo);
        range.Get("max", hi);
        out = MinMaxColor::Between(lo, hi);
        return;
    }
    Color constant = out.max;
    if (f.Get(key, constant)) out = MinMaxColor::Constant(constant);
}

void GetShape(const FieldReader& f, ParticleShape& shape) {
    const nlohmann::json* value = f.Find("shape");
    if (!value) return;
    if (!value->is_object()) {
        f.Error("shape", "expected an object with type, radius, angle and boxSize");
        return;
    }
    const FieldReader s(*value, f.where() + ": shape");
    GetEnumField<ParticleShapeType>(s, "type", ParticleShapeFromName, "point, sphere, cone or box",
                                    [&](ParticleShapeType t) { shape.type = t; });
    // Written in place, so a shape that names only its radius keeps the type, angle and boxSize it
    // had.
    s.Get("radius", shape.radius);
    s.Get("angle", shape.angle);
    s.Get("boxSize", shape.boxSize);
}

void GetBursts(const FieldReader& f, std::vector<ParticleBurst>& bursts) {
    const nlohmann::json* value = f.Find("bursts");
    if (!value) return;
    if (!value->is_array()) {
        f.Error("bursts", "expected a list of {time, count, cycles, interval}");
        return;
    }
    // The list replaces the existing bursts instead of adding to them, so an empty list removes
    // them all. A value that is not a list has already returned above and left them alone.
    bursts.clear();
    for (const nlohmann::json& entry : *value) {
        // One bad entry is reported and skipped; the rest of the list is still read.
        if (!entry.is_object()) {
            f.Error("bursts", "expected a list of {time, count, cycles, interval}");
            continue;
        }
        const FieldReader b(entry, f.where() + ": bursts");
        ParticleBurst burst;
        b.Get("time", burst.time);
        b.GetInRange("count", burst.count, 0, 10000);
        b.GetInRange("cycles", burst.cycles, 0, 10000);
        b.GetInRange("interval", burst.interval, 0.0f, 3600.0f);
        bursts.push_back(burst);
    }
}

// Present means enabled: {"start": .., "end": ..}.
template <class T, class Value>
void GetOverLifetime(const FieldReader& f, std::string_view key, T& out) {
    const nlohmann::json* value = f.Find(key);
    if (!value) return;
    if (!value->is_object()) {
        f.Error(key, "expected {\"start\": ..., \"end\": ...}");
        return;
    }
    const FieldReader over(*value, f.where() + ": " + std::string(key));
    // Set before the optional flag is read, so giving just "start" and "end" switches the effect
    // on, while adding "enabled": false stores both ends but leaves it off.
    out.enabled = true;
    over.Get("start", out.start);
    over.Get("end", out.end);
    bool enabled = true;
    if (over.Get("enabled", enabled)) out.enabled = enabled;
}

}  // namespace

void LoadParticleSystem(ParticleSystem& p, const FieldReader& f) {
    f.GetInRange("duration", p.duration, 0.0f, 3600.0f);
    f.Get("looping", p.looping);
    f.GetInRange("startDelay", p.startDelay, 0.0f, 3600.0f);
    GetMinMax(f, "startLifetime", p.startLifetime);
    GetMinMax(f, "startSpeed", p.startSpeed);
    GetMinMax(f, "startSize", p.startSize);
    GetMinMax(f, "startColor", p.startColor);
    f.Get("gravityModifier", p.gravityModifier);
    GetEnumField<SimulationSpace>(f, "simulationSpace", SimulationSpaceFromName, "local or world",
                                  [&](SimulationSpace s) { p.simulationSpace = s; });
    f.Get("playOnAwake", p.playOnAwake);
    f.Get("useUnscaledTime", p.useUnscaledTime);
    // Zero is accepted, and 20000 becomes 10000, the same ceiling that burst counts and
    // rateOverTime have.
    f.GetInRange("maxParticles", p.maxParticles, 0, 10000);
    f.GetInRange("rateOverTime", p.rateOverTime, 0.0f, 10000.0f);
    GetBursts(f, p.bursts);
    GetShape(f, p.shape);
    GetOverLifetime<FloatOverLifetime, float>(f, "sizeOverLifetime", p.sizeOverLifetime);
    GetOverLifetime<ColorOverLifetime, Color>(f, "colorOverLifetime", p.colorOverLifetime);
    f.Get("sprite", p.sprite);
}

}  // namespace engine
