#include "game/foundation/LocalSave.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/foundation/NumberFormat.h"

namespace {

engine::KeyValueStore* g_store = nullptr;
bool g_reportedMissing = false;

// The installed store, or nullptr after logging (once) that there is none.
engine::KeyValueStore* StoreOrReport() {
    if (!g_store && !g_reportedMissing) {
        g_reportedMissing = true;
        engine::Log::Error("LocalSave has no store: reads give defaults and writes are dropped");
    }
    return g_store;
}

// Reads a number text written by one of the setters; absent keys give the default silently.
template <class T, class Parse>
T ReadNumberText(std::string_view key, T defaultValue, Parse parse) {
    engine::KeyValueStore* store = StoreOrReport();
    if (!store || !store->HasKey(key)) return defaultValue;
    const std::string text = store->GetString(key, "");
    if (std::optional<T> value = parse(text)) return *value;
    engine::Log::Warning("LocalSave key {} holds \"{}\", not a number; using the default", key, text);
    return defaultValue;
}

}  // namespace

void LocalSave::SetStore(engine::KeyValueStore* store) {
    g_store = store;
    g_reportedMissing = false;
}

engine::KeyValueStore* LocalSave::Store() {
    return g_store;
}

void LocalSave::DeleteAll() {
    if (auto* store = StoreOrReport()) store->DeleteAll();
}

bool LocalSave::HasKey(std::string_view key) {
    auto* store = StoreOrReport();
    return store && store->HasKey(key);
}

int LocalSave::GetInt(std::string_view key, int defaultValue) {
    auto* store = StoreOrReport();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float LocalSave::GetFloat(std::string_view key, float defaultValue) {
    auto* store = StoreOrReport();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
    auto* store = StoreOrReport();
    return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

bool LocalSave::GetBool(std::string_view key, bool defaultValue) {
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void LocalSave::SetInt(std::string_view key, int value) {
    if (auto* store = StoreOrReport()) store->SetInt(key, value);
}

void LocalSave::SetFloat(std::string_view key, float value) {
    if (auto* store = StoreOrReport()) store->SetFloat(key, value);
}

void LocalSave::SetString(std::string_view key, std::string_view value) {
    if (auto* store = StoreOrReport()) store->SetString(key, value);
}

void LocalSave::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

void LocalSave::SetDouble(std::string_view key, double value) {
    SetString(key, NumberFormat::Whole(value));
}

void LocalSave::SetDoubleGeneral(std::string_view key, double value) {
    SetString(key, NumberFormat::General(value));
}

void LocalSave::SetInt64(std::string_view key, int64_t value) {
    SetString(key, std::to_string(value));
}

double LocalSave::GetDouble(std::string_view key, double defaultValue) {
    return ReadNumberText(key, defaultValue, NumberFormat::ParseDouble);
}

double LocalSave::GetDoubleGeneral(std::string_view key, double defaultValue) {
    return ReadNumberText(key, defaultValue, NumberFormat::ParseDouble);
}

int64_t LocalSave::GetInt64(std::string_view key, int64_t defaultValue) {
    return ReadNumberText(key, defaultValue, NumberFormat::ParseInt64);
}
