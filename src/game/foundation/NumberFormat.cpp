#include "game/foundation/NumberFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace NumberFormat {
namespace {

constexpr int kSignificant = 15;
constexpr int kMaxDecimals = 340;

__extension__ typedef unsigned __int128 U128;

constexpr uint64_t kLow15 = 100000000000000ull;    // 10^14: the smallest 15-digit number
constexpr uint64_t kHigh15 = 1000000000000000ull;  // 10^15

constexpr auto kPow10 = [] {
    std::array<U128, 22> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

// `a` (positive, finite) reduced to 15 significant digits, correctly rounded with ties to even like
// printf's "%.14e": returns the digits as an integer in [10^14, 10^15) and sets `exponent` to the
// power of ten of the first digit. The common range is done exactly in 128-bit integers, several
// times quicker than the general conversion.
uint64_t SignificantDigits(double a, int& exponent) {
    if (a >= 1e-5 && a < 1e15) {
        const uint64_t bits = std::bit_cast<uint64_t>(a);
        const int biased = static_cast<int>(bits >> 52);
        const uint64_t mantissa = (bits & ((1ull << 52) - 1)) | (1ull << 52);
        const int shift = 1075 - biased;  // a = mantissa / 2^shift, shift in 3..69 here
        // floor(log10 a), or one less; the loop corrects it.
        exponent = ((biased - 1023) * 78913) >> 18;
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int k = kSignificant - 1 - exponent;
            if (k < 0 || k >= static_cast<int>(kPow10.size())) break;
            const U128 scaled = static_cast<U128>(mantissa) * kPow10[static_cast<size_t>(k)];
            uint64_t q = static_cast<uint64_t>(scaled >> shift);
            if (q >= kHigh15) {
                ++exponent;
                continue;
            }
            if (q < kLow15) break;
            const U128 rest = scaled & ((static_cast<U128>(1) << shift) - 1);
            const U128 half = static_cast<U128>(1) << (shift - 1);
            if (rest > half || (rest == half && (q & 1))) ++q;
            if (q == kHigh15) {
                q = kLow15;
                ++exponent;
            }
            return q;
        }
    }
    // "d.dddddddddddddde+XX"
    char sci[40];
    const auto result =
        std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific, kSignificant - 1);
    const char* p = sci;
    uint64_t q = 0;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p != '.') q = q * 10 + static_cast<uint64_t>(*p - '0');
    }
    exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, exponent);
    return q;
}

// Writes the integer whose decimal digits are `digits` followed by `zeros` zeros, divided by
// 10^decimals, e.g. ("123", 0, 2) -> "1.23" and ("5", 0, 3) -> "0.005".
void AppendScaled(std::string& out, bool negative, std::string_view digits, size_t zeros, int decimals) {
    const size_t length = digits.size() + zeros;
    const size_t fraction = static_cast<size_t>(decimals);
    const size_t lead = length > fraction ? 0 : fraction - length + 1;  // zeros before the digits
    const size_t start = out.size();
    out.resize(start + (negative ? 1 : 0) + lead + length + (fraction > 0 ? 1 : 0), '0');
    char* p = out.data() + start;
    if (negative) *p++ = '-';
    p += lead;
    std::memcpy(p, digits.data(), digits.size());
    // Open a gap for the point and drop it in; everything past the digits is already '0'.
    if (fraction > 0) {
        char* point = out.data() + out.size() - fraction - 1;
        std::memmove(point + 1, point, static_cast<size_t>(out.data() + out.size() - 1 - point));
        *point = '.';
    }
}

void AppendZero(std::string& out, int decimals) {
    out += '0';
    if (decimals > 0) {
        out += '.';
        out.append(static_cast<size_t>(decimals), '0');
    }
}

// from_chars takes no '+'; a sign after it ("+-1") stays an error.
std::string_view DropPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    text = DropPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

void AppendFixed(std::string& out, double v, int decimals) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    if (std::isnan(v) || v == 0.0) return AppendZero(out, decimals);
    if (std::isinf(v)) {
        out += v > 0 ? "Infinity" : "-Infinity";
        return;
    }
    int exponent = 0;
    const uint64_t significant = SignificantDigits(std::fabs(v), exponent);

    // Digits kept: those of powers from `exponent` down to -decimals.
    const int keep = exponent + 1 + decimals;
    if (keep < 0) return AppendZero(out, decimals);
    char text[24];
    if (keep >= kSignificant) {
        // Every significant digit is kept; the rest are zeros.
        const auto end = std::to_chars(text, text + sizeof text, significant).ptr;
        AppendScaled(out, v < 0, std::string_view(text, static_cast<size_t>(end - text)),
                     static_cast<size_t>(keep - kSignificant), decimals);
        return;
    }
    // Round half away from zero on the first dropped digit.
    const uint64_t unit = static_cast<uint64_t>(kPow10[static_cast<size_t>(kSignificant - keep)]);
    uint64_t scaled = significant / unit;
    if (significant % unit >= unit / 2) ++scaled;
    if (scaled == 0) return AppendZero(out, decimals);
    const auto end = std::to_chars(text, text + sizeof text, scaled).ptr;
    AppendScaled(out, v < 0, std::string_view(text, static_cast<size_t>(end - text)), 0, decimals);
}

std::string Whole(double v) {
    return Fixed(v, 0);
}

std::string Fixed(double v, int decimals) {
    std::string text;
    AppendFixed(text, v, decimals);
    return text;
}

std::string General(double v) {
    // Plain digits where the plain form has at most 15 significant places before the point and no more
    // than four zeros after it; the exponent form only beyond, where plain digits would be unreadable.
    char buf[400];
    const double magnitude = std::fabs(v);
    const bool plain = std::isfinite(v) && (v == 0.0 || (magnitude >= 1e-4 && magnitude < 1e15));
    auto [end, ec] = plain ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                           : std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string General(float v) {
    // A float shows its seven significant digits, so 0.05f * 3 * 100 reads 15, not 15.000001.
    char buf[64];
    const float magnitude = std::fabs(v);
    if (std::isfinite(v) && (v == 0.0f || (magnitude >= 1e-4f && magnitude < 1e7f))) {
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
        if (ec == std::errc()) return std::string(buf, end);
    }
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::optional<double> ParseDouble(std::string_view text) {
    text = DropPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseWhole<int64_t>(text);
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    return ParseWhole<int32_t>(text);
}

std::string_view Trim(std::string_view text) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace NumberFormat
