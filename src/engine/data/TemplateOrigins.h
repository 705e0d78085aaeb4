#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/data/Template.h"

namespace engine {

class GameObject;

// Which template node each instantiated object came from, so a live object can be copied again by
// re-instantiating its node. Kept beside the objects (components stay free of cloning hooks); entries of
// destroyed objects are swept now and then against the active scene.
class TemplateOrigins {
public:
    struct Origin {
        std::shared_ptr<const Template> source;
        const TemplateNode* node = nullptr;
        int depth = 0;  // levels below the template's root
    };

    static TemplateOrigins& Global();

    void Record(const GameObject& object, const std::shared_ptr<const Template>& source,
                const TemplateNode& node, int depth);
    const Origin* Find(const GameObject& object) const;
    std::size_t size() const { return m_origins.size(); }
    // Drops the entries of objects no longer in the active scene.
    void Sweep();
    void Clear();

private:
    struct Entry {
        uint64_t id;
        Origin origin;
    };
    // Sorted by object id. Ids only grow and objects are recorded as they are made, so recording appends.
    std::vector<Entry> m_origins;
    std::size_t m_sweepAt = 4096;
};

}  // namespace engine
