#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Calendar arithmetic and the "en-US" date-time text ("12/22/2026 11:20:14 PM") without the C library's
// time zone state, so that a fake clock gives the same texts everywhere.
namespace DateTime {

struct Civil {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Days since 1970-01-01 of a calendar date, and back.
int64_t DaysFromCivil(int year, int month, int day);
Civil CivilFromSeconds(int64_t secondsSinceEpoch);
int64_t SecondsFromCivil(const Civil& c);

// "M/d/yyyy h:mm:ss tt", the default date-time form of the "en-US" culture.
std::string FormatEnUs(const Civil& c);
// Reads that form back; nullopt for any other text or an impossible date.
std::optional<Civil> ParseEnUs(std::string_view text);

}  // namespace DateTime
