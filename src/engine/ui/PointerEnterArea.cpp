/*
 * Turns pointer positions into enter events. Enabled areas stand in one shared list and leave it
 * when disabled or destroyed. Each reported position is tested against the listed areas'
 * rectangles, and a handler runs only on the change from outside to inside.
 */
#include "engine/ui/PointerEnterArea.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSpace.h"

namespace engine {
namespace {

std::vector<PointerEnterArea*>& Areas() {
    static std::vector<PointerEnterArea*> areas;
    return areas;
}

void Forget(PointerEnterArea* area) {
    std::vector<PointerEnterArea*>& areas = Areas();
    areas.erase(std::remove(areas.begin(), areas.end(), area), areas.end());
}

bool Contains(const GameObject& object, const glm::vec2& screen) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    glm::vec2 local;
    if (rect == nullptr || !UiSpace::ScreenToLocalPoint(object, screen, local)) return false;
    const Rect& box = rect->rect();
    const glm::vec2 hi = box.max();
    return local.x >= box.min.x && local.x <= hi.x && local.y >= box.min.y && local.y <= hi.y;
}

}  // namespace

void PointerEnterArea::PointerAt(const glm::vec2& screen) {
    // A copy: an area's handler may recycle its object, and with it take the area out of the list.
    const std::vector<PointerEnterArea*> areas = Areas();
    for (PointerEnterArea* area : areas) {
        // The copy may hold an area that an earlier handler disabled or destroyed, so the pointer
        // is only compared here, before anything reads through it.
        if (std::find(Areas().begin(), Areas().end(), area) == Areas().end()) continue;
        const bool inside = Contains(area->gameObject(), screen);
        const bool entered = inside && !area->m_inside;
        // Stored before the handler runs, because the handler may destroy the area; nothing
        // touches the area after that call.
        area->m_inside = inside;
        if (entered && area->onEnter) area->onEnter();
    }
}

void PointerEnterArea::OnEnable() {
    m_inside = false;
    if (std::find(Areas().begin(), Areas().end(), this) == Areas().end()) Areas().push_back(this);
}

void PointerEnterArea::OnDisable() {
    Forget(this);
}

PointerEnterArea::~PointerEnterArea() {
    Forget(this);
}

}  // namespace engine
