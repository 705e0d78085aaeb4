#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One point of the progress history: the minute of play it was taken at, the income per second then and the
// gold in the wallet.
struct StatSample {
    int64_t minute = 0;
    double income = 0.0;
    double gold = 0.0;

    bool operator==(const StatSample&) const = default;
};

// The samples of the last week of play, one a minute, thinned as they age so that the size stays bounded:
// the last hour keeps every minute, the last day one sample in ten minutes, the week one an hour; older
// samples go. Thinning keeps the first sample of each span, so a kept sample stays kept as it ages.
class StatsHistory {
public:
    static constexpr int64_t kHour = 60;
    static constexpr int64_t kDay = 24 * kHour;
    static constexpr int64_t kWeek = 7 * kDay;
    // The most samples the rules above can keep, with room for the newest.
    static constexpr size_t kMaxSamples = kHour + (kDay - kHour) / 10 + (kWeek - kDay) / kHour + 6;

    // Adds a sample (minutes must grow; an older or equal minute replaces nothing and is dropped), then
    // thins.
    void Add(const StatSample& sample);
    const std::vector<StatSample>& Samples() const { return m_samples; }
    // The samples of the last `minutes` before the newest, oldest first.
    std::vector<StatSample> Last(int64_t minutes) const;
    void Clear() { m_samples.clear(); }

    // "minute:income:gold" joined by ";", amounts with four significant digits.
    std::string Encode() const;
    // nullopt for a text Encode cannot have written: a bad number, minutes out of order, too many samples.
    static std::optional<StatsHistory> Decode(std::string_view text);
    // Whether the text decodes (the save's check of the stored history).
    static bool IsHistory(std::string_view text) { return Decode(text).has_value(); }

private:
    void Thin();

    std::vector<StatSample> m_samples;
};
