#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class ValueKind { Int = 0, Float = 1, String = 2 };

// A flat store of int, float and string values by key. Every set outside a transaction is durable when it
// returns (for the SQLite store: committed); inside one, the writes become durable together at its commit.
// A getter whose key holds another kind of value returns its default and logs a warning naming the key.
class KeyValueStore {
public:
    // Groups writes so that they are stored together or not at all: begins on construction, commits on
    // Commit() and rolls back when it leaves scope without one. A scope inside another joins it: its
    // Commit() leaves the decision to the outermost one, and leaving without one rolls the whole group back.
    class Transaction {
    public:
        explicit Transaction(KeyValueStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // True when the writes are durable (or, for a joined scope, handed to the outer one). False when
        // they are not: the store failed (it keeps them and tries again at its next write) or the group
        // was rolled back.
        bool Commit();

    private:
        KeyValueStore& m_store;
        bool m_open = true;
    };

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

    // Moves pending journal pages into the main file now, on the calling thread. No-op in memory.
    virtual void Checkpoint() {}
    // The same without waiting for it (focus loss, quit): a store with a checkpoint thread hands it over.
    // What was committed is as safe either way; this only brings the main file up to date sooner.
    virtual void RequestCheckpoint() { Checkpoint(); }

    bool InTransaction() const { return m_depth > 0; }

protected:
    // The outermost transaction's steps. The default store writes through, so they do nothing.
    virtual void BeginWrites() {}
    virtual bool CommitWrites() { return true; }
    virtual void RollbackWrites() {}

    // Logs the warning for a getter that found a value of another kind.
    static void WarnWrongKind(std::string_view key, ValueKind wanted, ValueKind stored);

private:
    int m_depth = 0;
    bool m_rollbackOnly = false;
};

const char* ValueKindName(ValueKind kind);

}  // namespace engine
