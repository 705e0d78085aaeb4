/*
 * Runs nested transactions on one depth counter: the outermost scope begins the writes and settles
 * them, while inner scopes can only mark the whole group for rollback.
 */
#include "engine/data/KeyValueStore.h"

#include "engine/core/Log.h"

namespace engine {

const char* ValueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Int:
            return "int";
        case ValueKind::Float:
            return "float";
        case ValueKind::String:
            return "string";
    }
    return "?";
}

KeyValueStore::Transaction::Transaction(KeyValueStore& store) : m_store(store) {
    if (m_store.m_depth++ > 0) return;
    m_store.m_rollbackOnly = false;
    m_store.BeginWrites();
}

KeyValueStore::Transaction::~Transaction() {
    if (!m_open) return;
    m_open = false;
    if (--m_store.m_depth > 0) {
        // The outer scope may still call Commit(), so the failure has to be remembered until the
        // depth reaches 0.
        m_store.m_rollbackOnly = true;
        return;
    }
    m_store.RollbackWrites();
}

bool KeyValueStore::Transaction::Commit() {
    if (!m_open) return false;
    m_open = false;
    // An inner commit writes nothing; it only reports whether the group can still succeed.
    if (--m_store.m_depth > 0) return !m_store.m_rollbackOnly;
    if (m_store.m_rollbackOnly) {
        m_store.RollbackWrites();
        return false;
    }
    return m_store.CommitWrites();
}

void KeyValueStore::WarnWrongKind(std::string_view key, ValueKind wanted, ValueKind stored) {
    Log::Warning("save key \"{}\" holds a {} value, read as {}: using the default", key,
                 ValueKindName(stored), ValueKindName(wanted));
}

}  // namespace engine
