#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class ValueKind { Int = 0, Float = 1, String = 2 };

// A flat store of int, float and string values by key. Every set is durable when it returns
// (for the SQLite store: committed). A getter whose key holds another kind of value returns its
// default and logs a warning naming the key.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::optional<ValueKind> KindOf(std::string_view key) const = 0;

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Moves pending journal pages into the main file now (focus loss, quit). No-op in memory.
    virtual void Checkpoint() {}

protected:
    // Logs the warning for a getter that found a value of another kind.
    static void WarnWrongKind(std::string_view key, ValueKind wanted, ValueKind stored);
};

const char* ValueKindName(ValueKind kind);

}  // namespace engine
