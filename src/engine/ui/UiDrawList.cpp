#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <limits>

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

struct Context {
    const Canvas* canvas;
    glm::mat4 canvasToWorld;
    std::vector<UiDrawItem>& out;
};

// The bounds of a rectangle seen through a matrix, in the matrix's target space.
Rect Bounds(const glm::mat4& m, const Rect& r) {
    const glm::vec2 lo = r.min;
    const glm::vec2 hi = r.max();
    const glm::vec2 corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};
    for (const glm::vec2& c : corners) {
        const glm::vec2 p = glm::vec2(m * glm::vec4(c, 0.0f, 1.0f));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return Rect::FromMinMax(min, max);
}

void Visit(Context& ctx, GameObject& object, RectTransform* rt, const Rect& rect, const glm::mat4& toCanvas,
           float alpha, bool clipped, Rect clip) {
    const UiParts* parts = rt ? &rt->parts() : nullptr;
    if (parts && parts->group && parts->group->enabled()) {
        if (parts->group->ignoreParentGroups()) alpha = 1.0f;
        alpha *= parts->group->alpha();
    }
    const MaskBase* mask = parts && parts->mask && parts->mask->enabled() ? parts->mask : nullptr;
    if (alpha > 0.0f && parts) {
        const Graphic* graphic = parts->graphic;
        const auto* plainMask = dynamic_cast<const Mask*>(mask);
        const bool hiddenByMask = plainMask && !plainMask->showMaskGraphic();
        UiDrawItem item{ctx.canvas, &object, nullptr, nullptr, ctx.canvasToWorld * toCanvas,
                        rect,       alpha,   clipped, clip};
        if (graphic && graphic->enabled() && !hiddenByMask) {
            item.graphic = graphic;
            item.alpha = alpha * graphic->color().a;
            ctx.out.push_back(item);
        }
        if (parts->particles && parts->particles->isActiveAndEnabled()) {
            item.graphic = nullptr;
            item.particles = parts->particles;
            item.alpha = alpha;
            ctx.out.push_back(item);
        }
    }
    if (mask) {
        const Rect own = Bounds(toCanvas, rect);
        clip = clipped ? Rect::Intersect(clip, own) : own;
        clipped = true;
    }
    for (size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = *object.GetChild(i);
        if (!child.activeSelf() || child.IsDestroyed()) continue;
        RectTransform* childRect = RectTransform::Of(child);
        const Rect childOwn = UiLayout::LayOutNode(childRect, rect);
        Visit(ctx, child, childRect, childOwn, toCanvas * child.transform().localMatrix(), alpha, clipped,
              clip);
    }
}

}  // namespace

void UiDrawList::Collect(std::vector<UiDrawItem>& out) {
    out.clear();
    static std::vector<Canvas*> canvases;
    Canvas::RootCanvases(canvases);
    for (Canvas* canvas : canvases)
        Collect(*canvas, out);
}

void UiDrawList::Collect(Canvas& canvas, std::vector<UiDrawItem>& out) {
    const Rect rect = UiLayout::LayOutCanvas(canvas);
    Context ctx{&canvas, canvas.CanvasToWorld(), out};
    Visit(ctx, canvas.gameObject(), canvas.rectTransform(), rect, glm::mat4(1.0f), 1.0f, false, Rect{});
}

}  // namespace engine
