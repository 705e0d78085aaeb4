#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/KeyValueStore.h"
#include "game/foundation/EnumNames.h"

// The game's thin wrapper over the persistent key-value store. Every model setter writes through it
// at once; there is no caching. A game step that changes several values holds a Step, so that they reach the
// file together. With no store installed, getters give their defaults and setters do nothing; that is logged
// once as an error until a store is installed.
class LocalSave {
public:
    // One game step (a purchase, a claim, the save step): every write made while it lives is stored in one
    // transaction when it ends, so a process killed in the middle leaves all of them or none. A step inside
    // another joins it. Only a step left by an exception is rolled back.
    class Step {
    public:
        Step();
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        std::optional<engine::KeyValueStore::Transaction> m_transaction;
        int m_exceptionsAtStart;
    };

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
    // Amounts and counters are never negative and always finite: any other number reads as the default too.
    static double GetDouble(std::string_view key, double defaultValue);
    static double GetDoubleGeneral(std::string_view key, double defaultValue);
    static int64_t GetInt64(std::string_view key, int64_t defaultValue);

    // A level or count: a stored int outside [low, high] is held at the nearer end, with a warning naming
    // the key (once per key), so a damaged save keeps what progress it can.
    static int GetIntClamped(std::string_view key, int defaultValue, int low, int high);

    // The earliest time stamp a save of this game can hold (2020-01-01 UTC).
    static constexpr int64_t kEarliestStamp = 1'577'836'800;
    // How far after now a departure stamp may lie: a clock set back by a day or so. Further is garbage.
    static constexpr int64_t kStampLead = 2LL * 24 * 3600;
    // A time stamp (seconds since 1970) that must lie between kEarliestStamp and `latest`; 0 = never. Any
    // other value (a clock that was wrong, an edited save) reads as 0, with a warning naming the key.
    static int64_t GetStamp(std::string_view key, int64_t latest);

    // Logs a warning about a stored value once per key until the next store is installed.
    static void WarnOnce(std::string_view key, std::string_view message);
};
