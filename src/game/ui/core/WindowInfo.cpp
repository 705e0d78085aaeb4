/*
 * Reads a window's settings from its template into a WindowInfo, leaving the member's default
 * wherever a key is absent. Enumerations go through GetEnum, which takes a number or a member
 * name.
 */
#include "game/ui/core/WindowInfo.h"

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/FieldReader.h"

namespace {

template <NamedEnum E>
void GetEnum(const engine::FieldReader& fields, std::string_view key, E& out) {
    const nlohmann::json* value = fields.Find(key);
    if (value == nullptr) return;
    std::optional<E> parsed;
    if (value->is_number_integer()) {
        // A number is cast without a look at the name table, so 7 passes as it is; only names are
        // matched against the members.
        parsed = static_cast<E>(value->get<int32_t>());
    } else if (value->is_string()) {
        parsed = ParseEnum<E>(value->get<std::string>());
    }
    if (!parsed) {
        // For WindowType the message reads "expected one of Normal Modal Tips System", and the
        // setting keeps its earlier value.
        std::string expected = "expected one of";
        for (const auto& [member, name] : EnumNames<E>::entries) {
            (void)member;
            expected += " ";
            expected += name;
        }
        fields.Error(key, expected);
        return;
    }
    out = *parsed;
}

}  // namespace

void WindowInfo::Load(WindowInfo& info, const engine::FieldReader& fields) {
    GetEnum(fields, "windowType", info.windowType);
    GetEnum(fields, "openAnimType", info.openAnimType);
    GetEnum(fields, "closeAnimType", info.closeAnimType);
    fields.Get("animTime", info.animTime);
    fields.Get("closeOnEmpty", info.closeOnEmpty);
    fields.Get("mask", info.mask);
    fields.Get("defaultPos", info.defaultPos);
    fields.Get("openPos", info.openPos);
    int group = info.group;
    if (fields.Get("group", group)) info.group = group;
}
