/*
 * Decides whether a key and its value fit a SaveKey declaration, builds keys from the
 * declaration's pattern, and finds a usable replacement for a value that doesn't fit. Fill and
 * Matches read the same placeholders in opposite directions. Check first compares the stored kind
 * with the one Kind derives from the form, then hands over to the test for that form, which
 * returns a message or nullopt for success. Repair starts from Check, so a value that passes comes
 * back unchanged and only refused ones are altered or dropped. Nothing here keeps state between
 * calls.
 */
#include "game/foundation/SaveKey.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/foundation/DateTime.h"
#include "game/foundation/NumberFormat.h"

namespace {

using engine::SaveValue;
using engine::ValueKind;
using Problem = std::optional<std::string>;

constexpr std::string_view kId = "{id}";
constexpr std::string_view kName = "{name}";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether key is pattern with its placeholders filled; a name is tried at each choice point, so names
// that begin alike ("ReachFloor", "ReachFloorAny") both match.
bool MatchFrom(std::string_view pattern, std::string_view key, std::span<const std::string_view> names) {
    // Each round removes a matched piece from the front of both views, so the key matches only if
    // both run out together.
    while (!pattern.empty()) {
        if (pattern.starts_with(kId)) {
            size_t n = 0;
            while (n < key.size() && IsDigit(key[n]))
                ++n;
            // A lone "0" passes but "07" doesn't, since std::to_string never writes a leading zero
            // and one number must have just one key.
            if (n == 0 || (n > 1 && key[0] == '0')) return false;
            pattern.remove_prefix(kId.size());
            key.remove_prefix(n);
            continue;
        }
        if (pattern.starts_with(kName)) {
            pattern.remove_prefix(kName.size());
            // The recursive call matches everything after the name, so its answer is final. With
            // no names given, a pattern holding this placeholder matches nothing.
            return std::any_of(names.begin(), names.end(), [&](std::string_view name) {
                return key.starts_with(name) && MatchFrom(pattern, key.substr(name.size()), names);
            });
        }
        if (key.empty() || key.front() != pattern.front()) return false;
        pattern.remove_prefix(1);
        key.remove_prefix(1);
    }
    return key.empty();
}

const char* Article(ValueKind kind) {
    return kind == ValueKind::Int ? "an" : "a";
}

// Stricter than the NumberFormat parsers, which also take surrounding white space and a leading
// '+': "0" and "120" pass, while "", "007", "+5" and "1e3" fail.
bool IsWholeText(std::string_view text) {
    if (text.empty() || (text.size() > 1 && text.front() == '0')) return false;
    return std::all_of(text.begin(), text.end(), IsDigit);
}

// A list of allowed values replaces the range test entirely; low and high count only when the list
// is empty.
Problem CheckInt(const SaveKey& key, int32_t v) {
    if (!key.allowed.empty()) {
        if (std::find(key.allowed.begin(), key.allowed.end(), v) != key.allowed.end()) return std::nullopt;
        return fmt::format("{} is not {}", v, key.what);
    }
    if (v < key.low)
        return key.low == 0 ? "must not be negative" : fmt::format("must be at least {}", key.low);
    if (v > key.high) return fmt::format("must be at most {}", key.high);
    return std::nullopt;
}

Problem CheckAmount(const std::string& text) {
    if (text.starts_with('-')) return "must not be negative";
    if (!IsWholeText(text)) return fmt::format("\"{}\" is not a whole amount", text);
    const std::optional<double> v = NumberFormat::ParseDouble(text);
    // ParseDouble gives nullopt for digits beyond the range of a double, so at this point a
    // missing value means too large, not malformed.
    if (!v || !(*v <= SaveLimits::kMaxAmount)) return "is more than the largest amount";
    return std::nullopt;
}

// NaN has to be caught before the sign test, because every ordered comparison with it is false.
// Negative infinity is reported as negative, positive infinity as not finite.
Problem CheckCounter(const std::string& text) {
    const std::optional<double> v = NumberFormat::ParseDouble(text);
    if (!v || std::isnan(*v)) return fmt::format("\"{}\" is not a number", text);
    if (*v < 0) return "must not be negative";
    if (!std::isfinite(*v)) return "is not a finite number";
    return std::nullopt;
}

Problem CheckStamp(const std::string& text) {
    if (text.starts_with('-')) return "must not be negative";
    const std::optional<int64_t> v = IsWholeText(text) ? NumberFormat::ParseInt64(text) : std::nullopt;
    if (!v) return fmt::format("\"{}\" is not a time in whole seconds", text);
    // Zero means "never" and is exempt from the lower bound.
    if (*v != 0 && *v < SaveLimits::kEarliestStamp)
        return fmt::format("holds the time {}, earlier than any time of this game", *v);
    if (*v > SaveLimits::kLatestStamp)
        return fmt::format("holds the time {}, later than any clock tells", *v);
    return std::nullopt;
}

Problem CheckText(const SaveKey& key, const std::string& text) {
    switch (key.form) {
        case SaveForm::Amount:
            return CheckAmount(text);
        case SaveForm::Counter:
            return CheckCounter(text);
        case SaveForm::Stamp:
            return CheckStamp(text);
        case SaveForm::DateText:
            if (DateTime::ParseEnUs(text)) return std::nullopt;
            return fmt::format("\"{}\" is not a date and time", text);
        default:
            // Without the cast, bytes from 0x80 up would be negative where char is signed, and
            // UTF-8 text would be refused as control characters.
            for (const char c : text)
                if (static_cast<unsigned char>(c) < 0x20) return "holds a control character";
            if (key.accepts && !key.accepts(text)) return fmt::format("is not {}", key.what);
            return std::nullopt;
    }
}

}  // namespace

