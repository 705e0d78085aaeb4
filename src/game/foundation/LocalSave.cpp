/*
 * Passes game reads and writes to one installed key-value store and turns damaged values into
 * usable ones. Wide integers and doubles are kept as text, so their readers parse first, then
 * amounts and stamps get a range check. The store pointer and the record of what was already
 * reported are shared by the whole file without locking, and SetStore resets them together. A Step
 * opens its transaction on the store installed at that moment, so the store must be installed
 * first.
 */
#include "game/foundation/LocalSave.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "game/foundation/NumberFormat.h"

namespace {

engine::KeyValueStore* g_store = nullptr;
bool g_reportedMissing = false;
std::set<std::string, std::less<>> g_reportedKeys;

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
    // Checking for the key first keeps absence silent, while text that is present but empty still
    // fails to parse and is warned about.
    if (!store || !store->HasKey(key)) return defaultValue;
    const std::string text = store->GetString(key, "");
    if (std::optional<T> value = parse(text)) return *value;
    LocalSave::WarnOnce(key, fmt::format("holds \"{}\", not a number; using the default", text));
    return defaultValue;
}

// An amount or counter: finite and never negative.
double ReadAmount(std::string_view key, double defaultValue) {
    const double value = ReadNumberText(key, defaultValue, NumberFormat::ParseDouble);
    // Parsing alone is not enough: from_chars accepts "inf" and "nan", and "-5" is a valid number.
    // The default passes through this check too, so a negative one would be warned about and then
    // returned.
    if (std::isfinite(value) && value >= 0.0) return value;
    LocalSave::WarnOnce(key, fmt::format("holds {}, not an amount; using the default", value));
    return defaultValue;
}

}  // namespace

// The count of exceptions in flight is kept because a step may begin during unwinding. Starting at
// 1 and ending at 1 commits; ending at 2 means a new exception is leaving the step, so it rolls
// back.
LocalSave::Step::Step() : m_exceptionsAtStart(std::uncaught_exceptions()) {
    if (g_store) m_transaction.emplace(*g_store);
}

LocalSave::Step::~Step() {
    // Without a Commit the transaction rolls back as it goes.
    if (m_transaction && std::uncaught_exceptions() == m_exceptionsAtStart) m_transaction->Commit();
}

// Forgetting the earlier reports lets the next store give its own warnings. A Step still alive
// keeps the transaction it opened on the former store.
void LocalSave::SetStore(engine::KeyValueStore* store) {
    g_store = store;
    g_reportedMissing = false;
    g_reportedKeys.clear();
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
    // The default travels as 1 or 0, so an absent key gives it back unchanged, while a stored 2
    // reads as false.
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
    // Whole rounds halves away from zero: 2.5 is stored as "3" and 0.4 as "0".
    SetString(key, NumberFormat::Whole(value));
}

void LocalSave::SetDoubleGeneral(std::string_view key, double value) {
    SetString(key, NumberFormat::General(value));
}

void LocalSave::SetInt64(std::string_view key, int64_t value) {
    SetString(key, std::to_string(value));
}

double LocalSave::GetDouble(std::string_view key, double defaultValue) {
    return ReadAmount(key, defaultValue);
}

double LocalSave::GetDoubleGeneral(std::string_view key, double defaultValue) {
    return ReadAmount(key, defaultValue);
}

int64_t LocalSave::GetInt64(std::string_view key, int64_t defaultValue) {
    return ReadNumberText(key, defaultValue, NumberFormat::ParseInt64);
}

int LocalSave::GetIntClamped(std::string_view key, int defaultValue, int low, int high) {
    const int value = GetInt(key, defaultValue);
    if (value >= low && value <= high) return value;
    // std::clamp requires low <= high, so the upper bound is raised to low first. With 1 to 10, a
    // stored 37 becomes 10 and 0 becomes 1.
    const int held = std::clamp(value, low, std::max(low, high));
    WarnOnce(key, fmt::format("holds {}, outside {} to {}; using {}", value, low, high, held));
    return held;
}

int64_t LocalSave::GetStamp(std::string_view key, int64_t latest) {
    const int64_t value = GetInt64(key, 0);
    // Zero passes silently because it means never, and it is also what an absent or unreadable key
    // gives. Both ends of the range are accepted.
    if (value == 0 || (value >= kEarliestStamp && value <= latest)) return value;
    WarnOnce(key, fmt::format("holds the time stamp {}, outside {} to {}; counting it as never", value,
                              kEarliestStamp, latest));
    return 0;
}

void LocalSave::WarnOnce(std::string_view key, std::string_view message) {
    // The record is shared by all checks, so a key gets one warning even if it later fails in
    // another way.
    if (!g_reportedKeys.emplace(key).second) return;
    engine::Log::Warning("LocalSave key {} {}", key, message);
}
