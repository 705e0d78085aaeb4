/*
 * Reads typed values out of one JSON object. The Get overloads look the key up through Find, check
 * the JSON type and write the result only after the whole value has passed, so a failed read
 * leaves the caller's default in place. GetInRange builds on Get and clamps afterwards, while
 * GetObject reads a path and turns it into an object, at once or later. The JSON is held by
 * reference, so it must outlive the reader.
 */
#include "engine/data/FieldReader.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <set>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Fills a local result first, so an error at the third item does not leave the caller's vector
// half written. Whole numbers are accepted as well as fractions; too few or too many items are an
// error.
template <class Vec, int N>
bool ReadVector(const FieldReader& reader, std::string_view key, Vec& out) {
    const nlohmann::json* value = reader.Find(key);
    if (value == nullptr) return false;
    if (!value->is_array() || value->size() != N) {
        reader.Error(key, fmt::format("expected an array of {} numbers", N));
        return false;
    }
    Vec result{};
    for (int i = 0; i < N; ++i) {
        const auto& item = (*value)[static_cast<std::size_t>(i)];
        if (!item.is_number()) {
            reader.Error(key, fmt::format("expected an array of {} numbers", N));
            return false;
        }
        result[i] = item.get<float>();
    }
    out = result;
    return true;
}

bool ParseHexByte(std::string_view text, float& out) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops at the first character that is not a hex digit, so the end check is what
    // rejects "1G"; "G1" already fails with an error code.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = static_cast<float>(value) / 255.0f;
    return true;
}

}  // namespace

bool ParseHexColor(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 1, so six digits give an opaque colour: "#FFC93C" becomes 255/255, 201/255
    // and 60/255, about 1, 0.79 and 0.24.
    Color color{0, 0, 0, 1};
    if (!ParseHexByte(text.substr(0, 2), color.r) || !ParseHexByte(text.substr(2, 2), color.g) ||
        !ParseHexByte(text.substr(4, 2), color.b)) {
        return false;
    }
    if (text.size() == 8 && !ParseHexByte(text.substr(6, 2), color.a)) return false;
    out = color;
    return true;
}

FieldReader::FieldReader(const nlohmann::json& fields, std::string where, GameObject* root,
                         std::vector<std::function<void()>>* deferred)
    : m_fields(fields), m_where(std::move(where)), m_root(root), m_deferred(deferred) {}

// Fields that are not a JSON object act as if empty, with no error. A key holding null is still
// found, so a typed Get then reports the wrong type.
const nlohmann::json* FieldReader::Find(std::string_view key) const {
    if (!m_fields.is_object()) return nullptr;
    auto found = m_fields.find(key);
    return found == m_fields.end() ? nullptr : &*found;
}

bool FieldReader::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

void FieldReader::Error(std::string_view key, std::string_view message) const {
    Log::Error(fmt::format("{}: {}: {}", m_where, key, message));
}

void FieldReader::WarnClamped(std::string_view key, double value, double lo, double hi, double used) const {
    // Once per place and field: a pooled template is instantiated again and again.
    static std::mutex mutex;
    static std::set<std::string, std::less<>> warned;
    // The line break keeps place and field apart, so "ab" with "c" and "a" with "bc" get different
    // ids.
    const std::string id = fmt::format("{}\n{}", m_where, key);
    {
        std::lock_guard lock(mutex);
        // insert reports false for an id already present, so repeats stop here. The set lasts as
        // long as the program.
        if (!warned.insert(id).second) return;
    }
    Log::Warning(
        fmt::format("{}: {}: {} is outside {} .. {}; {} is used", m_where, key, value, lo, hi, used));
}

// lo must not be above hi, as std::clamp requires. True means the field was present and readable,
// even when clamped: 500 with a range of 1 to 64 stores 64, asks for a warning and returns true.
bool FieldReader::GetInRange(std::string_view key, int& out, int lo, int hi) const {
    int value = out;
    if (!Get(key, value)) return false;
    out = std::clamp(value, lo, hi);
    if (out != value) WarnClamped(key, value, lo, hi, out);
    return true;
}

bool FieldReader::GetInRange(std::string_view key, float& out, float lo, float hi) const {
    float value = out;
    if (!Get(key, value)) return false;
    // NaN never reaches here (JSON has none); infinities clamp like any other value.
    out = std::clamp(value, lo, hi);
    if (out != value) WarnClamped(key, value, lo, hi, out);
    return true;
}