std::string SaveKey::Fill(std::initializer_list<std::string> parts) const {
    std::string key;
    key.reserve(pattern.size() + 8);
    auto part = parts.begin();
    for (size_t i = 0; i < pattern.size();) {
        const std::string_view rest = pattern.substr(i);
        const size_t placeholder = rest.starts_with(kId)     ? kId.size()
                                   : rest.starts_with(kName) ? kName.size()
                                                             : 0;
        // Once the parts run out, a remaining placeholder is copied literally: "{id}_Floor_{id}"
        // with only 12 gives "12_Floor_{id}". Surplus parts are ignored.
        if (placeholder == 0 || part == parts.end()) {
            key += pattern[i++];
            continue;
        }
        key += *part++;
        i += placeholder;
    }
    return key;
}

bool SaveKey::Matches(std::string_view key) const {
    return MatchFrom(pattern, key, names);
}

engine::ValueKind SaveKey::Kind() const {
    switch (form) {
        case SaveForm::Int:
        case SaveForm::Bool:
            return ValueKind::Int;
        case SaveForm::Float:
            return ValueKind::Float;
        default:
            return ValueKind::String;
    }
}

std::optional<std::string> SaveKey::Check(const SaveValue& value) const {
    // The cast relies on ValueKind listing its members in the order of SaveValue's alternatives.
    // The std::get calls further down rely on this kind test, as they throw on a mismatch.
    const auto stored = static_cast<ValueKind>(value.index());
    if (stored != Kind()) {
        return fmt::format("should be {} {}, not {} {}", Article(Kind()), engine::SaveKindText(Kind()),
                           Article(stored), engine::SaveKindText(stored));
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (text->size() > maxLength)
            return fmt::format("holds {} characters, more than {}", text->size(), maxLength);
        return CheckText(*this, *text);
    }
    if (form == SaveForm::Bool) {
        const int32_t v = std::get<int32_t>(value);
        return v == 0 || v == 1 ? std::nullopt : Problem(fmt::format("{} is not 0 or 1", v));
    }
    if (form == SaveForm::Int) return CheckInt(*this, std::get<int32_t>(value));
    const double d = std::get<double>(value);
    if (!std::isfinite(d)) return "is not a finite number";
    if (d < static_cast<double>(low))
        return low == 0 ? "must not be negative" : fmt::format("must be at least {}", low);
    return std::nullopt;
}

std::optional<SaveValue> SaveKey::Repair(const SaveValue& value) const {
    if (!Check(value)) return value;
    if (static_cast<ValueKind>(value.index()) != Kind()) return std::nullopt;
    switch (form) {
        case SaveForm::Int: {
            // A level or count out of range keeps what progress it can.
            if (!allowed.empty()) return std::nullopt;
            const int64_t v = std::get<int32_t>(value);
            // std::clamp is undefined when the upper bound is below the lower, hence the max. With
            // a range of 1 to 100, 250 becomes 100 and -4 becomes 1.
            return SaveValue(static_cast<int32_t>(std::clamp(v, low, std::max(low, high))));
        }
        case SaveForm::Bool:
            // Read back as true only when exactly 1.
            return SaveValue(int32_t{0});
        // Readable amounts in another notation are rewritten as whole text: "12.5" becomes "13". A
        // finite value above kMaxAmount is lowered to it, while negatives, NaN and infinity fall
        // back to the default.
        case SaveForm::Amount: {
            const std::string& text = std::get<std::string>(value);
            if (text.size() > maxLength) return std::nullopt;
            const std::optional<double> v = NumberFormat::ParseDouble(text);
            if (!v || std::isnan(*v) || *v < 0.0 || *v == HUGE_VAL) return std::nullopt;
            return SaveValue(NumberFormat::Whole(SaveLimits::SaturatedAmount(*v)));
        }
        case SaveForm::Stamp: {
            // A time later than any clock tells is held at the latest, which reads as now (LocalSave).
            const std::string& text = std::get<std::string>(value);
            const std::optional<int64_t> v =
                IsWholeText(text) ? NumberFormat::ParseInt64(text) : std::nullopt;
            // Only a stamp that is too late is replaced; one before kEarliestStamp, or unreadable
            // text, gives nullopt.
            if (!v || *v <= SaveLimits::kLatestStamp) return std::nullopt;
            return SaveValue(std::to_string(SaveLimits::kLatestStamp));
        }
        default:
            return std::nullopt;
    }
}

namespace SaveLimits {

double SaturatedAmount(double value) {
    return value > kMaxAmount ? kMaxAmount : value;
}

// A sum can overflow only when both operands have the same sign, so the sign of b tells which end
// was passed.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t result = 0;
    if (!__builtin_add_overflow(a, b, &result)) return result;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// A difference overflows only when the signs differ, so the test is reversed: subtracting a
// negative b can only pass the upper end.
int64_t SaturatingSub(int64_t a, int64_t b) {
    int64_t result = 0;
    if (!__builtin_sub_overflow(a, b, &result)) return result;
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace SaveLimits
