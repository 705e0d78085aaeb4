#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Locale-independent number text: "." as decimal point, no group separators, no exponent in the
// fixed forms. Every money text and every number written to the save goes through here.
//
// Fixed forms first reduce the value to 15 significant decimal digits (correctly rounded from the
// binary value, as printf's "%.14e" does), then round those digits to the wanted places with halves
// away from zero; digits past the 15th are written as zeros.
// A result that rounds to zero has no minus sign. NaN gives the zero text ("0", "0.00"), and the
// infinities give "Infinity" / "-Infinity", which ParseDouble reads back.
namespace NumberFormat {

// The pattern "0": 7.6 -> "8", 6.5 -> "7", 123456789012345678 -> "123456789012346000".
std::string Whole(double v);
// The same rounding to `decimals` places (clamped to 0..340); "#0.00" is Fixed(v, 2).
std::string Fixed(double v, int decimals);
// Fixed(v, decimals) appended to `out`, for callers that build a longer text.
void AppendFixed(std::string& out, double v, int decimals);
// The default text of a double: the shortest digits that read back to the same double, plain from 1e-4
// up to 15 places before the point ("0.1", "100000", "123456789012345"), with an exponent beyond
// ("1e+15", "1e-05", "nan", "inf").
std::string General(double v);
// The default text of a float: seven significant digits, plain from 1e-4 below 1e7 ("15", "0.1",
// "1234567"), with an exponent beyond ("1e+07").
std::string General(float v);

// The text without ASCII white space at either end.
std::string_view Trim(std::string_view text);

// Whole text must be a number; surrounding ASCII white space and a leading '+' are accepted.
// Out-of-range values give nullopt.
std::optional<double> ParseDouble(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<int32_t> ParseInt32(std::string_view text);

}  // namespace NumberFormat
