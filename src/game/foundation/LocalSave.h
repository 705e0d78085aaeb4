#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/KeyValueStore.h"
#include "game/foundation/EnumNames.h"

// The game's thin wrapper over the persistent key-value store. Every model setter writes through it
// at once; there is no caching and no batching. With no store installed, getters give their defaults
// and setters do nothing; that is logged once as an error until a store is installed.
class LocalSave {
public:
    // The caller keeps ownership; nullptr uninstalls.
    static void SetStore(engine::KeyValueStore* store);
    static engine::KeyValueStore* Store();

    static void DeleteAll();
    static bool HasKey(std::string_view key);

    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    // Stored as int; true only when the stored int is exactly 1.
    static bool GetBool(std::string_view key, bool defaultValue);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void SetBool(std::string_view key, bool value);

    // An enumeration value as key is its member's name: TaskType::BestScore is the key "BestScore".
    template <NamedEnum E>
    static int GetInt(E key, int defaultValue) {
        return GetInt(EnumName(key), defaultValue);
    }
    template <NamedEnum E>
    static void SetInt(E key, int value) {
        SetInt(EnumName(key), value);
    }

    // Money amounts, as whole-number text ("0" pattern): fractions are dropped on every write.
    static void SetDouble(std::string_view key, double value);
    // Progress counters, in the shortest text that reads back exactly.
    static void SetDoubleGeneral(std::string_view key, double value);
    // Time stamps and durations, as decimal text.
    static void SetInt64(std::string_view key, int64_t value);

    // Readers of the texts above. Text that does not parse gives the default and a warning naming the key.
    static double GetDouble(std::string_view key, double defaultValue);
    static double GetDoubleGeneral(std::string_view key, double defaultValue);
    static int64_t GetInt64(std::string_view key, int64_t defaultValue);
};
