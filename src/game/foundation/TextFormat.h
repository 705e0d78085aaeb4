#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/foundation/EnumNames.h"

// One value for a "{0}"-style placeholder. Texts are copied, so an argument may outlive its source.
class FormatArg {
public:
    using Value = std::variant<std::string, int64_t, uint64_t, double, float, bool>;

    FormatArg(std::string v) : m_value(std::move(v)) {}
    FormatArg(std::string_view v) : m_value(std::string(v)) {}
    FormatArg(const char* v) : m_value(std::string(v ? v : "")) {}
    FormatArg(char v) : m_value(std::string(1, v)) {}
    FormatArg(bool v) : m_value(v) {}
    template <std::signed_integral I>
    FormatArg(I v) : m_value(static_cast<int64_t>(v)) {}
    template <std::unsigned_integral I>
    FormatArg(I v) : m_value(static_cast<uint64_t>(v)) {}
    FormatArg(double v) : m_value(v) {}
    FormatArg(float v) : m_value(v) {}
    // An enumeration value reads as its member name.
    template <NamedEnum E>
    FormatArg(E v) : m_value(EnumName(v)) {}

    // Integers in decimal, doubles and floats in their default text (NumberFormat::General: 100000.0 reads
    // "100000"), bools as True/False.
    void AppendTo(std::string& out) const;

private:
    Value m_value;
};

namespace TextFormat {

// Fills "{0}", "{1}", ... with the arguments; "{{" and "}}" are literal braces. Never throws: a
// placeholder that is malformed ("{x}", "{", "{0:F2}") or names a missing argument stays as written.
std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

inline std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
    return FormatList(pattern, std::span<const FormatArg>(args.begin(), args.size()));
}

// The argument list given as texts, e.g. cells read from a table.
std::string Format(std::string_view pattern, const std::vector<std::string>& args);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    return FormatList(pattern, list);
}

}  // namespace TextFormat
