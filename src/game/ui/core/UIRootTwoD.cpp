/*
 * Holds the one interface root and maps each window type to the canvas object that hosts it.
 * Register lets a template wire the four canvas pointers, Awake claims the shared instance, and
 * SortWindow asks CanvasOf for the target before it moves a window there.
 */
#include "game/ui/core/UIRootTwoD.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldReader.h"

// Only the root in charge clears the pointer, so freeing a rejected second root leaves the first
// one reachable.
UIRootTwoD::~UIRootTwoD() {
    if (s_instance == this) s_instance = nullptr;
}

void UIRootTwoD::Awake() {
    UIRootTwoD* current = Instance();
    if (current != nullptr && current != this) {
        scene().Destroy(gameObject());
        engine::Log::Error(" UIRoot2D Already Awaked !!! ");
        return;
    }
    // The game has one scene that is never unloaded, so the root survives "scene loads" by itself.
    s_instance = this;
}

engine::GameObject* UIRootTwoD::CanvasOf(WindowType winType) const {
    switch (winType) {
        case WindowType::Normal:
            return normalCanvas;
        case WindowType::Modal:
            return modalCanvas;
        case WindowType::Tips:
            return tipCanvas;
        case WindowType::System:
            return systemCanvas;
    }
    // Reached by a number outside 0 to 3, which WindowInfo accepts from a template; SortWindow
    // then moves nothing.
    return nullptr;
}

void UIRootTwoD::SortWindow(engine::Transform& winTransform, WindowType winType) const {
    if (engine::GameObject* canvas = CanvasOf(winType)) winTransform.gameObject().Reparent(canvas);
}

void UIRootTwoD::Register(engine::ComponentRegistry& registry) {
    registry.Register<UIRootTwoD>("UIRootTwoD", [](UIRootTwoD& root, const engine::FieldReader& fields) {
        auto wire = [&fields](const char* key, engine::GameObject*& slot) {
            // An absent key leaves the slot untouched. The callback writes straight into the
            // root's member, so the root must still exist when it runs.
            if (fields.Has(key))
                fields.GetObject(key, [&slot](engine::GameObject* object) { slot = object; });
        };
        wire("normalCanvas", root.normalCanvas);
        wire("modalCanvas", root.modalCanvas);
        wire("tipCanvas", root.tipCanvas);
        wire("systemCanvas", root.systemCanvas);
    });
}
