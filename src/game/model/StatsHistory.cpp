/*
 * Keeps a bounded series of play samples and converts it to and from the text stored in the save.
 * Add appends and then thins, so the list stays in strictly growing minutes, an order that Thin,
 * Last and Decode rely on. Ages are counted back from the newest sample and not from a clock.
 */
#include "game/model/StatsHistory.h"

#include <cmath>

#include <fmt/format.h>

#include "game/foundation/NumberFormat.h"

namespace {

// The span a sample of this age is kept at one per; 0 once it is too old to keep.
int64_t SpanFor(int64_t age) {
    // The limits are exclusive: age 59 still keeps every minute, while age 60 falls under one in
    // ten.
    if (age < StatsHistory::kHour) return 1;
    if (age < StatsHistory::kDay) return 10;
    if (age < StatsHistory::kWeek) return StatsHistory::kHour;
    return 0;
}

// Amounts in the save: finite and not negative, four significant digits.
std::string Short(double v) {
    // Decode refuses negative and non-finite amounts, so they are replaced here: positive infinity
    // becomes 1.797e308, NaN and anything below zero become 0.
    if (!std::isfinite(v) || v < 0.0) v = std::isinf(v) && v > 0.0 ? 1.797e308 : 0.0;
    return fmt::format("{:.4g}", v);
}

}  // namespace

void StatsHistory::Add(const StatSample& sample) {
    if (!m_samples.empty() && sample.minute <= m_samples.back().minute) return;
    m_samples.push_back(sample);
    Thin();
}

void StatsHistory::Thin() {
    // Needs at least one sample, which Add has just pushed.
    const int64_t now = m_samples.back().minute;
    std::vector<StatSample> kept;
    kept.reserve(m_samples.size());
    int64_t lastSpan = 0;
    int64_t lastBucket = -1;
    for (const StatSample& s : m_samples) {
        const int64_t span = SpanFor(now - s.minute);
        if (span == 0) continue;
        // Spans are aligned to the minute count itself, not to the age, so their edges do not move
        // as time passes. With minutes 1 to 100 stored, 41 to 100 all stay, and of the older ones
        // 1, 10, 20, 30 and 40.
        const int64_t bucket = s.minute / span;
        if (span == lastSpan && bucket == lastBucket) continue;
        lastSpan = span;
        lastBucket = bucket;
        kept.push_back(s);
    }
    m_samples = std::move(kept);
}

std::vector<StatSample> StatsHistory::Last(int64_t minutes) const {
    std::vector<StatSample> out;
    if (m_samples.empty()) return out;
    // The bound is inclusive: with the newest at 500, asking for 60 minutes starts at 440.
    const int64_t from = m_samples.back().minute - minutes;
    for (const StatSample& s : m_samples)
        if (s.minute >= from) out.push_back(s);
    return out;
}

std::string StatsHistory::Encode() const {
    std::string text;
    for (const StatSample& s : m_samples) {
        if (!text.empty()) text += ';';
        // Minute 12 with income 123456 and gold 50 becomes "12:1.235e+05:50".
        text += fmt::format("{}:{}:{}", s.minute, Short(s.income), Short(s.gold));
    }
    return text;
}

std::optional<StatsHistory> StatsHistory::Decode(std::string_view text) {
    StatsHistory history;
    // An empty text is an empty history. After a trailing ";" the loop runs once more on an empty
    // item, which is refused for lack of colons.
    for (bool more = !text.empty(); more;) {
        const size_t end = text.find(';');
        more = end != std::string_view::npos;
        const std::string_view item = text.substr(0, end);
        text = more ? text.substr(end + 1) : std::string_view{};
        const size_t a = item.find(':');
        const size_t b = a == std::string_view::npos ? a : item.find(':', a + 1);
        if (b == std::string_view::npos) return std::nullopt;
        const auto minute = NumberFormat::ParseInt64(item.substr(0, a));
        const auto income = NumberFormat::ParseDouble(item.substr(a + 1, b - a - 1));
        const auto gold = NumberFormat::ParseDouble(item.substr(b + 1));
        if (!minute || !income || !gold || *minute < 0) return std::nullopt;
        if (!std::isfinite(*income) || !std::isfinite(*gold) || *income < 0.0 || *gold < 0.0)
            return std::nullopt;
        if (!history.m_samples.empty() && *minute <= history.m_samples.back().minute) return std::nullopt;
        // kMaxSamples works out as 60 + 138 + 144 + 6 = 348.
        if (history.m_samples.size() >= kMaxSamples) return std::nullopt;
        history.m_samples.push_back({*minute, *income, *gold});
    }
    return history;
}
