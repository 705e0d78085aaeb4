/*
 * Builds tweens for values, transforms and paths and hands them to one process-wide runner. Each
 * factory wraps a getter and setter, or a Transform, in a TweenDriver and adds it under the owning
 * object. No start value is read at that moment: the tween calls Begin once after its delay to
 * capture it, then Apply with an eased progress as it advances. The drivers and lambdas hold plain
 * references to the Transform, which relies on the tween checking that its target is alive before
 * it touches the driver.
 */
#include "engine/motion/Tweens.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/motion/CatmullRom.h"
#include "engine/motion/Polyline.h"

namespace engine {
namespace {

template <class T>
T Mix(const T& a, const T& b, float t) {
    // This form lands exactly on `a` at 0 and on `b` at 1.
    return a * (1.0f - t) + b * t;
}

// Color is mixed channel by channel instead of through the template. Progress beyond 0 to 1 is not
// clamped, so an overshooting ease can give channels outside the range of the two ends.
Color Mix(const Color& a, const Color& b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

template <class T>
class ValueDriver : public TweenDriver {
public:
    ValueDriver(std::function<T()> get, std::function<void(T)> set, T end)
        : m_get(std::move(get)), m_set(std::move(set)), m_end(end) {}
    // Loops reuse this one reading, so a restarted loop jumps back to the first start value, not
    // to where the setter left it.
    void Begin() override { m_start = m_get(); }
    void Apply(float progress) override { m_set(Mix(m_start, m_end, progress)); }

private:
    std::function<T()> m_get;
    std::function<void(T)> m_set;
    T m_start{};
    T m_end;
};

class RotateDriver : public TweenDriver {
public:
    RotateDriver(Transform& transform, glm::quat end, bool local)
        : m_transform(transform), m_end(end), m_local(local) {}
    void Begin() override { m_start = m_local ? m_transform.localRotation() : m_transform.rotation(); }
    void Apply(float progress) override {
        // slerp takes the shorter arc, so a turn from 0 to 350 degrees about one axis goes 10
        // degrees backwards.
        const glm::quat q = glm::slerp(m_start, m_end, progress);
        if (m_local) {
            m_transform.SetLocalRotation(q);
        } else {
            m_transform.SetRotation(q);
        }
    }

private:
    Transform& m_transform;
    glm::quat m_start{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat m_end;
    bool m_local;
};

class RotateByDriver : public TweenDriver {
public:
    RotateByDriver(Transform& transform, glm::vec3 delta) : m_transform(transform), m_delta(delta) {}
    void Begin() override { m_start = m_transform.localRotation(); }
    void Apply(float progress) override {
        // Scaling the angles before the conversion keeps whole turns: 1080 degrees at progress 0.5
        // is 540, one and a half turns, while a quaternion of the full 1080 would equal no turn at
        // all. Multiplying on the right applies the turn in the axes of the start orientation.
        m_transform.SetLocalRotation(m_start * Transform::QuatFromEuler(m_delta * progress));
    }

private:
    Transform& m_transform;
    glm::quat m_start{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_delta;
};

class PathDriver : public TweenDriver {
public:
    PathDriver(Transform& transform, std::vector<glm::vec3> points, bool closed)
        : m_transform(transform), m_points(std::move(points)), m_closed(closed) {}
    // The curve has to wait for the delay to pass, because its first point is the position at that
    // time. The raw points are needed just once and are dropped after sampling.
    void Begin() override {
        std::vector<glm::vec3> through;
        through.reserve(m_points.size() + 1);
        through.push_back(m_transform.position());
        for (const glm::vec3& p : m_points) {
            // A first point on the start would make a piece of zero length.
            if (p != through.back()) through.push_back(p);
        }
        m_line.Assign(SampleCatmullRom(through, Tweens::kPathSamplesPerSegment, m_closed));
        m_points.clear();
    }
    void Apply(float progress) override {
        // Progress measures distance, not points: a quarter of the way along a line of length 8 is
        // 2 units, however the points are spaced.
        m_transform.SetPosition(m_line.PointAt(progress * m_line.length()));
    }

private:
    Transform& m_transform;
    std::vector<glm::vec3> m_points;
    bool m_closed;
    Polyline m_line;
};

template <class T>
Tween& AddValue(GameObject& target, std::function<T()> get, std::function<void(T)> set, T end,
                float duration) {
    return Tweens::Runner().Add(target, std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), end),
                                duration);
}

Tween& LocalMoveAxis(Transform& t, int axis, float end, float duration) {
    return AddValue<float>(
        t.gameObject(), [&t, axis] { return t.localPosition()[axis]; },
        [&t, axis](float v) {
            // Re-reading the position on each write keeps the other two axes as they are now, so X
            // and Y tweens can run on one object together.
            glm::vec3 p = t.localPosition();
            p[axis] = v;
            t.SetLocalPosition(p);
        },
        end, duration);
}

}  // namespace

TweenRunner& Tweens::Runner() {
    static TweenRunner runner;
    return runner;
}

void Tweens::Install(Scene& scene) {
    scene.AddSystem(&Runner(), kSystemOrder);
}

Tween& Tweens::To(GameObject& target, std::function<float()> get, std::function<void(float)> set, float end,
                  float duration) {
    return AddValue<float>(target, std::move(get), std::move(set), end, duration);
}

Tween& Tweens::To(GameObject& target, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                  glm::vec2 end, float duration) {
    return AddValue<glm::vec2>(target, std::move(get), std::move(set), end, duration);
}

Tween& Tweens::To(GameObject& target, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                  glm::vec3 end, float duration) {
    return AddValue<glm::vec3>(target, std::move(get), std::move(set), end, duration);
}

Tween& Tweens::To(GameObject& target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                  float duration) {
    return AddValue<Color>(target, std::move(get), std::move(set), end, duration);
}

Tween& Tweens::Move(Transform& t, glm::vec3 end, float duration) {
    return AddValue<glm::vec3>(
        t.gameObject(), [&t] { return t.position(); }, [&t](glm::vec3 v) { t.SetPosition(v); }, end,
        duration);
}

Tween& Tweens::LocalMove(Transform& t, glm::vec3 end, float duration) {
    return AddValue<glm::vec3>(
        t.gameObject(), [&t] { return t.localPosition(); }, [&t](glm::vec3 v) { t.SetLocalPosition(v); }, end,
        duration);
}

Tween& Tweens::LocalMoveX(Transform& t, float end, float duration) {
    return LocalMoveAxis(t, 0, end, duration);
}

Tween& Tweens::LocalMoveY(Transform& t, float end, float duration) {
    return LocalMoveAxis(t, 1, end, duration);
}

Tween& Tweens::LocalMoveZ(Transform& t, float end, float duration) {
    return LocalMoveAxis(t, 2, end, duration);
}

Tween& Tweens::Scale(Transform& t, float end, float duration) {
    return Scale(t, glm::vec3(end), duration);
}

Tween& Tweens::Scale(Transform& t, glm::vec3 end, float duration) {
    return AddValue<glm::vec3>(
        t.gameObject(), [&t] { return t.localScale(); }, [&t](glm::vec3 v) { t.SetLocalScale(v); }, end,
        duration);
}

// The angles become a quaternion at once, so a full turn of 360 degrees is lost here;
// LocalRotateBy keeps it.
Tween& Tweens::Rotate(Transform& t, glm::vec3 endEuler, float duration) {
    return Runner().Add(t.gameObject(),
                        std::make_unique<RotateDriver>(t, Transform::QuatFromEuler(endEuler), false),
                        duration);
}

Tween& Tweens::LocalRotate(Transform& t, glm::vec3 endEuler, float duration) {
    return Runner().Add(t.gameObject(),
                        std::make_unique<RotateDriver>(t, Transform::QuatFromEuler(endEuler), true),
                        duration);
}

Tween& Tweens::LocalRotateBy(Transform& t, glm::vec3 eulerDelta, float duration) {
    return Runner().Add(t.gameObject(), std::make_unique<RotateByDriver>(t, eulerDelta), duration);
}

Tween& Tweens::Path(Transform& t, std::vector<glm::vec3> points, float duration, bool closed) {
    return Runner().Add(t.gameObject(), std::make_unique<PathDriver>(t, std::move(points), closed), duration);
}

namespace {
// One function-local static holds the flag for both setter and getter. Tween::Advance asks for it
// whenever it steps a started endless tween, so a change reaches tweens that are already running.
bool& EndlessHeld() {
    static bool held = false;
    return held;
}
}  // namespace

void Tweens::SetEndlessHeld(bool held) {
    EndlessHeld() = held;
}

bool Tweens::endlessHeld() {
    return EndlessHeld();
}

}  // namespace engine
