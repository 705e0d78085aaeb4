/*
 * Decides whether one save entry has a known key, the right kind of value and a value in range,
 * and answers with the complaint or with nullopt when it passes. CheckSaveEntry limits the sizes
 * first, then goes through the table from Rules() until a pattern matches the whole key, and that
 * one rule gives the verdict. The table is built from small helpers that wrap a typed check into a
 * common Rule. A key that a new feature saves needs a rule here, or its entry is refused.
 */
#include "app/SaveKeyRules.h"

#include <cmath>
#include <functional>
#include <limits>
#include <regex>
#include <vector>

#include <fmt/format.h>

#include "game/foundation/DateTime.h"
#include "game/foundation/NumberFormat.h"
#include "game/model/MissionData.h"
#include "game/model/StatsHistory.h"
#include "game/refdata/RefEnums.h"

namespace app {
namespace {

using engine::SaveEntry;
using engine::ValueKind;
using Problem = std::optional<std::string>;

// Longest text any key of the game holds; the longest real one is a date-time or a huge amount.
constexpr size_t kMaxText = 400;
// Longer than any key of the game ("12_Floor_123_StartUnlockTime"); also keeps the key matching short.
constexpr size_t kMaxKey = 64;
// The play history is the one long text: a week of thinned samples.
constexpr std::string_view kHistoryKey = "StatHistory";
// Compared with the size in bytes before the history is decoded, so an oversized text never
// reaches the decoder.
constexpr size_t kMaxHistoryText = 16000;

// Turns an enum's names into a regex group such as "(A|B|C)". The parentheses let a caller add a
// prefix or suffix that applies to every name. The names go in unescaped, so they must not hold
// regex characters.
template <class E>
std::string NamesOf() {
    std::string names;
    for (const auto& [member, name] : EnumNames<E>::entries)
        names += (names.empty() ? "" : "|") + std::string(name);
    return "(" + names + ")";
}

// Compares with the listed members one by one, so a number in a gap between two members is
// refused, which a plain range test would let through.
template <class E>
bool IsMember(int32_t value) {
    for (const auto& [member, name] : EnumNames<E>::entries)
        if (static_cast<int32_t>(member) == value) return true;
    return false;
}

// A limit of 0 gets the plainer wording; others name the limit, as in "must be at least 1".
Problem IntAtLeast(int32_t value, int32_t least) {
    if (value >= least) return std::nullopt;
    return least == 0 ? "must not be negative" : fmt::format("must be at least {}", least);
}

// A whole-number amount as the game writes it: digits without leading zeros, or "Infinity".
Problem Amount(const std::string& text) {
    // Tested before the pattern so that "-5" is told it is negative instead of being called no
    // whole amount.
    if (text.starts_with('-')) return "must not be negative";
    // "0" and "120" pass; "007", "1.5" and an empty text do not.
    static const std::regex whole("0|[1-9][0-9]*|Infinity");
    if (!std::regex_match(text, whole)) return fmt::format("\"{}\" is not a whole amount", text);
    return std::nullopt;
}

Problem Counter(const std::string& text) {
    const std::optional<double> v = NumberFormat::ParseDouble(text);
    // NaN needs its own test: it compares false with 0 and would slip past the check for negative
    // values.
    if (!v || std::isnan(*v)) return fmt::format("\"{}\" is not a number", text);
    if (*v < 0) return "must not be negative";
    return std::nullopt;
}

Problem Stamp(const std::string& text) {
    if (text.starts_with('-')) return "must not be negative";
    // Nineteen digits can still exceed the largest 64-bit value, 9223372036854775807, so the parse
    // below is needed as well as the pattern.
    static const std::regex digits("0|[1-9][0-9]{0,18}");
    if (!std::regex_match(text, digits) || !NumberFormat::ParseInt64(text))
        return fmt::format("\"{}\" is not a time in whole seconds", text);
    return std::nullopt;
}

Problem PlainText(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20) return "holds a control character";
    return std::nullopt;
}

// One line of the table. `check` may be called only after the entry's kind has been compared with
// `kind`, because it takes the value out of the variant as that type.
struct Rule {
    std::regex key;
    ValueKind kind;
    std::function<Problem(const engine::SaveValue&)> check;
};

// std::get throws when the variant holds another type, so this relies on CheckSaveEntry comparing
// the kinds first. TextRule does the same.
Rule IntRule(const std::string& key, std::function<Problem(int32_t)> check) {
    return {std::regex(key), ValueKind::Int,
            [check = std::move(check)](const engine::SaveValue& v) { return check(std::get<int32_t>(v)); }};
}

Rule TextRule(const std::string& key, std::function<Problem(const std::string&)> check) {
    return {std::regex(key), ValueKind::String, [check = std::move(check)](const engine::SaveValue& v) {
                return check(std::get<std::string>(v));
            }};
}

// Binds the limit so that IntAtLeast fits the one-argument check IntRule wants.
std::function<Problem(int32_t)> AtLeast(int32_t least) {
    return [least](int32_t v) { return IntAtLeast(v, least); };
}

// `what` is only the wording for the complaint and must be kept in step with `allowed` by hand.
std::function<Problem(int32_t)> OneOf(std::vector<int32_t> allowed, std::string what) {
    return [allowed = std::move(allowed), what = std::move(what)](int32_t v) -> Problem {
        for (const int32_t a : allowed)
            if (a == v) return std::nullopt;
        return fmt::format("{} is not {}", v, what);
    };
}

// Built on the first call and kept, so the patterns are compiled once and not for each entry. The
// order counts where two patterns could match one key, since the first match decides.
const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules = [] {
        // Without leading zeros each number has one spelling: "Factory7_Coin" is a key,
        // "Factory07_Coin" is not.
        const std::string id = "(0|[1-9][0-9]*)";
        const auto flag = OneOf({0, 1}, "0 or 1");
        std::vector<Rule> r;
        // The alternatives are split at the top level and each must match the whole key, so "Gold"
        // matches but "Gold2" does not.
        r.push_back(TextRule("Gold|Diamond|Factory" + id + "_Coin|Mission(Target|Cur)_" + id, Amount));
        r.push_back(IntRule("Grade", AtLeast(1)));
        // The key is the bare name of the task type, with no prefix or number.
        r.push_back(IntRule(NamesOf<TaskType>(), AtLeast(0)));
        r.push_back(TextRule("LastSignedTime", [](const std::string& text) -> Problem {
            if (DateTime::ParseEnUs(text)) return std::nullopt;
            return fmt::format("\"{}\" is not a date and time", text);
        }));
        // Starts at 1, unlike CurWorldID in the next rule, which may be 0.
        r.push_back(IntRule("CurFactoryID", AtLeast(1)));
        r.push_back(IntRule("CurWorldID|HireCEOCount|UseItemID|CountMinute|CountDay", AtLeast(0)));
        r.push_back(IntRule(id + "_Floor_" + id, AtLeast(0)));
        // Does not clash with the rule above: "12_Floor_3" lacks the suffix needed here, and the
        // longer key does not match there.
        r.push_back(TextRule(id + "_Floor_" + id + "_StartUnlockTime|OfflineDate", Stamp));
        r.push_back(IntRule("(BoostBackpack|CEOLv|MissionDataID|MissionReward)_" + id, AtLeast(0)));
        r.push_back(TextRule("Boost(TotalTime|LastTime)_" + NamesOf<BoostType>(), Stamp));
        r.push_back(IntRule("MissionType_" + id, [](int32_t v) -> Problem {
            if (IsMember<MissionType>(v)) return std::nullopt;
            return fmt::format("{} is not a kind of mission", v);
        }));
        r.push_back(IntRule("MissionState_" + id, [](int32_t v) -> Problem {
            if (IsMember<MissionState>(v)) return std::nullopt;
            return fmt::format("{} is not a mission state", v);
        }));
        // The number is optional, so a mission type's name counts as a key both alone and followed
        // by something like "_5".
        r.push_back(TextRule(NamesOf<MissionType>() + "(_" + id + ")?", Counter));
        // Here the number follows the word directly, as in "TaskComplete4", with no underscore.
        r.push_back(IntRule("(UnLockItemId|TaskComplete)" + id + "|OpenMusic|OpenSound|OpenVirate", flag));
        // The local calendar day (yyyymmdd) the sign-in window last opened by itself.
        r.push_back(IntRule("SignAutoOpenDay", AtLeast(0)));
        // Comfort settings: how amounts are written, reduced motion, larger text.
        r.push_back(IntRule("NumberNotation", OneOf({0, 1, 2}, "0, 1 or 2")));
        r.push_back(IntRule("ReducedMotion|LargerText", flag));
        // Statistics: lifetime figures and the play history.
        r.push_back(TextRule("Stat(GoldEarned|GoldSpent|DiamondEarned|DiamondSpent|BestIncome)", Amount));
        r.push_back(IntRule("Stat(FloorsBuilt|LevelsBought|Sessions|AdsWatched|PlayMinutes)", AtLeast(0)));
        // The decoder itself is the test; its result is dropped.
        r.push_back(TextRule(std::string(kHistoryKey), [](const std::string& text) -> Problem {
            if (StatsHistory::Decode(text)) return std::nullopt;
            return "is not a play history";
        }));
        r.push_back(IntRule("REMOVE_NO_KEY", OneOf({-1, 0, 1}, "-1, 0 or 1")));
        r.push_back(IntRule("VelkBundle_(AppLaunch|Game|SuccessfulGame|FSShown|RVShown)Count", AtLeast(0)));
        r.push_back(IntRule("AnalyticsServer|RemoteConfigServer", AtLeast(0)));
        // The only float key, so the rule is written out without a helper. The finite test comes
        // first because it also catches NaN, which the sign test would miss.
        r.push_back(
            {std::regex("VelkBundle_HighScore"), ValueKind::Float, [](const engine::SaveValue& v) -> Problem {
                 const double d = std::get<double>(v);
                 if (!std::isfinite(d)) return "is not a finite number";
                 if (d < 0) return "must not be negative";
                 return std::nullopt;
             }});
        r.push_back(TextRule("VelkBundle_Level", PlainText));
        r.push_back(TextRule("VELK_ANALYTICS_USER_IDENTIFIER", [](const std::string& text) -> Problem {
            static const std::regex guid(
                "[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}");
            if (std::regex_match(text, guid)) return std::nullopt;
            return fmt::format("\"{}\" is not an identifier", text);
        }));
        return r;
    }();
    return rules;
}

}  // namespace

// Returns nullopt for an acceptable entry, otherwise the reason as text.
std::optional<std::string> CheckSaveEntry(const SaveEntry& entry) {
    // The length is tested before any pattern runs, which bounds the work the regexes do on
    // foreign text.
    if (entry.key.size() > kMaxKey) return "is not a key of this game";
    const size_t maxText = entry.key == kHistoryKey ? kMaxHistoryText : kMaxText;
    if (const auto* text = std::get_if<std::string>(&entry.value); text && text->size() > maxText)
        return fmt::format("holds {} characters, more than any value of the game", text->size());
    for (const Rule& rule : Rules()) {
        if (!std::regex_match(entry.key, rule.key)) continue;
        // A known key with the wrong kind of value is refused here, before `check` would try to
        // read it.
        if (entry.kind() != rule.kind) {
            return fmt::format("should be {} {}, not {} {}", rule.kind == ValueKind::Int ? "an" : "a",
                               engine::SaveKindText(rule.kind), entry.kind() == ValueKind::Int ? "an" : "a",
                               engine::SaveKindText(entry.kind()));
        }
        // The first matching rule is final; later rules are not tried even if this one complains.
        return rule.check(entry.value);
    }
    return "is not a key of this game";
}

}  // namespace app
