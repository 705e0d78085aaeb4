#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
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

}  // namespace enum_names_detail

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
