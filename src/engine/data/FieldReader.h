#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"

namespace engine {

class GameObject;

// The "fields" object of one component in a template, with the place it came from for error messages.
// Every Get leaves `out` unchanged when the field is absent and returns false; a present field of the wrong
// type logs one error naming the place and the field, and also returns false.
class FieldReader {
public:
    // Object references are resolved after the whole tree exists: `deferred` collects them (nullptr runs them
    // at once) and paths are looked up from `root` ("" is the root itself).
    FieldReader(const nlohmann::json& fields, std::string where, GameObject* root = nullptr,
                std::vector<std::function<void()>>* deferred = nullptr);

    const nlohmann::json& json() const { return m_fields; }
    const std::string& where() const { return m_where; }
    bool Has(std::string_view key) const;
    const nlohmann::json* Find(std::string_view key) const;

    bool Get(std::string_view key, bool& out) const;
    bool Get(std::string_view key, int& out) const;
    bool Get(std::string_view key, float& out) const;
    bool Get(std::string_view key, double& out) const;
    bool Get(std::string_view key, std::string& out) const;
    bool Get(std::string_view key, glm::vec2& out) const;  // [x, y]
    bool Get(std::string_view key, glm::vec3& out) const;  // [x, y, z]
    bool Get(std::string_view key, glm::vec4& out) const;  // [x, y, z, w]
    bool Get(std::string_view key, Color& out) const;      // "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1
    bool Get(std::string_view key, std::vector<std::string>& out) const;
    bool Get(std::string_view key, std::vector<float>& out) const;

    // A number field with a sane range: a value outside [lo, hi] is clamped into it, with one warning per
    // place and field naming both (a damaged size or count must not hide the screen or stall a frame).
    bool GetInRange(std::string_view key, int& out, int lo, int hi) const;
    bool GetInRange(std::string_view key, float& out, float lo, float hi) const;
    bool GetInRange(std::string_view key, glm::vec2& out, float lo, float hi) const;  // each component

    // A string field naming another object of the same template by path from its root; `assign` receives the
    // object, or nullptr with a logged error when the path does not exist.
    void GetObject(std::string_view key, std::function<void(GameObject*)> assign) const;

    // Logs "<where>: <field>: <message>" as an error.
    void Error(std::string_view key, std::string_view message) const;

private:
    void WarnClamped(std::string_view key, double value, double lo, double hi, double used) const;

    const nlohmann::json& m_fields;
    std::string m_where;
    GameObject* m_root;
    std::vector<std::function<void()>>* m_deferred;
};

// "#RRGGBB" / "#RRGGBBAA" (the '#' optional) into a colour; false for anything else.
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace engine
