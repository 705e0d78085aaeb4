#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// The one name table of an enumeration, used for save keys and table cells. An enumeration header
// specialises it next to the enumeration:
//
//   template <> struct EnumNames<TaskType> {
//       static constexpr std::array<std::pair<TaskType, std::string_view>, 2> entries{{
//           {TaskType::SignInDay, "SignInDay"}, {TaskType::BestScore, "BestScore"}}};
//   };
//
// and the layer's NameTables.cpp checks it with `static_assert(NameTableIsComplete<TaskType>());`, so that a
// missing, misspelt, repeated or misplaced entry stops the build.
//
// Renaming a member renames its save key, so names are part of the save format.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::entries.size() } -> std::convertible_to<size_t>;
    { EnumNames<E>::entries[0].first } -> std::convertible_to<E>;
    { EnumNames<E>::entries[0].second } -> std::convertible_to<std::string_view>;
};

namespace enum_names_detail {

inline char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

// The compiler's own text for the template argument V: "SendType::TimeUpdate" for an enumerator,
// "(SendType)45" for any other value (GCC and clang both write it so; a type in an unnamed namespace reads
// "(anonymous namespace)::..." in clang).
template <auto V>
constexpr std::string_view ArgumentText() {
    constexpr std::string_view raw = __PRETTY_FUNCTION__;
    constexpr size_t start = raw.find("V = ") + 4;
    constexpr size_t end = raw.find_first_of(";]", start);
    return raw.substr(start, end - start);
}

// The identifier of the enumerator with the value V ("TimeUpdate"), or empty when no enumerator has it.
template <auto V>
constexpr std::string_view EnumeratorName() {
    constexpr std::string_view text = ArgumentText<V>();
    if (text.empty()) return {};
    // A value without a name is a cast: a number after the type's closing parenthesis.
    const size_t close = text.rfind(')');
    if (close != std::string_view::npos && close + 1 < text.size() &&
        text.find_first_not_of("-0123456789", close + 1) == std::string_view::npos)
        return {};
    return text.substr(text.rfind(':') + 1);
}

// The identifiers of the values Low, Low + 1, ...; empty where no enumerator has the value.
template <class E, int Low, int... Offsets>
constexpr std::array<std::string_view, sizeof...(Offsets)> EnumeratorNames(
    std::integer_sequence<int, Offsets...>) {
    return {EnumeratorName<static_cast<E>(Low + Offsets)>()...};
}

}  // namespace enum_names_detail

// True when the name table lists every enumerator of E once, by rising value, each under its own
// identifier. Enumerators are looked for from 16 below the smaller of 0 and the first listed value to 64
// above the last one (within the underlying type), so a missing last member is caught as well. The checks are
// costly to compile, so each layer asserts its tables in one source file (NameTables.cpp) rather than in the
// headers.
template <NamedEnum E>
constexpr bool NameTableIsComplete() {
    constexpr auto& entries = EnumNames<E>::entries;
    using U = std::underlying_type_t<E>;
    constexpr int first = static_cast<int>(entries.front().first);
    // Within the underlying type, so that no value is looked at twice.
    constexpr int low = std::max<long long>((first < 0 ? first : 0) - 16, std::numeric_limits<U>::min());
    constexpr int high =
        std::min<long long>(static_cast<long long>(entries.back().first) + 64, std::numeric_limits<U>::max());
    constexpr auto names =
        enum_names_detail::EnumeratorNames<E, low>(std::make_integer_sequence<int, high - low + 1>{});
    for (size_t i = 0; i < entries.size(); ++i) {
        const int value = static_cast<int>(entries[i].first);
        if (i > 0 && value <= static_cast<int>(entries[i - 1].first)) return false;
        if (value < low || value > high || names[static_cast<size_t>(value - low)] != entries[i].second)
            return false;
    }
    size_t enumerators = 0;
    for (std::string_view name : names)
        enumerators += name.empty() ? 0 : 1;
    return enumerators == entries.size();
}

// The member's name; nullopt when the value is not a member. Aliases give the first listed name.
template <NamedEnum E>
constexpr std::optional<std::string_view> EnumMemberName(E value) {
    for (const auto& [member, name] : EnumNames<E>::entries) {
        if (member == value) return std::string_view(name);
    }
    return std::nullopt;
}

// The member's name, or the number as decimal text when the value is not a member.
template <NamedEnum E>
std::string EnumName(E value) {
    if (auto name = EnumMemberName(value)) return std::string(*name);
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<U>) {
        return std::to_string(static_cast<int64_t>(static_cast<U>(value)));
    } else {
        return std::to_string(static_cast<uint64_t>(static_cast<U>(value)));
    }
}

// A member name (exactly, or ignoring ASCII case) or a decimal number in the underlying type's range,
// so that ParseEnum(EnumName(v)) gives v back for every value. Nullopt for anything else.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text, bool ignoreCase = false) {
    for (const auto& [member, name] : EnumNames<E>::entries) {
        if (ignoreCase ? enum_names_detail::EqualsIgnoreCase(text, name) : text == name) return member;
    }
    using U = std::underlying_type_t<E>;
    U number{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number, 10);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return static_cast<E>(number);
}
