/*
 * Passes reads and writes to the one installed store and turns 64-bit integers and doubles into
 * text and back. The plain getters take the caller's default, while the Read methods go through
 * ReadDeclared, where the key's declaration accepts, repairs or refuses the stored value. SetStore
 * has to come before any of this is useful, and a Step groups the writes made during its life into
 * one transaction. The store pointer and the record of what was already logged are shared by all
 * callers, without a lock.
 */
#include "game/foundation/LocalSave.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <set>
#include <type_traits>
#include <variant>

#include "engine/core/Log.h"
#include "game/foundation/NumberFormat.h"

namespace {

// SetStore resets these three together, so problems in a newly installed store are logged afresh.
// The pointer does not own the store, which must outlive its use here.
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
    if (!store || !store->HasKey(key)) return defaultValue;
    const std::string text = store->GetString(key, "");
    if (std::optional<T> value = parse(text)) return *value;
    LocalSave::WarnOnce(key, fmt::format("holds \"{}\", not a number; using the default", text));
    return defaultValue;
}

// An amount or counter: finite and never negative.
double ReadPlainAmount(std::string_view key, double defaultValue) {
    const double value = ReadNumberText(key, defaultValue, NumberFormat::ParseDouble);
    // Parsing alone is not enough, since from_chars also accepts "inf" and "nan". The default
    // passes through the same test, so give a finite one of 0 or more, or it is logged as if it
    // had been stored.
    if (std::isfinite(value) && value >= 0.0) return value;
    LocalSave::WarnOnce(key, fmt::format("holds {}, not an amount; using the default", value));
    return defaultValue;
}

// The stored value under key as its declaration takes it: nullopt when absent or when the declaration
// refuses it without a repair (the caller's default), with a warning naming the key for a refused one.
std::optional<engine::SaveValue> ReadDeclared(const SaveKey& declared, std::string_view key) {
    engine::KeyValueStore* store = StoreOrReport();
    // An empty kind stands for both an absent key and no store; neither gives a warning about the
    // key.
    const std::optional<engine::ValueKind> kind = store ? store->KindOf(key) : std::nullopt;
    if (!kind) return std::nullopt;
    engine::SaveValue stored;
    switch (*kind) {
        case engine::ValueKind::Int:
            stored = store->GetInt(key, 0);
            break;
        case engine::ValueKind::Float:
            // Widened because ReadFloat takes the value out of the variant as a double.
            stored = static_cast<double>(store->GetFloat(key, 0.0f));
            break;
        case engine::ValueKind::String:
            stored = store->GetString(key, "");
            break;
    }
    const std::optional<std::string> problem = declared.Check(stored);
    if (!problem) return stored;
    std::optional<engine::SaveValue> repaired = declared.Repair(stored);
    std::string reading = "the default";
    if (repaired) {
        std::visit(
            [&](const auto& v) {
                // Long repaired texts are named in words to keep the log line short.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    reading = v.size() > 40 ? "the largest amount" : v;
                else
                    reading = fmt::format("{}", v);
            },
            *repaired);
    }
    // The repair is only returned, not written: the store keeps the refused value until a setter
    // replaces it, and each later read repairs it again.
    LocalSave::WarnOnce(key, fmt::format("{}; using {}", *problem, reading));
    return repaired;
}

}  // namespace

LocalSave::Step::Step() : m_exceptionsAtStart(std::uncaught_exceptions()) {
    // The transaction belongs to the store installed now, while writes go to whichever is
    // installed later, so do not call SetStore during a Step.
    if (g_store) m_transaction.emplace(*g_store);
}

// Comparing counts, not testing for zero, lets a Step made inside a destructor during unwinding
// commit: it starts and ends at 1. One that starts at 0 and is left by an exception sees 1 and
// does not commit. An early return commits.
LocalSave::Step::~Step() {
    // Without a Commit the transaction rolls back as it goes.
    if (m_transaction && std::uncaught_exceptions() == m_exceptionsAtStart) m_transaction->Commit();
}

void LocalSave::SetStore(engine::KeyValueStore* store) {
    g_store = store;
    g_reportedMissing = false;
    g_reportedKeys.clear();
}

engine::KeyValueStore* LocalSave::Store() {
    // Unlike the other methods, this gives null without logging it.
    return g_store;
}

