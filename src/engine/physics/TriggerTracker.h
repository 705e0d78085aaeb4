#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class PhysicsBody;

// Two bodies that began to overlap through a trigger.
struct TriggerEntry {
    GameObject* first;
    std::uint64_t firstSerial;
    GameObject* second;
    std::uint64_t secondSerial;
};

// Turns the trigger overlaps seen after each fixed step into entries: a pair counts once from the step it
// begins to overlap until a step in which it no longer touches at all.
class TriggerTracker {
public:
    // Whether the pair overlapped after the previous step (it then stays in while it keeps any contact).
    bool WasTouching(const PhysicsBody& a, const PhysicsBody& b) const;
    void Touch(const PhysicsBody& a, const PhysicsBody& b);
    // Closes a step: pairs that were not touching before become entries.
    void EndStep();
    // The entries gathered since the last call, in a stable order.
    void TakeEntries(std::vector<TriggerEntry>& out);
    void Clear();

private:
    struct Pair {
        std::uint64_t low;
        std::uint64_t high;
        GameObject* lowObject;
        GameObject* highObject;
        bool operator<(const Pair& other) const {
            return low != other.low ? low < other.low : high < other.high;
        }
        bool SameAs(const Pair& other) const { return low == other.low && high == other.high; }
    };
    static Pair MakePair(const PhysicsBody& a, const PhysicsBody& b);

    std::vector<Pair> m_previous;  // sorted
    std::vector<Pair> m_current;
    std::vector<TriggerEntry> m_entries;
};

}  // namespace engine
