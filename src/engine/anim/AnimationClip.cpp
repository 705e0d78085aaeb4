/*
 * Stores keyframed curves and writes their values at a given time onto a tree of objects. Curves
 * are grouped by object path, so sampling looks an object up once, gathers the values of its
 * curves and then writes position, scale and rotation together. Components without a curve keep
 * their current value, except for Euler angles, whose missing axes come from a base the caller
 * keeps between calls. Sampling does not change the clip, so one clip can serve several trees if
 * each has its own base.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

struct PropertyName {
    std::string_view text;
    ClipProperty property;
};

constexpr std::array<PropertyName, 10> kPropertyNames{{
    {"localPosition.x", ClipProperty::PositionX},
    {"localPosition.y", ClipProperty::PositionY},
    {"localPosition.z", ClipProperty::PositionZ},
    {"localEulerAngles.x", ClipProperty::EulerX},
    {"localEulerAngles.y", ClipProperty::EulerY},
    {"localEulerAngles.z", ClipProperty::EulerZ},
    {"localScale.x", ClipProperty::ScaleX},
    {"localScale.y", ClipProperty::ScaleY},
    {"localScale.z", ClipProperty::ScaleZ},
    {"active", ClipProperty::Active},
}};

}  // namespace

// Matches the whole text, including case; `out` is left untouched when nothing matches.
bool ParseClipProperty(std::string_view text, ClipProperty& out) {
    for (const PropertyName& entry : kPropertyNames) {
        if (entry.text == text) {
            out = entry.property;
            return true;
        }
    }
    return false;
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, bool stepped)
    : m_keys(std::move(keys)), m_stepped(stepped) {
    // Evaluation searches by bisection and needs this order. The stable sort keeps keys with equal
    // times in the order given, which decides the values before and after a jump.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// The first two range checks leave only times strictly between the first and last key, so the
// search below has a key on both sides. An empty curve gives 0.
float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // Finds the first key later than `time`. If two inner keys share time 1 with values 5 and 9,
    // evaluating at 1 takes the second as the left key and gives 9.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (m_stepped) return a.value;
    const float span = b.time - a.time;
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    // Between keys (0, 10) and (2, 20), time 0.5 gives t = 0.25 and the value 12.5; a stepped
    // curve has already returned 10.
    return a.value * (1.0f - t) + b.value * t;
}

float AnimationClip::length() const {
    // An explicit length of 0 counts too; only a negative one falls back to the keys. The fallback
    // walks the curves on each call.
    if (m_length >= 0.0f) return m_length;
    float end = 0.0f;
    for (const Binding& binding : m_bindings) {
        for (const auto& [property, curve] : binding.curves)
            end = std::max(end, curve.endTime());
    }
    return end;
}

void AnimationClip::AddCurve(std::string path, ClipProperty property, AnimationCurve curve) {
    // Interpolating a flag would switch it early: from 0 at time 0 to 1 at time 1 it would pass
    // 0.5 halfway. Stepped, it turns on at 1.
    if (property == ClipProperty::Active && !curve.stepped()) {
        std::vector<Keyframe> keys = curve.keys();
        curve = AnimationCurve(std::move(keys), true);
    }
    // Curves for the same path share one binding, so that their components are written together. A
    // second curve for the same property does not replace the first; it is sampled later and its
    // value wins.
    auto it =
        std::find_if(m_bindings.begin(), m_bindings.end(), [&](const Binding& b) { return b.path == path; });
    if (it == m_bindings.end()) {
        m_bindings.push_back(Binding{std::move(path), {}});
        it = m_bindings.end() - 1;
    }
    it->curves.emplace_back(property, std::move(curve));
}

void AnimationClip::Sample(GameObject& root, float time, EulerBase& eulerBase,
                           const std::function<void(const std::string&)>& onMissing) const {
    for (const Binding& binding : m_bindings) {
        GameObject* object = root.Find(binding.path);
        // A missing object skips just its own curves; the rest of the clip still plays.
        if (object == nullptr) {
            if (onMissing) onMissing(binding.path);
            continue;
        }
        Transform& t = object->transform();
        // Start from the current values, so axes without a curve are written back unchanged.
        glm::vec3 position = t.localPosition();
        glm::vec3 scale = t.localScale();
        glm::vec3 euler(0.0f);
        bool movePosition = false, moveScale = false, turn = false;
        for (const auto& [property, curve] : binding.curves) {
            const float value = curve.Evaluate(time);
            switch (property) {
                case ClipProperty::PositionX:
                case ClipProperty::PositionY:
                case ClipProperty::PositionZ:
                    // The offset from the X entry is the vector index, for example 2 for
                    // PositionZ. This relies on X, Y and Z following one another in the enum, as
                    // do the Euler and scale cases.
                    position[static_cast<int>(property) - static_cast<int>(ClipProperty::PositionX)] = value;
                    movePosition = true;
                    break;
                case ClipProperty::EulerX:
                case ClipProperty::EulerY:
                case ClipProperty::EulerZ: {
                    // The base is fetched once per object and sample, at the first Euler curve. It
                    // is stored only if the path has none yet, so later samples start from the
                    // angles before the first turn and not from animated ones.
                    if (!turn) {
                        auto base = eulerBase.find(binding.path);
                        if (base == eulerBase.end())
                            base = eulerBase.emplace(binding.path, t.localEulerAngles()).first;
                        euler = base->second;
                        turn = true;
                    }
                    euler[static_cast<int>(property) - static_cast<int>(ClipProperty::EulerX)] = value;
                    break;
                }
                case ClipProperty::ScaleX:
                case ClipProperty::ScaleY:
                case ClipProperty::ScaleZ:
                    scale[static_cast<int>(property) - static_cast<int>(ClipProperty::ScaleX)] = value;
                    moveScale = true;
                    break;
                case ClipProperty::Active:
                    object->SetActive(value >= 0.5f);
                    break;
            }
        }
        // Written after the loop, once the values are complete, and only for what had a curve; a
        // clip that only scales leaves position and rotation to others.
        if (movePosition) t.SetLocalPosition(position);
        if (moveScale) t.SetLocalScale(scale);
        if (turn) t.SetLocalEulerAngles(euler);
    }
}

}  // namespace engine
