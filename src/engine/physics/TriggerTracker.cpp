/*
 * Collects the touching pairs of a step and compares them with the step before to find new
 * overlaps. Touch gathers pairs in any order, EndStep turns the new ones into entries and makes
 * this step the previous one, and TakeEntries hands the entries over.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/physics/PhysicsBody.h"

namespace engine {

// The lower serial goes first, so both argument orders give the same pair: serials 7 and 3 become
// low 3, high 7.
TriggerTracker::Pair TriggerTracker::MakePair(const PhysicsBody& a, const PhysicsBody& b) {
    if (a.serial() < b.serial()) return Pair{a.serial(), b.serial(), &a.owner(), &b.owner()};
    return Pair{b.serial(), a.serial(), &b.owner(), &a.owner()};
}

bool TriggerTracker::WasTouching(const PhysicsBody& a, const PhysicsBody& b) const {
    return std::binary_search(m_previous.begin(), m_previous.end(), MakePair(a, b));
}

void TriggerTracker::Touch(const PhysicsBody& a, const PhysicsBody& b) {
    m_current.push_back(MakePair(a, b));
}

void TriggerTracker::EndStep() {
    // Sorting puts duplicates side by side for unique, and leaves the list ready for binary
    // searches once it becomes m_previous.
    std::sort(m_current.begin(), m_current.end());
    m_current.erase(std::unique(m_current.begin(), m_current.end(),
                                [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                    m_current.end());
    for (const Pair& pair : m_current) {
        if (!std::binary_search(m_previous.begin(), m_previous.end(), pair))
            m_entries.push_back(TriggerEntry{pair.lowObject, pair.low, pair.highObject, pair.high});
    }
    m_previous.swap(m_current);
    m_current.clear();
}

void TriggerTracker::TakeEntries(std::vector<TriggerEntry>& out) {
    // Clearing first means the swap leaves m_entries empty while it keeps the caller's old storage
    // for reuse.
    out.clear();
    out.swap(m_entries);
}

void TriggerTracker::Clear() {
    m_previous.clear();
    m_current.clear();
    m_entries.clear();
}

}  // namespace engine
