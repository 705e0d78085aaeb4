/*
 * Keeps a table, sorted by object id, that leads from a live object back to its template node.
 * Record appends in the usual case and searches for the place otherwise; Find is a binary search.
 * Record may sweep or grow the table, so a pointer returned by Find must not be used after the
 * next Record, Sweep or Clear.
 */
#include "engine/data/TemplateOrigins.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

void CollectIds(const GameObject& object, std::unordered_set<uint64_t>& ids) {
    // Skips the whole subtree, so entries of objects below a destroyed one go too.
    if (object.IsDestroyed()) return;
    ids.insert(object.id());
    for (size_t i = 0; i < object.childCount(); ++i)
        CollectIds(*object.GetChild(i), ids);
}

}  // namespace

TemplateOrigins& TemplateOrigins::Global() {
    static TemplateOrigins origins;
    return origins;
}

void TemplateOrigins::Record(const GameObject& object, const std::shared_ptr<const Template>& source,
                             const TemplateNode& node, int depth) {
    if (m_origins.size() >= m_sweepAt) Sweep();
    const uint64_t id = object.id();
    auto at = m_origins.end();
    // An id not above the last one belongs further in; an existing entry is overwritten, which
    // keeps ids unique.
    if (!m_origins.empty() && m_origins.back().id >= id) {
        at = std::lower_bound(m_origins.begin(), m_origins.end(), id,
                              [](const Entry& e, uint64_t wanted) { return e.id < wanted; });
        if (at != m_origins.end() && at->id == id) {
            at->origin = Origin{source, &node, depth};
            return;
        }
    }
    m_origins.insert(at, Entry{id, Origin{source, &node, depth}});
}

const TemplateOrigins::Origin* TemplateOrigins::Find(const GameObject& object) const {
    const uint64_t id = object.id();
    auto at = std::lower_bound(m_origins.begin(), m_origins.end(), id,
                               [](const Entry& e, uint64_t wanted) { return e.id < wanted; });
    return at != m_origins.end() && at->id == id ? &at->origin : nullptr;
}

void TemplateOrigins::Sweep() {
    std::unordered_set<uint64_t> live;
    if (const Scene* scene = Scene::Active()) {
        for (size_t i = 0; i < scene->rootCount(); ++i)
            CollectIds(*scene->GetRoot(i), live);
    }
    // erase_if preserves the order of what remains, which the binary searches rely on.
    std::erase_if(m_origins, [&](const Entry& entry) { return !live.contains(entry.id); });
    // Sweep again once the table has doubled, so the cost stays proportional to the objects made.
    m_sweepAt = std::max<std::size_t>(4096, m_origins.size() * 2);
}

void TemplateOrigins::Clear() {
    m_origins.clear();
    m_sweepAt = 4096;
}

}  // namespace engine
