/*
 * Converts between seconds since 1970 and calendar fields, and between those fields and the
 * "en-US" text, using integer arithmetic alone. Dates pass through a day count in both directions,
 * based on years that begin in March and on 400-year cycles of 146097 days. ParseEnUs checks its
 * ranges before it returns, while the conversions take their fields as given.
 */
#include "game/foundation/DateTime.h"

#include <fmt/format.h>
#include <charconv>

namespace DateTime {
namespace {

// C++ division truncates toward zero, but times before 1970 need rounding down: -1 / 86400 is 0,
// while the floor is -1, the day before the epoch.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month indexes the table, so it must already be 1 to 12.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads an unsigned decimal number at `pos`, advancing it.
bool ReadNumber(std::string_view text, size_t& pos, int& out, size_t maxDigits) {
    const size_t start = pos;
    // Stops at maxDigits even if more digits follow: "123" with a limit of 2 reads 12 and leaves
    // the 3 for the next Expect to reject.
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9')
        ++pos;
    if (pos == start) return false;
    return std::from_chars(text.data() + start, text.data() + pos, out).ec == std::errc();
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

// Howard Hinnant's days-from-civil algorithm (proleptic Gregorian calendar).
int64_t DaysFromCivil(int year, int month, int day) {
    // Counting years from March puts the leap day last, so January and February belong to the year
    // before.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t mp = (month + 9) % 12;
    // March becomes 0 and February 11. The next line then gives the days before the month: 31 for
    // April (mp 1), 61 for May (mp 2).
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from March 1 of year 0 to 1970-01-01, which makes the latter day 0.
    return era * 146097 + doe - 719468;
}

Civil CivilFromSeconds(int64_t secondsSinceEpoch) {
    const int64_t days = FloorDiv(secondsSinceEpoch, 86400);
    // Floored days keep this within 0 to 86399: second -1 leaves 86399, which is 23:59:59.
    const int64_t rem = secondsSinceEpoch - days * 86400;
    const int64_t z = days + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes out the leap days so that dividing by 365 gives the year of the cycle. The last term
    // matters on the cycle's final day: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000
    // would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    Civil c;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Months 10 and 11 of the March-based year are January and February, which is why the next
    // line adds a year for them.
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2 ? 1 : 0));
    c.hour = static_cast<int>(rem / 3600);
    c.minute = static_cast<int>(rem / 60 % 60);
    c.second = static_cast<int>(rem % 60);
    return c;
}

int64_t SecondsFromCivil(const Civil& c) {
    return DaysFromCivil(c.year, c.month, c.day) * 86400 + c.hour * 3600 + c.minute * 60 + c.second;
}

std::string FormatEnUs(const Civil& c) {
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = c.hour % 12 == 0 ? 12 : c.hour % 12;
    return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", c.month, c.day, c.year, hour12, c.minute, c.second,
                       c.hour < 12 ? "AM" : "PM");
}

std::optional<Civil> ParseEnUs(std::string_view text) {
    Civil c;
    size_t pos = 0;
    int hour12 = 0;
    // The digit limits are maximums, so "1/2/2026 9:5:7 AM" is accepted too, although FormatEnUs
    // pads minutes and seconds.
    if (!ReadNumber(text, pos, c.month, 2) || !Expect(text, pos, '/') || !ReadNumber(text, pos, c.day, 2) ||
        !Expect(text, pos, '/') || !ReadNumber(text, pos, c.year, 4) || !Expect(text, pos, ' ') ||
        !ReadNumber(text, pos, hour12, 2) || !Expect(text, pos, ':') || !ReadNumber(text, pos, c.minute, 2) ||
        !Expect(text, pos, ':') || !ReadNumber(text, pos, c.second, 2) || !Expect(text, pos, ' ')) {
        return std::nullopt;
    }
    // The whole remainder must match, so trailing text or lower case fails.
    const std::string_view tt = text.substr(pos);
    if (tt != "AM" && tt != "PM") return std::nullopt;
    // The month is tested first because DaysInMonth uses it as an index.
    if (c.month < 1 || c.month > 12 || c.year < 1 || c.day < 1 || c.day > DaysInMonth(c.year, c.month)) {
        return std::nullopt;
    }
    if (hour12 < 1 || hour12 > 12 || c.minute > 59 || c.second > 59) return std::nullopt;
    // 12 counts as 0 before the PM shift: 12 AM gives 0, 12 PM gives 12, 11 PM gives 23.
    c.hour = hour12 % 12 + (tt == "PM" ? 12 : 0);
    return c;
}

}  // namespace DateTime
