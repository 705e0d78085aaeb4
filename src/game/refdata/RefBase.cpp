/*
 * Turns cell text into typed values and gives records their getters over the row being loaded.
 * LoadByLine stores that row in a static pointer shared by all record classes, so it must run
 * before a getter, and the row must outlive the reads. The getters fall back to zero, false or
 * empty text instead of failing.
 */
#include "game/refdata/RefBase.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "game/foundation/NumberFormat.h"

namespace ref_cells {
namespace {

// Folds only ASCII letters of the first argument, so the second must already be lower case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// For a number too far from 1 to be a double: whether it is tiny rather than huge.
bool IsUnderflow(std::string_view digits) {
    // The exponent's sign decides: 1e-400 is tiny, 1e400 huge. With no exponent, a whole part of
    // nothing but zeros means tiny.
    const size_t exponent = digits.find_first_of("eE");
    if (exponent != std::string_view::npos) {
        return exponent + 1 < digits.size() && digits[exponent + 1] == '-';
    }
    const std::string_view whole = digits.substr(0, digits.find('.'));
    return whole.find_first_not_of('0') == std::string_view::npos;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    return NumberFormat::Trim(text);
}

std::optional<int32_t> ParseInt(std::string_view text) {
    return NumberFormat::ParseInt32(Trim(text));
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    return NumberFormat::ParseInt64(Trim(text));
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    std::string digits;
    digits.reserve(text.size());
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Group separators only count before the decimal point and the exponent.
    bool inIntegerPart = true;
    // "1,234.5" becomes "1234.5", while "1.2,3" keeps its comma and is refused below.
    for (char c : text) {
        if (c == '.' || c == 'e' || c == 'E') inIntegerPart = false;
        if (c == ',' && inIntegerPart) continue;
        digits += c;
    }
    // One sign is already gone; from_chars would accept a second minus, so "+-5" has to stop here.
    if (digits.empty() || digits.front() == '-' || digits.front() == '+') return std::nullopt;
    double value = 0.0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value, std::chars_format::general);
    // Refuses trailing text such as "5x", and text with no number at all.
    if (ptr != end) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves value untouched when out of range, so the result is set by hand.
        value = IsUnderflow(digits) ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    if (negative) value = -value;
    // Converting a double beyond float's range is undefined, so 1e39 becomes infinity explicitly.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

}  // namespace ref_cells

void RefBase::LoadByLine(const TableRow& row, int lineNumber) {
    lineValue = &row;
    line = lineNumber;
}

const std::string* RefBase::Cell(std::string_view key) const {
    const std::string* cell = lineValue ? lineValue->Find(key) : nullptr;
    // Reached for a missing column and also when no row is being loaded.
    if (!cell) LogBadCell(key, {});
    return cell;
}

void RefBase::LogBadCell(std::string_view key, std::string_view text) const {
    engine::Log::Error("表\"{}\"：第{}行第{}列数据填写错误: {}", TypeName(), line, key, text);
}

int RefBase::GetInt(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (!cell || cell->empty()) return 0;
    // Text that does not convert gives 0 without a log line from this getter; GetBool logs it.
    return ref_cells::ParseInt(*cell).value_or(0);
}

float RefBase::GetFloat(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (!cell || cell->empty()) return 0.0f;
    return ref_cells::ParseFloat(*cell).value_or(0.0f);
}

bool RefBase::GetBool(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (!cell || cell->empty()) return false;
    if (std::optional<bool> value = ref_cells::ParseBool(*cell)) return *value;
    LogBadCell(key, *cell);
    return false;
}

std::string RefBase::GetString(std::string_view key) const {
    const std::string* cell = Cell(key);
    return cell ? *cell : std::string();
}
