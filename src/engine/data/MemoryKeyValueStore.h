#pragma once

#include <string>
#include <variant>

#include "engine/core/StringHash.h"
#include "engine/data/KeyValueStore.h"

namespace engine {

// A store that lives in memory only; for tests and tools. A transaction keeps a copy of the values from its
// start, which a rollback restores.
class MemoryKeyValueStore : public KeyValueStore {
public:
    bool HasKey(std::string_view key) const override;
    std::optional<ValueKind> KindOf(std::string_view key) const override;

    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    size_t Size() const { return m_values.size(); }

protected:
    void BeginWrites() override;
    void RollbackWrites() override;
    bool CommitWrites() override;

private:
    template <class T>
    T Get(std::string_view key, T defaultValue, ValueKind wanted) const;

    using Value = std::variant<int32_t, float, std::string>;
    // Hashed: a model starting reads hundreds of keys.
    using Values = StringMap<Value>;
    Values m_values;
    Values m_beforeTransaction;
};

}  // namespace engine
