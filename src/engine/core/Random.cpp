#include "engine/core/Random.h"

namespace engine {
namespace {
SeededRandom g_rulesDefault(0x5eed0001);
SeededRandom g_cosmeticDefault(0x5eed0002);
Random* g_rules = &g_rulesDefault;
Random* g_cosmetic = &g_cosmeticDefault;
}  // namespace

int Random::RangeInclusive(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    // Multiply-shift maps 32 random bits onto the span without a modulo bias worth noticing.
    const uint64_t pick = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(pick));
}

float Random::Value01() {
    // 24 bits fill a float mantissa exactly, so the result is always below 1.
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
}

Random& Random::Rules() {
    return *g_rules;
}
Random& Random::Cosmetic() {
    return *g_cosmetic;
}
void Random::InstallRules(Random* r) {
    g_rules = r ? r : &g_rulesDefault;
}
void Random::InstallCosmetic(Random* r) {
    g_cosmetic = r ? r : &g_cosmeticDefault;
}

void Random::SeedDefaults(uint64_t rulesSeed, uint64_t cosmeticSeed) {
    g_rulesDefault.Seed(rulesSeed);
    g_cosmeticDefault.Seed(cosmeticSeed);
}

void FakeRandom::PushRange(int min, int max, int result) {
    if (max <= min) {
        Push(0);
        return;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    const uint64_t offset = static_cast<uint64_t>(static_cast<int64_t>(result) - min);
    // Smallest raw value whose multiply-shift lands on offset.
    const uint64_t raw = ((offset << 32) + span - 1) / span;
    Push(static_cast<uint32_t>(raw));
}

uint32_t FakeRandom::NextU32() {
    if (!m_values.empty()) {
        m_last = m_values.front();
        m_values.pop_front();
    }
    return m_last;
}

}  // namespace engine
