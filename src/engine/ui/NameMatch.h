/*
 * Finds the value for a name in a small table by linear search; the first match wins and an
 * unknown name gives nullopt.
 */
#pragma once

#include <cctype>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

namespace engine::ui_names {

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter because std::tolower is undefined for negative char values other than
        // EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The value whose name matches, ignoring case.
template <class E>
std::optional<E> Lookup(std::string_view name, std::initializer_list<std::pair<std::string_view, E>> table) {
    for (const auto& [text, value] : table) {
        if (EqualsIgnoreCase(name, text)) return value;
    }
    return std::nullopt;
}

}  // namespace engine::ui_names