void LocalSave::DeleteAll() {
    // Reported keys are not forgotten here, so a key that has already warned stays silent
    // afterwards.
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
    // The default travels as 1 or 0 to share the comparison. A stored 2 reads as false even when
    // the default is true.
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
    // Whole rounds to the nearest integer, halves away from zero: 2.4 gives "2" and 2.5 gives "3".
    // It keeps 15 significant digits, so larger numbers end in zeros.
    SetString(key, NumberFormat::Whole(SaveLimits::SaturatedAmount(value)));
}

void LocalSave::SetDoubleGeneral(std::string_view key, double value) {
    SetString(key, NumberFormat::General(SaveLimits::SaturatedAmount(value)));
}

void LocalSave::SetInt64(std::string_view key, int64_t value) {
    // Kept as text since a double would lose digits beyond 2^53.
    SetString(key, std::to_string(value));
}

double LocalSave::GetDouble(std::string_view key, double defaultValue) {
    return ReadPlainAmount(key, defaultValue);
}

int64_t LocalSave::GetInt64(std::string_view key, int64_t defaultValue) {
    // Negative numbers are accepted here, unlike in GetDouble.
    return ReadNumberText(key, defaultValue, NumberFormat::ParseInt64);
}

int LocalSave::ReadInt(const SaveKey& declared, std::string_view key) {
    const std::optional<engine::SaveValue> value = ReadDeclared(declared, key);
    // std::get throws when the variant holds another type, so pass a declaration whose accepted
    // and repaired values are ints.
    return value ? std::get<int32_t>(*value) : declared.fallback;
}

bool LocalSave::ReadBool(const SaveKey& declared, std::string_view key) {
    return ReadInt(declared, key) == 1;
}

float LocalSave::ReadFloat(const SaveKey& declared, std::string_view key) {
    const std::optional<engine::SaveValue> value = ReadDeclared(declared, key);
    return value ? static_cast<float>(std::get<double>(*value)) : static_cast<float>(declared.fallback);
}

double LocalSave::ReadAmount(const SaveKey& declared, std::string_view key) {
    const std::optional<engine::SaveValue> value = ReadDeclared(declared, key);
    // Amounts fall back to 0 and do not use declared.fallback.
    if (!value) return 0.0;
    return NumberFormat::ParseDouble(std::get<std::string>(*value)).value_or(0.0);
}

int64_t LocalSave::ReadStamp(const SaveKey& declared, std::string_view key, int64_t now) {
    const std::optional<engine::SaveValue> value = ReadDeclared(declared, key);
    if (!value) return 0;
    const int64_t stamp = NumberFormat::ParseInt64(std::get<std::string>(*value)).value_or(0);
    if (stamp == 0) return 0;
    // With now 1000 and a lead of 60, a stamp of 1060 is kept, while 1061 becomes 1000, or 0 when
    // aheadIsNever is set.
    int64_t trusted = TrustedStamp(key, stamp, now, declared.lead);
    if (trusted != stamp && declared.aheadIsNever) trusted = 0;
    // Kept as read: a build timer or a claim from a clock that was ahead must not wait again each start.
    if (trusted != stamp) SetInt64(key, trusted);
    return trusted;
}

std::optional<std::string> LocalSave::ReadText(const SaveKey& declared, std::string_view key) {
    std::optional<engine::SaveValue> value = ReadDeclared(declared, key);
    if (!value) return std::nullopt;
    // The optional is left non-const so that the text can be moved out instead of copied.
    return std::get<std::string>(std::move(*value));
}

int64_t LocalSave::TrustedStamp(std::string_view key, int64_t stamp, int64_t now, int64_t lead) {
    // A saturating sum is needed because a plain one could overflow for a large lead. This method
    // only returns the corrected time; storing it is up to the caller, as ReadStamp does.
    if (stamp <= SaveLimits::SaturatingAdd(now, lead)) return stamp;
    WarnOnce(key,
             fmt::format("holds the time {}, later than now ({}) by more than {} s: a clock that was ahead "
                         "wrote it, so it is not trusted",
                         stamp, now, lead));
    return now;
}

void LocalSave::WarnOnce(std::string_view key, std::string_view message) {
    // Only the key counts, not the message: a second, different problem under the same key is not
    // logged.
    if (!g_reportedKeys.emplace(key).second) return;
    engine::Log::Warning("LocalSave key {} {}", key, message);
}
