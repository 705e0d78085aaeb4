/*
 * Keeps typed values in a map of variants. Getters go through one template that checks the stored
 * alternative, and setters replace value and kind together. The base class's transaction scopes
 * drive the three write hooks, which copy the whole map at the start and either drop the copy or
 * put it back.
 */
#include "engine/data/MemoryKeyValueStore.h"

namespace engine {

bool MemoryKeyValueStore::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

std::optional<ValueKind> MemoryKeyValueStore::KindOf(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    // The variant's order, int32_t, float, string, has to match ValueKind's 0, 1, 2; changing one
    // alone would report wrong kinds.
    return static_cast<ValueKind>(it->second.index());
}

template <class T>
T MemoryKeyValueStore::Get(std::string_view key, T defaultValue, ValueKind wanted) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    // There is no conversion between kinds: an int 5 read as a float gives the default and a
    // warning.
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    WarnWrongKind(key, wanted, static_cast<ValueKind>(it->second.index()));
    return defaultValue;
}

int32_t MemoryKeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return Get<int32_t>(key, defaultValue, ValueKind::Int);
}

float MemoryKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue, ValueKind::Float);
}

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue), ValueKind::String);
}

void MemoryKeyValueStore::SetInt(std::string_view key, int32_t value) {
    m_values.insert_or_assign(std::string(key), value);
}

void MemoryKeyValueStore::SetFloat(std::string_view key, float value) {
    m_values.insert_or_assign(std::string(key), value);
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    m_values.insert_or_assign(std::string(key), std::string(value));
}

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it != m_values.end()) m_values.erase(it);
}

void MemoryKeyValueStore::DeleteAll() {
    m_values.clear();
}

void MemoryKeyValueStore::BeginWrites() {
    m_beforeTransaction = m_values;
}

void MemoryKeyValueStore::RollbackWrites() {
    m_values = std::move(m_beforeTransaction);
    // Moving from the copy does not promise to leave it empty.
    m_beforeTransaction.clear();
}

bool MemoryKeyValueStore::CommitWrites() {
    m_beforeTransaction.clear();
    return true;
}

}  // namespace engine
