/*
 * Fills an Animator from its JSON fields and registers that loader under the name "Animator". A
 * controller comes either by path, through the animator's static loader, or from an inline object
 * parsed on the spot.
 */
#include "engine/anim/AnimComponents.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
namespace {

void LoadAnimator(Animator& animator, const FieldReader& fields) {
    if (const nlohmann::json* controller = fields.Find("controller")) {
        if (controller->is_string()) {
            const std::string& path = controller->get_ref<const std::string&>();
            if (const AnimatorController* found = Animator::LoadController(path)) {
                animator.SetController(found);
            } else {
                fields.Error("controller", fmt::format("no animator controller '{}'", path));
            }
        } else if (controller->is_object()) {
            std::shared_ptr<const AnimatorController> made =
                AnimatorController::FromJson(*controller, fmt::format("{}: controller", fields.where()));
            // On null, FromJson has already logged its errors, so nothing is added here and the
            // animator keeps the controller it had.
            if (made) animator.SetController(std::move(made));
        } else {
            fields.Error("controller", "expected a controller object or its path");
        }
    }
    float speed = animator.speed();
    // Negative values pass the range check, but SetSpeed turns them into 0, so -5 loads as a
    // stopped animator.
    if (fields.GetInRange("speed", speed, -100.0f, 100.0f)) animator.SetSpeed(speed);
    bool unscaled = animator.unscaledTime();
    if (fields.Get("unscaledTime", unscaled)) animator.SetUnscaledTime(unscaled);
}

}  // namespace

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator", LoadAnimator);
}

}  // namespace engine
