/*
 * Computes rectangles one object at a time, parent before child, while the walk down the tree
 * belongs to UiHitCache. Update asks a canvas's cache whether it is still valid, and if not, its
 * Build calls back into LayOutCanvas for the root and LayOutNode for each active object below.
 */
#include "engine/ui/UiLayout.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiLayout::Update() {
    static std::vector<Canvas*> canvases;
    Canvas::RootCanvases(canvases);
    for (Canvas* canvas : canvases)
        Update(*canvas);
}

void UiLayout::Update(Canvas& canvas) {
    // Recording the tree for hit-testing lays it all out; an unchanged tree needs neither.
    UiHitCache& cache = canvas.hitCache();
    if (!cache.Valid(canvas)) cache.Build(canvas);
}

Rect UiLayout::LayOutCanvas(Canvas& canvas) {
    const Rect own = canvas.LayOutRoot();
    RectTransform* rt = canvas.rectTransform();
    return rt ? FinishNode(*rt, own) : own;
}

Rect UiLayout::LayOutNode(RectTransform* rect, const Rect& parentRect) {
    // Children of an object without a RectTransform are therefore laid out against a default Rect,
    // not the grandparent's.
    if (!rect) return Rect{};
    return FinishNode(*rect, rect->Apply(parentRect));
}

Rect UiLayout::FinishNode(RectTransform& rect, Rect own) {
    const UiParts& parts = rect.parts();
    GridLayoutGroup* grid = parts.grid && parts.grid->enabled() ? parts.grid : nullptr;
    // The fitter acts only together with an enabled grid, and before it, so that the cells are
    // placed in the final rectangle. With 300 x 100, a preferred 280 x 240 and only fitHeight set,
    // the result is 300 x 240.
    if (grid && parts.fitter && parts.fitter->enabled()) {
        const glm::vec2 preferred = grid->PreferredSize(own);
        glm::vec2 size = own.size;
        if (parts.fitter->fitWidth()) size.x = preferred.x;
        if (parts.fitter->fitHeight()) size.y = preferred.y;
        if (size != own.size) {
            rect.SetSize(size);
            own = rect.rect();
        }
    }
    if (grid) grid->LayOut(own);
    return own;
}

}  // namespace engine
