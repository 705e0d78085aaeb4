#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/motion/Tween.h"
#include "engine/motion/TweenRunner.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Tween factories on the process-wide runner. Each tween belongs to a target object: killing the object's
// tweens stops it, and it ends silently when the object is destroyed. Start values are read when the tween
// starts (after its delay), so a delayed tween begins where the object is by then.
class Tweens {
public:
    // Frame-system order of the runner: after LateUpdate, before physics.
    static constexpr int kSystemOrder = 100;

    static TweenRunner& Runner();
    // Makes the scene advance the runner once per frame.
    static void Install(Scene& scene);

    // Any value, read through `get` and written through `set`.
    static Tween& To(GameObject& target, std::function<float()> get, std::function<void(float)> set,
                     float end, float duration);
    static Tween& To(GameObject& target, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                     glm::vec2 end, float duration);
    static Tween& To(GameObject& target, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                     glm::vec3 end, float duration);
    static Tween& To(GameObject& target, std::function<Color()> get, std::function<void(Color)> set,
                     Color end, float duration);

    // Transform shortcuts; the tween belongs to the transform's object.
    static Tween& Move(Transform& transform, glm::vec3 end, float duration);  // world position
    static Tween& LocalMove(Transform& transform, glm::vec3 end, float duration);
    static Tween& LocalMoveX(Transform& transform, float end, float duration);
    static Tween& LocalMoveY(Transform& transform, float end, float duration);
    static Tween& LocalMoveZ(Transform& transform, float end, float duration);
    static Tween& Scale(Transform& transform, float end, float duration);  // local scale, all axes
    static Tween& Scale(Transform& transform, glm::vec3 end, float duration);
    // To a world / local orientation given as Euler angles, the short way round.
    static Tween& Rotate(Transform& transform, glm::vec3 endEuler, float duration);
    static Tween& LocalRotate(Transform& transform, glm::vec3 endEuler, float duration);
    // Turns by Euler angles on top of the local orientation at the start; whole turns count (1080 = 3 turns).
    static Tween& LocalRotateBy(Transform& transform, glm::vec3 eulerDelta, float duration);
    // World position along a Catmull-Rom curve from where the object is through `points` (10 samples per
    // piece, constant speed along the curve); `closed` returns to the start. Orientation is left alone.
    static Tween& Path(Transform& transform, std::vector<glm::vec3> points, float duration,
                       bool closed = false);

    static constexpr int kPathSamplesPerSegment = 10;

    static bool Kill(const TweenHandle& tween, bool complete = false) { return tween.Kill(complete); }
    static int Kill(GameObject& target, bool complete = false) { return Runner().Kill(target, complete); }
    static bool IsTweening(const GameObject& target) { return Runner().IsTweening(target); }

    // While held, tweens that loop forever stay at their start value (for players who want less motion);
    // they go on from there once released. Every other tween runs as usual.
    static void SetEndlessHeld(bool held);
    static bool endlessHeld();
};

}  // namespace engine
