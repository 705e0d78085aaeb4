#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/data/SaveSnapshot.h"

// How the value under a key is kept, and so which texts and numbers it can hold.
enum class SaveForm {
    Int,       // int within [low, high], and one of `allowed` when that is given
    Bool,      // int, 1 for true and 0 for false
    Float,     // float, finite, at least `low`
    Amount,    // whole-number text (pattern "0"): 0 up to kMaxAmount
    Counter,   // number text in the general form: finite, not negative
    Stamp,     // seconds since 1970 as decimal text: 0 (never) or kEarliestStamp up to kLatestStamp
    DateText,  // an "en-US" date and time text
    Text,      // printable text
};

// One key of the save, declared once: its name (or pattern), how its value is kept, the range this game
// can produce and what loading reads for it. Loading, the save tools (export, import, restore) and the
// tests all go through the declaration, so a value that loading would not take is never imported either.
struct SaveKey {
    // The key, where "{id}" stands for a decimal number without leading zeros and "{name}" for one of
    // `names` ("{id}_Floor_{id}", "BoostLastTime_{name}").
    std::string_view pattern;
    SaveForm form = SaveForm::Int;
    // Int: the range; Float: `low` only. A stored int outside it is held at the nearer end when read.
    int64_t low = 0;
    int64_t high = std::numeric_limits<int32_t>::max();
    // Int and Bool: the value of an absent key (Bool: 1 or 0).
    int32_t fallback = 0;
    std::span<const std::string_view> names = {};
    // Int: the only values allowed (members of an enumeration), described by `what` ("a kind of mission").
    std::span<const int32_t> allowed = {};
    std::string_view what = "";
    // Text forms: the longest value. The default is enough for any amount or time this game writes.
    size_t maxLength = 400;
    // Text: a further test of the text's form (a play history that must decode), described by `what`.
    bool (*accepts)(std::string_view text) = nullptr;
    // Stamp: how far after now a stored stamp may lie and still be trusted (a boost's end lies ahead; a
    // clock set back by a day leaves a departure stamp a day ahead). Later reads as now.
    int64_t lead = 0;
    // Stamp: whether a stamp later than that reads as never (0) instead of now. An end (of a boost) that no
    // clock could have set must not count as time the boost ran.
    bool aheadIsNever = false;

    // The key for these parts, in the order of the pattern's placeholders: Key(12, 3) gives "12_Floor_3".
    template <class... Parts>
    std::string Key(const Parts&... parts) const {
        return Fill({PartText(parts)...});
    }

    bool Matches(std::string_view key) const;
    engine::ValueKind Kind() const;

    // Why the value cannot be under this key in a save of this game ("should be an int, not a string",
    // "must not be negative", "holds 900 characters, more than 64", ...); nullopt when it can.
    std::optional<std::string> Check(const engine::SaveValue& value) const;
    // What loading reads instead of a value Check refuses: an int held in range, an amount or a time held at
    // the largest, or nullopt for the key's default (as if it were absent).
    std::optional<engine::SaveValue> Repair(const engine::SaveValue& value) const;

private:
    std::string Fill(std::initializer_list<std::string> parts) const;

    template <class T>
    static std::string PartText(const T& part) {
        if constexpr (std::is_integral_v<T>)
            return std::to_string(part);
        else
            return std::string(std::string_view(part));
    }
};

namespace SaveLimits {

// The largest amount a save holds: the largest finite double whose 15-digit whole text reads back finite.
// Amounts saturate here instead of becoming infinite.
inline constexpr double kMaxAmount = 1.79769313486231e308;
// The earliest time stamp a save of this game can hold (2020-01-01 UTC).
inline constexpr int64_t kEarliestStamp = 1'577'836'800;
// The latest one any clock gives: the clock's nanoseconds saturate in the year 2262, rounded to the second.
inline constexpr int64_t kLatestStamp = std::numeric_limits<int64_t>::max() / 1'000'000'000 + 1;

// The amount held at kMaxAmount from above (+infinity gives kMaxAmount): what every amount is set to.
double SaturatedAmount(double value);
// a + b, held at the ends of the int64 range.
int64_t SaturatingAdd(int64_t a, int64_t b);
// a - b, held at the ends of the int64 range.
int64_t SaturatingSub(int64_t a, int64_t b);

}  // namespace SaveLimits
