#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class GameObject;

// What a curve drives on its object: one component of the local position, local Euler angles (degrees) or
// local scale, or the active flag (on when the value is 0.5 or more).
enum class ClipProperty {
    PositionX,
    PositionY,
    PositionZ,
    EulerX,
    EulerY,
    EulerZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Active,
};

// "localPosition.x", "localEulerAngles.y", "localScale.z", "active", ...; false for anything else.
bool ParseClipProperty(std::string_view text, ClipProperty& out);

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

// Keyframes in time order. Linear between keys, or held until the next key when stepped; before the first
// key and after the last one the nearest key's value holds.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time here.
    explicit AnimationCurve(std::vector<Keyframe> keys, bool stepped = false);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return m_keys; }
    bool stepped() const { return m_stepped; }
    float endTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

private:
    std::vector<Keyframe> m_keys;
    bool m_stepped = false;
};

// Euler angles of animated objects as they were before any clip turned them, by object path. A clip that
// animates only some Euler axes takes the others from here: decomposing the current rotation again could
// give an equivalent but different triple and make the object jump.
using EulerBase = std::map<std::string, glm::vec3, std::less<>>;

// Keyframed values on an object tree: curves bound to objects by path from the animated root ("" is the
// root itself). Active curves always step.
class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    // The explicit length, else the time of the last key of any curve.
    float length() const;
    void SetLength(float seconds) { m_length = seconds; }
    void AddCurve(std::string path, ClipProperty property, AnimationCurve curve);
    bool empty() const { return m_bindings.empty(); }

    // Writes every curve's value at `time` (clamped to 0..length by the caller). `onMissing` hears each path
    // that names no object.
    void Sample(GameObject& root, float time, EulerBase& eulerBase,
                const std::function<void(const std::string&)>& onMissing = {}) const;

private:
    struct Binding {
        std::string path;
        std::vector<std::pair<ClipProperty, AnimationCurve>> curves;
    };

    std::string m_name;
    float m_length = -1.0f;  // below 0: from the keys
    std::vector<Binding> m_bindings;
};

}  // namespace engine
