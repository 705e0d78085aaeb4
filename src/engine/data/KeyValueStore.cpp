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

void KeyValueStore::WarnWrongKind(std::string_view key, ValueKind wanted, ValueKind stored) {
    Log::Warning("save key \"{}\" holds a {} value, read as {}: using the default", key,
                 ValueKindName(stored), ValueKindName(wanted));
}

}  // namespace engine
