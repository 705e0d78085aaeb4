/*
 * Flattens a scene's interface into plain records for drawing. Each root canvas of the scene is
 * laid out and its objects are walked depth first, so a parent's records come before its
 * children's, and an earlier child's before a later one's. Opacity, clip rectangle and matrix
 * travel down as arguments, so what one object changes reaches its descendants but not its
 * siblings. Particle quads share one array, into which records point by first index and count.
 * Particles outside any interface are added last, in world space.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

// What stays the same during the walk of one canvas. `canvas` is an index into out.canvases.
struct Context {
    std::uint32_t canvas;
    glm::mat4 canvasToWorld;
    UiDrawRecords& out;
};

// The bounds of a rectangle seen through a matrix, in the matrix's target space.
Rect Bounds(const glm::mat4& m, const Rect& r) {
    const glm::vec2 lo = r.min;
    const glm::vec2 hi = r.max();
    // All four corners are needed, since under a rotation any of them can be the outermost: a 2 by
    // 2 square turned by 45 degrees has bounds about 2.83 wide.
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

void FillImage(UiDrawRecord& record, const Image& image, const RectTransform& rt, float alpha) {
    record.kind = UiDrawKind::Image;
    record.color = image.color();
    // The colour's own alpha is already multiplied in here, while record.color keeps it unchanged:
    // 0.5 from the groups and 0.5 in the colour give 0.25.
    record.alpha = alpha * image.color().a;
    UiImageFields& f = record.image;
    f.sprite = image.sprite();
    f.type = image.type();
    f.fillMethod = image.fillMethod();
    f.fillOrigin = image.fillOrigin();
    f.fillClockwise = image.fillClockwise();
    f.fillAmount = image.fillAmount();
    f.preserveAspect = image.preserveAspect();
    f.pivot = rt.pivot();
}

void FillText(UiDrawRecord& record, const Text& text, float alpha) {
    record.kind = UiDrawKind::Text;
    record.color = text.color();
    record.alpha = alpha * text.color().a;
    UiTextFields& f = record.text;
    f.text = text.text();
    f.runs = text.runs();
    f.richText = text.richText();
    // With best fit this is the size fitted to the current rectangle, not the one set on the
    // component.
    f.fontSize = text.ResolvedFontSize();
    f.bestFit = text.bestFit();
    f.minSize = text.minSize();
    f.maxSize = text.maxSize();
    f.style = text.fontStyle();
    f.alignment = text.alignment();
}

// Interface particles as quads in the object's space: those simulated in world space are placed back into
// it, sizes too.
void FillParticles(UiDrawRecord& record, const ParticleSystem& system, float alpha, UiDrawRecords& out) {
    record.kind = UiDrawKind::Particles;
    record.color = {1.0f, 1.0f, 1.0f, 1.0f};
    record.alpha = alpha;
    UiParticleFields& f = record.particles;
    f.sprite = system.sprite;
    // The system's quads are the `count` entries from `first` on, so nothing else may be added
    // between them. An empty system still leaves its record, with a count of 0.
    f.first = static_cast<std::uint32_t>(out.quads.size());
    f.count = static_cast<std::uint32_t>(system.particles().size());
    if (f.count == 0) return;
    const bool world = system.simulationSpace == SimulationSpace::World;
    // Needs record.matrix to be filled in already. Its inverse cancels it, so world-space
    // particles end up where they were once the matrix is applied.
    const glm::mat4 worldToObject = world ? glm::inverse(record.matrix) : glm::mat4(1.0f);
    // The length of the first column is the scale along x, used for the whole size. At scale 4 a
    // particle of size 2 is stored as 0.5; at scale 0 the size is kept, to avoid dividing by zero.
    const float objectScale = glm::length(glm::vec3(record.matrix[0]));
    const float sizeScale = world && objectScale > 0.0f ? 1.0f / objectScale : 1.0f;
    for (const Particle& p : system.particles()) {
        const glm::vec3 centre = world ? glm::vec3(worldToObject * glm::vec4(p.position, 1.0f)) : p.position;
        out.quads.push_back({centre, p.size * sizeScale, p.color});
    }
}

// `rect` is in the object's own space, `clip` in the canvas's. An object without a RectTransform
// draws nothing itself, but its children are still visited.
void Visit(Context& ctx, GameObject& object, RectTransform* rt, const Rect& rect, const glm::mat4& toCanvas,
           float alpha, bool clipped, Rect clip) {
    const UiParts* parts = rt ? &rt->parts() : nullptr;
    if (parts && parts->group && parts->group->enabled()) {
        // Must come before the group's own alpha is applied. With 0.5 from above and 0.8 here the
        // result is 0.4, or 0.8 when parent groups are ignored.
        if (parts->group->ignoreParentGroups()) alpha = 1.0f;
        alpha *= parts->group->alpha();
    }
    const MaskBase* mask = parts && parts->mask && parts->mask->enabled() ? parts->mask : nullptr;
    // Zero opacity stops only this object's records. The children are visited all the same,
    // because a group below may ignore its parents and be visible again.
    if (alpha > 0.0f && parts) {
        const Graphic* graphic = parts->graphic;
        // Null for any mask that is not a Mask, so only a Mask can hide its graphic; a hidden one
        // still clips the children.
        const auto* plainMask = dynamic_cast<const Mask*>(mask);
        const bool hiddenByMask = plainMask && !plainMask->showMaskGraphic();
        // A fresh record for each thing drawn: fields of another kind stay at their defaults.
        auto push = [&]() -> UiDrawRecord& {
            // The reference holds only until the next item is added. FillParticles can keep using
            // it because it adds to out.quads, not to out.items.
            UiDrawRecord& record = ctx.out.items.emplace_back();
            record.canvas = ctx.canvas;
            record.object = &object;
            record.matrix = ctx.canvasToWorld * toCanvas;
            record.rect = rect;
            record.clipped = clipped;
            record.clip = clip;
            return record;
        };
        if (graphic && graphic->enabled() && !hiddenByMask) {
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                FillImage(push(), *image, *rt, alpha);
            } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                FillText(push(), *text, alpha);
            }
        }
        if (parts->particles && parts->particles->isActiveAndEnabled())
            FillParticles(push(), *parts->particles, alpha, ctx.out);
    }
    if (mask) {
        // Set after the object's own records, so a mask clips its children and not itself. Nested
        // masks narrow the clip: 0 to 100 with 50 to 150 leaves 50 to 100. A rotated mask clips by
        // its bounds.
        const Rect own = Bounds(toCanvas, rect);
        clip = clipped ? Rect::Intersect(clip, own) : own;
        clipped = true;
    }
    for (size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = *object.GetChild(i);
        if (!child.activeSelf() || child.IsDestroyed()) continue;
        RectTransform* childRect = RectTransform::Of(child);
        // Each child is laid out against its parent's finished rectangle, and its local matrix is
        // read only afterwards, so that it includes any change the layout makes.
        const Rect childOwn = UiLayout::LayOutNode(childRect, rect);
        Visit(ctx, child, childRect, childOwn, toCanvas * child.transform().localMatrix(), alpha, clipped,
              clip);
    }
}

// Whether the object is part of an interface: it has a rectangle and it or an object above it holds an
// enabled canvas. Its particles are then drawn with the interface.
bool OnInterface(const GameObject& object) {
    if (!RectTransform::Of(object)) return false;
    // An object on the way up without a rectangle is passed over, just as Visit walks through such
    // objects on the way down.
    for (const GameObject* o = &object; o; o = o->parent()) {
        const RectTransform* rt = RectTransform::Of(*o);
        if (rt && rt->parts().canvas && rt->parts().canvas->isActiveAndEnabled()) return true;
    }
    return false;
}

// The scene's particles as quads in world space.
void CollectSceneParticles(const Scene& scene, UiDrawRecords& out) {
    for (const ParticleSystem* system : ParticleSystem::Enabled()) {
        const GameObject& object = system->gameObject();
        // Systems on an interface are left to Visit; taking them here as well would add their
        // quads twice.
        if (&object.scene() != &scene || system->particles().empty() || !system->isActiveAndEnabled() ||
            object.IsDestroyed() || OnInterface(object))
            continue;
        SceneParticlesRecord record;
        record.position = system->transform().position();
        record.layer = object.layer();
        record.sprite = system->sprite;
        record.first = static_cast<std::uint32_t>(out.quads.size());
        record.count = static_cast<std::uint32_t>(system->particles().size());
        // The reverse of FillParticles: the quads must end up in world space, so the locally
        // simulated particles are the ones converted. At scale 3 a size of 0.5 becomes 1.5.
        const bool local = system->simulationSpace == SimulationSpace::Local;
        const glm::mat4 model = local ? system->transform().localToWorldMatrix() : glm::mat4(1.0f);
        const float scale = local ? glm::length(glm::vec3(model[0])) : 1.0f;
        for (const Particle& p : system->particles()) {
            const glm::vec3 centre = local ? glm::vec3(model * glm::vec4(p.position, 1.0f)) : p.position;
            out.quads.push_back({centre, p.size * scale, p.color});
        }
        out.sceneParticles.push_back(record);
    }
}

}  // namespace

void UiDrawList::Collect(const Scene& scene, UiDrawRecords& out) {
    out.Clear();
    // Kept between calls to reuse its memory. All calls share it, so they must come one at a time.
    static std::vector<Canvas*> canvases;
    Canvas::RootCanvases(canvases);
    for (Canvas* canvas : canvases) {
        if (&canvas->scene() == &scene) Collect(*canvas, out);
    }
    CollectSceneParticles(scene, out);
}

// Adds to `out` without clearing it, so several canvases can be collected one after another.
void UiDrawList::Collect(Canvas& canvas, UiDrawRecords& out) {
    const Rect rect = UiLayout::LayOutCanvas(canvas);
    UiCanvasRecord record;
    record.space =
        canvas.renderMode() == CanvasRenderMode::WorldSpace ? UiCanvasSpace::World : UiCanvasSpace::Screen;
    record.sortingOrder = canvas.sortingOrder();
    record.canvasToWorld = canvas.CanvasToWorld();
    record.position = canvas.transform().position();
    record.layer = canvas.gameObject().layer();
    record.firstItem = static_cast<std::uint32_t>(out.items.size());
    const auto index = static_cast<std::uint32_t>(out.canvases.size());
    out.canvases.push_back(record);
    Context ctx{index, record.canvasToWorld, out};
    // The root's own space is canvas space, hence the identity matrix. The empty clip has no
    // meaning while `clipped` is false.
    Visit(ctx, canvas.gameObject(), canvas.rectTransform(), rect, glm::mat4(1.0f), 1.0f, false, Rect{});
    // The count is known only after the walk, and `record` was copied into the list, so the stored
    // one is updated: 5 items before and 12 after give 7.
    out.canvases[index].itemCount = static_cast<std::uint32_t>(out.items.size()) - record.firstItem;
}

}  // namespace engine
