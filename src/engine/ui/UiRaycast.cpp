/*
 * Turns a screen point into the interface object under it. Raycast walks the root canvases in two
 * passes, overlay canvases from the back of the list and then world-space ones from the front, and
 * hands each to RaycastCanvas. That converts the point to a ray in the canvas's space and runs it
 * through the canvas's hit cache, rebuilt first if stale.
 */
#include "engine/ui/UiRaycast.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSpace.h"

namespace engine {

// Writes hit only on success, so a miss leaves the caller's value as it was.
bool UiRaycast::RaycastCanvas(Canvas& canvas, const glm::vec2& screen, UiHit& hit) {
    UiHitCache& cache = canvas.hitCache();
    if (!cache.Valid(canvas)) cache.Build(canvas);
    LocalRay ray;
    float distance = 0.0f;
    if (!UiSpace::ScreenRay(canvas, screen, ray, distance)) return false;
    const int found = cache.Raycast(ray);
    if (found < 0) return false;
    hit.object = cache.object(found);
    hit.graphic = cache.graphic(found);
    hit.canvas = &canvas;
    hit.distance = distance;
    return true;
}

bool UiRaycast::Raycast(const glm::vec2& screen, UiHit& hit) {
    static std::vector<Canvas*> canvases;
    Canvas::RootCanvases(canvases);
    // Drawing order is bottom first; screen-space canvases come last there and are tried first here.
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas& canvas = *canvases[i];
        if (canvas.renderMode() != CanvasRenderMode::ScreenSpaceOverlay) break;
        if (RaycastCanvas(canvas, screen, hit)) return true;
    }
    bool found = false;
    for (Canvas* canvas : canvases) {
        // World-space canvases lead the list, so the first one of another mode ends the pass.
        if (canvas->renderMode() != CanvasRenderMode::WorldSpace) break;
        UiHit candidate;
        if (!RaycastCanvas(*canvas, screen, candidate)) continue;
        // The found test comes first because hit.canvas may still be null until a candidate is
        // stored. Order 2 at distance 9 beats order 1 at distance 3; with equal orders, distance 3
        // beats 9, and a full tie keeps the earlier canvas.
        const bool better =
            !found || canvas->sortingOrder() > hit.canvas->sortingOrder() ||
            (canvas->sortingOrder() == hit.canvas->sortingOrder() && candidate.distance < hit.distance);
        if (better) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

}  // namespace engine
