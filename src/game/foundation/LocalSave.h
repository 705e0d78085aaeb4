#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/KeyValueStore.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/SaveKey.h"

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
    static int64_t GetInt64(std::string_view key, int64_t defaultValue);

    // Reads through the key's declaration: an absent key gives its default, and a value its declaration
    // refuses (SaveKey::Check) reads as its repair (an int held in range, an amount held at the largest) or
    // the default, with a warning naming the key (once per key), so a damaged save keeps what progress it
    // can.
    static int ReadInt(const SaveKey& declared, std::string_view key);
    static bool ReadBool(const SaveKey& declared, std::string_view key);
    static float ReadFloat(const SaveKey& declared, std::string_view key);
    // Amounts and counters; the default is 0.
    static double ReadAmount(const SaveKey& declared, std::string_view key);
    // A time stamp; 0 = never (also for one before any time of this game). One later than `now` plus the
    // key's lead (a clock that was ahead) reads as `now` (or never, as the key declares), with a warning, and
    // is stored so.
    static int64_t ReadStamp(const SaveKey& declared, std::string_view key, int64_t now);
    // A text; nullopt when absent or damaged (the owner knows the default).
    static std::optional<std::string> ReadText(const SaveKey& declared, std::string_view key);

    // The stamp rule of ReadStamp for a time the owner has read from another form (the sign-in's date).
    static int64_t TrustedStamp(std::string_view key, int64_t stamp, int64_t now, int64_t lead);

    // Logs a warning about a stored value once per key until the next store is installed.
    static void WarnOnce(std::string_view key, std::string_view message);
};