bool FieldReader::GetInRange(std::string_view key, glm::vec2& out, float lo, float hi) const {
    glm::vec2 value = out;
    if (!Get(key, value)) return false;
    out = glm::clamp(value, glm::vec2(lo), glm::vec2(hi));
    for (int i = 0; i < 2; ++i) {
        if (out[i] != value[i]) WarnClamped(key, value[i], lo, hi, out[i]);
    }
    return true;
}

bool FieldReader::Get(std::string_view key, bool& out) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return false;
    if (!value->is_boolean()) {
        Error(key, "expected true or false");
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool FieldReader::Get(std::string_view key, int& out) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return false;
    // A number written with a decimal point, such as 3.0, is stored by the JSON library as
    // floating point and is refused here.
    if (!value->is_number_integer()) {
        Error(key, "expected a whole number");
        return false;
    }
    out = value->get<int>();
    return true;
}

bool FieldReader::Get(std::string_view key, float& out) const {
    double wide = out;
    if (!Get(key, wide)) return false;
    out = static_cast<float>(wide);
    return true;
}

bool FieldReader::Get(std::string_view key, double& out) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return false;
    if (!value->is_number()) {
        Error(key, "expected a number");
        return false;
    }
    out = value->get<double>();
    return true;
}

bool FieldReader::Get(std::string_view key, std::string& out) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return false;
    if (!value->is_string()) {
        Error(key, "expected a text");
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool FieldReader::Get(std::string_view key, glm::vec2& out) const {
    return ReadVector<glm::vec2, 2>(*this, key, out);
}
bool FieldReader::Get(std::string_view key, glm::vec3& out) const {
    return ReadVector<glm::vec3, 3>(*this, key, out);
}
bool FieldReader::Get(std::string_view key, glm::vec4& out) const {
    return ReadVector<glm::vec4, 4>(*this, key, out);
}

bool FieldReader::Get(std::string_view key, Color& out) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return false;
    // Text and array are both allowed. Any other type falls through to ReadVector, which logs the
    // error itself, so nothing is reported twice.
    if (value->is_string()) {
        if (ParseHexColor(value->get<std::string>(), out)) return true;
        Error(key, "expected a colour such as \"#FFC93C\"");
        return false;
    }
    glm::vec4 channels{};
    if (!ReadVector<glm::vec4, 4>(*this, key, channels)) return false;
    out = Color{channels.x, channels.y, channels.z, channels.w};
    return true;
}

bool FieldReader::Get(std::string_view key, std::vector<std::string>& out) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return false;
    std::vector<std::string> result;
    if (value->is_array()) {
        for (const auto& item : *value) {
            if (!item.is_string()) break;
            result.push_back(item.get<std::string>());
        }
        // The loop stops at the first item of the wrong type, so a shorter result means failure.
        // An empty array passes and empties the caller's list.
        if (result.size() == value->size()) {
            out = std::move(result);
            return true;
        }
    }
    Error(key, "expected an array of texts");
    return false;
}

bool FieldReader::Get(std::string_view key, std::vector<float>& out) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return false;
    std::vector<float> result;
    if (value->is_array()) {
        for (const auto& item : *value) {
            if (!item.is_number()) break;
            result.push_back(item.get<float>());
        }
        if (result.size() == value->size()) {
            out = std::move(result);
            return true;
        }
    }
    Error(key, "expected an array of numbers");
    return false;
}

// An absent field, or one that is not text, never calls assign; a path that leads nowhere calls it
// with nullptr, so assign must accept that.
void FieldReader::GetObject(std::string_view key, std::function<void(GameObject*)> assign) const {
    std::string path;
    if (!Get(key, path)) return;
    // Captures copies because the reader may be gone when a deferred lookup runs; root is a plain
    // pointer and must still be alive then.
    auto resolve = [root = m_root, path, assign = std::move(assign), where = m_where, k = std::string(key)] {
        GameObject* found = nullptr;
        if (root != nullptr) found = path.empty() ? root : root->Find(path);
        if (found == nullptr) Log::Error(fmt::format("{}: {}: no object at \"{}\"", where, k, path));
        assign(found);
    };
    if (m_deferred != nullptr) {
        m_deferred->push_back(std::move(resolve));
    } else {
        resolve();
    }
}

}  // namespace engine
