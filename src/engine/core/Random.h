#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

// A uniform random source. The game keeps two (rules and cosmetics), both seedable.
class Random {
public:
    virtual ~Random() = default;
    // A uniformly distributed 32-bit value.
    virtual uint32_t NextU32() = 0;

    // Integer in [min, max], both included; min when max < min.
    int RangeInclusive(int min, int max);
    // Float in [0, 1).
    float Value01();
    // Float in [min, max).
    float Range(float min, float max) { return min + (max - min) * Value01(); }

    // The game-rule source (missions, hires, spin) and the cosmetic source (piles, bursts).
    static Random& Rules();
    static Random& Cosmetic();
    // Installs a source; nullptr restores the default. The caller keeps ownership.
    static void InstallRules(Random* r);
    static void InstallCosmetic(Random* r);
    // Reseeds the default sources.
    static void SeedDefaults(uint64_t rulesSeed, uint64_t cosmeticSeed);
};

class SeededRandom final : public Random {
public:
    explicit SeededRandom(uint64_t seed = 0x5eed) : m_engine(seed) {}
    uint32_t NextU32() override { return static_cast<uint32_t>(m_engine()); }
    void Seed(uint64_t seed) { m_engine.seed(seed); }

private:
    std::mt19937_64 m_engine;
};

// Replays queued raw values, then repeats the last one (0 when none was queued).
class FakeRandom final : public Random {
public:
    void Push(uint32_t raw) { m_values.push_back(raw); }
    // Queues the raw value that makes RangeInclusive(min, max) return `result`.
    void PushRange(int min, int max, int result);
    uint32_t NextU32() override;

private:
    std::deque<uint32_t> m_values;
    uint32_t m_last = 0;
};

}  // namespace engine
