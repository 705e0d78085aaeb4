#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/data/KeyValueStore.h"
#include "game/model/SaveKeys.h"

// The store the game writes to in tests: every write is passed on to `inner` after looking up the key's
// declaration, and a key written without one fails the test. A test seeds values, sound or damaged, on
// `inner` directly.
class DeclaredKeysStore : public engine::KeyValueStore {
public:
    explicit DeclaredKeysStore(engine::KeyValueStore& inner) : m_inner(inner) {}

    bool HasKey(std::string_view key) const override { return m_inner.HasKey(key); }
    std::optional<engine::ValueKind> KindOf(std::string_view key) const override {
        return m_inner.KindOf(key);
    }
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override {
        return m_inner.GetInt(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue) const override {
        return m_inner.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return m_inner.GetString(key, defaultValue);
    }

    void SetInt(std::string_view key, int32_t value) override {
        Expect(key, value);
        m_inner.SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        Expect(key, static_cast<double>(value));
        m_inner.SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        Expect(key, std::string(value));
        m_inner.SetString(key, value);
    }
    void DeleteKey(std::string_view key) override { m_inner.DeleteKey(key); }
    void DeleteAll() override { m_inner.DeleteAll(); }

protected:
    void BeginWrites() override { m_transaction.emplace(m_inner); }
    bool CommitWrites() override {
        const bool committed = m_transaction->Commit();
        m_transaction.reset();
        return committed;
    }
    void RollbackWrites() override { m_transaction.reset(); }

private:
    static void Expect(std::string_view key, engine::SaveValue value) {
        // Kinds are the declaration's too: a value of another kind would read back as the default.
        const SaveKey* declared = SaveKeys::Find(key);
        if (!declared) {
            ADD_FAILURE() << "the game wrote key \"" << key << "\", which has no declaration in SaveKeys";
        } else if (declared->Kind() != static_cast<engine::ValueKind>(value.index())) {
            ADD_FAILURE() << "the game wrote key \"" << key << "\" as another kind than its declaration's";
        }
    }

    engine::KeyValueStore& m_inner;
    std::optional<engine::KeyValueStore::Transaction> m_transaction;
};
